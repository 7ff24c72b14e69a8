/*
 * Turns pointers to members and methods into the FieldInfo and MethodInfo records that scene data
 * and tools work with. The field functions go through makeField, which picks a codec from the
 * member's type and wraps the pointer in get and set closures; the enum and file forms then adjust
 * the record before add stores it. Methods are wrapped in a callable that casts the Component to T
 * and unpacks the MethodArg. The TypeInfo must have its name, and its base's records if there is a
 * base, before describe runs, because the name is copied into new records and the duplicate checks
 * look at what is already there.
 */
#pragma once

#include <fmt/format.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/types/field_codec.hpp"
#include "engine/types/field_info.hpp"
#include "engine/types/method_arg.hpp"
#include "engine/types/method_info.hpp"
#include "engine/types/type_info.hpp"

namespace engine {

namespace field_traits {

// Gives the element type of a std::vector and leaves other types as they are, so one check on an
// enum covers both a single value and a list.
template <class M>
struct ElementOf {
    using type = M;
};
template <class E, class A>
struct ElementOf<std::vector<E, A>> {
    using type = E;
};

}  // namespace field_traits

// What a component type's describe() gets to declare its fields and methods:
//   static void describe(TypeBuilder<Mover>& t) {
//       t.field("speed", &Mover::speed, "units per second")
//           .enumField("mode", &Mover::mode, {"Loop", "PingPong"})
//           .method("Reverse", &Mover::reverse);
//   }
// Defaults are not given here: they are read from a default-constructed component.
template <class T>
class TypeBuilder {
public:
    // Keeps a reference, so the TypeInfo must outlive the builder.
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class M>
    TypeBuilder& field(std::string name, M C::*member, std::string description = {}) {
        // Checks the element type, so a std::vector of an enum is turned away here too.
        static_assert(!std::is_enum_v<typename field_traits::ElementOf<M>::type>,
                      "an enum field needs its names: use enumField");
        return add(makeField(std::move(name), member, std::move(description)));
    }

    // A std::string (or a list of them) holding a content path.
    template <class C, class M>
    TypeBuilder& fileField(std::string name, M C::*member, std::string description = {}) {
        static_assert(std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<std::string>>,
                      "a file field is a std::string or a list of them");
        FieldInfo f = makeField(std::move(name), member, std::move(description));
        f.elementType = FieldType::File;
        // A list keeps the type its codec gave it; elementType alone then tells that it holds
        // paths.
        if (f.type == FieldType::String)
            f.type = FieldType::File;
        return add(std::move(f));
    }

    // Names for the values 0, 1, 2, ... of an enum (or a list of one).
    template <class C, class M>
    TypeBuilder& enumField(std::string name, M C::*member,
                           std::initializer_list<std::string_view> names,
                           std::string description = {}) {
        static_assert(std::is_enum_v<typename field_traits::ElementOf<M>::type>,
                      "enumField needs an enum member or a list of one");
        FieldInfo f = makeField(std::move(name), member, std::move(description));
        // Names count up from 0 in the order given: {"Loop", "PingPong"} stores Loop as 0 and
        // PingPong as 1. A name and its value share an index in the two vectors, so they must grow
        // together.
        long long value = 0;
        for (std::string_view n : names) {
            f.enumNames.emplace_back(n);
            f.enumValues.push_back(value++);
        }
        return add(std::move(f));
    }

    // Names with the values they stand for, for enums that do not count from 0.
    template <class C, class M>
    TypeBuilder& enumField(
        std::string name, M C::*member,
        std::initializer_list<
            std::pair<std::string_view, typename field_traits::ElementOf<M>::type>>
            values,
        std::string description = {}) {
        static_assert(std::is_enum_v<typename field_traits::ElementOf<M>::type>,
                      "enumField needs an enum member or a list of one");
        FieldInfo f = makeField(std::move(name), member, std::move(description));
        for (const auto& [n, v] : values) {
            f.enumNames.emplace_back(n);
            f.enumValues.push_back(static_cast<long long>(v));
        }
        return add(std::move(f));
    }

    // The same from a list made at run time. A value may be listed under more than one name:
    // the first is the one written and offered, the later ones still read (old spellings).
    template <class C, class M>
    TypeBuilder& enumField(
        std::string name, M C::*member,
        std::span<const std::pair<std::string, typename field_traits::ElementOf<M>::type>> values,
        std::string description = {}) {
        static_assert(std::is_enum_v<typename field_traits::ElementOf<M>::type>,
                      "enumField needs an enum member or a list of one");
        FieldInfo f = makeField(std::move(name), member, std::move(description));
        // The order of the list is kept, since the first name listed for a value is the preferred
        // one.
        for (const auto& [n, v] : values) {
            f.enumNames.push_back(n);
            f.enumValues.push_back(static_cast<long long>(v));
        }
        return add(std::move(f));
    }

