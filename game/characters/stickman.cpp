/*
 * Gives the stick figure its kit-side animator output and its respawn. Registration collects the
 * animator's parameters into one shared set, and each update passes that set along with the hashes
 * while copying the controller's motion, the movement state and the condition into the animator.
 * The first update registers by itself if that has not happened yet. Respawning touches no
 * parameter directly: it resets the state that the next update reads.
 */
#include "game/characters/stickman.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/random.hpp"
#include "kit/characters/animator_parameters.hpp"
#include "kit/characters/character_ability.hpp"
#include "kit/characters/character_controller.hpp"
#include "kit/characters/health.hpp"
#include "kit/feedback/feedback_player.hpp"

namespace game {

using engine::AnimatorParameterType;
using kit::AnimatorParameters;

void Stickman::describe(engine::TypeBuilder<Stickman>& t) {
    t.field("respawnFeedback", &Stickman::respawnFeedback, "played on every respawn")
        .field("_pushWallAnimationParameterName", &Stickman::_pushWallAnimationParameterName,
               "the animator's bool for pushing a wall");
}

// Can be run again: the set is emptied first, so nothing registered for an earlier animator
// lingers. With no animator it still counts as initialized, with an empty set.
void Stickman::initializeAnimatorParameters() {
    parameters_.clear();
    initialized_ = true;
    const engine::Animator* a = animator();
    if (!a)
        return;
    auto add = [&](const char* name, int& hash, AnimatorParameterType type) {
        AnimatorParameters::registerIfPresent(a, name, hash, type, parameters_);
    };
    add("Grounded", grounded_, AnimatorParameterType::Bool);
    add("Airborne", airborne_, AnimatorParameterType::Bool);
    add("xSpeed", xSpeed_, AnimatorParameterType::Float);
    add("ySpeed", ySpeed_, AnimatorParameterType::Float);
    add("WorldXSpeed", worldXSpeed_, AnimatorParameterType::Float);
    add("WorldYSpeed", worldYSpeed_, AnimatorParameterType::Float);
    add("CollidingLeft", collidingLeft_, AnimatorParameterType::Bool);
    add("CollidingRight", collidingRight_, AnimatorParameterType::Bool);
    add("CollidingBelow", collidingBelow_, AnimatorParameterType::Bool);
    add("CollidingAbove", collidingAbove_, AnimatorParameterType::Bool);
    add("Idle", idle_, AnimatorParameterType::Bool);
    // This name is a field, read only here, so a later change to it takes effect at the next
    // registration.
    add(_pushWallAnimationParameterName.c_str(), _pushWallAnimationParameter,
        AnimatorParameterType::Bool);
    add("Alive", alive_, AnimatorParameterType::Bool);
    add("FacingRight", facingRight_, AnimatorParameterType::Bool);
    add("Random", random_, AnimatorParameterType::Float);
    add("RandomConstant", randomConstant_, AnimatorParameterType::Int);
    // Drawn once per registration and then left alone, unlike Random, which is written on every
    // update. It has to come after the registration above, which supplies its hash and its entry
    // in the set.
    AnimatorParameters::updateInt(animator(), randomConstant_, engine::Random::range(0, 1000),
                                  parameters_);
}

void Stickman::updateAnimators() {
    engine::Animator* a = animator();
    if (!a)
        return;
    if (!initialized_)
        initializeAnimatorParameters();
    const kit::CharacterController* c = controller();
    // Without a controller the speeds are zero and the grounded and collision flags false, and
    // they are still written, so the animator keeps no old motion.
    const bool grounded = c && c->grounded();
    const engine::Vector2 speed = c ? c->speed() : engine::Vector2{};
    const engine::Vector2 world = c ? c->worldSpeed() : engine::Vector2{};
    const kit::MovementState state = movementState().currentState();
    auto setBool = [&](int hash, bool v) {
        AnimatorParameters::updateBool(a, hash, v, parameters_);
    };
    auto setFloat = [&](int hash, float v) {
        AnimatorParameters::updateFloat(a, hash, v, parameters_);
    };
    setBool(grounded_, grounded);
    setBool(airborne_, airborne());
    setBool(alive_, condition() != kit::ConditionState::Dead);
    setFloat(xSpeed_, speed.x);
    setFloat(ySpeed_, speed.y);
    setFloat(worldXSpeed_, world.x);
    setFloat(worldYSpeed_, world.y);
    setBool(collidingLeft_, c && c->collidingLeft());
    setBool(collidingRight_, c && c->collidingRight());
    setBool(collidingBelow_, c && c->collidingBelow());
    setBool(collidingAbove_, c && c->collidingAbove());
    setBool(idle_, state == kit::MovementState::Idle);
    setBool(_pushWallAnimationParameter, state == kit::MovementState::PushWall);
    setBool(facingRight_, isFacingRight());
    setFloat(random_, randomValue());
    // Abilities whose reference is gone, that are disabled or that are not yet initialized are
    // skipped.
    for (const auto& ref : abilities()) {
        if (auto* ab = ref.tryGet(); ab && ab->isActiveAndEnabled() && ab->abilityInitialized())
            ab->updateAnimator();
    }
}

// The spawn position is used as given, with no lift for the feet: a PlayerPrefab figure has its
// origin 0.8 above them, so a floor at y 2 needs a spawn at y 2.8.
void Stickman::respawnAt(engine::Vector3 spawn, kit::Facing facing) {
    unfreeze();
    face(facing);
    setCondition(kit::ConditionState::Normal);
    if (auto* collider = getComponent<engine::Collider2D>())
        collider->setEnabled(true);
    if (kit::CharacterController* c = controller())
        c->setCollisionsOn(true);
    // Depth stays the figure's own: a spawn of (3, 2, 5) for a figure at z -1 puts it at (3, 2,
    // -1).
    const engine::Vector3 at = transform().position();
    transform().setPosition({spawn.x, spawn.y, at.z});
    if (kit::Health* h = health()) {
        h->resetHealthToMaxHealth();
        h->revive();
    }
    // Played last, when the figure is already at the spawn point and revived.
    if (kit::FeedbackPlayer* f = respawnFeedback.tryGet())
        f->play();
}

}  // namespace game
