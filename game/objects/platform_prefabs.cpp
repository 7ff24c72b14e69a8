#include "game/objects/platform_prefabs.hpp"

#include "engine/core/game_object.hpp"
#include "engine/math/color.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "game/characters/player_prefab.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/prefab_parts.hpp"
#include "game/objects/broken_platform.hpp"
#include "game/objects/hanging_platform.hpp"
#include "game/objects/item_moving_platform.hpp"
#include "game/objects/seesaw.hpp"
#include "game/objects/spinning_platform.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using P = PrefabParts;

constexpr Color kPlank{0.66f, 0.45f, 0.26f, 1.0f};
constexpr Color kPlankDark{0.46f, 0.30f, 0.17f, 1.0f};
constexpr Color kIron{0.36f, 0.38f, 0.44f, 1.0f};
constexpr Color kRail{0.2f, 0.2f, 0.24f, 1.0f};
constexpr Color kBrass{0.85f, 0.66f, 0.25f, 1.0f};
constexpr Color kCracked{0.58f, 0.5f, 0.42f, 1.0f};
constexpr int kOrder = PlayerPrefab::kSortingOrder - 2;

// A solid box on `layer`, with its plank drawn.
void Deck(GameObject& o, Vector2 size, int layer, Color color) {
    o.setLayer(layer);
    o.addComponent<engine::BoxCollider2D>()->setSize(size);
    P::Rect(o, size, color, kOrder);
}

engine::Rigidbody2D* Body(GameObject& o, engine::RigidbodyType2D type) {
    auto* body = o.addComponent<engine::Rigidbody2D>();
    body->setBodyType(type);
    return body;
}

// Splinters of a plank that falls apart: kept in the scene, outside the platform it leaves.
engine::ParticleSystem* Splinters(GameObject& near) {
    GameObject* o = GameObject::create("Platform Splinters", near.scene());
    o->transform().setPosition(near.transform().position());
    o->setActive(false);
    auto* p = o->addComponent<engine::ParticleSystem>();
    p->main.duration = 0.5f;
    p->main.looping = false;
    p->main.playOnAwake = false;
    p->main.startLifetime = engine::MinMaxCurve::between(0.5f, 1.0f);
    p->main.startSpeed = engine::MinMaxCurve::between(1.5f, 4.0f);
    p->main.startSize = engine::MinMaxCurve::between(0.08f, 0.2f);
    p->main.startRotation = engine::MinMaxCurve::between(0.0f, 360.0f);
    p->main.startColor = engine::MinMaxGradient::between(kPlank, kPlankDark);
    p->main.gravityModifier = 1.0f;
    p->main.simulationSpace = engine::SimulationSpace::World;
    p->main.maxParticles = 40;
    p->emission.rateOverTime = 0.0f;
    p->emission.bursts = {engine::ParticleBurst{.time = 0.0f, .count = 20.0f}};
    p->shape.type = engine::ParticleShape::Box;
    p->shape.boxSize = {PlatformPrefabs::kBrokenWidth, 0.2f, 0.0f};
    p->renderer.sprite = "square";
    p->setSortingOrder(PlayerPrefab::kSortingOrder + 1);
    o->setActive(true);
    return p;
}

}  // namespace

void PlatformPrefabs::registerAll(engine::MapPrefabs& prefabs) {
    prefabs.add("BrokenPlatform", &BuildBrokenPlatform);
    prefabs.add("ItemMovingPlatform", &BuildItemMovingPlatform);
    prefabs.add("HingeDoor", &BuildHingeDoor);
    prefabs.add("SpinningPlatform", &BuildSpinningPlatform);
    prefabs.add("HangingPlatform", &BuildHangingPlatform);
    prefabs.add("Seesaw", &BuildSeesaw);
}

