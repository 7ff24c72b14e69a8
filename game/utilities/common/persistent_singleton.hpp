#pragma once

#include <type_traits>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/utilities/common/game_state.hpp"

namespace Utilities::Common {

// Base of the managers that live for the whole run: the first one created is kept across
// scene loads, and the copies that come with later scenes remove themselves.
// Subclasses that override onCreate or onDestroy call these first; after onCreate they go on
// only when _enabled is set.
template <class T>
class PersistentSingleton : public engine::Component {
public:
    static engine::Ref<T> Instance() { return mInstance; }

    // Tests start from a clean slate.
    static void ResetInstanceForTests() { mInstance.reset(); }

protected:
    void onCreate() override {
        static_assert(std::is_base_of_v<PersistentSingleton<T>, T>,
                      "use as class T : PersistentSingleton<T>");
        if (!GameState::isPlaying)
            return;
        if (!mInstance) {
            mInstance = Self();
            gameObject()->keepAcrossScenes();
            _enabled = true;
        } else if (mInstance != Self()) {
            engine::GameObject::destroy(gameObject());
        }
    }

    void onDestroy() override {
        if (mInstance == Self())
            mInstance.reset();
    }

    // Set only on the instance; a duplicate's object is already gone when onCreate returns.
    bool _enabled = false;

private:
    T* Self() { return static_cast<T*>(this); }

    static inline engine::Ref<T> mInstance;
};

}  // namespace Utilities::Common
