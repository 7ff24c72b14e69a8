/*
 * Turns animation clip JSON into checked AnimationClip objects. load() fetches the text and caches
 * the result, parse() makes JSON of it, and fromJson() reads the curves and events and settles the
 * length. Bad input is reported through fail() on the element at fault, which ends the parse.
 * load() catches that error, logs it and returns null, while direct callers of parse() or
 * fromJson() must handle it themselves.
 */
#include "engine/animation/animation_clip.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/animation/animation_json.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/util/json_error.hpp"
#include "engine/util/json_reader.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

struct PropertyName {
    std::string_view name;
    ClipProperty property;
};

// Looked up by name, so the order is free. A new entry also needs a case in applyTransform() and a
// mention in the "unknown property" message.
constexpr PropertyName kProperties[] = {
    {"position.x", ClipProperty::PositionX}, {"position.y", ClipProperty::PositionY},
    {"position.z", ClipProperty::PositionZ}, {"rotation.z", ClipProperty::RotationZ},
    {"scale.x", ClipProperty::ScaleX},       {"scale.y", ClipProperty::ScaleY},
};

// Fills either c.curve with eased numbers or c.steps with held values, not both; fromJson() relies
// on this when it looks for the last key.
ClipCurve readCurve(const AnimationJson& j) {
    j.expectObject();
    ClipCurve c;
    c.path = j.string("path", "");
    if (j.has("property")) {
        if (j.has("component") || j.has("field"))
            j.fail("a curve drives either a \"property\" or a \"component\" \"field\", not both");
        const std::string name = j.requiredString("property");
        const auto* it = std::find_if(std::begin(kProperties), std::end(kProperties),
                                      [&](const PropertyName& p) { return p.name == name; });
        if (it == std::end(kProperties))
            j["property"].fail(fmt::format(
                "unknown property \"{}\" (position.x, position.y, position.z, rotation.z, "
                "scale.x or scale.y)",
                name));
        c.property = it->property;
    } else {
        c.property = ClipProperty::Field;
        c.component = j.requiredString("component");
        c.field = j.requiredString("field");
    }
    // With "stepped", numbers are held until the next key instead of being eased, so they go into
    // steps like strings and booleans do.
    const bool stepped = j.boolean("stepped", false);
    const AnimationJson keys = j["keys"];
    keys.expectArray();
    if (keys.size() == 0)
        keys.fail("a curve needs at least one key");
    // Starting below 0 lets a first key at time 0 pass the check for increasing times. Two keys at
    // the same time are rejected.
    float last = -1.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const AnimationJson k = keys[i];
        float time = 0.0f;
        const nlohmann::json* value = nullptr;
        std::optional<float> in, out;
        // A key such as [0.5, 3] has no tangents; only the object form can give "in" and "out".
        if (k.value().is_array()) {
            if (k.size() != 2)
                k.fail("a key is [time, value] or {\"time\", \"value\", \"in\", \"out\"}");
            time = k[0].asNumber();
            value = &k.value()[1];
        } else {
            k.expectObject();
            time = k["time"].asNumber();
            value = &k["value"].value();
            in = k.optionalNumber("in");
            out = k.optionalNumber("out");
        }
        if (time < 0.0f)
            k.fail("a key time is never negative");
        if (time <= last)
            k.fail("keys must be in increasing time order");
        last = time;
        if (value->is_number() && !stepped) {
            if (!c.steps.empty())
                k.fail("a curve's keys are all numbers or all held values");
            // Wrapping the value with the key's file and place lets a number error point at that
            // key.
            const float v = AnimationJson(k.file(), *value, k.place()).asNumber();
            // A missing "out" copies "in", and a missing "in" is 0: "in" 2 alone gives 2 and 2,
            // "out" 3 alone gives 0 and 3. With neither, the curve gets the key without tangents.
            if (in || out)
                c.curve.addKey(time, v, in.value_or(0.0f), out.value_or(in.value_or(0.0f)));
            else
                c.curve.addKey(time, v);
        } else {
            if (!c.curve.empty())
                k.fail("a curve's keys are all numbers or all held values");
            // Transform curves may be stepped, but their held values still have to be numbers.
            if (c.property != ClipProperty::Field && !value->is_number())
                k.fail("a transform curve takes numbers");
            c.steps.emplace_back(time, *value);
        }
    }
    return c;
}

// Returns a default MethodArg when the event names no argument. The count is checked last, so an
// event with two arguments fails whichever two they are.
MethodArg readArgument(const AnimationJson& e) {
    int given = 0;
    MethodArg arg;
    if (e.has("int")) {
        const AnimationJson v = e["int"];
        // 2.0 is refused as well, because the JSON parser stores it as a floating-point number.
        if (!v.value().is_number_integer())
            v.fail("expected a whole number");
        arg = v.value().get<int>();
        ++given;
    }
    if (e.has("float")) {
        arg = e["float"].asNumber();
        ++given;
    }
    if (e.has("string")) {
        arg = e.requiredString("string");
        ++given;
    }
    if (given > 1)
        e.fail("an event takes one argument at most (\"int\", \"float\" or \"string\")");
    return arg;
}

}  // namespace

