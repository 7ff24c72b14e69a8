#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/tilemap/tile_map_error.hpp"

namespace engine {

// The types a Tiled custom property can have. Enum properties arrive as String or Int with a
// propertyType naming the enum.
enum class PropertyType { Bool, Int, Float, String, Color, File, Object, Class };

std::string_view propertyTypeName(PropertyType type);
// Reads Tiled's own spelling ("bool", "int", "float", "string", "color", "file", "object",
// "class"); nullopt for anything else.
std::optional<PropertyType> parsePropertyType(std::string_view name);

// An object property's value: the id of the referenced object, 0 when it points at nothing.
struct ObjectRef {
    int id = 0;
    bool operator==(const ObjectRef&) const = default;
};

struct CustomProperty;

// The custom properties of one map, layer, tileset, tile or object, in file order.
class CustomProperties {
public:
    void add(CustomProperty property);

    bool empty() const;
    std::size_t size() const;
    const std::vector<CustomProperty>& all() const { return items_; }
    std::vector<CustomProperty>::const_iterator begin() const;
    std::vector<CustomProperty>::const_iterator end() const;

    // Nested class members are reached with dots: "spawn.delay".
    const CustomProperty* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }

    // nullopt when the property is absent or has another type; Float also accepts Int.
    std::optional<bool> getBool(std::string_view name) const;
    std::optional<std::int64_t> getInt(std::string_view name) const;
    std::optional<double> getFloat(std::string_view name) const;
    std::optional<std::string> getString(std::string_view name) const;
    std::optional<Color> getColor(std::string_view name) const;
    std::optional<std::filesystem::path> getFile(std::string_view name) const;
    std::optional<ObjectRef> getObject(std::string_view name) const;

private:
    std::vector<CustomProperty> items_;
};

struct CustomProperty {
    using Value = std::variant<bool, std::int64_t, double, std::string, Color, ObjectRef>;

    std::string name;
    PropertyType type = PropertyType::String;
    std::string propertyType;  // the custom class or enum name, when there is one
    // Bool: bool, Int: int64, Float: double, String and File: the text as written, Color: the
    // colour, Object: ObjectRef, Class: unused (see members).
    Value value;
    std::filesystem::path resolvedFile;  // File only: the path made absolute from the map's folder
    std::string colorText;               // Color only: the text as written, "" for an unset colour
    CustomProperties members;            // Class only

    // Where the value was read, so later checks can report it the same way the reader does.
    std::filesystem::path file;
    TileMapPlace place;

    TileMapError error(std::string message) const { return {file, place, std::move(message)}; }
};

inline bool CustomProperties::empty() const {
    return items_.empty();
}
inline std::size_t CustomProperties::size() const {
    return items_.size();
}
inline std::vector<CustomProperty>::const_iterator CustomProperties::begin() const {
    return items_.begin();
}
inline std::vector<CustomProperty>::const_iterator CustomProperties::end() const {
    return items_.end();
}

}  // namespace engine
