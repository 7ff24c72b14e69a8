#include "game/objects/trap_prefabs.hpp"

#include "engine/animation/animation.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/color.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "game/characters/player_prefab.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/prefab_parts.hpp"
#include "game/level/stickman_killzone.hpp"
#include "game/objects/arrow_trap.hpp"
#include "game/objects/bear_trap.hpp"
#include "game/objects/destroy_on_collision.hpp"
#include "game/objects/dragon_head_item.hpp"
#include "game/objects/drop_trap.hpp"
#include "game/objects/hammer.hpp"
#include "game/objects/log_spawner.hpp"
#include "game/objects/spike_trap.hpp"
#include "game/objects/trap.hpp"
#include "game/objects/wall_crack.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using P = PrefabParts;

constexpr Color kInk{0.11f, 0.11f, 0.15f, 1.0f};
constexpr Color kWood{0.62f, 0.40f, 0.22f, 1.0f};
constexpr Color kWoodLight{0.82f, 0.60f, 0.35f, 1.0f};
constexpr Color kIron{0.36f, 0.38f, 0.44f, 1.0f};
constexpr Color kSteel{0.72f, 0.76f, 0.82f, 1.0f};
constexpr Color kStone{0.55f, 0.52f, 0.50f, 1.0f};
constexpr Color kStoneDark{0.38f, 0.35f, 0.34f, 1.0f};
constexpr Color kJade{0.22f, 0.56f, 0.40f, 1.0f};
constexpr Color kFlame{1.0f, 0.55f, 0.12f, 0.95f};
constexpr Color kFlameCore{1.0f, 0.90f, 0.35f, 1.0f};

// Parts that sink or hide go behind the map's tiles (which draw at -1 and below); the rest
// stands just behind the figure.
constexpr int kUnderGround = -20;
constexpr int kTrapOrder = PlayerPrefab::kSortingOrder - 3;

// A burst of bits that outlives the object it breaks from: kept outside it, in the scene.
engine::ParticleSystem* Bits(GameObject& near, const char* name, Color from, Color to,
                             Vector3 box) {
    GameObject* o = GameObject::create(name, near.scene());
    o->transform().setPosition(near.transform().position());
    o->setActive(false);
    auto* p = o->addComponent<engine::ParticleSystem>();
    p->main.duration = 0.5f;
    p->main.looping = false;
    p->main.playOnAwake = false;
    p->main.startLifetime = engine::MinMaxCurve::between(0.5f, 1.1f);
    p->main.startSpeed = engine::MinMaxCurve::between(2.0f, 5.0f);
    p->main.startSize = engine::MinMaxCurve::between(0.08f, 0.22f);
    p->main.startRotation = engine::MinMaxCurve::between(0.0f, 360.0f);
    p->main.startColor = engine::MinMaxGradient::between(from, to);
    p->main.gravityModifier = 1.0f;
    p->main.simulationSpace = engine::SimulationSpace::World;
    p->main.maxParticles = 60;
    p->emission.rateOverTime = 0.0f;
    p->emission.bursts = {engine::ParticleBurst{.time = 0.0f, .count = 24.0f}};
    p->shape.type = engine::ParticleShape::Box;
    p->shape.boxSize = box;
    p->renderer.sprite = "square";
    p->setSortingOrder(PlayerPrefab::kSortingOrder + 1);
    o->setActive(true);
    return p;
}

// A deadly part: touching its trigger kills the player.
void Deadly(GameObject& o, Vector2 size, Vector2 offset = {}) {
    P::Trigger(o, size, offset);
    o.addComponent<StickmanKillzone>();
}

}  // namespace

void TrapPrefabs::registerAll(engine::MapPrefabs& prefabs) {
    prefabs.add("Trap", &BuildTrap);
    prefabs.add("ArrowTrap", &BuildArrowTrap);
    prefabs.add("Arrow", &BuildArrow);
    prefabs.add("BearTrap", &BuildBearTrap);
    prefabs.add("DropTrap", &BuildDropTrap);
    prefabs.add("SpikeTrap", &BuildSpikeTrap);
    prefabs.add("Spike", &BuildSpike);
    prefabs.add("Hammer", &BuildHammer);
    prefabs.add("LogSpawner", &BuildLogSpawner);
    prefabs.add("Log", &BuildLog);
    prefabs.add("WallCrack", &BuildWallCrack);
    prefabs.add("DragonHeadItem", &BuildDragonHeadItem);
}

