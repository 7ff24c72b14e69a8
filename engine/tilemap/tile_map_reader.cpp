/*
 * Reads a Tiled JSON map into a TileMap, checking each value and wording problems for the person
 * editing the map. TileMapReader::run parses the JSON and hands it to a Parser, which reads the
 * map's own settings, then tilesets, then layers with their objects, and last checks what ties
 * them together: anchors, tile ids and object references. An external tileset gets a Parser of its
 * own, and both report to one shared Reading. That Reading either throws the first problem or
 * collects them all, so after each reported problem the code must be able to carry on with a
 * fallback value.
 */
#include "engine/tilemap/tile_map_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "engine/render/image_file.hpp"
#include "engine/tilemap/tile_data_codec.hpp"
#include "engine/tilemap/tile_map_limits.hpp"
#include "engine/util/hex_color.hpp"
#include "engine/util/json_error.hpp"
#include "engine/util/json_excerpt.hpp"
#include "engine/util/json_reader.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Ends the messages that refuse a tile layer's encoding or compression, so both give the same
// advice.
constexpr std::string_view kLayerFormatFix =
    "set Map > Map Properties > Tile Layer Format to CSV or Base64 (zlib compressed)";

// Where each object alignment puts a tile object's position on its box, as fractions from the
// top-left corner; orthogonal maps treat "unspecified" as bottom-left.
const std::map<std::string, Vector2, std::less<>> kAnchors{
    {"unspecified", {0.0f, 1.0f}}, {"bottomleft", {0.0f, 1.0f}}, {"bottom", {0.5f, 1.0f}},
    {"bottomright", {1.0f, 1.0f}}, {"left", {0.0f, 0.5f}},       {"center", {0.5f, 0.5f}},
    {"right", {1.0f, 0.5f}},       {"topleft", {0.0f, 0.0f}},    {"top", {0.5f, 0.0f}},
    {"topright", {1.0f, 0.0f}},
};

