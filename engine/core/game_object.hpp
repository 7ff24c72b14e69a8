#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class Scene;

// A node of a scene: name, tag, layer, an own active flag, a transform and its components.
// Children are owned by their parent, roots by their scene. Objects made with createDetached()
// belong to no scene: they are templates and get no callbacks until instantiated.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new root object in the active scene (or the given one).
    static GameObject* create(std::string name = "GameObject", Scene* scene = nullptr);
    // A new object outside every scene, to use as a template.
    static std::unique_ptr<GameObject> createDetached(std::string name = "GameObject");

    // Deep copy of a template: the object, its descendants, components and their fields.
    // Handles that point inside the template point into the copy; others stay. The copy keeps
    // the template's own active flag and name, and is placed under parent (keeping its local
    // pose) or, without a parent, at the root of the active scene.
    static GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    static GameObject* instantiate(const GameObject& original, Vector3 position,
                                   Quaternion rotation, Transform* parent = nullptr);
    template <class T>
    static T* instantiate(const T& component, Transform* parent = nullptr);

    // Destroys at once: detached from its parent and scene, disable and destruction callbacks
    // run now, handles read empty; memory is freed at the end of the frame.
    static void destroy(GameObject* object);
    // Detaches at the end of the current frame.
    static void destroyAtEndOfFrame(GameObject* object);
    // Detaches after `seconds` of game time.
    static void destroy(GameObject* object, double seconds);

    // Every object of the loaded scenes (the kept ones too), depth-first in hierarchy order.
    static void forEachSceneObject(const std::function<void(GameObject&)>& fn);
    // Components of type T on loaded objects; switched-off objects only when asked. Hidden
    // objects are never listed.
    template <class T>
    static std::vector<T*> findObjectsOfType(bool includeInactive = false);
    template <class T>
    static T* findObjectOfType(bool includeInactive = false);

    // One active object with that tag, or null.
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findAllWithTag(std::string_view tag);
    // The first active object with that name, or null.
    static GameObject* find(std::string_view name);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // On in the hierarchy: this object and every ancestor are on, and it is in a scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the enable (and first-time creation) or disable callbacks inside the call.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Keeps this object's root alive across scene loads.
    void keepAcrossScenes();
    // Not listed by findObjectsOfType; used for engine-side helpers.
    bool hidden() const { return hidden_; }
    void setHidden(bool h) { hidden_ = h; }

    // Adds a live component: its creation and enable callbacks run inside the call when the
    // object is on.
    template <class T, class... Args>
    T* addComponent(Args&&... args);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Self first, then descendants depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = true) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = true) const;
    // Self first, then each ancestor.
    template <class T>
    T* getComponentInParent(bool includeInactive = true) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parent() const { return parent_; }

    // Position among all objects of its scene, for stable hierarchy-ordered passes.
    void hierarchyPath(std::vector<int>& out) const;
    bool destroyed() const { return destroying_; }
    // Counts switch-offs in the hierarchy; a routine started before one has ended with it.
    std::uint64_t deactivationCount() const { return deactivations_; }

private:
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class Application;

    explicit GameObject(std::string name);
    GameObject(const GameObject& other);  // shell copy for instantiate (no children/components)

    // Instantiates and returns the copy of `tracked` (an object inside the original's tree).
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    static Object* instantiateTracking(const GameObject& original, Transform* parent,
                                       const Object* tracked, std::optional<Pose> pose = {});
    Component* attach(std::unique_ptr<Component> c, bool runCallbacks);
    static GameObject* cloneTree(const GameObject& original, CloneContext& ctx);
    static void prepareLifelines(const GameObject& original, CloneContext& ctx);
    void placeUnder(Transform* parent, bool worldPositionStays);
    std::unique_ptr<GameObject> takeFromContainer();
    void setSceneRecursive(Scene* scene);

    bool computeActive() const;
    void propagateActive(bool active);
    void runActivation();
    void runDeactivation();
    void destroyNow();
    void destroyCallbacks();
    void markDeadRecursive();

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool hidden_ = false;
    bool destroying_ = false;
    std::uint64_t deactivations_ = 0;  // routines started before a deactivation end with it
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---------------------------------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->template describeType<T>();
    return static_cast<T*>(attach(std::move(c), true));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (c->alive()) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->alive()) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
    }
    return out;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (const auto& c : components_) {
        if (!c->alive())
            continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly)
                return;
        }
    }
    for (const auto& child : children_) {
        child->collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_)
            continue;
        if (T* t = o->getComponent<T>())
            return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::instantiate(const T& component, Transform* parent) {
    const GameObject* original = component.gameObject();
    if (!original)
        throw MissingReferenceError("instantiate: the component has no object");
    Object* copy = instantiateTracking(*original, parent, &component);
    return dynamic_cast<T*>(copy);
}

template <class T>
std::vector<T*> GameObject::findObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    forEachSceneObject([&](GameObject& o) {
        if (o.hidden_ || (!includeInactive && !o.activeInHierarchy_))
            return;
        for (const auto& c : o.components_) {
            if (!c->alive())
                continue;
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
    });
    return out;
}

template <class T>
T* GameObject::findObjectOfType(bool includeInactive) {
    auto all = findObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* Component::getComponent() const {
    return object_ ? object_->getComponent<T>() : nullptr;
}

}  // namespace engine