// Blades that spring out of a plate when stepped on: the clip raises and lowers them.
void TrapPrefabs::BuildTrap(GameObject& o) {
    P::Trigger(o, {1.6f, 0.5f}, {0.0f, 0.25f});
    o.addComponent<Trap>();
    auto* animation = o.addComponent<engine::Animation>();
    animation->clipFiles = {"animation/clips/trap_spring.json"};
    animation->playAutomatically = false;
    P::Rect(*P::Child(o, "Plate", {0.0f, 0.04f, 0.0f}), {1.8f, 0.08f}, kIron, kTrapOrder);
    GameObject* blades = P::Child(o, "Blades");
    auto* row = P::Shape(*blades, "spike", {1.6f, 0.7f}, kSteel, kTrapOrder - 1);
    row->setDrawMode(SpriteRenderer::DrawMode::Tiled);
    blades->transform().setLocalScale({1.0f, 0.05f, 1.0f});
    Deadly(*blades, {1.4f, 0.6f}, {0.0f, 0.3f});
}

void TrapPrefabs::BuildArrowTrap(GameObject& o) {
    auto* launcher = o.addComponent<engine::Animator>();
    launcher->controllerFile = "animation/arrow_launcher.json";
    auto* trap = o.addComponent<ArrowTrap>();
    trap->fire = {engine::Ref<engine::Animator>(launcher)};
    P::Rect(*P::Child(o, "Body", {-0.45f, 0.0f, 0.0f}), {0.5f, 1.4f}, kWood, kTrapOrder + 1);
    P::Rect(*P::Child(o, "Band", {-0.45f, 0.0f, 0.0f}), {0.52f, 0.12f}, kIron, kTrapOrder + 2);
    GameObject* bow = P::Child(o, "Bow", {-0.15f, 0.0f, 0.0f});
    P::Shape(*bow, "triangle_right", {0.3f, 1.2f}, kWoodLight, kTrapOrder + 1);
}

void TrapPrefabs::BuildArrow(GameObject& o) {
    auto* body = o.addComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Dynamic);
    body->setGravityScale(0.0f);
    // A set mass, so the trap's impulse is the arrow's speed whatever its collider.
    body->setMass(1.0f);
    body->setFreezeRotation(true);
    body->setContinuous(true);
    P::Rect(*P::Child(o, "Shaft"), {0.8f, 0.07f}, kWood, kTrapOrder);
    P::Shape(*P::Child(o, "Head", {0.45f, 0.0f, 0.0f}), "triangle_right", {0.2f, 0.22f}, kSteel,
             kTrapOrder);
    P::Rect(*P::Child(o, "Fletching", {-0.36f, 0.0f, 0.0f}), {0.18f, 0.16f},
            Color{0.9f, 0.25f, 0.3f, 1.0f}, kTrapOrder);
    // The tip is what hits: it kills what it strikes and breaks the arrow on any hit. It sits
    // on a child so that breaking hides the whole arrow.
    GameObject* tip = P::Child(o, "Tip");
    auto* box = tip->addComponent<engine::BoxCollider2D>();
    box->setSize({1.0f, 0.16f});
    box->setEnabled(false);
    tip->addComponent<StickmanKillzone>();
    auto* breaks = tip->addComponent<DestroyOnCollision>();
    breaks->breakEffect = Bits(o, "Arrow Splinters", kWood, kWoodLight, {0.2f, 0.1f, 0.0f});
    breaks->breaksound = "sfx_break";
}