// Finds the first key later than time and steps back one. With keys at 0, 1 and 2, time 1 gives
// the key at 1 and time 1.5 gives it too. Times before the first key give the first value. steps
// must not be empty.
const nlohmann::json& ClipCurve::stepAt(float time) const {
    auto it = std::upper_bound(steps.begin(), steps.end(), time,
                               [](float t, const auto& s) { return t < s.first; });
    return it == steps.begin() ? steps.front().second : std::prev(it)->second;
}

// Curves with equal text here drive the same target and are blended together. Path "Arm",
// component "Lamp" and field "glow" give "Arm|Lamp.glow".
std::string ClipCurve::channel() const {
    if (property == ClipProperty::Field)
        return fmt::format("{}|{}.{}", path, component, field);
    return fmt::format("{}|{}", path, static_cast<int>(property));
}

AnimationClip AnimationClip::fromJson(const AnimationJson& j, std::string name) {
    j.expectObject();
    AnimationClip clip;
    // The name passed in is only a fallback for a clip that does not name itself.
    clip.name = j.string("name", std::move(name));
    clip.loop = j.boolean("loop", false);
    clip.skeletonAnimation = j.string("skeleton", "");
    float end = 0.0f;
    if (j.has("curves")) {
        const AnimationJson curves = j["curves"];
        curves.expectArray();
        for (std::size_t i = 0; i < curves.size(); ++i) {
            clip.curves.push_back(readCurve(curves[i]));
            const ClipCurve& c = clip.curves.back();
            // Keys are in increasing order, so the last one is the latest. Events count too: a
            // last key at 1.5 and an event at 2 give a default length of 2.
            end = std::max(end, c.stepped() ? c.steps.back().first : c.curve.duration());
        }
    }
    if (j.has("events")) {
        const AnimationJson events = j["events"];
        events.expectArray();
        for (std::size_t i = 0; i < events.size(); ++i) {
            const AnimationJson e = events[i];
            e.expectObject();
            ClipEvent ev{e["time"].asNumber(), e.requiredString("function"), readArgument(e)};
            if (ev.time < 0.0f)
                e["time"].fail("an event time is never negative");
            end = std::max(end, ev.time);
            clip.events.push_back(std::move(ev));
        }
        // A stable sort keeps events that share a time in the order the file lists them.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // Without a length the clip lasts until its last key (a second when it has none).
    clip.length = j.number("length", end > 0.0f ? end : 1.0f);
    // Animation::advanceAnimation() divides by the length of a looping clip, so 0 must not get
    // through. Only a length written in the file can fail here, as the default is above 0.
    if (clip.length <= 0.0f)
        j["length"].fail("a clip's length must be above 0");
    // An explicit length may cut off keys but not events: playback ends at the length, so an event
    // at 1.5 in a clip of length 1 would not be reached.
    for (const ClipEvent& e : clip.events) {
        if (e.time > clip.length)
            j.fail(fmt::format("event \"{}\" at {} s is after the end of the clip ({} s)",
                               e.function, e.time, clip.length));
    }
    return clip;
}

// The source name appears in error messages and supplies the fallback clip name: "clips/run.json"
// gives "run".
AnimationClip AnimationClip::parse(std::string_view text, std::string_view sourceName) {
    const nlohmann::json j = json::parseText(text, sourceName);
    return fromJson(AnimationJson(std::string(sourceName), j),
                    std::filesystem::path(sourceName).stem().string());
}

std::shared_ptr<const AnimationClip> AnimationClip::load(std::string_view name) {
    const TextAsset* text = Resources::load<TextAsset>(name);
    if (!text)
        return nullptr;
    // Parsed once per file text; a changed file (another content root) is parsed again.
    struct Entry {
        std::string text;
        std::shared_ptr<const AnimationClip> clip;
        bool parsed = false;
    };
    // Keyed by file path and kept until the program ends. Callers that load the same file share
    // one clip.
    static std::map<std::string, Entry> cache;
    Entry& e = cache[text->path().string()];
    // A failed parse is remembered as null, so the same bad text is not parsed and logged again.
    // The parsed flag is needed because an empty file would otherwise match the empty text of a
    // fresh entry.
    if (e.parsed && e.text == text->text())
        return e.clip;
    // Set before parsing, so that a failure is remembered too.
    e.parsed = true;
    e.text = text->text();
    try {
        e.clip = std::make_shared<AnimationClip>(parse(text->text(), text->path().string()));
    } catch (const JsonError& error) {
        Log::error("animation clip '{}': {}", name, error.what());
        // Drops the clip from the earlier text, so later calls do not get outdated data. Players
        // that already hold that clip keep it alive.
        e.clip = nullptr;
        return nullptr;
    }
    return e.clip;
}

}  // namespace engine
