/*
 * Holds the lookup side of a map's custom properties: a table pairing each property type with its
 * spelling, and the typed getters through which later code reads values. Every getter runs find()
 * first, which walks dotted names into nested class members, and then checks the declared type
 * before it touches the value. A missing property and one of another type both come back as
 * nullopt, so a caller that must tell them apart uses find().
 */
#include "engine/tilemap/custom_properties.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<PropertyType, std::string_view>, 8> kTypeNames{{
    {PropertyType::Bool, "bool"},
    {PropertyType::Int, "int"},
    {PropertyType::Float, "float"},
    {PropertyType::String, "string"},
    {PropertyType::Color, "color"},
    {PropertyType::File, "file"},
    {PropertyType::Object, "object"},
    {PropertyType::Class, "class"},
}};

// Null for a missing property or a type mismatch. The type check matters because String and File
// both hold std::string, so the variant alone would let a file pass as a string.
template <class T>
const T* valueOf(const CustomProperty* p, PropertyType type) {
    if (p == nullptr || p->type != type)
        return nullptr;
    return std::get_if<T>(&p->value);
}

}  // namespace

std::string_view propertyTypeName(PropertyType type) {
    for (const auto& [t, name] : kTypeNames) {
        if (t == type)
            return name;
    }
    return "?";
}

std::optional<PropertyType> parsePropertyType(std::string_view name) {
    for (const auto& [t, n] : kTypeNames) {
        if (n == name)
            return t;
    }
    return std::nullopt;
}

void CustomProperties::add(CustomProperty property) {
    items_.push_back(std::move(property));
}

// Splits at the first dot and recurses: "a.b.c" finds a, then looks up "b.c" in its members. The
// first property with a matching name decides, even when it lacks the member.
const CustomProperty* CustomProperties::find(std::string_view name) const {
    const auto dot = name.find('.');
    const std::string_view head = name.substr(0, dot);
    for (const auto& p : items_) {
        if (p.name != head)
            continue;
        if (dot == std::string_view::npos)
            return &p;
        return p.members.find(name.substr(dot + 1));
    }
    return nullptr;
}

std::optional<bool> CustomProperties::getBool(std::string_view name) const {
    if (const auto* v = valueOf<bool>(find(name), PropertyType::Bool))
        return *v;
    return std::nullopt;
}

std::optional<std::int64_t> CustomProperties::getInt(std::string_view name) const {
    if (const auto* v = valueOf<std::int64_t>(find(name), PropertyType::Int))
        return *v;
    return std::nullopt;
}

std::optional<double> CustomProperties::getFloat(std::string_view name) const {
    const CustomProperty* p = find(name);
    if (const auto* v = valueOf<double>(p, PropertyType::Float))
        return *v;
    if (const auto* i = valueOf<std::int64_t>(p, PropertyType::Int))
        return static_cast<double>(*i);
    return std::nullopt;
}

std::optional<std::string> CustomProperties::getString(std::string_view name) const {
    if (const auto* v = valueOf<std::string>(find(name), PropertyType::String))
        return *v;
    return std::nullopt;
}

std::optional<Color> CustomProperties::getColor(std::string_view name) const {
    if (const auto* v = valueOf<Color>(find(name), PropertyType::Color))
        return *v;
    return std::nullopt;
}

std::optional<std::filesystem::path> CustomProperties::getFile(std::string_view name) const {
    const CustomProperty* p = find(name);
    if (p == nullptr || p->type != PropertyType::File)
        return std::nullopt;
    // The resolved path, not the text as written.
    return p->resolvedFile;
}

std::optional<ObjectRef> CustomProperties::getObject(std::string_view name) const {
    if (const auto* v = valueOf<ObjectRef>(find(name), PropertyType::Object))
        return *v;
    return std::nullopt;
}

}  // namespace engine
