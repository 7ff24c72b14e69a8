/*
 * Turns the JSON text of a controller into a graph of parameters, layers, states and transitions
 * in which names are resolved to vector indices. load fetches the text and caches the outcome,
 * parse builds the JSON tree and read walks it. The order of the walk matters: parameters and
 * clips come before layers, and within a layer the states come before the default state and the
 * transitions, because later parts look earlier ones up by name. A content error leaves by
 * exception, so parse never returns a half-built controller; load turns that exception into a
 * logged null.
 */
#include "engine/animation/animator_controller.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/animation/animation_json.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/text_asset.hpp"
#include "engine/util/json_error.hpp"
#include "engine/util/json_reader.hpp"
#include "engine/util/log.hpp"

namespace engine {

// Unsigned arithmetic makes the overflow of the multiplication wrap, which the hash relies on. An
// empty name gives the starting value, -2128831035 as an int.
int animatorNameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // Without the cast, a byte such as 0xC3 would be sign-extended where char is signed, and
        // non-ASCII names would hash differently from platform to platform.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // About half of all hashes come out negative, so a negative value can't be used to mean "no
    // hash".
    return static_cast<int>(h);
}

std::string_view animatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum. With no default case above, compilers can warn
    // when a new type is added but not named here.
    return "?";
}

// Linear search in file order. The -1 for "not found" has the same value as
// AnimatorTransition::kAnyState, so a caller must check it before storing it as a source state.
int AnimatorLayer::findState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName)
            return static_cast<int>(i);
    }
    return -1;
}

// Compares the hash stored by readLayer, so the argument has to come from animatorNameHash.
int AnimatorLayer::findState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// The index returned is the same one AnimatorCondition::parameter holds, so it stays valid as long
// as parameters_ keeps its order.
int AnimatorController::findParameter(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash)
            return static_cast<int>(i);
    }
    return -1;
}

// Appends to parameters_ entry by entry, in file order. Conditions store positions in this vector,
// so nothing may sort or remove entries once layers have been read.
void AnimatorController::readParameters(const AnimationJson& list) {
    list.expectArray();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const AnimationJson p = list[i];
        p.expectObject();
        AnimatorParameter param;
        param.name = p.requiredString("name");
        if (param.name.empty())
            p["name"].fail("a parameter needs a name");
        // Sees only the parameters already appended, so the error lands on the second of two equal
        // names.
        if (findParameter(param.name) >= 0)
            p["name"].fail(fmt::format("a second parameter named \"{}\"", param.name));
        param.hash = animatorNameHash(param.name);
        const std::string type = p.requiredString("type");
        if (type == "float") {
            param.type = AnimatorParameterType::Float;
            param.defaultFloat = p.number("default", 0.0f);
        } else if (type == "int") {
            param.type = AnimatorParameterType::Int;
            if (p.has("default")) {
                const AnimationJson d = p["default"];
                // The test is on the JSON type, not the value: 2 passes, while 2.0 is stored as a
                // floating-point number and is refused.
                if (!d.value().is_number_integer())
                    d.fail("expected a whole number");
                param.defaultInt = d.value().get<int>();
            }
        } else if (type == "bool") {
            param.type = AnimatorParameterType::Bool;
            param.defaultBool = p.boolean("default", false);
        } else if (type == "trigger") {
            param.type = AnimatorParameterType::Trigger;
            // Even an explicit false is refused, since the key alone is the error.
            if (p.has("default"))
                p["default"].fail("a trigger starts unset; it has no default");
        } else {
            p["type"].fail(
                fmt::format("unknown parameter type \"{}\" (float, int, bool or trigger)", type));
        }
        parameters_.push_back(std::move(param));
    }
}

// Builds the name-to-clip table that readLayer resolves state clips against. States naming the
// same entry share one clip object. Without a "clips" key the table is empty, and states can still
// carry inline clips.
std::map<std::string, std::shared_ptr<const AnimationClip>> AnimatorController::readClips(
    const AnimationJson& j) {
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    if (!j.has("clips"))
        return clips;
    const AnimationJson table = j["clips"];
    table.expectObject();
    for (const auto& [clipName, value] : table.value().items()) {
        // The same element as value, but wrapped so that an error in it can report its place in
        // the file.
        const AnimationJson c = table[clipName];
        if (value.is_string()) {
            // A clip file of its own.
            auto clip = AnimationClip::load(value.get<std::string>());
            if (!clip)
                c.fail(fmt::format("clip file '{}' could not be loaded", value.get<std::string>()));
            clips.emplace(clipName, std::move(clip));
        } else {
            // A value that isn't a string is read as an inline clip, named after its key.
            clips.emplace(clipName,
                          std::make_shared<AnimationClip>(AnimationClip::fromJson(c, clipName)));
        }
    }
    return clips;
}

