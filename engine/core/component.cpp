/*
 * Takes a component through create, enable, disable and destroy, and enters it in the running
 * application's update lists and schedulers along the way. GameObject calls the same run functions
 * when a whole object is switched, so created_ and enabledNow_ are set before the callback and
 * turn a repeated or nested call into a no-op. A slot of -1 means the component is not in that
 * list. Callbacks can disable or destroy the component, so state is read again after onCreate.
 */
#include "engine/core/component.hpp"

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"

namespace engine {

// Only settings and type information are copied. created_, started_, the slots and object_ keep
// their defaults, so a copy gets its own onCreate and onFirstFrame; cloner_ goes along so that the
// copy can be copied in turn.
Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      wantsUpdate_(other.wantsUpdate_),
      wantsLateUpdate_(other.wantsLateUpdate_),
      wantsPhysicsStep_(other.wantsPhysicsStep_),
      cloner_(other.cloner_) {}

Component::~Component() {
    // Normally already unregistered by runDisable; this guards teardown paths that skip it.
    if (updateSlot_ >= 0 || lateUpdateSlot_ >= 0 || physicsSlot_ >= 0)
        unregisterUpdates();
}

Transform& Component::transform() const {
    if (!object_)
        throw MissingReferenceError(typeName() + " is not attached to an object");
    return object_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroying_)
        return;
    enabled_ = enabled;
    if (!object_ || !object_->activeInHierarchy())
        return;
    if (enabled) {
        runCreate();
        // If onCreate calls setEnabled(false), enabledNow_ is still false, so runDisable does
        // nothing and this test skips onEnable: neither half of the pair runs.
        if (enabled_ && !destroying_ && object_->activeInHierarchy())
            runEnable();
    } else {
        runDisable();
    }
}

void Component::runCreate() {
    if (created_)
        return;
    created_ = true;
    invokeGuarded(*this, "onCreate", [this] { onCreate(); });
}

void Component::runEnable() {
    if (enabledNow_)
        return;
    enabledNow_ = true;
    Application& app = Application::current();
    // A component that has not started queues for the first-frame pass instead of joining the
    // lists here, which keeps onUpdate from coming before onFirstFrame.
    if (!started_) {
        if (!pendingFirstFrame_)
            app.scheduleFirstFrame(this);
    } else {
        registerUpdates();
    }
    invokeGuarded(*this, "onEnable", [this] { onEnable(); });
}

void Component::runDisable() {
    if (!enabledNow_)
        return;
    enabledNow_ = false;
    unregisterUpdates();
    invokeGuarded(*this, "onDisable", [this] { onDisable(); });
}

void Component::runDestroy() {
    if (created_)
        invokeGuarded(*this, "onDestroy", [this] { onDestroy(); });
    // Cancelling comes after onDestroy so that calls and routines begun inside it are dropped too.
    if (Application* app = Application::tryCurrent()) {
        app->invokes().cancel(*this);
        if (routineCount_ > 0)
            app->routines().stopAll(*this);
    }
}

void Component::registerUpdates() {
    Application& app = Application::current();
    if (wantsUpdate_ && updateSlot_ < 0)
        app.updates().add(this, updateSlot_);
    if (wantsLateUpdate_ && lateUpdateSlot_ < 0)
        app.lateUpdates().add(this, lateUpdateSlot_);
    if (wantsPhysicsStep_ && physicsSlot_ < 0)
        app.physicsSteps().add(this, physicsSlot_);
}

void Component::unregisterUpdates() {
    Application* app = Application::tryCurrent();
    if (!app) {
        updateSlot_ = lateUpdateSlot_ = physicsSlot_ = -1;
        return;
    }
    if (updateSlot_ >= 0)
        app->updates().remove(updateSlot_);
    if (lateUpdateSlot_ >= 0)
        app->lateUpdates().remove(lateUpdateSlot_);
    if (physicsSlot_ >= 0)
        app->physicsSteps().remove(physicsSlot_);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return Application::current().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle& handle) {
    if (handle)
        Application::current().routines().stop(handle.id());
    handle = RoutineHandle();
}

void Component::stopAllRoutines() {
    if (routineCount_ > 0)
        Application::current().routines().stopAll(*this);
}

void Component::invoke(std::function<void()> fn, double delay) {
    Application& app = Application::current();
    // Due times are absolute: a delay of 2 asked for at game time 10 is due at 12.
    app.invokes().add(*this, std::move(fn), app.timeState().time + delay, -1.0);
}

void Component::invokeRepeating(std::function<void()> fn, double firstDelay, double interval) {
    Application& app = Application::current();
    // A negative interval becomes 0, because invoke passes -1 to mean a single call.
    app.invokes().add(*this, std::move(fn), app.timeState().time + firstDelay,
                      interval > 0.0 ? interval : 0.0);
}

void Component::cancelInvokes() {
    Application::current().invokes().cancel(*this);
}

bool Component::isInvoking() const {
    return Application::current().invokes().has(*this);
}

void Component::destroy(Component* component) {
    if (!component || component->destroying_ || !component->alive())
        return;
    Ref<Component> keep(component);
    component->destroying_ = true;
    component->runDisable();
    component->runDestroy();
    component->markDead();
    if (GameObject* o = component->object_) {
        // Looked up only after the callbacks, which may have changed the list. The application
        // takes ownership so that a component destroying itself from its own callback is not freed
        // while that callback runs.
        auto& list = o->components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == component) {
                std::unique_ptr<Component> owned = std::move(*it);
                list.erase(it);
                if (Application* app = Application::tryCurrent())
                    app->bury(std::move(owned));
                break;
            }
        }
    }
}

void Component::destroy(Component* component, double seconds) {
    if (!component || component->destroying_)
        return;
    Application::current().destroyLater(component, seconds);
}

}  // namespace engine
