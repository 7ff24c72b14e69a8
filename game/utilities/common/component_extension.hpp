#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/missing_reference_error.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Utilities::Common {

// Everyday chores on components and their objects, in extension style (the first argument is
// the thing acted on).
//
// Pools are vectors of handles rather than raw pointers: pooled items are ordinary scene
// objects that other code (or a scene unload) may destroy, and a handle reads empty then
// instead of dangling. Dead items are passed over.
class ComponentExtension {
public:
    ComponentExtension() = delete;

    // Panels switch parts that may be missing or already gone; that must never stop them, so
    // every failure ends up as one error line.
    template <class T>
    static void SetActive(const engine::Ref<T>& target, bool value);
    // The pointer must at least still be in memory (destroyed this frame is fine).
    template <class T>
    static void SetActive(T* target, bool value) {
        SetActive(engine::Ref<T>(target), value);
    }

    // The object's own flag, whatever its parents say; false (and an error line) on failure.
    template <class T>
    static bool IsActive(const engine::Ref<T>& target);
    template <class T>
    static bool IsActive(T* target) {
        return IsActive(engine::Ref<T>(target));
    }

    // Keeps the world pose; a null parent makes it a root.
    static void SetParent(engine::Component& target, engine::Transform* parent);

    // Switched-off objects included; at most one per object, root first, then each child's
    // subtree in order.
    template <class T>
    static std::vector<T*> FindComponentsInChildren(const engine::GameObject& objRoot);

    template <class T>
    static std::vector<T> Add(const std::vector<T>& pArray, std::type_identity_t<T> pObj);

    // Adds `count` switched-off copies of the template's object under parent; an empty name
    // keeps the template's.
    template <class T>
    static void Prepare(std::vector<engine::Ref<T>>& pool, const T& pTemplate,
                        engine::Transform* parent, int count, std::string_view name = {});

    // A switched-off item moved under parent at local zero, left off for the caller to switch
    // on. With none free, the pool grows by a copy of its first item (which keeps that item's
    // own flag), named `name` or, without one, "<first item's name>_<new pool size>".
    // The pool must hold a live first item.
    template <class T>
    static T* Obtain(std::vector<engine::Ref<T>>& pool, engine::Transform* parent,
                     const std::optional<std::string>& name = std::nullopt);

    // Every item back under pParent, switched off.
    template <class T>
    static void Free(std::vector<engine::Ref<T>>& pool, engine::Transform* pParent);

    // The sprite's size in pixels: its world size times its pixels per unit.
    static engine::Vector2 NativeSize(const engine::Sprite& pSrite);
    // Sizes the image's rectangle to the height (or width) keeping the sprite's proportions
    // and returns the size; without a sprite the rectangle stays and (pFixed, pFixed) comes
    // back. A null image is a caller error (std::invalid_argument).
    static engine::Vector2 SketchByFixedHeight(engine::Image* pImage, float pFixedHeight);
    static engine::Vector2 SketchByFixedWidth(engine::Image* pImage, float pFixedWidth);

private:
    static void LogFailure(std::string_view operation, const std::exception& error);
    static void LogFailure(std::string_view operation);
    static std::string PooledCopyName(const std::string& firstName, std::size_t count);

    template <class T>
    static engine::GameObject& ObjectOf(const engine::Ref<T>& target);
    template <class T>
    static void Collect(const engine::GameObject& object, std::vector<T*>& out);
};

// ---------------------------------------------------------------------------------------------

template <class T>
engine::GameObject& ComponentExtension::ObjectOf(const engine::Ref<T>& target) {
    T* component = target.get();  // throws with a description of what is missing
    engine::GameObject* object = component->gameObject();
    if (!object)
        throw engine::MissingReferenceError(component->typeName() + " has no object");
    return *object;
}

template <class T>
void ComponentExtension::SetActive(const engine::Ref<T>& target, bool value) {
    try {
        ObjectOf(target).setActive(value);
    } catch (const std::exception& e) {
        LogFailure("SetActive", e);
    } catch (...) {
        LogFailure("SetActive");
    }
}

template <class T>
bool ComponentExtension::IsActive(const engine::Ref<T>& target) {
    try {
        return ObjectOf(target).activeSelf();
    } catch (const std::exception& e) {
        LogFailure("IsActive", e);
    } catch (...) {
        LogFailure("IsActive");
    }
    return false;
}

template <class T>
void ComponentExtension::Collect(const engine::GameObject& object, std::vector<T*>& out) {
    if (T* found = object.getComponent<T>())
        out.push_back(found);
    for (const auto& child : object.children())
        Collect(*child, out);
}

template <class T>
std::vector<T*> ComponentExtension::FindComponentsInChildren(const engine::GameObject& objRoot) {
    std::vector<T*> out;
    Collect(objRoot, out);
    return out;
}

template <class T>
std::vector<T> ComponentExtension::Add(const std::vector<T>& pArray, std::type_identity_t<T> pObj) {
    std::vector<T> out;
    out.reserve(pArray.size() + 1);
    out.insert(out.end(), pArray.begin(), pArray.end());
    out.push_back(std::move(pObj));
    return out;
}

template <class T>
void ComponentExtension::Prepare(std::vector<engine::Ref<T>>& pool, const T& pTemplate,
                                 engine::Transform* parent, int count, std::string_view name) {
    for (int i = 0; i < count; ++i) {
        T* copy = engine::GameObject::instantiate(pTemplate, parent);
        if (!copy)
            throw engine::MissingReferenceError("Prepare: the template cannot be copied");
        copy->gameObject()->setActive(false);
        if (!name.empty())
            copy->gameObject()->setName(std::string(name));
        pool.emplace_back(copy);
    }
}

template <class T>
T* ComponentExtension::Obtain(std::vector<engine::Ref<T>>& pool, engine::Transform* parent,
                              const std::optional<std::string>& name) {
    for (const auto& item : pool) {
        T* idle = item.tryGet();
        if (!idle || idle->gameObject()->activeSelf())
            continue;
        SetParent(*idle, parent);
        idle->transform().setLocalPosition(engine::Vector3::zero());
        return idle;
    }
    if (pool.empty())
        throw std::out_of_range("Obtain: the pool is empty");
    const T& first = *pool.front();
    T* copy = engine::GameObject::instantiate(first, parent);
    if (!copy)
        throw engine::MissingReferenceError("Obtain: the pooled item cannot be copied");
    copy->gameObject()->setName(name ? *name
                                     : PooledCopyName(first.gameObject()->name(), pool.size() + 1));
    copy->transform().setLocalPosition(engine::Vector3::zero());
    pool.emplace_back(copy);
    return copy;
}

template <class T>
void ComponentExtension::Free(std::vector<engine::Ref<T>>& pool, engine::Transform* pParent) {
    for (const auto& item : pool) {
        T* used = item.tryGet();
        if (!used)
            continue;
        SetParent(*used, pParent);
        used->gameObject()->setActive(false);
    }
}

}  // namespace Utilities::Common