// JsonError reads "<file>:<line>:<column>: <reason>"; the file is reported on its own here.
std::string jsonProblem(std::string_view what, const fs::path& file) {
    // Must be spelled as the path was when the text was parsed, or the prefix is not removed.
    // Taking it off first also keeps a colon inside the path, as after a drive letter, from being
    // mistaken for the one after the line number.
    const std::string prefix = file.string() + ":";
    if (what.starts_with(prefix))
        what.remove_prefix(prefix.size());
    while (what.starts_with(' '))
        what.remove_prefix(1);
    const auto firstColon = what.find(':');
    const auto secondColon =
        firstColon == std::string_view::npos ? firstColon : what.find(':', firstColon + 1);
    auto allDigits = [](std::string_view s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Both parts must be plain digits, since a reason without a position may hold colons of its
    // own.
    if (secondColon != std::string_view::npos) {
        const std::string_view line = what.substr(0, firstColon);
        const std::string_view column = what.substr(firstColon + 1, secondColon - firstColon - 1);
        if (allDigits(line) && allDigits(column)) {
            std::string_view reason = what.substr(secondColon + 1);
            while (reason.starts_with(' '))
                reason.remove_prefix(1);
            return fmt::format("malformed JSON at line {}, column {}: {}", line, column, reason);
        }
    }
    // Text in any other form is passed on with just the file and leading spaces removed.
    return std::string(what);
}

// Holds what one read has found wrong; in throwing mode the first problem ends the read.
class Reading {
public:
    Reading(bool collect, fs::path root) : collect_(collect), root_(std::move(root)) {}

    // In collecting mode this returns, so code after a call to it still runs and has to return,
    // skip the entry or go on with a usable value.
    void fail(const fs::path& file, const TileMapPlace& place, std::string message) {
        TileMapError error(file, place, std::move(message));
        if (!collect_)
            throw error;
        errors_.push_back(std::move(error));
    }

    const fs::path& root() const { return root_; }
    // The value readers return a fallback on failure, which looks like a real value. Callers that
    // must tell the two apart compare this count before and after reading.
    std::size_t errorCount() const { return errors_.size(); }
    // Empties the list, so it is called once, when the read is over.
    std::vector<TileMapError> takeErrors() { return std::move(errors_); }

private:
    bool collect_;
    fs::path root_;
    std::vector<TileMapError> errors_;
};

// Reads one JSON file (the map or one external tileset); relative paths start at its folder.
class Parser {
public:
    // The Reading is held by reference and must outlive the parser; run() declares it first, and
    // an external tileset's parser borrows the map parser's.
    Parser(Reading& reading, fs::path file)
        : reading_(reading), file_(std::move(file)), dir_(file_.parent_path()) {}

    TileMap map(const Json& j);
    // The map was refused before its layers were read: nothing in it is worth checking.
    bool stopped() const { return stopped_; }

private:
    void fail(const TileMapPlace& place, std::string message) {
        reading_.fail(file_, place, std::move(message));
    }

    // A key written as null counts as absent, so it takes the fallback without a complaint. The
    // pointer leads into j and is good only while j lives.
    static const Json* field(const Json& j, std::string_view key) {
        const auto it = j.find(key);
        return it == j.end() || it->is_null() ? nullptr : &*it;
    }

    // Every number is kept as a float, so one past a float's range is refused here.
    double number(const Json& j, std::string_view key, double fallback, const TileMapPlace& place) {
        const Json* v = field(j, key);
        if (v == nullptr)
            return fallback;
        if (!v->is_number()) {
            fail(place, fmt::format("'{}' should be a number, not {}", key, v->type_name()));
            return fallback;
        }
        const double d = v->get<double>();
        // Written as a negated comparison so that a value that is not a number is refused as well.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
            fail(place, fmt::format("'{}' is {}, too large for any map", key, json::excerpt(*v)));
            return fallback;
        }
        return d;
    }

    // A position, offset or size in map pixels.
    float coordinate(const Json& j, std::string_view key, const TileMapPlace& place,
                     bool size = false) {
        const double d = number(j, key, 0.0, place);
        // Positions and offsets may be negative, sizes may not. The limit is 2^24, up to which a
        // float holds each whole number; 16777217 would already round to its neighbour.
        const double low = size ? 0.0 : -TileMapLimits::kMaxCoordinate;
        if (d < low || d > TileMapLimits::kMaxCoordinate) {
            fail(place, fmt::format("'{}' is {} pixels; it must lie between {} and {}", key, d, low,
                                    TileMapLimits::kMaxCoordinate));
            // Zero lies in both ranges, so a collecting read goes on with a usable value.
            return 0.0f;
        }
        return static_cast<float>(d);
    }

    int integer(const Json& j, std::string_view key, int fallback, const TileMapPlace& place) {
        const Json* v = field(j, key);
        if (v == nullptr)
            return fallback;
        if (!v->is_number()) {
            fail(place, fmt::format("'{}' should be a whole number, not {}", key, v->type_name()));
            return fallback;
        }
        const double d = v->get<double>();
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max()) {
            fail(place,
                 fmt::format("'{}' should be a whole number, not {}", key, json::excerpt(*v)));
            return fallback;
        }
        return static_cast<int>(d);
    }

    // A whole number that sizes, counts or names something, within [low, high]; `unit` names
    // what it counts in the message ("pixels", "tiles"), or is empty.
    int bounded(const Json& j, std::string_view key, int fallback, int low, int high,
                std::string_view unit, const TileMapPlace& place) {
        const Json* v = field(j, key);
        if (v == nullptr)
            return fallback;
        if (!v->is_number()) {
            fail(place, fmt::format("'{}' should be a whole number, not {}", key, v->type_name()));
            return fallback;
        }
        const double d = v->get<double>();
        // Fractions are refused but the spelling is free: 16.0 reads as 16, while 16.5 is
        // reported.
        if (d != std::floor(d)) {
            fail(place,
                 fmt::format("'{}' should be a whole number, not {}", key, json::excerpt(*v)));
            return fallback;
        }
        // Compared as a double before the cast, because casting a double beyond an int's range is
        // undefined.
        if (d < low || d > high) {
            fail(place, fmt::format("'{}' is {}{}{}; it must be {} to {}", key, json::excerpt(*v),
                                    unit.empty() ? "" : " ", unit, low, high));
            return fallback;
        }
        return static_cast<int>(d);
    }

    bool boolean(const Json& j, std::string_view key, bool fallback, const TileMapPlace& place) {
        const Json* v = field(j, key);
        if (v == nullptr)
            return fallback;
        // Numbers do not pass for booleans: 0 or 1 is reported and the fallback used.
        if (!v->is_boolean()) {
            fail(place, fmt::format("'{}' should be true or false, not {}", key, v->type_name()));
            return fallback;
        }
        return v->get<bool>();
    }

    // A string of the wrong type gives the fallback too, so an empty result may mean absent, empty
    // or already reported.
    std::string text(const Json& j, std::string_view key, std::string_view fallback,
                     const TileMapPlace& place) {
        const Json* v = field(j, key);
        if (v == nullptr)
            return std::string(fallback);
        if (!v->is_string()) {
            fail(place, fmt::format("'{}' should be a string, not {}", key, v->type_name()));
            return std::string(fallback);
        }
        return v->get<std::string>();
    }

    // Tiled 1.9 writes "class"; 1.8, and 1.10 on for objects and tiles, write "type".
    std::string className(const Json& j, const TileMapPlace& place, bool typeMeansClass) {
        std::string c = text(j, "class", "", place);
        if (c.empty() && typeMeansClass)
            c = text(j, "type", "", place);
        return c;
    }

    // Turns a path as written in the file into an absolute one inside the content root, or reports
    // it and returns nullopt. `what` names the kind of file in the message.
    std::optional<fs::path> resolve(const std::string& written, const TileMapPlace& place,
                                    std::string_view what) {
        fs::path p(written);
        if (p.is_relative())
            p = dir_ / p;
        // Normalising folds "a/../b" into "b" before the comparison, so a path may climb with ".."
        // as long as it ends under the root. The work is done on the path's text, so the file need
        // not exist yet.
        p = fs::absolute(p).lexically_normal();
        const fs::path inside = p.lexically_relative(reading_.root());
        // An empty result means the two paths have no common base, such as different drives; a
        // leading ".." means the path leaves the root. With root /game/content, /game/art/a.png
        // gives ../art/a.png and is refused.
        if (inside.empty() || *inside.begin() == "..") {
            fail(place, fmt::format("{} '{}' lies outside the content folder {}: keep it under "
                                    "that folder and point the map at it there",
                                    what, written, reading_.root().string()));
            return std::nullopt;
        }
        return p;
    }

    std::optional<Color> color(const Json& j, std::string_view key, const TileMapPlace& place) {
        // An absent key and an empty string both mean no colour, without a complaint. Text that
        // does not parse is reported and also gives nullopt, so callers keep their default.
        const std::string written = text(j, key, "", place);
        if (written.empty())
            return std::nullopt;
        auto c = parseHexColor(written);
        if (!c)
            fail(place,
                 fmt::format("'{}' is '{}', not a colour (#RRGGBB or #AARRGGBB)", key, written));
        return c;
    }

    CustomProperties properties(const Json& owner, const TileMapPlace& place);
    bool propertyValue(CustomProperty& prop, const Json* value);
    void classMembers(CustomProperty& owner, const Json& value, const std::string& path);

    std::vector<Vector2> points(const Json& list, std::string_view key, const TileMapPlace& place);
    MapObject object(const Json& j, const TileMapPlace& layerPlace);
    void textFeatures(const MapText& t, const TileMapPlace& place);
    void refuseTransparentColour(const Json& j, const TileMapPlace& place);
    std::vector<MapObject> objects(const Json& owner, const TileMapPlace& place);

    void layer(const Json& j, const MapLayer* parent, std::vector<MapLayer>& out);
    void tileData(const Json& j, MapLayer& layer, const TileMapPlace& place);

    void tilesetEntry(const Json& j, TileMap& map);
    Tileset tileset(const Json& j, TileMapPlace place);
    void tilesetTile(const Json& j, Tileset& set, const TileMapPlace& setPlace);

    void checkGrid(const Tileset& set, const TileMapPlace& place);
    void checkGidRange(const Tileset& set, const TileMapPlace& place);
    void alignTileObjects(TileMap& map);
    void checkGids(const TileMap& map);
    void checkReferences(const TileMap& map);

    Reading& reading_;
    // Set by map() alone, when it gives up before reading tilesets and layers.
    bool stopped_ = false;
    // Must stay declared before dir_: members are initialised in declaration order, and dir_ is
    // computed from file_.
    fs::path file_;
    fs::path dir_;
};

// Reads the "properties" list of a map, layer, object, tileset or tile. A faulty entry is reported
// and left out while the rest are kept.
CustomProperties Parser::properties(const Json& owner, const TileMapPlace& place) {
    CustomProperties out;
    const Json* list = field(owner, "properties");
    if (list == nullptr)
        return out;
    if (!list->is_array()) {
        fail(place, fmt::format("'properties' should be a list, not {}", list->type_name()));
        return out;
    }
    for (const Json& p : *list) {
        if (!p.is_object()) {
            fail(place, "a property entry is not a JSON object");
            continue;
        }
        CustomProperty prop;
        prop.name = text(p, "name", "", place);
        // Each property remembers its file and place, so problems found later, as in
        // checkReferences(), can still name where it was written.
        prop.file = file_;
        prop.place = place.withProperty(prop.name);
        if (prop.name.empty()) {
            fail(place, "a property has no name");
            continue;
        }
        // A property without a type is read as a string.
        const std::string typeName = text(p, "type", "string", prop.place);
        const auto type = parsePropertyType(typeName);
        if (!type) {
            fail(prop.place, fmt::format("unknown property type '{}': use bool, int, float, "
                                         "string, color, file, object or class",
                                         typeName));
            continue;
        }
        prop.type = *type;
        prop.propertyType = text(p, "propertytype", "", prop.place);
        // Added just when the value was accepted, so a stored property has a value that matches
        // its type, or is a class.
        if (propertyValue(prop, field(p, "value")))
            out.add(std::move(prop));
    }
    return out;
}

