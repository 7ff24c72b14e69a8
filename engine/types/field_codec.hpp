/*
 * Ties a C++ member type, at compile time, to its field type and to the code that reads and writes
 * it as JSON. type(), read() and write() each choose a branch from M; field_json does the shared
 * work on numbers, vectors, colors, enums and object ids, and a list calls the codec again for its
 * element type. Errors come back as text, where an empty string means success. Handles travel as
 * object ids: reading resolves the id and takes the target from that object, writing stores the id
 * of the object that owns the target.
 */
#pragma once

#include <fmt/format.h>

#include <concepts>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/types/field_info.hpp"
#include "engine/types/field_json.hpp"
#include "engine/types/field_type.hpp"
#include "engine/util/json_excerpt.hpp"

namespace engine {

namespace field_traits {

// Matches std::vector with whatever allocator; other containers fall to the primary template and
// are not treated as lists.
template <class M>
struct IsList : std::false_type {};
template <class E, class A>
struct IsList<std::vector<E, A>> : std::true_type {};

// Stays void for a type that is not a Ref, which is how kIsRef tells handles from other members.
template <class M>
struct RefTarget {
    using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};

template <class M>
constexpr bool kIsRef = !std::is_void_v<typename RefTarget<M>::type>;

// std::is_integral also holds for bool, so bool is taken out here to keep true and false from
// being read as whole numbers.
template <class M>
constexpr bool kIsInteger = std::is_integral_v<M> && !std::is_same_v<M, bool>;

// A struct kept as one nested JSON value: it brings, next to its own declaration,
//   std::string readFieldJson(const nlohmann::json&, M&)   (error text; writes only on success)
//   nlohmann::json writeFieldJson(const M&)
template <class M>
concept JsonValued = requires(const nlohmann::json& j, M& m, const M& cm) {
    { readFieldJson(j, m) } -> std::same_as<std::string>;
    { writeFieldJson(cm) } -> std::same_as<nlohmann::json>;
};

}  // namespace field_traits

// Reads and writes one C++ member type in the JSON forms of field_json.hpp. The FieldInfo
// passed in supplies enum names and the reference target's name for error texts.
// read() writes `out` only on success: a refused value leaves the field as it was.
template <class M>
struct FieldCodec {
    // The branches are tried in order and the first match wins, so a type with its own
    // readFieldJson and writeFieldJson still counts as, say, an enum if it is one. A new member
    // type needs a matching branch in read() and, unless it converts to JSON by itself, in
    // write().
    static constexpr FieldType type() {
        if constexpr (std::is_same_v<M, bool>) {
            return FieldType::Bool;
        } else if constexpr (field_traits::kIsInteger<M>) {
            return FieldType::Int;
        } else if constexpr (std::is_floating_point_v<M>) {
            return FieldType::Float;
        } else if constexpr (std::is_same_v<M, std::string>) {
            return FieldType::String;
        } else if constexpr (std::is_same_v<M, Vector2>) {
            return FieldType::Vector2;
        } else if constexpr (std::is_same_v<M, Vector3>) {
            return FieldType::Vector3;
        } else if constexpr (std::is_same_v<M, Color>) {
            return FieldType::Color;
        } else if constexpr (std::is_enum_v<M>) {
            return FieldType::Enum;
        } else if constexpr (field_traits::kIsRef<M>) {
            using Target = typename field_traits::RefTarget<M>::type;
            // These are the targets readRef() knows how to take from a GameObject: the object
            // itself, its transform, or one of its components.
            static_assert(std::is_same_v<Target, GameObject> || std::is_same_v<Target, Transform> ||
                              std::is_base_of_v<Component, Target>,
                          "a field handle must point at a GameObject, a Transform or a component");
            return FieldType::ObjectRef;
        } else if constexpr (field_traits::IsList<M>::value) {
            // FieldInfo has room for one element type only, so a nested list could not be
            // described.
            static_assert(!field_traits::IsList<typename M::value_type>::value,
                          "lists of lists are not field types");
            return FieldType::List;
        } else if constexpr (field_traits::JsonValued<M>) {
            return FieldType::Json;
        } else {
            // The condition depends on M, so it fails only when this branch is instantiated for an
            // unsupported type, not whenever the header is included.
            static_assert(!sizeof(M), "this member type cannot be a field");
        }
    }

