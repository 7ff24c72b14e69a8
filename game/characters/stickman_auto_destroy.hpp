#pragma once

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// Removes its object timeToDestroy seconds of game time after the object's first frame.
class StickmanAutoDestroy : public engine::Component {
public:
    static void describe(engine::TypeBuilder<StickmanAutoDestroy>& t);

    void onFirstFrame() override;

    float timeToDestroy = 1.0f;
};

}  // namespace game