// Stores the JSON value in prop in the form its type calls for. Returns false once a problem has
// been reported, and the caller then drops the property.
bool Parser::propertyValue(CustomProperty& prop, const Json* value) {
    const std::string_view typeName = propertyTypeName(prop.type);
    if (prop.type == PropertyType::Class) {
        // A class without a value is valid and simply has no members; any other type needs a
        // value.
        if (value == nullptr)
            return true;
        if (!value->is_object()) {
            fail(prop.place,
                 fmt::format("a class property needs an object value, not {}", value->type_name()));
            return false;
        }
        classMembers(prop, *value, prop.name);
        return true;
    }
    if (value == nullptr) {
        fail(prop.place, "the property has no value");
        return false;
    }
    // Reports the mismatch and returns false, so that each case can refuse with one statement.
    auto wrong = [&] {
        fail(prop.place,
             fmt::format("a property of type {} cannot hold {}", typeName, json::excerpt(*value)));
        return false;
    };
    switch (prop.type) {
        case PropertyType::Bool:
            if (!value->is_boolean())
                return wrong();
            prop.value = value->get<bool>();
            return true;
        case PropertyType::Int:
        // Both are whole numbers in the file and share the checks; an object id then has to fit an
        // int as well.
        case PropertyType::Object: {
            if (!value->is_number())
                return wrong();
            const double d = value->get<double>();
            // 2^63 is exact as a double, the largest int64 is not.
            if (d != std::floor(d) || d < -9.223372036854775808e18 || d >= 9.223372036854775808e18)
                return wrong();
            // Integers are taken directly, because a double drops digits above 2^53:
            // 9007199254740993 would come out as 9007199254740992. A value spelled 3.0 or 1e3 is
            // not an integer to the JSON library and goes through the double.
            const auto i = value->is_number_integer() ? value->get<std::int64_t>()
                                                      : static_cast<std::int64_t>(d);
            if (prop.type == PropertyType::Int) {
                prop.value = i;
                return true;
            }
            // Zero is let through: it is the reference that points to no object, which
            // checkReferences() leaves alone.
            if (i < 0 || i > std::numeric_limits<int>::max())
                return wrong();
            prop.value = ObjectRef{static_cast<int>(i)};
            return true;
        }
        case PropertyType::Float:
            if (!value->is_number())
                return wrong();
            prop.value = value->get<double>();
            return true;
        case PropertyType::String:
            if (!value->is_string())
                return wrong();
            prop.value = value->get<std::string>();
            return true;
        case PropertyType::Color: {
            if (!value->is_string())
                return wrong();
            // The written text is kept beside the parsed colour, also when it is empty.
            prop.colorText = value->get<std::string>();
            // Tiled writes "" for a colour that was cleared.
            if (prop.colorText.empty()) {
                prop.value = Color::clear();
                return true;
            }
            const auto c = parseHexColor(prop.colorText);
            if (!c) {
                fail(prop.place,
                     fmt::format("'{}' is not a colour: use #RRGGBB or #AARRGGBB", prop.colorText));
                return false;
            }
            prop.value = *c;
            return true;
        }
        case PropertyType::File: {
            if (!value->is_string())
                return wrong();
            const std::string written = value->get<std::string>();
            // prop.value keeps the path as written and resolvedFile gets the absolute one. An
            // empty path is a file property with nothing chosen, so it is accepted without being
            // resolved.
            prop.value = written;
            if (!written.empty()) {
                auto resolved = resolve(written, prop.place, "file");
                if (!resolved)
                    return false;
                prop.resolvedFile = *resolved;
            }
            return true;
        }
        // Handled before the switch; listed here to cover each type.
        case PropertyType::Class:
            break;
    }
    return wrong();
}

// The map file stores class values without member types (those live in the Tiled project), so
// they are taken from the JSON: colours and files inside a class arrive as strings.
void Parser::classMembers(CustomProperty& owner, const Json& value, const std::string& path) {
    for (const auto& [key, member] : value.items()) {
        CustomProperty m;
        m.name = key;
        m.file = file_;
        // The place names the member by its dotted path from the outermost property, so "height"
        // in "jump" in "stats" is reported as "stats.jump.height".
        m.place = owner.place.withProperty(path + "." + key);
        if (member.is_boolean()) {
            m.type = PropertyType::Bool;
            m.value = member.get<bool>();
        } else if (member.is_number_integer()) {
            m.type = PropertyType::Int;
            m.value = member.get<std::int64_t>();
        } else if (member.is_number()) {
            m.type = PropertyType::Float;
            m.value = member.get<double>();
        } else if (member.is_string()) {
            m.type = PropertyType::String;
            m.value = member.get<std::string>();
        } else if (member.is_object()) {
            m.type = PropertyType::Class;
            classMembers(m, member, path + "." + key);
        } else {
            // Null and lists end up here. The member is left out, but the class and its other
            // members are kept.
            fail(m.place, fmt::format("a class member cannot hold {}", json::excerpt(member)));
            continue;
        }
        owner.members.add(std::move(m));
    }
}

// A list entry that is no point is skipped; a point with a bad coordinate stays, with 0 in its
// place. The points are stored as written, relative to nothing but the file's own numbers.
std::vector<Vector2> Parser::points(const Json& list, std::string_view key,
                                    const TileMapPlace& place) {
    std::vector<Vector2> out;
    if (!list.is_array()) {
        fail(place, fmt::format("'{}' should be a list of points", key));
        return out;
    }
    for (const Json& p : list) {
        if (!p.is_object()) {
            fail(place, fmt::format("'{}' holds {}, not a point", key, json::excerpt(p)));
            continue;
        }
        out.emplace_back(coordinate(p, "x", place), coordinate(p, "y", place));
    }
    return out;
}

// Pictures are drawn with their own alpha; a colour keyed out as transparent is not built.
void Parser::refuseTransparentColour(const Json& j, const TileMapPlace& place) {
    // Just a string is taken as a colour key; an absent or null one passes.
    if (const Json* c = field(j, "transparentcolor"); c != nullptr && c->is_string())
        fail(place, fmt::format("a transparent colour ({}) is not built: clear Transparent Color "
                                "and give the picture a transparent background instead",
                                c->get<std::string>()));
}

// What the game's world text cannot draw of a text object, refused with the Tiled setting
// that gives what it can: upright, plain or bold, aligned to a side or the middle.
void Parser::textFeatures(const MapText& t, const TileMapPlace& place) {
    auto refuse = [&](std::string_view feature, std::string_view fix) {
        // Each unsupported feature gets its own message, so a text object may be reported several
        // times in one collecting read.
        fail(place, fmt::format("text objects with {} are not drawn: {}", feature, fix));
    };
    if (t.italic)
        refuse("italic type", "untick Italic");
    if (t.underline)
        refuse("underlined type", "untick Underline");
    if (t.strikeout)
        refuse("struck-out type", "untick Strikethrough");
    if (t.halign != "left" && t.halign != "center" && t.halign != "right")
        refuse(fmt::format("horizontal alignment '{}'", t.halign), "align left, centre or right");
    if (t.valign != "top" && t.valign != "center" && t.valign != "bottom")
        refuse(fmt::format("vertical alignment '{}'", t.valign), "align top, centre or bottom");
}

