#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {
class PathMovingPlatform;
}

namespace game {

// A target for light beams (tagged "LightReciever"): lit, it glows and sends its platform to
// the end of its path; dark, the unlit look fades back and the platform returns.
class LightReciever : public engine::Component {
public:
    static constexpr const char* kTag = "LightReciever";
    static constexpr float kGlowRate = 20.0f;
    static constexpr float kFadeSeconds = 2.0f;

    static void describe(engine::TypeBuilder<LightReciever>& t);

    void onFirstFrame() override;

    void Active();
    void Inactive();

    engine::Ref<engine::SpriteRenderer> inactive;
    engine::Ref<engine::ParticleSystem> active;
    engine::Ref<kit::PathMovingPlatform> movingPlatform;
    // Starts lit so that the first frame's switch-off runs.
    bool isActive = true;

private:
    void Show(bool lit);
};

}  // namespace game