// Resolves the parameter first, because its type decides both the default mode and which modes are
// allowed. parameters_ must be complete by now.
AnimatorCondition AnimatorController::readCondition(const AnimationJson& j) {
    using Mode = AnimatorCondition::Mode;
    j.expectObject();
    AnimatorCondition c;
    const std::string parameter = j.requiredString("parameter");
    c.parameter = findParameter(parameter);
    if (c.parameter < 0)
        j["parameter"].fail(fmt::format("no parameter named \"{}\"", parameter));
    const AnimatorParameterType type = parameters_[static_cast<std::size_t>(c.parameter)].type;
    const bool isSwitch =
        type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    // A bool or trigger may leave the mode out: {"parameter": "jump"} on a trigger means "if". For
    // a number the empty string leads to the error below.
    const std::string mode = j.string("mode", isSwitch ? "if" : "");
    static const std::pair<std::string_view, Mode> kModes[] = {
        {"greater", Mode::Greater},   {"less", Mode::Less}, {"equals", Mode::Equals},
        {"notEqual", Mode::NotEqual}, {"if", Mode::If},     {"ifNot", Mode::IfNot},
    };
    if (mode.empty())
        j.fail(fmt::format("a condition on the {} parameter \"{}\" needs a \"mode\"",
                           animatorParameterTypeName(type), parameter));
    const auto* it = std::find_if(std::begin(kModes), std::end(kModes),
                                  [&](const auto& m) { return m.first == mode; });
    if (it == std::end(kModes))
        j["mode"].fail(fmt::format(
            "unknown condition \"{}\" (greater, less, equals, notEqual, if or ifNot)", mode));
    c.mode = it->second;
    const bool wantsSwitch = c.mode == Mode::If || c.mode == Mode::IfNot;
    // Catches a mismatch in both directions: "greater" on a bool and "if" on a float.
    if (wantsSwitch != isSwitch)
        j["mode"].fail(fmt::format("\"{}\" does not apply to the {} parameter \"{}\"", mode,
                                   animatorParameterTypeName(type), parameter));
    if (type == AnimatorParameterType::Trigger && c.mode == Mode::IfNot)
        j["mode"].fail("a trigger is tested with \"if\" only");
    // Past this check, Equals and NotEqual can only belong to an int parameter.
    if (type == AnimatorParameterType::Float &&
        (c.mode == Mode::Equals || c.mode == Mode::NotEqual))
        j["mode"].fail("floats are compared with greater or less");
    // For If and IfNot the threshold keeps its 0 and a "value" in the file is not looked at. An
    // int parameter's threshold is held as a float too.
    if (!wantsSwitch)
        c.threshold = j["value"].asNumber();
    return c;
}

// Needs every state of the layer to be in place, since both ends are looked up here. The result is
// returned by value and readLayer files it under its source.
AnimatorTransition AnimatorController::readTransition(const AnimationJson& j,
                                                      const AnimatorLayer& layer) {
    j.expectObject();
    AnimatorTransition t;
    const std::string from = j.requiredString("from");
    // For "*" the source keeps its initial kAnyState.
    if (from != "*") {
        t.from = layer.findState(from);
        // Also keeps a misspelled source from passing as an any-state transition, as findState's
        // -1 equals kAnyState.
        if (t.from < 0)
            j["from"].fail(fmt::format("no state named \"{}\" in layer \"{}\"", from, layer.name));
    }
    const std::string to = j.requiredString("to");
    t.to = layer.findState(to);
    if (t.to < 0)
        j["to"].fail(fmt::format("no state named \"{}\" in layer \"{}\"", to, layer.name));
    if (j.has("conditions")) {
        const AnimationJson list = j["conditions"];
        list.expectArray();
        for (std::size_t i = 0; i < list.size(); ++i)
            t.conditions.push_back(readCondition(list[i]));
    }
    t.exitTime = j.optionalNumber("exitTime");
    // Only the lower bound is checked, so an exit time of 2.5 is accepted.
    if (t.exitTime && *t.exitTime < 0.0f)
        j["exitTime"].fail("an exit time is never negative");
    t.duration = j.number("duration", 0.0f);
    if (t.duration < 0.0f)
        j["duration"].fail("a cross-fade time is never negative");
    t.offset = j.number("offset", 0.0f);
    if (t.offset < 0.0f)
        j["offset"].fail("an offset is never negative");
    t.canTransitionToSelf = j.boolean("canTransitionToSelf", false);
    // An empty "conditions" list counts as none. An exit time of 0 does count, because the test is
    // whether the optional holds a value, not what the value is.
    if (t.conditions.empty() && !t.exitTime)
        j.fail("a transition needs conditions or an exit time");
    return t;
}

