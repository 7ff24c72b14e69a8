/*
 * Runs a character's abilities, states and animator. onCreate() gathers the abilities,
 * onFirstFrame() binds the input and initialises them, and onUpdate() takes them through three
 * passes while the condition is Normal, then derives the airborne state from the controller.
 * onLateUpdate() hands the results to the animator. condition_ and movement_ are separate states:
 * the first decides whether abilities run, the second describes how the character moves.
 */
#include "kit/characters/character.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/random.hpp"
#include "kit/characters/animator_parameters.hpp"
#include "kit/characters/character_ability.hpp"
#include "kit/characters/character_controller.hpp"
#include "kit/characters/health.hpp"
#include "kit/input/input_manager.hpp"

namespace kit {

using engine::AnimatorParameterType;

std::string_view conditionStateName(ConditionState s) {
    switch (s) {
        case ConditionState::Normal:
            return "Normal";
        case ConditionState::Dead:
            return "Dead";
        case ConditionState::Frozen:
            return "Frozen";
    }
    // Reached only by a value outside the enum.
    return "?";
}

std::string_view movementStateName(MovementState s) {
    switch (s) {
        case MovementState::Idle:
            return "Idle";
        case MovementState::Walking:
            return "Walking";
        case MovementState::Running:
            return "Running";
        case MovementState::PushWall:
            return "PushWall";
        case MovementState::Jumping:
            return "Jumping";
        case MovementState::Falling:
            return "Falling";
    }
    return "?";
}

// Runtime state (abilities, bindings, parameters) is found again by the copy.
Character::Character(const Character& other)
    : engine::Component(other),
      type_(other.type_),
      playerId_(other.playerId_),
      facingRight_(other.facingRight_),
      initialFacing_(other.initialFacing_),
      defaultAnimatorHandling_(other.defaultAnimatorHandling_),
      model_(other.model_),
      animator_(other.animator_) {}

Character::~Character() = default;

void Character::describe(engine::TypeBuilder<Character>& t) {
    t.enumField("characterType", &Character::type_, {"Player", "AI"})
        .field("playerId", &Character::playerId_, "input manager that steers it")
        .enumField("initialFacing", &Character::initialFacing_, {"Left", "Right"})
        .field("defaultAnimatorHandling", &Character::defaultAnimatorHandling_,
               "update the animator parameters each frame")
        .field("model", &Character::model_, "flipped to face left")
        .field("animator", &Character::animator_, "found on the object or below when empty")
        .method("Freeze", &Character::freeze)
        .method("UnFreeze", &Character::unfreeze)
        .method("Flip", &Character::flip);
}

CharacterController* Character::controller() const {
    // Looked up on each call rather than stored, so a controller added later is found; null
    // without a game object.
    return gameObject() ? gameObject()->getComponent<CharacterController>() : nullptr;
}

engine::Animator* Character::animator() const {
    return animator_.tryGet();
}

Health* Character::health() const {
    return gameObject() ? gameObject()->getComponent<Health>() : nullptr;
}

void Character::setAnimator(engine::Animator* a) {
    animator_ = a;
    // What was registered for the old animator may not exist on the new one; clearing the flag
    // makes updateAnimators() register again.
    animatorInitialized_ = false;
}

bool Character::airborne() const {
    const CharacterController* c = controller();
    // A character without a controller counts as not airborne.
    return c && !c->grounded();
}

void Character::freeze() {
    condition_.changeState(ConditionState::Frozen);
    // The condition stops the abilities, but gravity and force act through the controller, so they
    // are switched off separately. A controller that does not move itself is left alone.
    if (CharacterController* c = controller(); c && c->movesItself()) {
        c->setGravityActive(false);
        c->setForce({});
    }
}

void Character::unfreeze() {
    condition_.changeState(ConditionState::Normal);
    // Only gravity comes back; the force cleared by freeze() is not restored.
    if (CharacterController* c = controller(); c && c->movesItself())
        c->setGravityActive(true);
}

void Character::face(Facing direction) {
    const bool right = direction == Facing::Right;
    if (right == facingRight_)
        return;
    // Recorded before the model is looked up, so the facing is right even without a model.
    facingRight_ = right;
    if (engine::GameObject* m = model_.tryGet()) {
        engine::Vector3 s = m->transform().localScale();
        // Sets only the sign and keeps the width: a scale of 2 becomes -2 facing left and 2 again
        // facing right.
        s.x = right ? std::abs(s.x) : -std::abs(s.x);
        m->transform().setLocalScale(s);
    }
}

void Character::addAbility(CharacterAbility* ability) {
    if (!ability)
        return;
    // An ability listed twice would run twice in each pass.
    if (std::none_of(abilities_.begin(), abilities_.end(),
                     [&](const auto& a) { return a == ability; }))
        abilities_.emplace_back(ability);
}

void Character::removeAbility(CharacterAbility* ability) {
    // Clears out empty references in the same sweep.
    std::erase_if(abilities_, [&](const auto& a) { return a.empty() || a == ability; });
}

InputManager* Character::linkedInputManager() const {
    return input_.tryGet();
}

void Character::bindToInputManager() {
    input_ = InputManager::forPlayer(playerId_);
}

void Character::unbindFromInputManager() {
    // playerId_ is kept, so a later bindToInputManager() asks for the same player's manager.
    input_.reset();
    for (const auto& a : abilities_) {
        if (auto* ability = a.tryGet())
            ability->resetAbility();
    }
}

void Character::onCreate() {
    // Hierarchy order; abilities that registered themselves earlier keep one place.
    std::vector<engine::Ref<CharacterAbility>> found;
    for (CharacterAbility* a : gameObject()->getComponentsInChildren<CharacterAbility>())
        found.emplace_back(a);
    for (const auto& a : abilities_) {
        // Abilities registered from outside this object's hierarchy go to the end of the list.
        if (a && std::none_of(found.begin(), found.end(), [&](const auto& f) { return f == a; }))
            found.push_back(a);
    }
    abilities_ = std::move(found);
    // An animator set beforehand wins over the search.
    if (!animator_)
        animator_ = gameObject()->getComponentInChildren<engine::Animator>();
    // face() returns early when the flag already matches, so it starts from true to make an
    // initial Left reach the model, also in a copy whose flag was already false.
    facingRight_ = true;
    face(initialFacing_);
}

void Character::onFirstFrame() {
    // Here rather than at creation: every input manager of the scene is enabled by now.
    if (type_ == CharacterType::Player && !input_)
        bindToInputManager();
    // Comes before the abilities are initialised, so the input manager and the animator parameters
    // have been looked up by the time initialize() runs.
    initializeAnimatorParameters();
    for (const auto& a : abilities_) {
        if (auto* ability = a.tryGet())
            ability->initialize();
    }
}

void Character::initializeAnimatorParameters() {
    // Starts from an empty set, so hashes found on a former animator do not pass as present on
    // this one.
    animatorParameters_.clear();
    const engine::Animator* a = animator();
    AnimatorParameters::registerIfPresent(a, "Grounded", groundedHash_, AnimatorParameterType::Bool,
                                          animatorParameters_);
    AnimatorParameters::registerIfPresent(a, "Airborne", airborneHash_, AnimatorParameterType::Bool,
                                          animatorParameters_);
    AnimatorParameters::registerIfPresent(a, "Alive", aliveHash_, AnimatorParameterType::Bool,
                                          animatorParameters_);
    AnimatorParameters::registerIfPresent(a, "xSpeed", xSpeedHash_, AnimatorParameterType::Float,
                                          animatorParameters_);
    AnimatorParameters::registerIfPresent(a, "ySpeed", ySpeedHash_, AnimatorParameterType::Float,
                                          animatorParameters_);
    AnimatorParameters::registerIfPresent(a, "Random", randomHash_, AnimatorParameterType::Float,
                                          animatorParameters_);
    animatorInitialized_ = true;
}

void Character::onUpdate() {
    // Drawn once per update in any condition; updateAnimators() sends this value to the "Random"
    // parameter.
    random_ = engine::Random::value();
    everyFrame();
    if (condition() == ConditionState::Normal) {
        // A copy: an ability may add or remove abilities while it runs.
        const auto list = abilities_;
        // Every ability finishes one pass before the next begins, so processAbility() can build on
        // what all the early steps did. The checks are repeated in each pass, so an ability
        // disabled midway is skipped from then on, and one added midway waits for the next update.
        // The condition is tested only once: a change to Frozen or Dead during a pass takes effect
        // on the next update.
        for (const auto& a : list) {
            if (auto* ab = a.tryGet(); ab && ab->isActiveAndEnabled() && ab->abilityInitialized())
                ab->earlyProcessAbility();
        }
        for (const auto& a : list) {
            if (auto* ab = a.tryGet(); ab && ab->isActiveAndEnabled() && ab->abilityInitialized())
                ab->processAbility();
        }
        for (const auto& a : list) {
            if (auto* ab = a.tryGet(); ab && ab->isActiveAndEnabled() && ab->abilityInitialized())
                ab->lateProcessAbility();
        }
    }
    // Outside the condition test, so the movement state still follows the controller while the
    // character is frozen or dead.
    updateAirborneStates();
}

void Character::updateAirborneStates() {
    const CharacterController* c = controller();
    if (!c)
        return;
    const MovementState now = movement_.currentState();
    if (!c->grounded()) {
        // The sign of the vertical speed decides: 3 gives Jumping, -3 gives Falling, and exactly 0
        // at the top of an arc keeps the current state. Rising for any other reason than a jump
        // counts as Jumping too.
        const float vy = c->speed().y;
        if (vy > 0.0f && now != MovementState::Jumping)
            movement_.changeState(MovementState::Jumping);
        else if (vy < 0.0f && now != MovementState::Falling)
            movement_.changeState(MovementState::Falling);
    } else if (now == MovementState::Jumping || now == MovementState::Falling) {
        // Landing ends just the two air states; Walking, Running or PushWall on the ground stays
        // as it was set.
        movement_.changeState(MovementState::Idle);
    }
}

void Character::onLateUpdate() {
    if (defaultAnimatorHandling_ && animator())
        updateAnimators();
}

void Character::updateAnimators() {
    engine::Animator* a = animator();
    if (!a)
        return;
    // Happens after setAnimator() has swapped the animator.
    if (!animatorInitialized_)
        initializeAnimatorParameters();
    const CharacterController* c = controller();
    const bool grounded = c && c->grounded();
    const engine::Vector2 speed = c ? c->speed() : engine::Vector2{};
    AnimatorParameters::updateBool(a, groundedHash_, grounded, animatorParameters_);
    // Not simply the opposite of "Grounded": without a controller both are false.
    AnimatorParameters::updateBool(a, airborneHash_, c && !grounded, animatorParameters_);
    AnimatorParameters::updateBool(a, aliveHash_, alive(), animatorParameters_);
    AnimatorParameters::updateFloat(a, xSpeedHash_, speed.x, animatorParameters_);
    AnimatorParameters::updateFloat(a, ySpeedHash_, speed.y, animatorParameters_);
    AnimatorParameters::updateFloat(a, randomHash_, random_, animatorParameters_);
    // Walks abilities_ itself, not a copy as onUpdate() does, so updateAnimator() must not add or
    // remove abilities.
    for (const auto& ref : abilities_) {
        if (auto* ab = ref.tryGet(); ab && ab->isActiveAndEnabled() && ab->abilityInitialized())
            ab->updateAnimator();
    }
}

// Restores the character from the outside in: place and facing, states, health, controller, and
// the abilities last, so that resetAbility() meets a character that is already Normal and revived.
// The input binding is left as it is.
void Character::respawnAt(engine::Vector3 spawn, Facing facing) {
    transform().setPosition(spawn);
    face(facing);
    condition_.changeState(ConditionState::Normal);
    movement_.changeState(MovementState::Idle);
    if (Health* h = health())
        h->revive();
    if (CharacterController* c = controller()) {
        c->resetState();
        // freeze() may have switched gravity off, and setting the condition to Normal above does
        // not turn it back on.
        if (c->movesItself())
            c->setGravityActive(true);
    }
    for (const auto& a : abilities_) {
        if (auto* ab = a.tryGet())
            ab->resetAbility();
    }
}

}  // namespace kit