    static std::string read(const FieldInfo& field, const nlohmann::json& j, M& out,
                            const RefResolver& resolve) {
        namespace fj = field_json;
        if constexpr (std::is_same_v<M, bool>) {
            if (!j.is_boolean())
                return fj::mismatch("bool", j);
            out = j.get<bool>();
        } else if constexpr (field_traits::kIsInteger<M>) {
            // Reads into the widest signed type first and narrows afterwards, so a value too large
            // for M is refused instead of wrapped. For a 16-bit member, 40000 passes readWhole()
            // and is then stopped by the range check.
            long long v = 0;
            if (auto error = fj::readWhole(j, v); !error.empty())
                return error;
            if (!std::in_range<M>(v))
                return fmt::format("{} is out of range for int", v);
            out = static_cast<M>(v);
        } else if constexpr (std::is_floating_point_v<M>) {
            double v = 0.0;
            if (auto error = fj::readNumber(j, v); !error.empty())
                return error;
            // Checked while still a double, because converting a value beyond the range of M is
            // undefined. For a float member 1e39 is refused here.
            if (v > std::numeric_limits<M>::max() || v < std::numeric_limits<M>::lowest())
                return fmt::format("{} is out of range for float", json::excerpt(j));
            out = static_cast<M>(v);
        } else if constexpr (std::is_same_v<M, std::string>) {
            // elementType equals type for a single field and describes the item inside a list, so
            // this one test gives the right wording in both cases.
            if (!j.is_string())
                return fj::mismatch(field.elementType == FieldType::File ? "file path" : "string",
                                    j);
            out = j.get<std::string>();
        } else if constexpr (std::is_same_v<M, Vector2>) {
            return fj::readVector2(j, out);
        } else if constexpr (std::is_same_v<M, Vector3>) {
            return fj::readVector3(j, out);
        } else if constexpr (std::is_same_v<M, Color>) {
            return fj::readColor(j, out);
        } else if constexpr (std::is_enum_v<M>) {
            long long v = 0;
            if (auto error = fj::readEnum(field, j, v); !error.empty())
                return error;
            // readEnum() yields only values listed in the FieldInfo, so a number from the content
            // cannot turn into an unlisted enumerator.
            out = static_cast<M>(v);
        } else if constexpr (field_traits::kIsRef<M>) {
            return readRef(field, j, out, resolve);
        } else if constexpr (field_traits::IsList<M>::value) {
            if (!j.is_array())
                return fj::mismatch(fmt::format("list of {}", fieldTypeName(field.elementType)), j);
            // Items are gathered in a separate list and moved over at the end, so a bad element
            // halfway through leaves the old list whole. An empty array is valid and clears the
            // field.
            M result;
            result.reserve(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                typename M::value_type item{};
                // The list's own FieldInfo is passed down, since it carries the enum names and
                // reference target that the elements need. For a list of strings, ["a", 3] fails
                // with "element 1: expected string, got number 3".
                auto error = FieldCodec<typename M::value_type>::read(field, j[i], item, resolve);
                if (!error.empty())
                    return fmt::format("element {}: {}", i, error);
                result.push_back(std::move(item));
            }
            out = std::move(result);
        } else if constexpr (field_traits::JsonValued<M>) {
            return readFieldJson(j, out);
        }
        // Reached by the branches that have stored their value without returning; the empty text
        // reports success.
        return {};
    }

    // Produces the forms read() accepts. field supplies enum names here and is passed on unchanged
    // to list elements.
    static nlohmann::json write(const FieldInfo& field, const M& value) {
        namespace fj = field_json;
        if constexpr (std::is_same_v<M, Vector2>) {
            return fj::writeVector2(value);
        } else if constexpr (std::is_same_v<M, Vector3>) {
            return fj::writeVector3(value);
        } else if constexpr (std::is_same_v<M, Color>) {
            return fj::writeColor(value);
        } else if constexpr (std::is_enum_v<M>) {
            return fj::writeEnum(field, static_cast<long long>(value));
        } else if constexpr (field_traits::kIsRef<M>) {
            return writeRef(value);
        } else if constexpr (field_traits::IsList<M>::value) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& item : value)
                out.push_back(FieldCodec<typename M::value_type>::write(field, item));
            return out;
        } else if constexpr (field_traits::JsonValued<M>) {
            return writeFieldJson(value);
        } else if constexpr (std::is_same_v<M, float>) {
            // A plain conversion to double would expose the float's rounding error in the JSON, so
            // 0.1f would appear as 0.10000000149011612; number() gives 0.1.
            return field_json::number(value);
        } else {
            // Left for the types nlohmann::json converts directly: bool, integers, double and
            // strings.
            return value;
        }
    }

private:
    // Finds the object first, then narrows it to what the handle points at. out is assigned only
    // once the target is known to exist.
    static std::string readRef(const FieldInfo& field, const nlohmann::json& j, M& out,
                               const RefResolver& resolve) {
        using Target = typename field_traits::RefTarget<M>::type;
        GameObject* object = nullptr;
        if (auto error = field_json::readObject(j, resolve, object); !error.empty())
            return error;
        // readObject() succeeded without an object, which means the content asked for no
        // reference; the handle is emptied and this is not an error.
        if (!object) {
            out = M();
        } else if constexpr (std::is_same_v<Target, GameObject>) {
            out = M(object);
        } else if constexpr (std::is_same_v<Target, Transform>) {
            out = M(&object->transform());
        } else {
            Target* c = object->getComponent<Target>();
            // The id was valid but the object lacks the needed component. The text names both the
            // object and the expected type, so the content can be corrected without a search.
            if (!c)
                return fmt::format("object {} (\"{}\") has no {}", json::excerpt(j), object->name(),
                                   field.refTarget);
            out = M(c);
        }
        return {};
    }

    // Only the object's id is stored, even for a Transform or component handle; readRef() finds
    // the part again from the handle's target type.
    static nlohmann::json writeRef(const M& value) {
        using Target = typename field_traits::RefTarget<M>::type;
        const Target* target = value.tryGet();
        // A handle that yields no target is written as null, which reads back as an empty handle.
        if (!target)
            return nullptr;
        if constexpr (std::is_same_v<Target, GameObject>) {
            return field_json::writeObject(target);
        } else {
            return field_json::writeObject(target->gameObject());
        }
    }
};

}  // namespace engine