// A spiked jaw hung from a frame, slamming down onto the path below it.
void TrapPrefabs::BuildBearTrap(GameObject& o) {
    P::Rect(*P::Child(o, "Post Left", {-0.8f, 1.5f, 0.0f}), {0.14f, 3.0f}, kIron, kTrapOrder - 2);
    P::Rect(*P::Child(o, "Post Right", {0.8f, 1.5f, 0.0f}), {0.14f, 3.0f}, kIron, kTrapOrder - 2);
    P::Rect(*P::Child(o, "Beam", {0.0f, 3.0f, 0.0f}), {1.8f, 0.16f}, kIron, kTrapOrder - 2);
    GameObject* hinge = P::Child(o, "Hinge", {0.0f, 2.6f, 0.0f});
    GameObject* thorn = P::Child(*hinge, "Thorn");
    P::Rect(*P::Child(*thorn, "Jaw"), {1.4f, 0.3f}, kStoneDark, kTrapOrder);
    // Teeth along the underside, points down.
    for (int i = 0; i < 5; ++i) {
        const float x = -0.56f + 0.28f * static_cast<float>(i);
        GameObject* tooth = P::Child(*thorn, "Tooth", {x, -0.15f, 0.0f});
        tooth->transform().setLocalEulerAngles({0.0f, 0.0f, 180.0f});
        P::Shape(*tooth, "spike", {0.28f, 0.35f}, kSteel, kTrapOrder - 1);
    }
    Deadly(*thorn, {1.3f, 0.6f}, {0.0f, -0.15f});
    o.addComponent<BearTrap>()->thorn = &thorn->transform();
}

// A stone block to stand on; stepping on it wakes it.
void TrapPrefabs::BuildDropTrap(GameObject& o) {
    P::Trigger(o, {1.8f, 0.4f}, {0.0f, 0.45f});
    GameObject* block = P::Child(o, "Block");
    block->setLayer(GameLayers::kPlatforms);
    block->addComponent<engine::BoxCollider2D>()->setSize({2.0f, 0.5f});
    P::Rect(*block, {2.0f, 0.5f}, kStone, kTrapOrder);
    P::Rect(*P::Child(*block, "Crack", {0.2f, 0.0f, 0.0f}), {0.06f, 0.4f}, kStoneDark,
            kTrapOrder + 1);
    o.addComponent<DropTrap>()->trap = block;
}

// A row of four spikes 0.8 units apart, centred on the object.
void TrapPrefabs::BuildSpikeTrap(GameObject& o) {
    o.addComponent<SpikeTrap>();
    constexpr int kSpikes = 4;
    constexpr float kSpacing = 0.8f;
    for (int i = 0; i < kSpikes; ++i) {
        const float x = (static_cast<float>(i) - (kSpikes - 1) * 0.5f) * kSpacing;
        GameObject* spike = P::Child(o, "Spike", {x, 0.0f, 0.0f});
        BuildSpike(*spike);
    }
}

void TrapPrefabs::BuildSpike(GameObject& o) {
    o.addComponent<Spike>();
    P::Shape(o, "spike", {0.8f, 1.0f}, kSteel, kUnderGround);
    Deadly(o, {0.6f, 0.8f}, {0.0f, 0.4f});
}

// A mallet on an arm swinging from the object's point, its pivot.
void TrapPrefabs::BuildHammer(GameObject& o) {
    // The hammer first, so a map's bare `speed` is the hammer's and not its animator's.
    o.addComponent<Hammer>();
    auto* animator = o.addComponent<engine::Animator>();
    animator->controllerFile = "animation/hammer.json";
    P::Shape(*P::Child(o, "Pivot"), "circle", {0.3f, 0.3f}, kIron, kTrapOrder + 1);
    GameObject* arm = P::Child(o, "Arm");
    P::Rect(*P::Child(*arm, "Handle", {0.0f, -1.4f, 0.0f}), {0.14f, 2.8f}, kWood, kTrapOrder);
    GameObject* head = P::Child(*arm, "Mallet", {0.0f, -3.0f, 0.0f});
    P::Rect(*head, {1.2f, 0.7f}, kIron, kTrapOrder);
    P::Rect(*P::Child(*head, "Band"), {0.2f, 0.72f}, kSteel, kTrapOrder + 1);
    Deadly(*head, {1.1f, 0.6f});
}

// The spawner's own log, kept switched off as the template for its pool.
void TrapPrefabs::BuildLogSpawner(GameObject& o) {
    auto* spawner = o.addComponent<LogSpawner>();
    P::Rect(*P::Child(o, "Chute Left", {-0.65f, 0.2f, 0.0f}), {0.12f, 0.9f}, kWood, kTrapOrder);
    P::Rect(*P::Child(o, "Chute Right", {0.65f, 0.2f, 0.0f}), {0.12f, 0.9f}, kWood, kTrapOrder);
    GameObject* log = P::Child(o, "Log");
    log->setActive(false);
    BuildLog(*log);
    spawner->log = log;
}

