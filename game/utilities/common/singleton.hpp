#pragma once

#include <type_traits>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/utilities/common/game_state.hpp"

namespace Utilities::Common {

// Base of the per-scene managers: the latest one created is the instance, and it goes away
// with its scene. Subclasses that override onCreate or onDestroy must call these first.
template <class T>
class Singleton : public engine::Component {
public:
    // Empty before the first one is created and after the current one is destroyed.
    static engine::Ref<T> Instance() { return mInstance; }

    // Tests start from a clean slate.
    static void ResetInstanceForTests() { mInstance.reset(); }

protected:
    void onCreate() override {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "use as class T : Singleton<T>");
        if (GameState::isPlaying)
            mInstance = Self();
    }

    void onDestroy() override {
        // An older one dying must not take the newer one with it.
        if (mInstance == Self())
            mInstance.reset();
    }

private:
    T* Self() { return static_cast<T*>(this); }

    static inline engine::Ref<T> mInstance;
};

}  // namespace Utilities::Common
