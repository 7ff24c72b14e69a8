/*
 * Turns the JSON text of one skeleton into a filled SkeletonData, or throws a SkeletonDataError
 * that names the source and the place of the fault. The sections are read in the order bones,
 * slots, skins, events, mix, animations, because later ones turn names into indexes by looking
 * them up in what has already been read. A Reader does the type and range checks and carries the
 * source name, while callers build up a place text such as "bones[2].parent" as they go deeper.
 * The first fault ends the whole read, so a caller gets complete data or none.
 */
#include "packages/skeleton/skeleton_json.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/render/sprite.hpp"
#include "engine/render/sprites.hpp"
#include "engine/util/hex_color.hpp"
#include "engine/util/json_error.hpp"
#include "engine/util/json_reader.hpp"
#include "packages/skeleton/skeleton_data.hpp"
#include "packages/skeleton/skeleton_data_error.hpp"

namespace skeleton {
namespace {

using engine::Color;
using engine::Vector2;
using nlohmann::json;

// The document being read and where in it we are, for the error texts.
class Reader {
public:
    explicit Reader(std::string_view file) : file_(file) {}

    // Never returns, which lets the checks below use a value straight after testing it and lets
    // color() end in a failure without returning anything.
    [[noreturn]] void fail(const std::string& place, const std::string& what) const {
        throw SkeletonDataError(fmt::format("{}: {}: {}", file_, place, what));
    }

    // Hands its argument back once checked, so a caller can test and bind in one line. The
    // reference points into the parsed document and lasts only as long as that does.
    const json& object(const json& j, const std::string& place) const {
        if (!j.is_object())
            fail(place, "expected an object");
        return j;
    }
    const json& array(const json& j, const std::string& place) const {
        if (!j.is_array())
            fail(place, "expected an array");
        return j;
    }
    // Optional member that must be an object or an array when present.
    const json* member(const json& j, const char* key, const std::string& place,
                       json::value_t type) const {
        auto it = j.find(key);
        if (it == j.end())
            return nullptr;
        // A member that is present with another type, null included, is a fault and not the same
        // as a missing one. Only absence gives the null pointer that callers treat as "section
        // left out".
        if (it->type() != type)
            fail(place + "." + key,
                 type == json::value_t::object ? "expected an object" : "expected an array");
        return &*it;
    }

    // Missing gives the fallback unchecked; a member that is present must be a number, so null
    // fails here although text() accepts it.
    float number(const json& j, const char* key, const std::string& place, float fallback) const {
        auto it = j.find(key);
        if (it == j.end())
            return fallback;
        if (!it->is_number())
            fail(place + "." + key, "expected a number");
        const double v = it->get<double>();
        // Tested as a double, before narrowing. The limit of 1e7 lies below 2^24 (16777216), so
        // every whole number that passes survives the cast to float exactly, which the event int
        // values rely on.
        if (!std::isfinite(v) || std::fabs(v) > 1e7)
            fail(place + "." + key, "number out of range");
        return static_cast<float>(v);
    }
    // Reports a missing member at the enclosing place, since the member has no place of its own;
    // the 0 passed on to number() is therefore never used.
    float required(const json& j, const char* key, const std::string& place) const {
        if (!j.contains(key))
            fail(place, fmt::format("missing \"{}\"", key));
        return number(j, key, place, 0.0f);
    }
    std::string text(const json& j, const char* key, const std::string& place,
                     std::string fallback = {}) const {
        auto it = j.find(key);
        // Null counts as missing here. Attachment keys use this: a "name" of null comes back as
        // the empty text, which hides the slot.
        if (it == j.end() || it->is_null())
            return fallback;
        if (!it->is_string())
            fail(place + "." + key, "expected a text");
        return it->get<std::string>();
    }
    bool flag(const json& j, const char* key, const std::string& place, bool fallback) const {
        auto it = j.find(key);
        if (it == j.end())
            return fallback;
        if (!it->is_boolean())
            fail(place + "." + key, "expected true or false");
        return it->get<bool>();
    }
    Vector2 point(const json& j, const std::string& place) const {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            fail(place, "expected a point [x, y]");
        return {j[0].get<float>(), j[1].get<float>()};
    }
    // Takes either a hex text, with alpha as the last pair of digits, or an array of three or four
    // numbers used as the channels directly. With three numbers alpha is 1, so [1, 0, 0] is opaque
    // red.
    Color color(const json& j, const std::string& place) const {
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            const std::optional<Color> c = engine::parseHexColor(s, engine::HexAlpha::Last);
            if (!c)
                fail(place,
                     fmt::format("'{}' is not a colour like \"#rrggbb\" or \"#rrggbbaa\"", s));
            return *c;
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4) &&
            std::all_of(j.begin(), j.end(), [](const json& v) { return v.is_number(); })) {
            return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                    j.size() == 4 ? j[3].get<float>() : 1.0f};
        }
        fail(place, "expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
    }
    Color color(const json& j, const char* key, const std::string& place, Color fallback) const {
        auto it = j.find(key);
        return it == j.end() ? fallback : color(*it, place + "." + key);
    }

private:
    std::string file_;
};

