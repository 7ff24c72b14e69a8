#include "game/characters/player_prefab.hpp"

#include <string>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/capsule_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/characters/player_controller.hpp"
#include "game/characters/stickman.hpp"
#include "game/characters/stickman_follow_brain.hpp"
#include "game/characters/stickman_magnetic_enabler.hpp"
#include "game/characters/stickman_movement.hpp"
#include "game/characters/stickman_skin.hpp"
#include "game/characters/stickman_swap.hpp"
#include "game/data/game_layers.hpp"
#include "kit/characters/fed_character_controller.hpp"
#include "kit/controller/kit_layers.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"

namespace game {

namespace {

using engine::MinMaxCurve;

constexpr float kHalfHeight = PlayerPrefab::kHeight * 0.5f;
constexpr float kModelScale = 0.75f;

// A child that stays off while it is set up, so its components start from their final values.
engine::GameObject* child(engine::GameObject& parent, const char* name, engine::Vector3 at) {
    engine::GameObject* c = engine::GameObject::create(name, parent.scene());
    c->setActive(false);
    c->transform().setParent(&parent.transform(), false);
    c->transform().setLocalPosition(at);
    c->setLayer(parent.layer());
    return c;
}

engine::ParticleSystem* runDust(engine::GameObject& figure, const char* name, engine::Vector3 at,
                                bool kickedBack) {
    engine::GameObject* o = child(figure, name, at);
    auto* dust = o->addComponent<engine::ParticleSystem>();
    dust->main.startLifetime = MinMaxCurve::between(0.25f, 0.45f);
    dust->main.startSpeed =
        kickedBack ? MinMaxCurve::between(0.8f, 1.6f) : MinMaxCurve::between(0.2f, 0.6f);
    dust->main.startSize = MinMaxCurve::between(0.12f, 0.26f);
    dust->main.startColor =
        engine::MinMaxGradient::between({0.82f, 0.8f, 0.76f, 0.7f}, {0.66f, 0.63f, 0.6f, 0.5f});
    dust->main.gravityModifier = kickedBack ? 0.05f : 0.0f;
    dust->main.simulationSpace = engine::SimulationSpace::World;
    // Only its own scale counts: the first one is turned with the figure by the controller,
    // the figure's own flip would otherwise undo it.
    dust->main.scalingMode = engine::ParticleScaling::Local;
    dust->main.maxParticles = 60;
    dust->emission.rateOverTime = 0.0f;
    dust->emission.rateOverDistance = 0.0f;
    if (kickedBack) {
        // Thrown up and behind the heels (facing right, behind is -x).
        dust->shape.type = engine::ParticleShape::Cone;
        dust->shape.angle = 20.0f;
        dust->shape.radius = 0.05f;
        dust->shape.rotation = {0.0f, 0.0f, 55.0f};
    } else {
        dust->shape.type = engine::ParticleShape::Circle;
        dust->shape.radius = 0.12f;
    }
    dust->setSortingOrder(PlayerPrefab::kSortingOrder - 1);
    o->setActive(true);
    return dust;
}

engine::ParticleSystem* dropBurst(engine::GameObject& figure) {
    engine::GameObject* o = child(figure, "Drops", {0.0f, 0.1f, 0.0f});
    auto* drops = o->addComponent<engine::ParticleSystem>();
    drops->main.looping = false;
    drops->main.playOnAwake = false;
    drops->main.duration = 1.0f;
    drops->main.startLifetime = MinMaxCurve::between(0.7f, 1.1f);
    drops->main.startSpeed = MinMaxCurve::between(3.0f, 6.5f);
    drops->main.startSize = MinMaxCurve::between(0.1f, 0.2f);
    drops->main.startColor = engine::Color{0.12f, 0.12f, 0.16f, 1.0f};
    drops->main.simulationSpace = engine::SimulationSpace::World;
    drops->main.maxParticles = 240;
    drops->emission.rateOverTime = 0.0f;
    drops->shape.type = engine::ParticleShape::Circle;
    drops->shape.radius = 0.3f;
    drops->renderer.renderMode = engine::ParticleRenderMode::Stretched;
    drops->renderer.lengthScale = 1.6f;
    drops->setSortingOrder(PlayerPrefab::kBurstSortingOrder);
    o->setActive(true);
    return drops;
}

}  // namespace

void PlayerPrefab::build(engine::GameObject& o) {
    BuildFigure(o, 0);
}

void PlayerPrefab::BuildPartner(engine::GameObject& o) {
    BuildFigure(o, 1);
}

void PlayerPrefab::BuildFigure(engine::GameObject& o, int order) {
    const bool controlled = order == 0;
    // Off while it is put together, so every component starts from its final settings (the
    // animator loads its controller file when it is created).
    const bool wasActive = o.activeSelf();
    o.setActive(false);
    // Exactly one figure is the player's: the swap moves the tag.
    o.setTag(controlled ? "Player" : "Untagged");
    if (const int layer = engine::Layers::nameToLayer(kit::KitLayers::kPlayer); layer >= 0)
        o.setLayer(layer);
    o.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // Maps mark where the feet stand; the figure's own position is its middle.
    o.transform().setPosition(o.transform().position() + engine::Vector3(0.0f, kHalfHeight, 0.0f));

    // First, so a map's plain property names ("speed") reach the controller before the
    // animator, which has a "speed" of its own.
    auto* player = o.addComponent<PlayerController>();
    auto* body = o.addComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Dynamic);
    body->setFreezeRotation(true);
    body->setContinuous(true);
    body->setGravityScale(kGravityScale);
    body->setMass(kMass);
    body->setInterpolation(engine::RigidbodyInterpolation2D::Interpolate);