MapObject Parser::object(const Json& j, const TileMapPlace& layerPlace) {
    MapObject o;
    o.file = file_;
    // An object without an id gets 0. The id is read with the layer's place, since the object's
    // own place cannot be built before it is known.
    o.id = bounded(j, "id", 0, 0, std::numeric_limits<int>::max(), "", layerPlace);
    TileMapPlace place = layerPlace.withObject(o.id);
    o.place = place;
    // Reading goes on after this report, so in collecting mode the object's other problems show up
    // in the same pass.
    if (field(j, "template") != nullptr) {
        fail(place,
             "object templates are not supported: select the object in Tiled and "
             "detach it from its template");
    }
    o.name = text(j, "name", "", place);
    o.className = className(j, place, true);
    // Braces fix the order, x before y, and with it the order of the reports.
    o.position = {coordinate(j, "x", place), coordinate(j, "y", place)};
    o.width = coordinate(j, "width", place, true);
    o.height = coordinate(j, "height", place, true);
    o.rotation = static_cast<float>(number(j, "rotation", 0.0, place));
    o.visible = boolean(j, "visible", true, place);

    // The marks are tried in this order and the first one found decides the shape. gid leads, so
    // an object with a gid is a tile object whatever other marks it has. With no mark at all the
    // shape stays as MapObject starts out.
    if (const Json* gid = field(j, "gid")) {
        o.shape = ObjectShape::Tile;
        o.anchor = {0.0f, 1.0f};  // until its tileset says otherwise, see alignTileObjects()
        // The JSON library counts non-negative integers as unsigned, so this refuses negative ids
        // and ones written as 5.0. The full 32 bits are allowed because the flip flags sit on top:
        // tile 5 flipped horizontally is 0x80000005, or 2147483653, more than an int holds.
        if (!gid->is_number_unsigned() || gid->get<std::uint64_t>() > 0xFFFFFFFFull)
            fail(place, fmt::format("'gid' should be an unsigned 32-bit tile id, not {}",
                                    json::excerpt(*gid)));
        else
            o.gid = TileGid(static_cast<std::uint32_t>(gid->get<std::uint64_t>()));
    } else if (boolean(j, "point", false, place)) {
        o.shape = ObjectShape::Point;
    } else if (boolean(j, "ellipse", false, place)) {
        o.shape = ObjectShape::Ellipse;
    } else if (const Json* polygon = field(j, "polygon")) {
        o.shape = ObjectShape::Polygon;
        o.points = points(*polygon, "polygon", place);
    } else if (const Json* polyline = field(j, "polyline")) {
        o.shape = ObjectShape::Polyline;
        o.points = points(*polyline, "polyline", place);
    } else if (const Json* t = field(j, "text")) {
        o.shape = ObjectShape::Text;
        if (!t->is_object()) {
            fail(place, "'text' should be an object");
        } else {
            // The current values of o.text serve as fallbacks below, so the defaults live in
            // MapText alone.
            MapText& mt = o.text;
            mt.text = text(*t, "text", "", place);
            mt.fontFamily = text(*t, "fontfamily", mt.fontFamily, place);
            mt.pixelSize = bounded(*t, "pixelsize", mt.pixelSize, 1,
                                   TileMapLimits::kMaxTextPixelSize, "pixels", place);
            if (auto c = color(*t, "color", place))
                mt.color = *c;
            mt.wrap = boolean(*t, "wrap", mt.wrap, place);
            mt.bold = boolean(*t, "bold", mt.bold, place);
            mt.italic = boolean(*t, "italic", mt.italic, place);
            mt.underline = boolean(*t, "underline", mt.underline, place);
            mt.strikeout = boolean(*t, "strikeout", mt.strikeout, place);
            mt.kerning = boolean(*t, "kerning", mt.kerning, place);
            mt.halign = text(*t, "halign", mt.halign, place);
            mt.valign = text(*t, "valign", mt.valign, place);
            // Comes after all the fields are read, since it judges the finished settings, defaults
            // included.
            textFeatures(mt, place);
        }
    }
    o.properties = properties(j, place);
    return o;
}

// Serves object layers and the collision shapes of tileset tiles alike; `place` is the layer in
// one case and the tile in the other.
std::vector<MapObject> Parser::objects(const Json& owner, const TileMapPlace& place) {
    std::vector<MapObject> out;
    const Json* list = field(owner, "objects");
    if (list == nullptr)
        return out;
    if (!list->is_array()) {
        fail(place, "'objects' should be a list");
        return out;
    }
    for (const Json& j : *list) {
        if (!j.is_object()) {
            fail(place, "an object entry is not a JSON object");
            continue;
        }
        out.push_back(object(j, place));
    }
    return out;
}

// Fills the layer's size and tiles from "data", or leaves them as they were. Each check that fails
// returns at once, because the later steps build on what it checked.
void Parser::tileData(const Json& j, MapLayer& layer, const TileMapPlace& place) {
    if (field(j, "chunks") != nullptr) {
        fail(place, "infinite maps are not supported: untick Map > Map Properties > Infinite");
        return;
    }
    // The size is kept only with tiles to match, so a layer read past an error stays safe to index.
    const std::size_t errorsBefore = reading_.errorCount();
    const int width = bounded(j, "width", 0, 0, TileMapLimits::kMaxTiles, "tiles", place);
    const int height = bounded(j, "height", 0, 0, TileMapLimits::kMaxTiles, "tiles", place);
    // bounded() gives 0 for a refused size, and the tile count would then be compared with a size
    // nobody wrote, causing a second, misleading report.
    if (reading_.errorCount() != errorsBefore)
        return;
    // At most 4096 x 4096 = 16777216 cells, so the product fits.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A layer that names no encoding is read as CSV. Compression is looked at just for base64.
    const std::string encoding = text(j, "encoding", "csv", place);
    const std::string compression = text(j, "compression", "", place);
    const Json* data = field(j, "data");
    if (data == nullptr) {
        fail(place, "the tile layer has no 'data'");
        return;
    }
    std::vector<std::uint32_t> gids;
    if (encoding == "csv") {
        if (!data->is_array()) {
            fail(place, fmt::format("CSV tile data should be a list of tile ids, not {}",
                                    data->type_name()));
            return;
        }
        gids.reserve(data->size());
        for (const Json& cell : *data) {
            if (!cell.is_number_unsigned() || cell.get<std::uint64_t>() > 0xFFFFFFFFull) {
                // One id is pushed for each cell, so the count so far is the index of the bad
                // cell. In a layer 10 wide, index 23 is cell (3, 2).
                const std::size_t at = gids.size();
                // Keeps the division valid when the width is 0 and the list holds cells all the
                // same.
                const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 1;
                fail(place, fmt::format("cell ({}, {}) holds {}, not an unsigned 32-bit tile id",
                                        at % w, at / w, json::excerpt(cell)));
                // Stops at the first bad cell, since a large layer could otherwise fill the report
                // by itself.
                return;
            }
            gids.push_back(static_cast<std::uint32_t>(cell.get<std::uint64_t>()));
        }
    } else if (encoding == "base64") {
        // Checked before decoding, so an unsupported compression is named as such and not reported
        // as damaged data. An empty string means the base64 holds the bare ids.
        if (compression != "" && compression != "zlib" && compression != "gzip") {
            fail(place, fmt::format("tile layer compression {} is not supported: {}", compression,
                                    kLayerFormatFix));
            return;
        }
        if (!data->is_string()) {
            fail(place,
                 fmt::format("base64 tile data should be a string, not {}", data->type_name()));
            return;
        }
        auto bytes = TileDataCodec::decodeBase64(data->get_ref<const std::string&>());
        if (!bytes) {
            fail(place, "the tile data is not valid base64");
            return;
        }
        if (!compression.empty()) {
            std::string problem;
            // Replaces the compressed bytes with the unpacked ones, so the step to words is the
            // same for both forms.
            bytes = TileDataCodec::inflate(*bytes, problem);
            if (!bytes) {
                fail(place, fmt::format("the {} tile data cannot be decompressed: {}", compression,
                                        problem));
                return;
            }
        }
        // Four bytes to an id, so a 10 x 5 layer needs 200 bytes; the count of cells is compared
        // further down.
        auto words = TileDataCodec::words(*bytes);
        if (!words) {
            fail(place, fmt::format("the tile data holds {} bytes, not a whole number of 4-byte "
                                    "tile ids",
                                    bytes->size()));
            return;
        }
        gids = std::move(*words);
    } else {
        fail(place, fmt::format("tile layer encoding '{}' is not supported: {}", encoding,
                                kLayerFormatFix));
        return;
    }
    // The decoders know nothing of the layer's size, so this one test covers all encodings. Past
    // it, tiles.size() is width times height, which code indexing by y * width + x relies on.
    if (gids.size() != expected) {
        fail(place, fmt::format("the tile layer holds {} tiles where its size {} x {} needs {}",
                                gids.size(), width, height, expected));
        return;
    }
    layer.width = width;
    layer.height = height;
    layer.tiles.reserve(gids.size());
    for (const std::uint32_t g : gids)
        layer.tiles.emplace_back(g);
}