    // Methods without arguments or with one bool, int, float or string; results are dropped.
    template <class C, class R>
    TypeBuilder& method(std::string name, R (C::*fn)()) {
        // The wrapper ignores its MethodArg; the empty argument type is what tells callers that
        // none is expected.
        return addMethod(std::move(name), std::nullopt,
                         [fn](Component& c, const MethodArg&) { (self(c).*fn)(); });
    }
    // A const method has a different pointer type, so it needs its own overload.
    template <class C, class R>
    TypeBuilder& method(std::string name, R (C::*fn)() const) {
        return addMethod(std::move(name), std::nullopt,
                         [fn](Component& c, const MethodArg&) { (self(c).*fn)(); });
    }
    // A is deduced from the parameter as written, so `const std::string&` and `std::string` both
    // arrive here and are reduced to the same argument type.
    template <class C, class R, class A>
    TypeBuilder& method(std::string name, R (C::*fn)(A)) {
        return addMethod(std::move(name), argumentType<A>(),
                         [fn](Component& c, const MethodArg& a) { (self(c).*fn)(argument<A>(a)); });
    }
    template <class C, class R, class A>
    TypeBuilder& method(std::string name, R (C::*fn)(A) const) {
        return addMethod(std::move(name), argumentType<A>(),
                         [fn](Component& c, const MethodArg& a) { (self(c).*fn)(argument<A>(a)); });
    }

private:
    // An unchecked cast: the component must really be a T or derive from it. Records inherited
    // from a base type keep that base's cast, which holds for derived components as well.
    static T& self(Component& c) { return static_cast<T&>(c); }
    static const T& self(const Component& c) { return static_cast<const T&>(c); }

    // Builds the record shared by the field functions. M selects the codec, and for a list the
    // element's codec supplies elementType; for a single value both types come from the same
    // codec.
    template <class C, class M>
    FieldInfo makeField(std::string name, M C::*member, std::string description) {
        // C may be a base of T, as it is when the member was declared in a base class and named
        // through T.
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        using Codec = FieldCodec<M>;
        using Element = std::conditional_t<field_traits::IsList<M>::value,
                                           typename field_traits::ElementOf<M>::type, M>;
        FieldInfo f;
        f.name = std::move(name);
        f.type = Codec::type();
        f.elementType = FieldCodec<Element>::type();
        f.description = std::move(description);
        // Records copied from a base are not touched here, so they go on naming the type that
        // declared them.
        f.declaredBy = info_.name;
        // Tests the element, so a list of handles gets its target as well. refComponent is set
        // just for component targets; game objects and transforms are told apart by name.
        if constexpr (field_traits::kIsRef<Element>) {
            using Target = typename field_traits::RefTarget<Element>::type;
            if constexpr (std::is_same_v<Target, GameObject>) {
                f.refTarget = "GameObject";
            } else if constexpr (std::is_same_v<Target, Transform>) {
                f.refTarget = "Transform";
            } else {
                f.refTarget = demangle(typeid(Target).name());
                f.refComponent = std::type_index(typeid(Target));
            }
        }
        // The closures hold nothing but the member pointer and receive the record when called.
        // That way they see enum names added after makeField returned, and stay valid when the
        // record is moved or copied into a derived type.
        f.set = [member](const FieldInfo& self_, Component& c, const nlohmann::json& j,
                         const RefResolver& resolve) {
            // The codec writes only on success, so a bad value leaves the field as it was.
            return Codec::read(self_, j, self(c).*member, resolve);
        };
        f.get = [member](const FieldInfo& self_, const Component& c) {
            return Codec::write(self_, self(c).*member);
        };
        return f;
    }

    // Inherited fields are already in the list, so a derived type cannot reuse a base field's
    // name. The check comes before the push, so a refused field leaves the list unchanged.
    TypeBuilder& add(FieldInfo f) {
        if (info_.field(f.name))
            throw std::logic_error(
                fmt::format("{} has two fields named \"{}\"", info_.name, f.name));
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Maps a parameter type to its FieldType with const and references stripped. There is no
    // widening: a long or double parameter fails to compile.
    template <class A>
    static constexpr FieldType argumentType() {
        using D = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<D, bool>) {
            return FieldType::Bool;
        } else if constexpr (std::is_same_v<D, int>) {
            return FieldType::Int;
        } else if constexpr (std::is_same_v<D, float>) {
            return FieldType::Float;
        } else if constexpr (std::is_same_v<D, std::string> ||
                             std::is_same_v<D, std::string_view>) {
            return FieldType::String;
        } else {
            // The condition depends on A, so it fails when this branch is instantiated and not
            // when the template is merely parsed.
            static_assert(!sizeof(A), "a bound method takes bool, int, float or a string");
        }
    }

    // std::get throws std::bad_variant_access when the variant holds another type, and an int is
    // not converted to float, so the argument must match argumentType beforehand. The result
    // refers into the MethodArg, and a string_view is valid just as long as that argument lives.
    template <class A>
    static decltype(auto) argument(const MethodArg& a) {
        using D = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<D, std::string_view>) {
            return std::string_view(std::get<std::string>(a));
        } else {
            return std::get<D>(a);
        }
    }

    // Names are unique across inherited methods too, so overloads of one C++ method need different
    // names here.
    template <class Fn>
    TypeBuilder& addMethod(std::string name, std::optional<FieldType> argType, Fn fn) {
        if (info_.method(name))
            throw std::logic_error(
                fmt::format("{} has two methods named \"{}\"", info_.name, name));
        info_.methods.push_back(MethodInfo{std::move(name), argType, info_.name, std::move(fn)});
        return *this;
    }

    TypeInfo& info_;
};

}  // namespace engine