    auto* capsule = o.addComponent<engine::CapsuleCollider2D>();
    capsule->setSize({kWidth, kHeight});
    capsule->setDirection(engine::CapsuleDirection2D::Vertical);
    // No friction: the controller sets the run speed itself, and the figure must not cling to
    // walls it is pressed against in the air.
    capsule->setMaterial({0.0f, 0.0f});

    engine::GameObject* modelObject = child(o, "Model", {0.0f, -kHalfHeight, 0.0f});
    // The stick figure is drawn 2.16 units tall; shrunk to the body's height.
    modelObject->transform().setLocalScale({kModelScale, kModelScale, 1.0f});
    auto* model = modelObject->addComponent<skeleton::SkeletonRenderer>();
    model->dataFile = "skeletons/stickman.json";
    // Built first: assigning the literal trips GCC 12's false -Wrestrict at -O3.
    model->initialSkin = std::string("0");
    model->setSortingOrder(kSortingOrder);
    modelObject->setActive(true);

    auto* animator = o.addComponent<engine::Animator>();
    animator->controllerFile = "animation/player.json";

    // The heels' dust turns with the figure; the puff under the feet looks the same both ways.
    engine::ParticleSystem* heels =
        runDust(o, "RunDust", {-0.15f, -kHalfHeight + 0.05f, 0.0f}, true);
    engine::ParticleSystem* puff = runDust(o, "RunPuff", {0.0f, -kHalfHeight + 0.02f, 0.0f}, false);
    engine::ParticleSystem* drops = dropBurst(o);

    player->rigidbody2D = body;
    player->animator = animator;
    player->model = model;
    player->renderer = model;
    player->runParticle = {heels, puff};
    player->DropParticles = drops;
    // From the middle down past the feet; the wall box leaves the lowest 0.25 free so the
    // floor under the feet is never taken for a wall.
    player->groundedCastLength = kHalfHeight + 0.1f;
    player->respawnHeight = kHalfHeight;
    player->frontCastLength = 0.25f;
    player->frontCastHeight = 1.3f;
    player->frontCastOffset = 0.1f;

    auto* character = o.addComponent<Stickman>();
    character->setCharacterType(controlled ? kit::CharacterType::Player : kit::CharacterType::AI);
    character->setPlayerId(controlled ? PlayerController::kPlayerId : kPartnerId);
    character->setAnimator(animator);
    // The controller is the one writer of the figure's animator parameters.
    character->setDefaultAnimatorHandling(false);
    o.addComponent<kit::FedCharacterController>();
    auto* movement = o.addComponent<StickmanMovement>();
    // Fed by the controller each frame, whoever steers it.
    movement->setReadInput(false);
    movement->setWalkSpeed(player->speed);
    auto* swap = o.addComponent<StickmanSwap>();
    swap->setOrder(order);
    swap->setPlayerId(PlayerController::kPlayerId);
    auto* skin = o.addComponent<StickmanSkin>();
    skin->stickmanSwap = swap;
    skin->model = model;
    auto* brain = o.addComponent<StickmanFollowBrain>();
    brain->setBrainActive(!controlled);

    // Carried switched off: a magnet pickup switches it on for its countdown. Its reach is a
    // child's box on the "Magnet" layer, so nothing but pickups ever meets it; the magnet
    // itself sits on the figure, where maps configure it, and hears the box's contacts
    // through the figure's body.
    engine::GameObject* magnetObject = child(o, "Magnet", {0.0f, 0.0f, 0.0f});
    magnetObject->setLayer(GameLayers::kMagnet);
    GameLayers::applyMagnetRule();
    auto* reach = magnetObject->addComponent<engine::BoxCollider2D>();
    reach->setSize({kMagnetWidth, kMagnetHeight});
    reach->setTrigger(true);
    auto* magnet = o.addComponent<StickmanMagneticEnabler>();
    magnet->boxCollider2D = reach;
    magnet->animator = animator;
    magnet->TargetLayerMask = engine::LayerNames{GameLayers::kPickupsName};
    magnet->setEnabled(false);
    magnetObject->setActive(true);
    o.setActive(wasActive);
}

}  // namespace game
