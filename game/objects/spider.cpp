/*
 * Fixes the thread's tied end on the first frame, then each frame stretches the thread to the
 * spider and matches the animation to the path's speed.
 */
#include "game/objects/spider.hpp"

#include "engine/core/transform.hpp"
#include "engine/types/type_builder.hpp"

namespace game {

void Spider::describe(engine::TypeBuilder<Spider>& t) {
    t.field("spriteRenderer", &Spider::spriteRenderer, "the thread")
        .field("path", &Spider::path, "the path that carries it")
        .field("model", &Spider::model, "plays \"idle\" and \"move\"");
}

void Spider::onFirstFrame() {
    const kit::PathMovingPlatform* p = path.tryGet();
    const engine::Vector2 at = transform().position().xy();
    // Path points are offsets from the starting position: from (2, 5), a second point of (0, 3)
    // ties the thread at (2, 8). With fewer than two points it is tied at the start itself.
    pointEnd = p && p->pathPoints().size() > 1 ? at + p->pathPoints()[1] : at;
}

void Spider::onUpdate() {
    const engine::Vector2 at = transform().position().xy();
    if (engine::SpriteRenderer* thread = spriteRenderer.tryGet()) {
        // Only the length changes; the width is kept. A spider at (2, 4) tied at (2, 8) gets a
        // thread 4 long, centred on (2, 6).
        thread->setSize({thread->size().x, (pointEnd - at).magnitude()});
        // The thread's sprite is centred on its object: halfway up to where it is tied.
        thread->transform().setPosition(engine::Vector3((at + pointEnd) * 0.5f));
    }
    const kit::PathMovingPlatform* p = path.tryGet();
    skeleton::SkeletonRenderer* m = model.tryGet();
    if (!p || !m)
        return;
    const bool still = p->currentSpeed() == engine::Vector3::zero();
    // The animation is set only when the state changes, not again on each frame of the same state.
    if (still && isMoving) {
        m->setAnimation(0, "idle", true);
        isMoving = false;
    } else if (!still && !isMoving) {
        m->setAnimation(0, "move", true);
        isMoving = true;
    }
}

}  // namespace game