// Reads one layer and, for a group, its children, then appends it to `out`. An entry that is no
// object or has an unknown type is reported and left out, and with a group of unknown type its
// children go too.
void Parser::layer(const Json& j, const MapLayer* parent, std::vector<MapLayer>& out) {
    TileMapPlace place;
    if (!j.is_object()) {
        fail(place, "a layer entry is not a JSON object");
        return;
    }
    MapLayer l;
    l.name = text(j, "name", "", place);
    // Set as soon as the name is known, so that the reports that follow can name the layer.
    place.layer = l.name;
    l.id = bounded(j, "id", 0, 0, std::numeric_limits<int>::max(), "", place);
    // Without an id, layerId stays unset and the message leaves it out instead of showing an id of
    // 0.
    if (field(j, "id") != nullptr)
        place.layerId = l.id;
    const std::string type = text(j, "type", "", place);
    if (type == "tilelayer") {
        l.kind = LayerKind::Tiles;
    } else if (type == "objectgroup") {
        l.kind = LayerKind::Objects;
    } else if (type == "imagelayer") {
        l.kind = LayerKind::Image;
    } else if (type == "group") {
        l.kind = LayerKind::Group;
    } else {
        fail(place, fmt::format("unknown layer type '{}'", type));
        return;
    }
    // False because "type" has just been read as the layer's kind.
    l.className = className(j, place, false);
    l.visible = boolean(j, "visible", true, place);
    l.opacity = static_cast<float>(number(j, "opacity", 1.0, place));
    l.offset = {coordinate(j, "offsetx", place), coordinate(j, "offsety", place)};
    l.parallax = {static_cast<float>(number(j, "parallaxx", 1.0, place)),
                  static_cast<float>(number(j, "parallaxy", 1.0, place))};
    if (auto tint = color(j, "tintcolor", place))
        l.tint = *tint;
    l.properties = properties(j, place);

    // The totals start as the layer's own values and are combined with the parent's, which already
    // include those of its own parents. Two nested layers with opacity 0.5 give 0.25, and offsets
    // of 8 and 4 give 12. This has to happen before the switch, where a group passes itself to its
    // children.
    l.totalOffset = l.offset;
    l.totalOpacity = l.opacity;
    l.totalTint = l.tint;
    l.totalParallax = l.parallax;
    l.shown = l.visible;
    if (parent != nullptr) {
        l.totalOffset += parent->totalOffset;
        l.totalOpacity *= parent->totalOpacity;
        const Color& t = parent->totalTint;
        l.totalTint = {l.tint.r * t.r, l.tint.g * t.g, l.tint.b * t.b, l.tint.a * t.a};
        l.totalParallax = Vector2::scale(l.totalParallax, parent->totalParallax);
        // A layer shows only when it and all the groups around it are visible.
        l.shown = l.shown && parent->shown;
    }

    switch (l.kind) {
        case LayerKind::Tiles:
            tileData(j, l, place);
            break;
        case LayerKind::Objects:
            l.drawOrder = text(j, "draworder", l.drawOrder, place);
            l.objects = objects(j, place);
            break;
        case LayerKind::Image:
            refuseTransparentColour(j, place);
            l.imageSource = text(j, "image", "", place);
            if (!l.imageSource.empty()) {
                // The source text stays even when the path is refused; l.image is then left unset.
                if (auto p = resolve(l.imageSource, place, "image"))
                    l.image = *p;
            }
            l.repeatX = boolean(j, "repeatx", false, place);
            l.repeatY = boolean(j, "repeaty", false, place);
            break;
        case LayerKind::Group:
            if (const Json* children = field(j, "layers")) {
                if (!children->is_array()) {
                    fail(place, "'layers' should be a list");
                } else {
                    for (const Json& child : *children)
                        layer(child, &l, l.children);
                }
            }
            break;
    }
    // Added even when its contents had problems, so later steps and a collecting read still see
    // the layer.
    out.push_back(std::move(l));
}