// Place text of an array element: at("bones", 2) gives "bones[2]".
std::string at(const std::string& place, std::size_t index) {
    return fmt::format("{}[{}]", place, index);
}

// The curve belongs to the key it is written on and shapes the way from that key to the next.
// Without one the key keeps the linear default.
Curve readCurve(const Reader& r, const json& key, const std::string& place) {
    Curve c;
    auto it = key.find("curve");
    if (it == key.end())
        return c;
    if (!it->is_string())
        r.fail(place + ".curve", "expected a curve name");
    const std::string name = it->get<std::string>();
    if (name == "linear")
        return c;
    if (name == "stepped") {
        c.kind = Curve::Kind::Stepped;
        return c;
    }
    // "linear" and "stepped" are handled before this because they are kinds of their own; every
    // other name has to be an ease the engine knows.
    const std::optional<engine::Ease> ease = engine::parseEase(name);
    if (!ease)
        r.fail(place + ".curve",
               fmt::format("unknown curve '{}' (linear, stepped or an ease like inOutSine)", name));
    c.kind = Curve::Kind::Eased;
    c.ease = *ease;
    return c;
}

// Key times never go back and never below zero.
float readTime(const Reader& r, const json& key, const std::string& place, float previous) {
    // A missing time reads as 0, which suits a first key. On a later key it passes only while the
    // keys before it are also at 0, otherwise the order check below rejects it.
    const float t = r.number(key, "time", place, 0.0f);
    if (t < 0.0f)
        r.fail(place + ".time", "a key time cannot be negative");
    // Equal times are allowed, so a value can jump: 0, 0.5, 0.5, 1 passes, while 0, 0.5, 0.4 fails
    // at the third key.
    if (t < previous)
        r.fail(place + ".time",
               fmt::format("keys must be in time order ({} after {})", t, previous));
    return t;
}

float reach(Vector2 p) {
    return p.magnitude();
}

