#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Rigidbody2D;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A platform hung on ropes: on the first frame it gets a push up and to the left of
// `ForceOnStart` that starts the swing.
class HangingPlatform : public engine::Component {
public:
    static void describe(engine::TypeBuilder<HangingPlatform>& t);

    void onFirstFrame() override;

    engine::Ref<engine::Rigidbody2D> hangingPlatform;
    float ForceOnStart = 0.0f;
};

}  // namespace game
