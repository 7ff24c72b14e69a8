/*
 * Looks up component types by name or by C++ type, and reads, writes and calls their members
 * through the descriptions stored for them. Registration goes through insert, which fills the
 * owning list and the two indexes that the find overloads read. setField, getField and call start
 * from the component's runtime type, then look for the member in that TypeInfo. Which registry is
 * current is shared state, switched by Scope.
 */
#include "engine/types/type_registry.hpp"

#include <fmt/format.h>

#include "engine/core/object.hpp"

namespace engine {
namespace {

// Not owned: the registry given to a Scope must outlive it. Null means the process-wide one is in
// use.
TypeRegistry* gCurrent = nullptr;

}  // namespace

TypeRegistry& TypeRegistry::current() {
    static TypeRegistry process;
    return gCurrent ? *gCurrent : process;
}

// Scopes nest and must end in reverse order, since each one restores the pointer it found when it
// began.
TypeRegistry::Scope::Scope(TypeRegistry& registry) : previous_(gCurrent) {
    gCurrent = &registry;
}

TypeRegistry::Scope::~Scope() {
    gCurrent = previous_;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// There is no fallback to a base: an unregistered subclass of a registered type gives null.
const TypeInfo* TypeRegistry::find(const Component& component) const {
    return find(std::type_index(typeid(component)));
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(byName_.size());
    for (const auto& [name, info] : byName_)
        out.push_back(name);
    return out;
}

// The span points into the stored TypeInfo, which sits behind a unique_ptr, so later registrations
// don't move it.
std::span<const FieldInfo> TypeRegistry::fieldsOf(std::string_view name) const {
    const TypeInfo* info = find(name);
    if (!info)
        return {};
    return info->fields;
}

Component* TypeRegistry::create(std::string_view name, GameObject& object) const {
    const TypeInfo* info = find(name);
    // An empty create function is tested too, because calling one would throw
    // std::bad_function_call.
    if (!info || !info->create)
        return nullptr;
    return info->create(object);
}

std::string TypeRegistry::setField(Component& component, std::string_view field,
                                   const nlohmann::json& value, const RefResolver& resolve) const {
    const TypeInfo* info = find(component);
    if (!info)
        return unknownType(component);
    const FieldInfo* f = info->field(field);
    if (!f)
        return fmt::format("{} has no field \"{}\"", info->name, field);
    // Inherited fields are copied into the derived type, so the error text names the component's
    // own type, not the base that declared the field.
    std::string error = f->set(*f, component, value, resolve);
    if (!error.empty())
        return fmt::format("{}.{}: {}", info->name, f->name, error);
    return {};
}

std::optional<nlohmann::json> TypeRegistry::getField(const Component& component,
                                                     std::string_view field) const {
    const TypeInfo* info = find(component);
    if (!info)
        return std::nullopt;
    const FieldInfo* f = info->field(field);
    if (!f)
        return std::nullopt;
    return f->get(*f, component);
}

// The argument kind is checked before invoke runs. For a Float method, int 3 is passed as 3.0f,
// while for an Int method 3.0f is refused, as is a missing argument.
std::string TypeRegistry::call(Component& component, std::string_view method,
                               const MethodArg& arg) const {
    const TypeInfo* info = find(component);
    if (!info)
        return unknownType(component);
    const MethodInfo* m = info->method(method);
    if (!m)
        return fmt::format("{} has no method \"{}\"", info->name, method);
    if (!m->argument) {
        if (!std::holds_alternative<std::monostate>(arg))
            return fmt::format("{}.{} takes no argument, got {}", info->name, m->name,
                               methodArgTypeName(arg));
        m->invoke(component, arg);
        return {};
    }
    // A whole-number constant is fine where a float is wanted; nothing else is converted.
    if (*m->argument == FieldType::Float && std::holds_alternative<int>(arg)) {
        m->invoke(component, MethodArg(static_cast<float>(std::get<int>(arg))));
        return {};
    }
    const bool fits =
        (*m->argument == FieldType::Bool && std::holds_alternative<bool>(arg)) ||
        (*m->argument == FieldType::Int && std::holds_alternative<int>(arg)) ||
        (*m->argument == FieldType::Float && std::holds_alternative<float>(arg)) ||
        (*m->argument == FieldType::String && std::holds_alternative<std::string>(arg));
    if (!fits)
        return fmt::format("{}.{} takes {} {} argument, got {}", info->name, m->name,
                           *m->argument == FieldType::Int ? "an" : "a", fieldTypeName(*m->argument),
                           methodArgTypeName(arg));
    m->invoke(component, arg);
    return {};
}

// add copies the base's fields and methods at once, so the base has to be complete by then.
const TypeInfo* TypeRegistry::base(std::type_index type, std::string_view derived) const {
    const TypeInfo* info = find(type);
    if (!info)
        throw std::logic_error(
            fmt::format("register the base of {} ({}) before it", derived, demangle(type.name())));
    return info;
}

std::string TypeRegistry::unknownType(const Component& component) const {
    return fmt::format("{} is not a registered type", component.typeName());
}

const TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    // Both checks come before any container changes, so a throw leaves the registry as it was.
    if (byName_.count(info->name))
        throw std::logic_error(
            fmt::format("a type named \"{}\" is already registered", info->name));
    if (byType_.count(info->type))
        throw std::logic_error(fmt::format("{} is already registered as \"{}\"",
                                           demangle(info->type.name()),
                                           byType_.at(info->type)->name));
    TypeInfo* added = info.get();
    types_.push_back(std::move(info));
    byName_.emplace(added->name, added);
    byType_.emplace(added->type, added);
    // Handles name their target by its registered name, whichever was registered first.
    for (const auto& t : types_) {
        // Every type is visited again, not just the new one: a handle field registered before its
        // target type gets its refTarget when that target arrives.
        for (FieldInfo& f : t->fields) {
            if (!f.refComponent)
                continue;
            if (const TypeInfo* target = find(*f.refComponent))
                f.refTarget = target->name;
        }
    }
    return *added;
}

}  // namespace engine