// Reads the members shared by all types first, then those of the type named, and checks ring
// widths last, once the type is known. boneLength is the length of the bone that carries the slot
// and serves only as the default end of a line.
Shape readShape(const Reader& r, const json& j, const std::string& place, float boneLength,
                float defaultOutline) {
    r.object(j, place);
    Shape s;
    const std::string type = r.text(j, "type", place);
    s.color = r.color(j, "color", place, Color::white());
    s.outline = defaultOutline;
    // Four cases: no member or true takes the document's outline, false removes it, and a number
    // sets the shape's own, with negatives raised to 0. With a document outline of 2, true gives
    // 2, false gives 0 and 3.5 gives 3.5.
    if (auto it = j.find("outline"); it != j.end()) {
        if (it->is_boolean())
            s.outline = it->get<bool>() ? defaultOutline : 0.0f;
        else
            s.outline = std::max(0.0f, r.number(j, "outline", place, defaultOutline));
    }
    s.filled = r.flag(j, "filled", place, true);
    s.width = r.number(j, "width", place, 0.0f);
    s.rotation = r.number(j, "rotation", place, 0.0f);
    s.center = {r.number(j, "x", place, 0.0f), r.number(j, "y", place, 0.0f)};
    if (type == "line") {
        s.type = Shape::Type::Line;
        // A line that gives neither end runs along its bone, from the origin to the tip: on a bone
        // of length 40 that is (0, 0) to (40, 0).
        const Vector2 from = j.contains("from") ? r.point(j["from"], place + ".from") : Vector2{};
        const Vector2 to =
            j.contains("to") ? r.point(j["to"], place + ".to") : Vector2{boneLength, 0.0f};
        s.points = {from, to};
        if (s.width <= 0.0f)
            r.fail(place + ".width", "a line needs a width above 0");
    } else if (type == "circle" || type == "ellipse") {
        s.type = Shape::Type::Ellipse;
        if (type == "circle") {
            const float radius = r.required(j, "radius", place);
            s.radius = {radius, radius};
        } else {
            s.radius = {r.required(j, "radiusX", place), r.required(j, "radiusY", place)};
        }
        if (s.radius.x <= 0.0f || s.radius.y <= 0.0f)
            r.fail(place, "the radius must be above 0");
    } else if (type == "polygon") {
        s.type = Shape::Type::Polygon;
        const json* pts = r.member(j, "points", place, json::value_t::array);
        if (!pts || pts->size() < 3)
            r.fail(place + ".points", "a polygon needs at least 3 points");
        for (std::size_t i = 0; i < pts->size(); ++i)
            s.points.push_back(r.point((*pts)[i], at(place + ".points", i)));
    } else if (type == "sprite") {
        s.type = Shape::Type::Sprite;
        s.sprite = r.text(j, "sprite", place);
        if (s.sprite.empty())
            r.fail(place, "missing \"sprite\"");
        // Sprites are resolved while reading, so a skeleton naming an unknown sprite fails here
        // and not at drawing time. The shape holds a shared pointer and so keeps its sprite alive
        // as long as the data lives.
        s.spriteRef = engine::Sprites::get(s.sprite);
        if (!s.spriteRef)
            r.fail(place + ".sprite", fmt::format("no sprite named '{}'", s.sprite));
        const float scale = r.number(j, "scale", place, 1.0f);
        // The scale affects only the natural size; a width or height given outright replaces its
        // side as it is. A 64 by 32 sprite at scale 0.5 is 32 by 16, and with "width" 40 it
        // becomes 40 by 16.
        const Vector2 natural = s.spriteRef->size() * scale;
        s.size = {r.number(j, "width", place, natural.x), r.number(j, "height", place, natural.y)};
        // Drops the outline set above, so sprites carry no dark edge and extentOf adds nothing for
        // one.
        s.outline = 0.0f;
    } else {
        r.fail(place + ".type", type.empty() ? std::string("missing \"type\"")
                                             : fmt::format("unknown shape type '{}' (line, "
                                                           "circle, ellipse, polygon, sprite)",
                                                           type));
    }
    // Lines are left out because they have already been required to have a width, and sprites
    // because for them "width" is a size. For the other types the width defaults to 0, so an
    // unfilled shape must state it.
    if (!s.filled && s.type != Shape::Type::Line && s.type != Shape::Type::Sprite &&
        s.width <= 0.0f)
        r.fail(place + ".width", "an unfilled shape needs a ring width above 0");
    return s;
}

// Radius of a circle around the bone origin that holds the whole shape. It may be larger than
// needed but has to cover the shape at any rotation, since it feeds the culling bounds: too small
// a value would make parts vanish at the edge of the view.
float extentOf(const Shape& s) {
    float e = 0.0f;
    switch (s.type) {
        case Shape::Type::Line:
        case Shape::Type::Polygon:
            for (Vector2 p : s.points)
                e = std::max(e, reach(p));
            // Half the stroke lies on each side of the path, so only half of it reaches outward.
            e += s.width * 0.5f;
            break;
        case Shape::Type::Ellipse:
            // Uses the larger radius, so the ellipse's own rotation does not matter. Centre (3,
            // 4), radii 2 and 1, ring width 1: 5 + 2 + 0.5 = 7.5, before the outline.
            e = reach(s.center) + std::max(s.radius.x, s.radius.y) + s.width * 0.5f;
            break;
        case Shape::Type::Sprite:
            // Half the diagonal is the farthest corner from the centre, whichever way the sprite
            // is turned: a 6 by 8 sprite adds 5.
            e = reach(s.center) + s.size.magnitude() * 0.5f;
            break;
    }
    return e + s.outline;
}