// Reads one entry of a tileset's "tiles" list, which holds details for single tiles, and adds it
// to the set. The set's own fields must be filled in before, as the range of ids depends on them.
void Parser::tilesetTile(const Json& j, Tileset& set, const TileMapPlace& setPlace) {
    if (!j.is_object()) {
        fail(setPlace, "a tile entry is not a JSON object");
        return;
    }
    TilesetTile t;
    // Tested here because bounded() takes a missing key silently and would hand back the fallback
    // -1.
    if (field(j, "id") == nullptr) {
        fail(setPlace, "a tile entry has no id");
        return;
    }
    // Image collections keep the ids of deleted tiles unused, so theirs may pass the count.
    const int lastId =
        set.isImageCollection() ? TileMapLimits::kMaxTileCount - 1 : set.tileCount - 1;
    const std::size_t errorsBefore = reading_.errorCount();
    // Without the max, a tile count of 0 would turn the range upside down, 0 to -1.
    const int id = bounded(j, "id", -1, 0, std::max(lastId, 0), "", setPlace);
    // The entry is dropped here because the fallback -1 would become a huge number in the unsigned
    // id below.
    if (reading_.errorCount() != errorsBefore)
        return;
    t.id = static_cast<std::uint32_t>(id);
    TileMapPlace place = setPlace;
    place.tileId = id;
    t.className = className(j, place, true);
    t.properties = properties(j, place);
    t.probability = static_cast<float>(number(j, "probability", 1.0, place));
    if (const Json* group = field(j, "objectgroup")) {
        if (group->is_object())
            t.collision = objects(*group, place);
        else
            fail(place, "'objectgroup' should be an object layer");
    }
    if (const Json* frames = field(j, "animation")) {
        if (!frames->is_array()) {
            fail(place, "'animation' should be a list of frames");
        } else {
            for (const Json& f : *frames) {
                if (!f.is_object()) {
                    fail(place, "an animation frame is not a JSON object");
                    continue;
                }
                const std::size_t errorsBeforeFrame = reading_.errorCount();
                // Frames name tiles by local id, so they share the tile's own upper limit. A
                // missing tileid or duration gives 0 without a report.
                const int frameTile = bounded(f, "tileid", 0, 0, std::max(lastId, 0), "", place);
                const int duration = bounded(f, "duration", 0, 0, TileMapLimits::kMaxFrameDuration,
                                             "milliseconds", place);
                // Just the faulty frame is left out; the rest of the animation keeps its order.
                if (reading_.errorCount() != errorsBeforeFrame)
                    continue;
                t.animation.push_back({static_cast<std::uint32_t>(frameTile), duration});
            }
        }
    }
    const std::string image = text(j, "image", "", place);
    if (!image.empty()) {
        if (auto p = resolve(image, place, "image"))
            t.image = *p;
        // The stated size is read even if the path was refused, so that its own problems are
        // reported as well.
        t.imageWidth = bounded(j, "imagewidth", 0, 0, ImageFile::kMaxSide, "pixels", place);
        t.imageHeight = bounded(j, "imageheight", 0, 0, ImageFile::kMaxSide, "pixels", place);
    }
    set.tiles.push_back(std::move(t));
}

// Reads a tileset's contents, whether written in the map or in a file of its own. firstGid belongs
// to the map's entry, so the caller sets it. `place` is a copy, since the name read here replaces
// the one given.
Tileset Parser::tileset(const Json& j, TileMapPlace place) {
    Tileset set;
    if (!j.is_object()) {
        fail(place, "the tileset is not a JSON object");
        return set;
    }
    set.name = text(j, "name", "", place);
    // An unnamed tileset keeps the name the caller gave, which for an external one is its file
    // name.
    if (!set.name.empty())
        place.tileset = set.name;
    const std::string type = text(j, "type", "tileset", place);
    // A file of another kind is reported, yet still read as a tileset, so a collecting read may
    // list further problems after this one.
    if (type != "tileset")
        fail(place, fmt::format("not a Tiled tileset: its type is '{}'", type));
    set.className = className(j, place, false);
    set.tileWidth = bounded(j, "tilewidth", 0, 0, TileMapLimits::kMaxTileSize, "pixels", place);
    set.tileHeight = bounded(j, "tileheight", 0, 0, TileMapLimits::kMaxTileSize, "pixels", place);
    set.tileCount = bounded(j, "tilecount", 0, 0, TileMapLimits::kMaxTileCount, "tiles", place);
    set.columns = bounded(j, "columns", 0, 0, TileMapLimits::kMaxColumns, "", place);
    set.spacing = bounded(j, "spacing", 0, 0, TileMapLimits::kMaxSpacing, "pixels", place);
    set.margin = bounded(j, "margin", 0, 0, TileMapLimits::kMaxSpacing, "pixels", place);
    set.objectAlignment = text(j, "objectalignment", set.objectAlignment, place);
    // The names must match kAnchors, from which alignTileObjects() takes each tile object's
    // anchor.
    if (!kAnchors.contains(set.objectAlignment))
        fail(place, fmt::format("unknown object alignment '{}'", set.objectAlignment));
    // Tiles drawn at the map's grid size, or fitted into tile objects keeping their shape, are
    // not built: tiles always show at their own size, stretched over a tile object.
    if (const std::string size = text(j, "tilerendersize", "tile", place); size != "tile")
        fail(place, fmt::format("tile render size '{}' is not built: set the tileset's Tile Render "
                                "Size to Tile Size",
                                size));
    if (const std::string fill = text(j, "fillmode", "stretch", place); fill != "stretch")
        fail(place, fmt::format("fill mode '{}' is not built: set the tileset's Fill Mode to "
                                "Stretch",
                                fill));
    if (const Json* offset = field(j, "tileoffset"); offset != nullptr && offset->is_object()) {
        set.tileOffset = {coordinate(*offset, "x", place), coordinate(*offset, "y", place)};
    }
    refuseTransparentColour(j, place);
    const std::string image = text(j, "image", "", place);
    if (!image.empty()) {
        if (auto p = resolve(image, place, "image"))
            set.image = *p;
        set.imageWidth = bounded(j, "imagewidth", 0, 0, ImageFile::kMaxSide, "pixels", place);
        set.imageHeight = bounded(j, "imageheight", 0, 0, ImageFile::kMaxSide, "pixels", place);
        // Runs after columns, tile size and picture size are read, as it compares them all. A
        // tileset without a picture of its own has no grid to check.
        checkGrid(set, place);
    }
    set.properties = properties(j, place);
    if (const Json* tiles = field(j, "tiles")) {
        if (!tiles->is_array()) {
            fail(place, "'tiles' should be a list");
        } else {
            // Follows the tile count and picture above, which tilesetTile() needs to know which
            // ids are allowed.
            for (const Json& t : *tiles)
                tilesetTile(t, set, place);
        }
    }
    // Entries may come in any order in the file; entries with equal ids keep their order.
    std::stable_sort(set.tiles.begin(), set.tiles.end(),
                     [](const TilesetTile& a, const TilesetTile& b) { return a.id < b.id; });
    return set;
}

// The picture's size as the tileset states it; the builder checks the picture itself too.
void Parser::checkGrid(const Tileset& set, const TileMapPlace& place) {
    // Without a stated size there is nothing to compare the grid with.
    if (set.imageWidth <= 0 || set.imageHeight <= 0)
        return;
    // Returns after the report so that gridProblem() is not asked about columns or tiles of size
    // 0.
    if (set.columns < 1 || set.tileWidth < 1 || set.tileHeight < 1) {
        fail(place, fmt::format("a tileset with a picture needs 'columns', 'tilewidth' and "
                                "'tileheight' of 1 or more, not {}, {} and {}",
                                set.columns, set.tileWidth, set.tileHeight));
        return;
    }
    // An empty answer means the grid fits the picture.
    if (const std::string problem = set.gridProblem(set.imageWidth, set.imageHeight);
        !problem.empty())
        fail(place, problem + " as the tileset states it");
}

void Parser::checkGidRange(const Tileset& set, const TileMapPlace& place) {
    // Computed in 64 bits so that the sum cannot wrap. A tileset with a count of 0 is treated as
    // having one tile, since its firstgid is taken all the same. With firstgid 268435455 and 2
    // tiles the last id is 268435456, one past the limit.
    const std::uint64_t last =
        std::uint64_t{set.firstGid} + static_cast<std::uint64_t>(std::max(set.tileCount, 1)) - 1;
    if (last > TileMapLimits::kMaxGid)
        fail(place, fmt::format("the tileset's tile ids run from {} to {}, past the highest tile "
                                "id {}: give it a lower 'firstgid'",
                                set.firstGid, last, TileMapLimits::kMaxGid));
}

