#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class GameObject;
class Transform;

// A behaviour attached to a game object. Subclasses override the callbacks they need; the
// per-frame, late and physics-step callbacks are only called for classes that override them,
// so idle components cost nothing per frame.
//
// What each callback may assume:
// - onCreate: once, the first time the object is on in a live scene (scene load, instantiate,
//   addComponent on an active object), whether or not the component is enabled. Other objects
//   of the same scene exist but may not have had their own onCreate yet.
// - onEnable / onDisable: always paired. onEnable follows onCreate; they fire when the
//   component or its object is switched on or off, and onDisable also before onDestroy.
// - onFirstFrame: once, before the first onUpdate, at the first frame pass after the
//   component was first enabled (never inside the call that enabled it). Every onCreate and
//   onEnable of a loaded scene has run by then. Components run it in hierarchy order.
// - onUpdate: every frame while enabled and on, after onFirstFrame and after the physics steps.
// - onLateUpdate: every frame after all onUpdate calls.
// - onPhysicsStep: every fixed physics step (0.02 s of game time); none while time scale is 0.
// - onDestroy: once, when the object or component is destroyed, only if onCreate ran. Handles
//   to it are still alive during the call and read empty after it.
// - onApplicationPause / onApplicationFocus / onApplicationQuit: app events, delivered to
//   enabled components of objects that are on.
// Overrides of onUpdate, onLateUpdate and onPhysicsStep must be public: addComponent<T> looks
// for them through &T::onUpdate to decide which per-frame lists the component joins.
// An exception thrown from a callback is logged with the component and object names; the frame
// goes on.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object is on.
    bool isActiveAndEnabled() const;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onPhysicsStep() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Before this component's object, or an ancestor of it, is destroyed, while the whole
    // subtree is still alive and on: the moment to move out of it what must outlive it (a rider
    // on a platform). Destroying anything here is not allowed.
    virtual void onBeforeDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

    // Timed routines hosted here. The first step runs inside the call. A routine ends when this
    // object is switched off or destroyed (not when the component is only disabled). Starting
    // one while the object is off logs an error and returns an empty handle.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();

    // Delayed and repeating calls in game time. They fire while the object is off too and end
    // with the component. A repeat with firstDelay 0 first fires in this frame's pass.
    void invoke(std::function<void()> fn, double delay);
    void invokeRepeating(std::function<void()> fn, double firstDelay, double interval);
    void cancelInvokes();
    bool isInvoking() const;

    // Same as GameObject::destroy for just this component.
    static void destroy(Component* component);
    static void destroy(Component* component, double seconds);

    template <class T>
    T* getComponent() const;

protected:
    Component() = default;
    Component(const Component& other);

private:
    friend class GameObject;
    friend class Application;
    friend class UpdateList;
    friend class RoutineScheduler;

    // Filled in by addComponent<T>(): whether T overrides the per-frame callbacks, and how to
    // copy a T for instantiate.
    template <class T>
    void describeType();

    void runCreate();
    void runEnable();
    void runDisable();
    void runDestroy();
    void registerUpdates();
    void unregisterUpdates();

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledNow_ = false;  // onEnable has run without a matching onDisable
    bool started_ = false;     // onFirstFrame has run
    bool pendingFirstFrame_ = false;
    bool destroying_ = false;
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    bool wantsPhysicsStep_ = false;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    int physicsSlot_ = -1;
    int routineCount_ = 0;
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
};

template <class T>
void Component::describeType() {
    wantsUpdate_ = !std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>;
    wantsLateUpdate_ = !std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>;
    wantsPhysicsStep_ = !std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
}

}  // namespace engine
