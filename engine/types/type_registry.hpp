#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/types/field_info.hpp"
#include "engine/types/method_arg.hpp"
#include "engine/types/ref_resolver.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/types/type_info.hpp"

namespace engine {

// Component types by name: how to add one to an object, their configurable fields and the
// methods scenes may call. Each layer registers its own types from one explicit function at
// start-up. Failures of data (unknown names, bad values) come back as error texts; mistakes
// in registration code throw std::logic_error.
class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The registry of the process, unless a Scope has put another one in its place.
    static TypeRegistry& current();

    // Makes `registry` current for its lifetime (tests start from an empty one).
    class Scope {
    public:
        explicit Scope(TypeRegistry& registry);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TypeRegistry* previous_;
    };

    // Registers T under `name`, calling T::describe(TypeBuilder<T>&) when T has one. With a
    // Base (registered before), T also has Base's fields and methods.
    template <class T, class Base = void>
    const TypeInfo& add(std::string name);

    const TypeInfo* find(std::string_view name) const;
    // By the component's actual type.
    const TypeInfo* find(const Component& component) const;
    const TypeInfo* find(std::type_index type) const;
    // Registered names in alphabetical order.
    std::vector<std::string> names() const;
    // Empty for an unknown type.
    std::span<const FieldInfo> fieldsOf(std::string_view name) const;

    // Adds a component of that type; null when the type is unknown or cannot be constructed.
    Component* create(std::string_view name, GameObject& object) const;

    // Each returns an error text, empty on success.
    [[nodiscard]] std::string setField(Component& component, std::string_view field,
                                       const nlohmann::json& value,
                                       const RefResolver& resolve = {}) const;
    [[nodiscard]] std::string call(Component& component, std::string_view method,
                                   const MethodArg& arg = {}) const;

    // The field's value in the form setField takes; empty for an unknown type or field.
    std::optional<nlohmann::json> getField(const Component& component,
                                           std::string_view field) const;

private:
    const TypeInfo* base(std::type_index type, std::string_view derived) const;
    std::string unknownType(const Component& component) const;
    const TypeInfo& insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T, class Base>
const TypeInfo& TypeRegistry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only component types are registered");
    auto info = std::make_unique<TypeInfo>(std::move(name), std::type_index(typeid(T)));
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>,
                      "Base must be a base class of T");
        const TypeInfo* b = base(typeid(Base), info->name);
        info->base = b->name;
        info->fields = b->fields;
        info->methods = b->methods;
    }
    TypeBuilder<T> builder(*info);
    if constexpr (requires(TypeBuilder<T> & t) { T::describe(t); })
        T::describe(builder);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->create = [](GameObject& object) -> Component* { return object.addComponent<T>(); };
        // Built the way addComponent builds it, so the defaults are what a new one holds.
        const auto fresh = std::make_unique<T>();
        for (FieldInfo& f : info->fields)
            f.defaultValue = f.get(f, *fresh);
    }
    return insert(std::move(info));
}

}  // namespace engine