void TrapPrefabs::BuildLog(GameObject& o) {
    auto* body = o.addComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Dynamic);
    body->setMass(4.0f);
    auto* round = o.addComponent<engine::CircleCollider2D>();
    round->setRadius(0.5f);
    o.addComponent<StickmanKillzone>();
    o.addComponent<Log>();
    P::Shape(o, "circle", {1.0f, 1.0f}, kWood, kTrapOrder);
    P::Shape(*P::Child(o, "Rings"), "circle", {0.6f, 0.6f}, kWoodLight, kTrapOrder + 1);
    P::Rect(*P::Child(o, "Grain"), {0.5f, 0.06f}, kWood, kTrapOrder + 2);
}

// A wall one unit wide and three high standing on the object's point. It blocks everything;
// its trigger reaches a little past the stone so that the figure walking into it touches it.
void TrapPrefabs::BuildWallCrack(GameObject& o) {
    auto* body = o.addComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Kinematic);
    auto* wall = o.addComponent<WallCrack>();
    GameObject* stone = P::Child(o, "Stone", {0.0f, 1.5f, 0.0f});
    stone->setLayer(GameLayers::kPlatforms);
    stone->addComponent<engine::BoxCollider2D>()->setSize({1.0f, 3.0f});
    P::Rect(*stone, {1.0f, 3.0f}, kStone, kTrapOrder);
    for (int i = 0; i < 3; ++i) {
        const float y = -1.0f + static_cast<float>(i);
        P::Rect(*P::Child(*stone, "Seam", {0.0f, y + 0.5f, 0.0f}), {1.0f, 0.05f}, kStoneDark,
                kTrapOrder + 1);
    }
    P::Rect(*P::Child(*stone, "Crack", {0.1f, 0.1f, 0.0f}), {0.06f, 1.6f}, kInk, kTrapOrder + 1);
    P::Trigger(*P::Child(o, "Touch", {0.0f, 1.5f, 0.0f}), {1.4f, 2.8f});
    wall->crackBreak = Bits(o, "Wall Rubble", kStone, kStoneDark, {1.0f, 3.0f, 0.0f});
    wall->crackBreak->transform().setPosition(o.transform().position() + Vector3{0, 1.5f, 0});
}

// A head on a wall breathing fire to its right. The flame's collider is the kill zone, off
// until a burst turns it on.
void TrapPrefabs::BuildDragonHeadItem(GameObject& o) {
    auto* animator = o.addComponent<engine::Animator>();
    animator->controllerFile = "animation/dragon_head.json";
    auto* zone = P::Trigger(o, {3.0f, 0.6f}, {2.0f, 0.0f});
    zone->setEnabled(false);
    o.addComponent<StickmanKillzone>();
    o.addComponent<DragonHeadItem>();
    P::Shape(*P::Child(o, "Skull"), "circle", {1.0f, 0.9f}, kJade, kTrapOrder + 1);
    P::Shape(*P::Child(o, "Eye", {0.1f, 0.2f, 0.0f}), "circle", {0.16f, 0.16f}, kFlameCore,
             kTrapOrder + 2);
    GameObject* jaw = P::Child(o, "Jaw", {0.35f, -0.2f, 0.0f});
    P::Rect(*jaw, {0.6f, 0.2f}, kJade, kTrapOrder + 1);
    // Drawn from the mouth outwards, so its width is how far the flame reaches.
    GameObject* flame = P::Child(o, "Flame", {0.5f, 0.0f, 0.0f});
    flame->transform().setLocalScale({0.0f, 1.0f, 1.0f});
    P::Shape(*P::Child(*flame, "Outer", {1.5f, 0.0f, 0.0f}), "soft_circle", {3.2f, 0.9f}, kFlame,
             kTrapOrder + 2);
    P::Shape(*P::Child(*flame, "Core", {1.2f, 0.0f, 0.0f}), "soft_circle", {2.2f, 0.45f},
             kFlameCore, kTrapOrder + 3);
}

}  // namespace game