// Reads one entry of the map's tileset list. The entry holds the tileset itself or, with a
// "source", just the firstgid and the path to a file that does.
void Parser::tilesetEntry(const Json& j, TileMap& map) {
    TileMapPlace place;
    if (!j.is_object()) {
        fail(place, "a tileset entry is not a JSON object");
        return;
    }
    const std::string source = text(j, "source", "", place);
    // Messages name an external tileset by its source path, because its name is in a file not
    // opened yet.
    place.tileset = source.empty() ? text(j, "name", "", place) : source;
    if (field(j, "firstgid") == nullptr) {
        fail(place, "the tileset has no 'firstgid' of 1 or more");
        return;
    }
    const std::size_t errorsBefore = reading_.errorCount();
    const int firstGid =
        bounded(j, "firstgid", 0, 1, static_cast<int>(TileMapLimits::kMaxGid), "", place);
    // No tile id can be given to the set without a firstgid, so the entry is dropped.
    if (reading_.errorCount() != errorsBefore)
        return;
    if (source.empty()) {
        Tileset set = tileset(j, place);
        // Must come before checkGidRange(), which works from it.
        set.firstGid = static_cast<std::uint32_t>(firstGid);
        checkGidRange(set, place);
        map.tilesets.push_back(std::move(set));
        return;
    }
    const std::string ext = fs::path(source).extension().string();
    // Told by the extension before the path is resolved or opened, so the advice appears even when
    // the file is missing and the XML is never reported as malformed JSON.
    if (ext == ".tsx" || ext == ".xml") {
        fail(place,
             "XML tilesets are not supported: open the tileset in Tiled, save it with "
             "File > Export As in the JSON tileset format (.tsj) and use that file in "
             "the map");
        return;
    }
    const auto path = resolve(source, place, "tileset");
    if (!path)
        return;
    std::error_code ec;
    // The error_code form returns false for a path that cannot be examined, where the other form
    // would throw a filesystem error past this reader.
    if (!fs::is_regular_file(*path, ec)) {
        fail(place, fmt::format("the tileset file {} does not exist", path->string()));
        return;
    }
    Json tj;
    try {
        tj = json::parseFile(*path);
    } catch (const JsonError& e) {
        // Reported against the tileset's own file, since the line and column count in that one.
        reading_.fail(*path, {}, jsonProblem(e.what(), *path));
        return;
    }
    // A new parser makes the tileset's file the base: its image paths start at its own folder and
    // its problems carry its own name. Sharing the Reading puts them in the same list, or throws
    // them, as for the map.
    Parser external(reading_, *path);
    TileMapPlace externalPlace;
    externalPlace.tileset = fs::path(source).filename().string();
    Tileset set = external.tileset(tj, externalPlace);
    set.firstGid = static_cast<std::uint32_t>(firstGid);
    // Uses the map's place, because the number to change is the firstgid in the map.
    checkGidRange(set, place);
    set.source = *path;
    map.tilesets.push_back(std::move(set));
}

// Gives tile objects the anchor their tileset's alignment asks for. Runs after tilesets and layers
// have been read, since it looks up each object's gid.
void Parser::alignTileObjects(TileMap& map) {
    // A std::function because the visitor calls itself for the children of groups, and a lambda
    // has no name of its own to call.
    std::function<void(std::vector<MapLayer>&)> visit = [&](std::vector<MapLayer>& layers) {
        for (MapLayer& layer : layers) {
            for (MapObject& o : layer.objects) {
                if (o.shape != ObjectShape::Tile)
                    continue;
                const auto tile = map.lookup(o.gid);
                // An id that belongs to no tileset keeps the bottom-left anchor set in object();
                // reporting it is left to checkGids().
                if (!tile)
                    continue;
                // Unknown alignments were refused with their tileset.
                const auto it = kAnchors.find(tile->tileset->objectAlignment);
                if (it != kAnchors.end())
                    o.anchor = it->second;
            }
            visit(layer.children);
        }
    };
    visit(map.layers);
}

// Reports tile ids that no tileset covers: one message for each layer's cells, and one for each
// tile object.
void Parser::checkGids(const TileMap& map) {
    map.forEachLayer([&](const MapLayer& layer) {
        TileMapPlace place;
        place.layer = layer.name;
        place.layerId = layer.id;
        std::size_t bad = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < layer.tiles.size(); ++i) {
            // An empty cell is fine, so it is told apart from an id that cannot be found.
            if (!layer.tiles[i].empty() && !map.lookup(layer.tiles[i])) {
                // Counts all bad cells but remembers just the first, so a layer of thousands makes
                // one message: the first cell and "and N more cells".
                if (bad++ == 0)
                    first = i;
            }
        }
        if (bad > 0) {
            const std::size_t w = static_cast<std::size_t>(std::max(layer.width, 1));
            std::string more = bad > 1 ? fmt::format(" (and {} more cells)", bad - 1) : "";
            fail(place, fmt::format("cell ({}, {}) holds tile id {}, which no tileset of the map "
                                    "has{}",
                                    first % w, first / w, layer.tiles[first].id(), more));
        }
        for (const MapObject& o : layer.objects) {
            // Tile objects get no exception for empty: one whose gid is 0 shows no tile and is
            // reported.
            if (o.shape == ObjectShape::Tile && !map.lookup(o.gid))
                fail(o.place, fmt::format("the tile object shows tile id {}, which no tileset "
                                          "of the map has",
                                          o.gid.id()));
        }
    });
}

// Runs when all layers are read, because a property may refer to an object that comes later in the
// file.
void Parser::checkReferences(const TileMap& map) {
    std::set<int> ids;
    for (const MapObject* o : map.allObjects())
        ids.insert(o->id);
    std::function<void(const CustomProperties&)> check = [&](const CustomProperties& props) {
        for (const CustomProperty& p : props) {
            if (p.type == PropertyType::Class)
                check(p.members);
            if (p.type != PropertyType::Object)
                continue;
            // The stored value is an ObjectRef whenever the type is Object, as propertyValue()
            // keeps no other, so std::get does not throw here.
            const int id = std::get<ObjectRef>(p.value).id;
            // An id of 0 means nothing is referred to.
            if (id != 0 && !ids.contains(id))
                fail(p.place, fmt::format("refers to object {}, which is not in the map", id));
        }
    };
    check(map.properties);
    map.forEachLayer([&](const MapLayer& layer) {
        check(layer.properties);
        for (const MapObject& o : layer.objects)
            check(o.properties);
    });
}