// Accepts two forms: an object with a "shapes" array, or a single shape written directly as the
// attachment. An empty array is valid and gives an attachment that draws nothing, with extent 0.
Attachment readAttachment(const Reader& r, const json& j, const std::string& place,
                          const std::string& name, float boneLength, float defaultOutline) {
    r.object(j, place);
    Attachment a;
    a.name = name;
    if (const json* shapes = r.member(j, "shapes", place, json::value_t::array)) {
        for (std::size_t i = 0; i < shapes->size(); ++i)
            a.shapes.push_back(
                readShape(r, (*shapes)[i], at(place + ".shapes", i), boneLength, defaultOutline));
    } else {
        a.shapes.push_back(readShape(r, j, place, boneLength, defaultOutline));
    }
    for (const Shape& s : a.shapes)
        a.extent = std::max(a.extent, extentOf(s));
    return a;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::read(std::string_view text,
                                                 std::string_view sourceName) {
    json doc;
    try {
        doc = engine::json::parseText(text, sourceName);
    } catch (const engine::JsonError& e) {
        // Syntax errors are rethrown as the same type as content errors, so callers have one
        // exception to catch for bad data.
        throw SkeletonDataError(e.what());
    }
    const Reader r(sourceName);
    r.object(doc, "document");
    auto data = std::make_shared<SkeletonData>();
    SkeletonData& d = *data;
    // Without a name in the document the skeleton goes by its source name. The outline colour
    // below likewise falls back to the value SkeletonData starts with.
    d.name_ = r.text(doc, "name", "document", std::string(sourceName));
    d.outlineColor_ = r.color(doc, "outlineColor", "document", d.outlineColor_);
    const float defaultOutline = std::max(0.0f, r.number(doc, "outline", "document", 0.0f));

    // Bones: parents come first, so world transforms can be worked out in one pass.
    const json* bones = r.member(doc, "bones", "document", json::value_t::array);
    if (!bones || bones->empty())
        r.fail("bones", "a skeleton needs at least one bone");
    for (std::size_t i = 0; i < bones->size(); ++i) {
        const std::string place = at("bones", i);
        const json& b = r.object((*bones)[i], place);
        BoneData bone;
        bone.index = static_cast<int>(i);
        bone.name = r.text(b, "name", place);
        if (bone.name.empty())
            r.fail(place, "missing \"name\"");
        // The lookup sees only the bones read so far, which is enough to catch the second of two
        // equal names. Names must be unique because slots, skins and animations refer to bones and
        // slots by them.
        if (d.findBone(bone.name))
            r.fail(place + ".name", fmt::format("a second bone named '{}'", bone.name));
        const std::string parent = r.text(b, "parent", place);
        if (!parent.empty()) {
            // The bone being read is not in the list yet, so it can name neither itself nor a
            // later bone. Each parent index is therefore smaller than its child's, and cycles
            // cannot arise. The first bone has nothing to name and is the only root, with parent
            // -1.
            const BoneData* p = d.findBone(parent);
            if (!p)
                r.fail(place + ".parent",
                       fmt::format("no bone named '{}' before this one", parent));
            bone.parent = p->index;
        } else if (i > 0) {
            r.fail(place, "only the first bone may go without a parent");
        }
        bone.x = r.number(b, "x", place, 0.0f);
        bone.y = r.number(b, "y", place, 0.0f);
        bone.rotation = r.number(b, "rotation", place, 0.0f);
        bone.scaleX = r.number(b, "scaleX", place, 1.0f);
        bone.scaleY = r.number(b, "scaleY", place, 1.0f);
        bone.length = r.number(b, "length", place, 0.0f);
        d.bones_.push_back(std::move(bone));
    }

    if (const json* slots = r.member(doc, "slots", "document", json::value_t::array)) {
        for (std::size_t i = 0; i < slots->size(); ++i) {
            const std::string place = at("slots", i);
            const json& s = r.object((*slots)[i], place);
            SlotData slot;
            slot.index = static_cast<int>(i);
            slot.name = r.text(s, "name", place);
            if (slot.name.empty())
                r.fail(place, "missing \"name\"");
            if (d.findSlot(slot.name))
                r.fail(place + ".name", fmt::format("a second slot named '{}'", slot.name));
            const std::string bone = r.text(s, "bone", place);
            const BoneData* b = d.findBone(bone);
            if (!b)
                r.fail(place + ".bone", fmt::format("no bone named '{}'", bone));
            slot.bone = b->index;
            slot.color = r.color(s, "color", place, Color::white());
            // Kept as a name and not resolved here, because what it shows depends on the skin in
            // use.
            slot.attachment = r.text(s, "attachment", place);
            slot.group = r.text(s, "group", place);
            d.slots_.push_back(std::move(slot));
        }
    }
    const std::size_t slotCount = d.slots_.size();

    // Skins: "default" first; a skin may extend another and then changes only what it names.
    const json* skins = r.member(doc, "skins", "document", json::value_t::object);
    std::vector<std::string> order{"default"};
    if (skins) {
        for (const auto& [name, _] : skins->items()) {
            if (name != "default")
                order.push_back(name);
        }
    }
    // Finished skins by name. Being a map, it keeps references to its elements valid while others
    // are added, which the recursion in build depends on when it holds on to a parent.
    std::map<std::string, Skin> built;
    std::set<std::string> building;
    // Builds a skin after the one it extends, whatever their order in the document, and builds
    // each name once. `from` is the place that asked for the skin, so an unknown name is reported
    // where it was written. It is a std::function because the lambda calls itself.
    std::function<const Skin&(const std::string&, const std::string&)> build =
        [&](const std::string& name, const std::string& from) -> const Skin& {
        if (auto it = built.find(name); it != built.end())
            return it->second;
        const std::string place = "skins." + name;
        Skin skin;
        skin.name = name;
        // One entry per slot from the start, so slot indexes are valid here and in every copy a
        // child skin takes. This is why the slots have to be read before the skins.
        skin.attachments.resize(slotCount);
        skin.colors.resize(slotCount);
        const json* j = skins && skins->contains(name) ? &(*skins)[name] : nullptr;
        // A document without a "default" skin gets an empty one, so defaultSkin() has an element
        // to return.
        if (!j) {
            if (name != "default")
                r.fail(from, fmt::format("no skin named '{}'", name));
            return built.emplace(name, std::move(skin)).first->second;
        }
        r.object(*j, place);
        // Holds the skins whose reading has begun but not ended. If a extends b and b extends a,
        // the second request for a finds it still in the set and fails, where it would otherwise
        // recurse without end.
        if (!building.insert(name).second)
            r.fail(place + ".extends", "skins extend each other in a circle");
        const std::string base = r.text(*j, "extends", place);
        if (!base.empty()) {
            const Skin& parent = build(base, place + ".extends");
            // Copies, so the overrides and removals below change this skin and leave the parent as
            // it was.
            skin.attachments = parent.attachments;
            skin.colors = parent.colors;
        }
        if (const json* colors = r.member(*j, "colors", place, json::value_t::object)) {
            for (const auto& [slotName, c] : colors->items()) {
                const SlotData* s = d.findSlot(slotName);
                if (!s)
                    r.fail(place + ".colors", fmt::format("no slot named '{}'", slotName));
                skin.colors[static_cast<std::size_t>(s->index)] =
                    r.color(c, place + ".colors." + slotName);
            }
        }
        if (const json* atts = r.member(*j, "attachments", place, json::value_t::object)) {
            for (const auto& [slotName, list] : atts->items()) {
                const std::string slotPlace = place + ".attachments." + slotName;
                const SlotData* s = d.findSlot(slotName);
                if (!s)
                    r.fail(place + ".attachments", fmt::format("no slot named '{}'", slotName));
                r.object(list, slotPlace);
                const float length = d.bones_[static_cast<std::size_t>(s->bone)].length;
                // Attachments are replaced or removed one name at a time; inherited names that
                // this skin does not mention stay.
                auto& map = skin.attachments[static_cast<std::size_t>(s->index)];
                for (const auto& [attName, att] : list.items()) {
                    // null takes an inherited attachment away.
                    if (att.is_null()) {
                        map.erase(attName);
                        continue;
                    }
                    map[attName] = readAttachment(r, att, slotPlace + "." + attName, attName,
                                                  length, defaultOutline);
                }
            }
        }
        building.erase(name);
        return built.emplace(name, std::move(skin)).first->second;
    };
    // `order` decides the final positions, not the order of building: "default" comes first even
    // if it extends another skin, which is then built before it.
    for (const std::string& name : order)
        d.skins_.push_back(build(name, "skins"));

    if (const json* events = r.member(doc, "events", "document", json::value_t::object)) {
        for (const auto& [name, e] : events->items()) {
            const std::string place = "events." + name;
            r.object(e, place);
            EventData ev;
            ev.name = name;
            // A fraction is cut off towards zero, so 2.9 becomes 2. The range check in number()
            // keeps the value well inside an int.
            ev.intValue = static_cast<int>(r.number(e, "int", place, 0.0f));
            ev.floatValue = r.number(e, "float", place, 0.0f);
            ev.stringValue = r.text(e, "string", place);
            d.events_.push_back(std::move(ev));
        }
    }

    if (const json* mix = r.member(doc, "mix", "document", json::value_t::object)) {
        d.defaultMix_ = std::max(0.0f, r.number(*mix, "default", "mix", 0.0f));
        if (const json* pairs = r.member(*mix, "pairs", "mix", json::value_t::array)) {
            for (std::size_t i = 0; i < pairs->size(); ++i) {
                const std::string place = at("mix.pairs", i);
                const json& p = r.object((*pairs)[i], place);
                const std::string from = r.text(p, "from", place);
                const std::string to = r.text(p, "to", place);
                // Checked against the document itself, as the animations have not been read into
                // the data yet. The test for the section comes first because indexing a missing
                // key on this non-const document would add it.
                if (!doc.contains("animations") || !doc["animations"].contains(from))
                    r.fail(place + ".from", fmt::format("no animation named '{}'", from));
                if (!doc["animations"].contains(to))
                    r.fail(place + ".to", fmt::format("no animation named '{}'", to));
                // The pair is directed: from "walk" to "run" says nothing about the way back. A
                // pair listed twice keeps its last duration, and a negative one becomes 0, a cut
                // without a fade.
                d.mixes_[{from, to}] = std::max(0.0f, r.required(p, "duration", place));
            }
        }
    }

    if (const json* anims = r.member(doc, "animations", "document", json::value_t::object)) {
        for (const auto& [name, aj] : anims->items()) {
            const std::string place = "animations." + name;
            r.object(aj, place);
            Animation a;
            a.name = name;
            // Latest key time over all timelines and events of this animation; it becomes the
            // default duration and the lower limit for a given one.
            float last = 0.0f;
            if (const json* bj = r.member(aj, "bones", place, json::value_t::object)) {
                for (const auto& [boneName, timelines] : bj->items()) {
                    const std::string bonePlace = place + ".bones." + boneName;
                    const BoneData* bone = d.findBone(boneName);
                    if (!bone)
                        r.fail(place + ".bones", fmt::format("no bone named '{}'", boneName));
                    r.object(timelines, bonePlace);
                    for (const auto& [kind, keys] : timelines.items()) {
                        const std::string tlPlace = bonePlace + "." + kind;
                        BoneTimeline tl;
                        tl.bone = bone->index;
                        if (kind == "rotate")
                            tl.kind = BoneTimeline::Kind::Rotate;
                        else if (kind == "translate")
                            tl.kind = BoneTimeline::Kind::Translate;
                        else if (kind == "scale")
                            tl.kind = BoneTimeline::Kind::Scale;
                        else
                            r.fail(tlPlace, "unknown timeline (rotate, translate or scale)");
                        r.array(keys, tlPlace);
                        float previous = 0.0f;
                        // What a missing x or y means: no change from the setup pose. That is 0
                        // for an added offset but 1 for a factor, so a scale key with only "x" 2
                        // leaves the height alone instead of flattening the bone to 0.
                        const float unit = tl.kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
                        for (std::size_t i = 0; i < keys.size(); ++i) {
                            const std::string kp = at(tlPlace, i);
                            const json& k = r.object(keys[i], kp);
                            BoneKey key;
                            // The old `previous` is passed in before the new time is stored in it,
                            // so each key is compared with the one before.
                            key.time = previous = readTime(r, k, kp, previous);
                            if (tl.kind == BoneTimeline::Kind::Rotate) {
                                // Rotation has one value and keeps it in x; y stays 0.
                                key.x = r.required(k, "angle", kp);
                            } else {
                                key.x = r.number(k, "x", kp, unit);
                                key.y = r.number(k, "y", kp, unit);
                            }
                            key.curve = readCurve(r, k, kp);
                            tl.keys.push_back(key);
                        }
                        last = std::max(last, previous);
                        // Timelines without keys are dropped, so each one that is stored has at
                        // least one key. The slot timelines below follow the same rule.
                        if (!tl.keys.empty())
                            a.bones.push_back(std::move(tl));
                    }
                }
            }
            if (const json* sj = r.member(aj, "slots", place, json::value_t::object)) {
                for (const auto& [slotName, timelines] : sj->items()) {
                    const std::string slotPlace = place + ".slots." + slotName;
                    const SlotData* slot = d.findSlot(slotName);
                    if (!slot)
                        r.fail(place + ".slots", fmt::format("no slot named '{}'", slotName));
                    r.object(timelines, slotPlace);
                    for (const auto& [kind, keys] : timelines.items()) {
                        const std::string tlPlace = slotPlace + "." + kind;
                        r.array(keys, tlPlace);
                        float previous = 0.0f;
                        if (kind == "color") {
                            ColorTimeline tl;
                            tl.slot = slot->index;
                            for (std::size_t i = 0; i < keys.size(); ++i) {
                                const std::string kp = at(tlPlace, i);
                                const json& k = r.object(keys[i], kp);
                                ColorKey key;
                                key.time = previous = readTime(r, k, kp, previous);
                                if (!k.contains("color"))
                                    r.fail(kp, "missing \"color\"");
                                key.color = r.color(k["color"], kp + ".color");
                                key.curve = readCurve(r, k, kp);
                                tl.keys.push_back(key);
                            }
                            if (!tl.keys.empty())
                                a.colors.push_back(std::move(tl));
                        } else if (kind == "attachment") {
                            AttachmentTimeline tl;
                            tl.slot = slot->index;
                            for (std::size_t i = 0; i < keys.size(); ++i) {
                                const std::string kp = at(tlPlace, i);
                                const json& k = r.object(keys[i], kp);
                                AttachmentKey key;
                                key.time = previous = readTime(r, k, kp, previous);
                                // The member must be there even to hide the slot, so a forgotten
                                // name is an error and not a silent hide.
                                if (!k.contains("name"))
                                    r.fail(kp, "missing \"name\" (null hides the slot)");
                                key.name = r.text(k, "name", kp);
                                tl.keys.push_back(std::move(key));
                            }
                            if (!tl.keys.empty())
                                a.attachments.push_back(std::move(tl));
                        } else {
                            r.fail(tlPlace, "unknown timeline (color or attachment)");
                        }
                        last = std::max(last, previous);
                    }
                }
            }
            if (const json* ej = r.member(aj, "events", place, json::value_t::array)) {
                float previous = 0.0f;
                for (std::size_t i = 0; i < ej->size(); ++i) {
                    const std::string kp = at(place + ".events", i);
                    const json& k = r.object((*ej)[i], kp);
                    EventKey key;
                    key.time = previous = readTime(r, k, kp, previous);
                    const std::string evName = r.text(k, "name", kp);
                    key.event = d.findEvent(evName);
                    if (key.event < 0)
                        r.fail(kp + ".name", fmt::format("no event named '{}'", evName));
                    // The event's own values stand in for what the key leaves out, and the result
                    // is stored in the key, so an EventKey always carries its final values. This
                    // needs the events section to be read before the animations.
                    const EventData& ev = d.events_[static_cast<std::size_t>(key.event)];
                    key.intValue =
                        static_cast<int>(r.number(k, "int", kp, static_cast<float>(ev.intValue)));
                    key.floatValue = r.number(k, "float", kp, ev.floatValue);
                    key.stringValue = r.text(k, "string", kp, ev.stringValue);
                    a.events.push_back(std::move(key));
                }
                last = std::max(last, previous);
            }
            a.duration = r.number(aj, "duration", place, last);
            // A longer duration is allowed and holds the last pose: with the last key at 1.2 and a
            // duration of 1.5 nothing changes for the final 0.3 seconds. A shorter one would leave
            // keys that are never reached. As `last` is at least 0, this also rejects negative
            // durations.
            if (a.duration < last)
                r.fail(place + ".duration",
                       fmt::format("{} is shorter than the last key at {}", a.duration, last));
            d.animations_.push_back(std::move(a));
        }
    }
    return data;
}

}  // namespace skeleton