// Builds the layer as a local value, in three passes: states, default state, transitions. The
// layer joins layers_ only after it has been returned whole.
AnimatorLayer AnimatorController::readLayer(
    const AnimationJson& j,
    const std::map<std::string, std::shared_ptr<const AnimationClip>>& clips) {
    j.expectObject();
    AnimatorLayer layer;
    // layers_ holds just the layers read before this one, so an unnamed first layer becomes "Layer
    // 0" and an unnamed third one "Layer 2".
    layer.name = j.string("name", fmt::format("Layer {}", layers_.size()));
    layer.weight = j.number("weight", 1.0f);
    if (layer.weight < 0.0f || layer.weight > 1.0f)
        j["weight"].fail("a layer weight is between 0 and 1");
    const AnimationJson states = j["states"];
    states.expectArray();
    if (states.size() == 0)
        states.fail("a layer needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimationJson s = states[i];
        s.expectObject();
        AnimatorState state;
        state.name = s.requiredString("name");
        // State names are unique within their layer only; two layers may both have an "Idle".
        if (layer.findState(state.name) >= 0)
            s["name"].fail(fmt::format("a second state named \"{}\"", state.name));
        state.hash = animatorNameHash(state.name);
        // A string here is a key of the "clips" table, not a file name. Anything else is an inline
        // clip named after the state. With no "clip" key the pointer stays null and length()
        // reports 1.
        if (s.has("clip")) {
            const AnimationJson c = s["clip"];
            if (c.value().is_string()) {
                const auto it = clips.find(c.value().get<std::string>());
                if (it == clips.end())
                    c.fail(fmt::format("no clip named \"{}\" in \"clips\"",
                                       c.value().get<std::string>()));
                state.clip = it->second;
            } else {
                state.clip =
                    std::make_shared<AnimationClip>(AnimationClip::fromJson(c, state.name));
            }
        }
        state.speed = s.number("speed", 1.0f);
        // Must follow the clip lookup, because a state that doesn't say otherwise takes over its
        // clip's loop flag.
        state.loop = s.boolean("loop", state.clip ? state.clip->loop : false);
        layer.states.push_back(std::move(state));
    }
    // front() is valid because an empty state list was refused above.
    const std::string def = j.string("default", layer.states.front().name);
    layer.defaultState = layer.findState(def);
    if (layer.defaultState < 0)
        j["default"].fail(fmt::format("no state named \"{}\" in layer \"{}\"", def, layer.name));
    // Read after the whole state list, so a transition may lead to a state declared further down.
    if (j.has("transitions")) {
        const AnimationJson list = j["transitions"];
        list.expectArray();
        for (std::size_t i = 0; i < list.size(); ++i) {
            AnimatorTransition t = readTransition(list[i], layer);
            // File order is kept within each list. The index cast below is valid because
            // readTransition lets no negative source through other than kAnyState.
            if (t.from == AnimatorTransition::kAnyState)
                layer.anyStateTransitions.push_back(std::move(t));
            else
                layer.states[static_cast<std::size_t>(t.from)].transitions.push_back(std::move(t));
        }
    }
    return layer;
}

// Appends to the members, so it is meant for one run on a fresh controller.
void AnimatorController::read(const AnimationJson& j) {
    j.expectObject();
    if (j.has("parameters"))
        readParameters(j["parameters"]);
    // The table lives only for this call; the states hold their clips through shared pointers of
    // their own.
    const auto clips = readClips(j);
    const AnimationJson layers = j["layers"];
    layers.expectArray();
    if (layers.size() == 0)
        layers.fail("a controller needs at least one layer");
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers_.push_back(readLayer(layers[i], clips));
}

// Lets errors pass to the caller. The JSON tree is a local that outlives the read, and nothing in
// the controller refers to it afterwards.
std::shared_ptr<const AnimatorController> AnimatorController::parse(std::string_view text,
                                                                    std::string_view sourceName) {
    const nlohmann::json j = json::parseText(text, sourceName);
    auto controller = std::make_shared<AnimatorController>();
    // The file name without folder and last extension: "animation/hero.json" gives "hero".
    controller->name_ = std::filesystem::path(sourceName).stem().string();
    controller->read(AnimationJson(std::string(sourceName), j));
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view name) {
    const TextAsset* text = Resources::load<TextAsset>(name);
    if (!text)
        return nullptr;
    // Parsed once per file text; a changed file (another content root) is parsed again.
    struct Entry {
        std::string text;
        std::shared_ptr<const AnimatorController> controller;
        bool parsed = false;
    };
    static std::map<std::string, Entry> cache;
    // Keyed by the path found rather than the name asked for, so two names for one file share an
    // entry. The lookup creates a blank entry on first use.
    Entry& e = cache[text->path().string()];
    // The flag tells a blank entry from a file that is really empty. A failed parse is remembered
    // too: the same bad text gives null again without a second log line.
    if (e.parsed && e.text == text->text())
        return e.controller;
    // Recorded before parsing, so that the outcome counts for this text even when parse throws.
    e.parsed = true;
    e.text = text->text();
    try {
        e.controller = parse(text->text(), text->path().string());
    } catch (const JsonError& error) {
        Log::error("animator controller '{}': {}", name, error.what());
        // Drops the controller of an earlier, good text; whoever still holds that one keeps it
        // alive.
        e.controller = nullptr;
    }
    return e.controller;
}

}  // namespace engine
