#pragma once

#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "kit/items/jumper.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A spring to land on: a player (or a bot) that comes down on it is thrown up by the jumper
// base's boost, as an impulse from a standstill upwards, and the coil squashes and springs back.
class LoXo : public kit::Jumper {
public:
    static constexpr float kSquashSeconds = 0.1f;
    static constexpr float kReboundSeconds = 0.3f;
    static constexpr float kSquashedScaleY = 0.2f;
    static constexpr float kLiftedY = 0.4f;

    static void describe(engine::TypeBuilder<LoXo>& t);

    void onCreate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    // It launches by landing only, not through the base's trigger.
    void onTriggerEnter2D(engine::Collider2D& /*other*/) override {}

    void PlayFXLoXo();

    engine::Ref<engine::Transform> loxoP1;
    engine::Ref<engine::Transform> loxoP2;
    float startPosYLoxo2 = 0.0f;
    std::string bounceSFX = "sfx_spring";
};

}  // namespace game
