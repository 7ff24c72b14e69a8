/*
 * Turns the class list into the JSON of a Tiled project. make() writes each class with its
 * members, and member() picks a Tiled type by field type, adding any enum it meets to a shared
 * map. Those enums follow the classes in the output, and ids are given last, over the whole list.
 * text() turns the result into the file's contents.
 */
#include "game/boot/tiled_project.hpp"

#include <fmt/format.h>

#include <cctype>
#include <map>
#include <string>

#include "engine/types/field_info.hpp"

namespace game {
namespace {

using Json = nlohmann::json;

// Classes show in Tiled's object colours: prefabs warm, component types grey.
constexpr const char* kPrefabColour = "#ffe0a040";
constexpr const char* kComponentColour = "#ffa0a0a4";

// An enum field's Tiled enum: named after its type and field, "Rigidbody2DBodyType".
std::string enumName(const engine::FieldInfo& f) {
    // With Rigidbody2D and bodyType the field part starts at index 11, and raising that letter
    // gives Rigidbody2DBodyType. The cast to unsigned char is needed because toupper is undefined
    // for negative char values.
    std::string name = f.declaredBy + f.name;
    if (!f.name.empty())
        name[f.declaredBy.size()] =
            static_cast<char>(std::toupper(static_cast<unsigned char>(f.name[0])));
    return name;
}

// The member as Tiled stores it, in the form the map builder reads back.
Json member(const MapClasses::Member& m, std::map<std::string, Json>& enums) {
    using engine::FieldType;
    const engine::FieldInfo& f = *m.field;
    Json out = {{"name", m.name}};
    switch (f.type) {
        case FieldType::Bool:
            out["type"] = "bool";
            // get<bool> throws on a value that is not a boolean, so a missing default becomes
            // false instead. The other scalar cases follow the same pattern.
            out["value"] = m.value.is_boolean() ? m.value.get<bool>() : false;
            break;
        case FieldType::Int:
            out["type"] = "int";
            out["value"] = m.value.is_number() ? m.value.get<long long>() : 0;
            break;
        case FieldType::Float:
            // fmt prints the shortest text that reads back as the same float, and parsing that
            // text as a double keeps the short form in the output.
            out["type"] = "float";
            // Written as the float the field holds, 0.1 rather than 0.10000000149.
            out["value"] =
                m.value.is_number() ? std::stod(fmt::format("{}", m.value.get<float>())) : 0.0;
            break;
        case FieldType::Color:
            out["type"] = "color";
            out["value"] = m.value.is_string() ? m.value.get<std::string>() : "#ffffffff";
            break;
        case FieldType::File: {
            // Fields hold content paths; Tiled keeps a project's file values relative to the
            // project, which sits in levels/.
            const std::string path = m.value.is_string() ? m.value.get<std::string>() : "";
            out["type"] = "file";
            // The content path art/a.png becomes ../art/a.png. An empty path stays empty, or "no
            // file" would turn into the parent folder.
            out["value"] = path.empty() ? path : "../" + path;
            break;
        }
        case FieldType::ObjectRef:
            out["type"] = "object";
            // Tiled's object ids start at 1, so 0 means no object. A class default cannot name
            // one, since objects belong to a map.
            out["value"] = 0;
            break;
        case FieldType::Enum: {
            const std::string name = enumName(f);
            out["type"] = "string";
            out["propertyType"] = name;
            out["value"] = m.value.is_string()   ? m.value.get<std::string>()
                           : f.enumNames.empty() ? std::string()
                                                 : f.enumNames.front();
            // emplace leaves an existing entry alone, so an enum reached through several classes
            // is defined once.
            enums.emplace(name, Json{{"name", name},
                                     {"type", "enum"},
                                     {"storageType", "string"},
                                     {"values", f.enumNames},
                                     {"valuesAsFlags", false}});
            break;
        }
        case FieldType::String:
            out["type"] = "string";
            out["value"] = m.value.is_string() ? m.value.get<std::string>() : "";
            break;
        case FieldType::Vector2:
        case FieldType::Vector3: {
            // Tiled has no type for these: the builder reads them as JSON text, "[0, 1]".
            Json xyz = Json::array();
            // A value without a z key gives two numbers: x 0 and y 1 come out as [0.0,1.0].
            for (const char* axis : {"x", "y", "z"}) {
                if (m.value.is_object() && m.value.contains(axis))
                    xyz.push_back(std::stod(fmt::format("{}", m.value[axis].get<float>())));
            }
            out["type"] = "string";
            out["value"] = m.value.is_object() ? xyz.dump() : m.value.dump();
            break;
        }
        case FieldType::List:
        case FieldType::Json:
            // With no usable default a list is written as an empty array and free JSON as empty
            // text; anything else is dumped as JSON text.
            out["type"] = "string";
            // References name objects of the map they are set in, never a default's.
            out["value"] = m.value.is_null() || f.elementType == FieldType::ObjectRef
                               ? (f.type == FieldType::List ? "[]" : "")
                               : m.value.dump();
            break;
    }
    return out;
}

}  // namespace

Json TiledProject::make(const std::vector<MapClasses::Class>& classes) {
    Json types = Json::array();
    std::map<std::string, Json> enums;
    for (const MapClasses::Class& c : classes) {
        Json members = Json::array();
        for (const MapClasses::Member& m : c.members)
            members.push_back(member(m, enums));
        types.push_back({{"name", c.name},
                         {"type", "class"},
                         {"color", c.prefab ? kPrefabColour : kComponentColour},
                         {"drawFill", true},
                         {"useAs", {"object", "tile"}},
                         {"members", std::move(members)}});
    }
    // std::map walks its keys in order, so the enums come out sorted by name whatever order the
    // classes met them in.
    for (auto& [name, e] : enums)
        types.push_back(std::move(e));
    int id = 1;
    // Ids run on from the classes into the enums: three classes and two enums get 1 to 5. A class
    // added in the middle shifts the ids after it.
    for (Json& t : types)
        t["id"] = id++;
    return {{"automappingRulesFile", ""},
            {"commands", Json::array()},
            {"compatibilityVersion", 1100},
            {"extensionsPath", "extensions"},
            {"folders", {"."}},
            {"properties", Json::array()},
            {"propertyTypes", std::move(types)}};
}

std::string TiledProject::text(const std::vector<MapClasses::Class>& classes) {
    // nlohmann's default object type keeps its keys sorted, which is what makes equal input give
    // equal text.
    return make(classes).dump(4) + "\n";
}

}  // namespace game
