/*
 * Moves a block by writing its transform, with ray and box casts deciding how far it may go.
 * onUpdate() settles the fall first, then looks for a pusher and shifts the block sideways as far
 * as clearance() allows. The order matters: boxBounds() reads the transform, so the side tests
 * already see the height the block has just fallen to.
 */
#include "kit/platforms/pushable.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/types/type_builder.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_controller.hpp"
#include "kit/characters/character_horizontal_movement.hpp"

namespace kit {

namespace {

// The gap left between the block and the ground, and the margin taken off the box used in side
// tests.
constexpr float kSkin = 0.02f;

}  // namespace

void Pushable::describe(engine::TypeBuilder<Pushable>& t) {
    t.field("groundedRayOffset", &Pushable::rayOffset_,
            "height of the grounded probes above the bottom")
        .field("gravity", &Pushable::gravity_)
        .field("pushSpeedFactor", &Pushable::factor_, "fraction of the pusher's walk speed")
        .field("obstacleLayers", &Pushable::obstacleLayers_)
        .field("pusherLayers", &Pushable::pusherLayers_);
}

std::uint32_t Pushable::obstacleMask() const {
    // A mask set from code wins over the layer names.
    return obstaclePinned_ ? *obstaclePinned_ : obstacleLayers_.mask(*this, "obstacleLayers");
}

std::uint32_t Pushable::pusherMask() const {
    return pusherPinned_ ? *pusherPinned_ : pusherLayers_.mask(*this, "pusherLayers");
}

engine::BoxCollider2D* Pushable::box() const {
    return getComponent<engine::BoxCollider2D>();
}

engine::Bounds Pushable::boxBounds() const {
    // From the transform: the shape itself catches up with moves only at the next step.
    const engine::BoxCollider2D* b = box();
    const engine::Vector3 scale = transform().lossyScale();
    // Sizes take the scale without its sign, while the offset keeps it: at an x scale of -2, an
    // offset of 0.5 becomes -1 and a width of 1 becomes 2.
    const engine::Vector2 s{std::abs(scale.x), std::abs(scale.y)};
    const engine::Vector2 centre =
        transform().position().xy() + engine::Vector2::scale(b->offset(), {scale.x, scale.y});
    return {engine::Vector3(centre), engine::Vector3(engine::Vector2::scale(b->size(), s))};
}

// drop goes in as the fall wanted and comes out as the fall allowed. With an offset of 0.05 and a
// drop of 0.1 the rays reach 0.17; ground hit at 0.12 leaves 0.12 - 0.05 - 0.02 = 0.05. With no
// hit, drop comes back as it was, up to rounding.
bool Pushable::groundCheck(float& drop) {
    const engine::BoxCollider2D* b = box();
    const engine::Bounds bounds = boxBounds();
    const engine::Vector2 mn = bounds.min().xy(), mx = bounds.max().xy();
    leftProbe_ = {mn.x + rayOffset_, mn.y + rayOffset_};
    rightProbe_ = {mx.x - rayOffset_, mn.y + rayOffset_};
    // Reach: the offset, the skin kept under the block and this frame's fall.
    const float length = rayOffset_ + kSkin + drop;
    float nearest = length;
    bool hit = false;
    for (engine::Vector2 p : {leftProbe_, rightProbe_}) {
        for (const auto& h :
             engine::Physics2D::raycastAll(p, {0.0f, -1.0f}, length, obstacleMask())) {
            // The block's own collider, triggers and hits at no distance do not hold it up.
            // Stopping at the first hit left relies on the hits being ordered by distance.
            if (h.collider == b || h.collider->isTrigger() || h.distance <= 0.0f)
                continue;
            hit = true;
            nearest = std::min(nearest, h.distance);
            break;
        }
    }
    drop = std::max(0.0f, nearest - rayOffset_ - kSkin);
    return hit;
}

float Pushable::clearance(float dx) const {
    const engine::BoxCollider2D* b = box();
    const engine::Bounds bounds = boxBounds();
    // Shrunk on all sides so the floor below does not count as a wall. The cast then starts one
    // skin inside the block, which is why the skin is taken off the hit distance: a wall 0.03 away
    // is hit at 0.05 and allows 0.03.
    const engine::Vector2 size = bounds.size().xy() - engine::Vector2{kSkin, kSkin} * 2.0f;
    const float dir = dx < 0.0f ? -1.0f : 1.0f;
    float allowed = std::abs(dx);
    for (const auto& h : engine::Physics2D::boxCastAll(bounds.center.xy(), size, 0.0f, {dir, 0.0f},
                                                       allowed + kSkin, obstacleMask())) {
        if (h.collider == b || h.collider->isTrigger() || h.distance <= 0.0f)
            continue;
        allowed = std::min(allowed, std::max(0.0f, h.distance - kSkin));
        break;
    }
    return dir * allowed;
}

Character* Pushable::findPusher(float& direction) {
    const engine::Bounds bounds = boxBounds();
    const float dt = engine::Time::deltaTime();
    // Wide enough for a figure that walked up to the block last frame: the block's shape only
    // follows its moves at the next step, so the walker trails it by up to a frame's walk.
    const engine::Vector2 size = bounds.size().xy() + engine::Vector2{2.0f, -2.0f * kSkin};
    const float cx = bounds.center.x;
    for (engine::Collider2D* c :
         engine::Physics2D::overlapBox(bounds.center.xy(), size, 0.0f, pusherMask())) {
        Character* ch = c->gameObject()->getComponentInParent<Character>();
        if (!ch || !ch->alive())
            continue;
        const CharacterController* ctl = ch->controller();
        const auto* move = ch->findAbility<CharacterHorizontalMovement>();
        if (!ctl || !move || !ctl->grounded())
            continue;
        // A figure left of the centre pushes right. The product below is positive only when it
        // walks towards the block, so standing still or walking away does not push.
        const float side = ch->transform().position().x < cx ? 1.0f : -1.0f;
        const float n = move->normalizedHorizontalSpeed();
        if (n * side <= 0.0f)
            continue;
        // The gap between the figure's box and the block, along x.
        const engine::Vector3 scale = ch->transform().lossyScale();
        // Without a box collider the figure counts as one unit wide times its scale, centred on
        // its position.
        float half = 0.5f * std::abs(scale.x);
        float centre = ch->transform().position().x;
        if (const auto* b = ch->getComponent<engine::BoxCollider2D>()) {
            half = 0.5f * b->size().x * std::abs(scale.x);
            centre += b->offset().x * scale.x;
        }
        const float gap = std::abs(centre - cx) - half - bounds.extents.x;
        // The overlap reaches a full unit to either side, so this narrows it to one frame's push
        // plus 0.06. At walk speed 6, full input, factor 1 and a frame of 0.02 the limit is 0.18.
        if (gap > std::abs(n) * move->walkSpeed() * factor_ * dt + 3.0f * kSkin)
            continue;
        direction = side;
        return ch;
    }
    return nullptr;
}

void Pushable::onUpdate() {
    if (!box())
        return;
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();

    // Only a downward speed asks for a fall; a block at rest probes just the offset and the skin.
    float fall = speed_.y < 0.0f ? -speed_.y * dt : 0.0f;
    grounded_ = groundCheck(fall);
    if (grounded_) {
        speed_.y = 0.0f;
        if (fall > 0.0f)
            t.setPosition(t.position() - engine::Vector3(0.0f, fall, 0.0f));
    } else {
        speed_.y += gravity_ * dt;
        t.setPosition(t.position() + engine::Vector3(0.0f, speed_.y * dt, 0.0f));
    }

    float direction = 0.0f;
    Character* who = findPusher(direction);
    // Recorded in the air too, although the block is pushed only when grounded.
    pusher_ = who;
    speed_.x = 0.0f;
    if (!who || !grounded_)
        return;
    // Used without a null check, so an override of findPusher() must return a character that has
    // this ability.
    const auto* move = who->findAbility<CharacterHorizontalMovement>();
    const float want =
        std::abs(move->normalizedHorizontalSpeed()) * move->walkSpeed() * factor_ * direction * dt;
    const float dx = clearance(want);
    // Also covers a frame time of 0: the wanted distance is then 0, and the division by dt below
    // is not reached.
    if (dx == 0.0f)
        return;
    t.setPosition(t.position() + engine::Vector3(dx, 0.0f, 0.0f));
    // The speed really reached, lower than the wanted one when a wall cut the move short.
    speed_.x = dx / dt;
}

}  // namespace kit
