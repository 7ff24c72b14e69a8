#include "engine/animation/animation_updater.hpp"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/animation/animated.hpp"
#include "engine/core/application.hpp"
#include "engine/core/frame_hook.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace {

struct Entry {
    Ref<Component> component;
    const Component* key;
    Animated* animated;
};

struct State {
    std::vector<Entry> entries;  // in the order they were enabled
    std::unordered_set<const Component*> listed;
    // In the application the entries step in, while there are any.
    FrameHook hook;
};

State& state() {
    static State s;
    return s;
}

void ensureHook() {
    State& s = state();
    Application* app = Application::tryCurrent();
    if (!app || s.hook.app() == app)
        return;
    s.hook = FrameHook(*app, AppPhase::Tweens, [] { AnimationUpdater::step(Time::deltaTime()); });
}

}  // namespace

void AnimationUpdater::add(Component& component, Animated& animated) {
    State& s = state();
    if (s.listed.insert(&component).second) {
        s.entries.push_back(Entry{Ref<Component>(&component), &component, &animated});
    } else {
        // A listed one that went away unseen may have left its address to this one.
        for (Entry& e : s.entries) {
            if (e.key == &component && e.component.empty())
                e = Entry{Ref<Component>(&component), &component, &animated};
        }
    }
    ensureHook();
}

void AnimationUpdater::remove(const Component& component) {
    State& s = state();
    if (s.listed.erase(&component) == 0)
        return;
    std::erase_if(s.entries, [&](const Entry& e) { return e.key == &component; });
    if (s.entries.empty())
        s.hook.remove();
}

void AnimationUpdater::step(float dt) {
    // A snapshot: events may enable, disable or destroy animated components.
    const std::vector<Entry> entries = state().entries;
    for (const Entry& e : entries) {
        Component* c = e.component.tryGet();
        if (!c || !c->isActiveAndEnabled() || !state().listed.count(c))
            continue;
        invokeGuarded(*c, "animation", [&] { e.animated->advanceAnimation(dt); });
    }
}

}  // namespace engine