// Reads the whole map in the order its parts depend on each other. It returns early just where
// further reading would make no sense; other problems are reported and reading goes on.
TileMap Parser::map(const Json& j) {
    TileMap m;
    m.file = file_;
    const TileMapPlace place;
    if (!j.is_object()) {
        fail(place, "not a Tiled map: the file does not hold a JSON object");
        stopped_ = true;
        return m;
    }
    const std::string type = text(j, "type", "map", place);
    if (type != "map") {
        fail(place, fmt::format("not a Tiled map: its type is '{}'", type));
        stopped_ = true;
        return m;
    }
    const std::string orientation = text(j, "orientation", "orthogonal", place);
    // Another orientation does not stop the read, so a collecting read still lists what else is
    // wrong.
    if (orientation != "orthogonal")
        fail(place, fmt::format("orientation {} is not supported: set Map > Map Properties > "
                                "Orientation to Orthogonal",
                                orientation));
    if (boolean(j, "infinite", false, place)) {
        // Every tile layer would be chunks; there is nothing more worth reading.
        fail(place, "infinite maps are not supported: untick Map > Map Properties > Infinite");
        stopped_ = true;
        return m;
    }
    // A refused or missing size is 0, outside the range asked for, so a map that was read with
    // errors may have no cells.
    m.width = bounded(j, "width", 0, 1, TileMapLimits::kMaxTiles, "tiles", place);
    m.height = bounded(j, "height", 0, 1, TileMapLimits::kMaxTiles, "tiles", place);
    m.tileWidth = bounded(j, "tilewidth", 0, 1, TileMapLimits::kMaxTileSize, "pixels", place);
    m.tileHeight = bounded(j, "tileheight", 0, 1, TileMapLimits::kMaxTileSize, "pixels", place);
    // bounded() stays silent about a missing key, and the map cannot do without these four.
    for (const auto& [key, value] : {std::pair{"width", m.width},
                                     {"height", m.height},
                                     {"tilewidth", m.tileWidth},
                                     {"tileheight", m.tileHeight}}) {
        if (field(j, key) == nullptr)
            fail(place, fmt::format("the map has no '{}'", key));
    }
    m.tiledVersion = text(j, "tiledversion", "", place);
    m.renderOrder = text(j, "renderorder", m.renderOrder, place);
    if (m.renderOrder != "right-down" && m.renderOrder != "right-up" &&
        m.renderOrder != "left-down" && m.renderOrder != "left-up")
        fail(place, fmt::format("unknown render order '{}': set Map > Map Properties > Tile Render "
                                "Order to Right Down",
                                m.renderOrder));
    m.className = className(j, place, false);
    m.backgroundColor = color(j, "backgroundcolor", place);
    m.parallaxOrigin = {coordinate(j, "parallaxoriginx", place),
                        coordinate(j, "parallaxoriginy", place)};
    m.properties = properties(j, place);
    // The scale is an ordinary custom property of the map, so it can be read just after the
    // properties. Without it the default of 64 stays.
    if (const CustomProperty* ppu = m.properties.find("pixelsPerUnit")) {
        const auto value = m.properties.getFloat("pixelsPerUnit");
        // A property of another type gives no value. This first test refuses zero, negative and
        // non-finite numbers with one message; the next gives the range, so 0.5 is told it must be
        // 1 to 4096.
        if (!value || !(*value > 0.0) || !std::isfinite(*value))
            fail(ppu->place, "pixelsPerUnit must be an int or float property above 0");
        else if (*value < TileMapLimits::kMinPixelsPerUnit ||
                 *value > TileMapLimits::kMaxPixelsPerUnit)
            fail(ppu->place,
                 fmt::format("pixelsPerUnit is {}; it must be {} to {}", *value,
                             TileMapLimits::kMinPixelsPerUnit, TileMapLimits::kMaxPixelsPerUnit));
        else
            m.pixelsPerUnit = static_cast<float>(*value);
    }
    // The count is taken right before the tilesets and compared right after, so problems elsewhere
    // in the map do not switch off checkGids().
    const std::size_t errorsBeforeTilesets = reading_.errorCount();
    if (const Json* sets = field(j, "tilesets")) {
        if (!sets->is_array()) {
            fail(place, "'tilesets' should be a list");
        } else {
            for (const Json& s : *sets)
                tilesetEntry(s, m);
        }
    }
    const bool tilesetsRead = reading_.errorCount() == errorsBeforeTilesets;
    // lookup() works on tilesets ordered by firstGid, so this has to come before any gid is looked
    // up in the steps below.
    std::stable_sort(m.tilesets.begin(), m.tilesets.end(),
                     [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    if (const Json* layers = field(j, "layers")) {
        if (!layers->is_array()) {
            fail(place, "'layers' should be a list");
        } else {
            for (const Json& l : *layers)
                layer(l, nullptr, m.layers);
        }
    }
    // With a tileset missing, every cell using it would be reported again.
    alignTileObjects(m);
    if (tilesetsRead)
        checkGids(m);
    // Needs the complete set of objects but no tilesets, so it runs even when those failed.
    checkReferences(m);
    return m;
}

}  // namespace

TileMapReader::TileMapReader(std::filesystem::path contentRoot)
    : contentRoot_(std::move(contentRoot)) {}

TileMap TileMapReader::read(const std::filesystem::path& file) const {
    // Throwing mode leaves run() by an exception on the first problem, malformed JSON included, so
    // the map is present whenever this dereferences it.
    return std::move(*run(file, nullptr, false).map);
}

TileMap TileMapReader::readText(std::string_view json, const std::filesystem::path& file) const {
    return std::move(*run(file, &json, false).map);
}

TileMapReport TileMapReader::readAll(const std::filesystem::path& file) const {
    // The report's map is empty when the JSON could not be parsed, so callers have to test it
    // before use.
    return run(file, nullptr, true);
}

// `file` is not opened for the map itself: it names the map in messages and gives the folder that
// relative paths start from.
TileMapReport TileMapReader::readAllText(std::string_view json,
                                         const std::filesystem::path& file) const {
    return run(file, &json, true);
}

// All four public ways to read end here. A null text means the file is read from disk, and
// `collect` chooses between gathering problems and throwing the first.
TileMapReport TileMapReader::run(const std::filesystem::path& file, const std::string_view* text,
                                 bool collect) const {
    // Without a content root the map's own folder takes its place, so the files it uses must lie
    // in or below that folder. The root is absolute and normalised because resolve() compares it
    // with paths in that form.
    fs::path root =
        fs::absolute(contentRoot_.empty() ? file.parent_path() : contentRoot_).lexically_normal();
    // A path that is just "/" has no relative part and is left alone.
    if (!root.has_filename() && root.has_relative_path())
        root = root.parent_path();  // "content/" and "content" are the same root
    Reading reading(collect, root);
    TileMapReport report;
    Json j;
    bool parsed = true;
    try {
        // The name given to parseText() is the one jsonProblem() strips from the message again.
        j = text != nullptr ? json::parseText(*text, file.string()) : json::parseFile(file);
    } catch (const JsonError& e) {
        // In throwing mode this leaves the function; otherwise `parsed` keeps the empty document
        // away from the parser, which would add a second complaint.
        reading.fail(file, {}, jsonProblem(e.what(), file));
        parsed = false;
    }
    if (parsed) {
        Parser parser(reading, file);
        report.map = parser.map(j);
        // Tells callers that the map holds little more than its file name, so empty layers are no
        // finding of their own.
        report.stopped = parser.stopped();
    }
    // Taken last, when the parser has nothing more to report.
    report.errors = reading.takeErrors();
    return report;
}

}  // namespace engine
