#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A spider on a thread, carried along its path; the thread reaches from it to the path's
// second point, where it is tied, and the spider idles while the path rests.
class Spider : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Spider>& t);

    void onFirstFrame() override;
    void onUpdate() override;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<kit::PathMovingPlatform> path;
    engine::Ref<skeleton::SkeletonRenderer> model;
    engine::Vector2 pointEnd;
    bool isMoving = false;
};

}  // namespace game