// Three cracked boards on one collider; the boards are the looks that hide when it breaks.
void PlatformPrefabs::BuildBrokenPlatform(GameObject& o) {
    o.setLayer(GameLayers::kPlatforms);
    o.addComponent<engine::BoxCollider2D>()->setSize({kBrokenWidth, kThickness});
    GameObject* looks = P::Child(o, "Sprite");
    constexpr int kBoards = 3;
    const float board = kBrokenWidth / kBoards;
    for (int i = 0; i < kBoards; ++i) {
        const float x = (static_cast<float>(i) - (kBoards - 1) * 0.5f) * board;
        GameObject* piece = P::Child(*looks, "Board", {x, 0.0f, 0.0f});
        P::Rect(*piece, {board - 0.04f, kThickness}, kCracked, kOrder);
        P::Rect(*P::Child(*piece, "Crack", {0.1f, 0.0f, 0.0f}), {0.04f, kThickness * 0.7f},
                kPlankDark, kOrder + 1);
    }
    auto* platform = o.addComponent<BrokenPlatform>();
    platform->breakEffect = Splinters(o);
    platform->sprite = &looks->transform();
}

// A deck on a kinematic body, with a trigger over it that starts the trip and a rail drawn
// behind it.
void PlatformPrefabs::BuildItemMovingPlatform(GameObject& o) {
    Body(o, engine::RigidbodyType2D::Kinematic);
    P::Trigger(o, {kMovingWidth - 0.1f, 0.6f}, {0.0f, kThickness * 0.5f + 0.3f});
    auto* rail = o.addComponent<engine::LineRenderer>();
    rail->setWidth(0.06f);
    rail->setColor(kRail);
    rail->setSortingOrder(kOrder - 2);
    rail->setPositionCount(0);
    Deck(*P::Child(o, "Deck"), {kMovingWidth, kThickness}, GameLayers::kMovingPlatforms, kPlank);
    P::Rect(*P::Child(o, "Trim", {0.0f, -kThickness * 0.5f, 0.0f}), {kMovingWidth, 0.08f}, kIron,
            kOrder + 1);
    o.addComponent<ItemMovingPlatform>();
}

// A gate hanging from its hinge at the object's point, closed until a moving platform's trip
// drives its motor; the body turns about the hinge within the joint's limits.
void PlatformPrefabs::BuildHingeDoor(GameObject& o) {
    auto* body = Body(o, engine::RigidbodyType2D::Dynamic);
    body->setMass(2.0f);
    GameObject* leaf = P::Child(o, "Leaf", {0.0f, -kDoorHeight * 0.5f, 0.0f});
    Deck(*leaf, {0.3f, kDoorHeight}, GameLayers::kPlatforms, kPlankDark);
    P::Shape(*P::Child(o, "Hinge"), "circle", {0.3f, 0.3f}, kIron, kOrder + 1);
    auto* hinge = o.addComponent<engine::HingeJoint2D>();
    hinge->setLimits({0.0f, 0.0f});
    hinge->setUseLimits(true);
}

void PlatformPrefabs::BuildSpinningPlatform(GameObject& o) {
    Body(o, engine::RigidbodyType2D::Kinematic);
    Deck(o, {kSpinningWidth, kThickness}, GameLayers::kMovingPlatforms, kPlank);
    P::Shape(*P::Child(o, "Axle"), "circle", {0.25f, 0.25f}, kBrass, kOrder + 1);
    o.addComponent<SpinningPlatform>();
}

// The plank that ropes hang: a dynamic body, so the ropes' pins find it under their ends.
void PlatformPrefabs::BuildHangingPlatform(GameObject& o) {
    auto* body = Body(o, engine::RigidbodyType2D::Dynamic);
    body->setMass(1.0f);
    body->setAngularDrag(1.0f);
    Deck(o, {kHangingWidth, kThickness}, GameLayers::kMovingPlatforms, kPlank);
    auto* platform = o.addComponent<HangingPlatform>();
    platform->hangingPlatform = body;
}

// A plank on a kinematic body turning about the object's point, on a stand that does not turn.
void PlatformPrefabs::BuildSeesaw(GameObject& o) {
    Body(o, engine::RigidbodyType2D::Kinematic);
    Deck(o, {kSeesawWidth, kThickness}, GameLayers::kMovingPlatforms, kPlank);
    P::Rect(*P::Child(o, "Band"), {0.2f, kThickness + 0.02f}, kIron, kOrder + 1);
    GameObject* stand = GameObject::create("Seesaw Stand", o.scene());
    stand->transform().setPosition(o.transform().position() + Vector3{0.0f, -0.5f, 0.0f});
    P::Shape(*stand, "triangle", {0.8f, 0.9f}, kIron, kOrder - 1);
    o.addComponent<Seesaw>();
}

}  // namespace game
