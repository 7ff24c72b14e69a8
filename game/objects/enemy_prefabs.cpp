/*
 * Builds each creature in code from an empty map object: components for movement and animation,
 * kill-zone triggers, and simple shapes for its looks. registerAll ties the names used in maps to
 * the builders. The walking creatures get their solid collider from Body and carry their kill
 * zones on children, because Body puts the object itself on a layer that passes through the
 * figures. The plant and the spider skip Body and have a trigger on the object itself. Models are
 * drawn facing left, so negative x is the front.
 */
#include "game/objects/enemy_prefabs.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/color.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "game/characters/player_prefab.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/prefab_parts.hpp"
#include "game/level/stickman_killzone.hpp"
#include "game/objects/enemy_follow_waypoint.hpp"
#include "game/objects/hedgehog.hpp"
#include "game/objects/plant.hpp"
#include "game/objects/snake.hpp"
#include "game/objects/spider.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using P = PrefabParts;

constexpr Color kInk{0.11f, 0.11f, 0.15f, 1.0f};
constexpr Color kShell{0.36f, 0.22f, 0.48f, 1.0f};
constexpr Color kShellLight{0.55f, 0.38f, 0.70f, 1.0f};
constexpr Color kBrown{0.50f, 0.33f, 0.20f, 1.0f};
constexpr Color kBrownLight{0.80f, 0.62f, 0.44f, 1.0f};
constexpr Color kGreen{0.30f, 0.62f, 0.28f, 1.0f};
constexpr Color kGreenDark{0.18f, 0.42f, 0.20f, 1.0f};
constexpr Color kRed{0.85f, 0.20f, 0.25f, 1.0f};
constexpr Color kThread{0.92f, 0.92f, 0.95f, 0.8f};

// The creatures' base sorting order, one below the player's. Parts are layered around it, from -2
// for the spider's thread to +3 for the pupils of the beetle and the snake.
constexpr int kOrder = PlayerPrefab::kSortingOrder - 1;

// A body that stands on the ground and walks off ledges, passing through the figures.
engine::Rigidbody2D* Body(GameObject& o, Vector2 size) {
    o.setLayer(GameLayers::kEnemies);
    auto* body = o.addComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Dynamic);
    // Keeps the creature upright; otherwise physics could tip it over at a ledge.
    body->setFreezeRotation(true);
    auto* box = o.addComponent<engine::BoxCollider2D>();
    box->setSize(size);
    // Raises the box by half its height so that its bottom edge sits at the object's origin, the
    // ground point. A height of 0.8 gives an offset of 0.4 and a box from 0 to 0.8.
    box->setOffset({0.0f, size.y * 0.5f});
    // Their walk is set, not pushed: nothing may drag on it.
    box->setMaterial({0.0f, 0.0f});
    return body;
}

// What kills: a trigger of its own on a child, on a layer the figures meet.
GameObject* Deadly(GameObject& parent, const char* name, Vector2 size, Vector3 at) {
    GameObject* o = P::Child(parent, name, at);
    P::Trigger(*o, size);
    o->addComponent<StickmanKillzone>();
    return o;
}

engine::Animator* Animated(GameObject& o, const char* controller) {
    auto* animator = o.addComponent<engine::Animator>();
    animator->controllerFile = controller;
    return animator;
}

// The pupil is half the eye's width and shifted left by a fifth of it, so the creature looks the
// way it faces: an eye of 0.24 gets a pupil of 0.12, moved by 0.048. It takes order + 1, so
// callers must leave that order free above the eye.
void Eye(GameObject& parent, Vector3 at, float size, int order) {
    GameObject* eye = P::Child(parent, "Eye", at);
    P::Shape(*eye, "circle", {size, size}, Color::white(), order);
    P::Shape(*P::Child(*eye, "Pupil", {-size * 0.2f, 0.0f, 0.0f}), "circle",
             {size * 0.5f, size * 0.5f}, kInk, order + 1);
}

}  // namespace

// These strings are the names maps refer to, so renaming one breaks the maps that use it. The
// beetle goes by its component's name, not by its builder's.
void EnemyPrefabs::registerAll(engine::MapPrefabs& prefabs) {
    prefabs.add("EnemyFollowWaypoint", &BuildPatroller);
    prefabs.add("Hedgehog", &BuildHedgehog);
    prefabs.add("Snake", &BuildSnake);
    prefabs.add("Plant", &BuildPlant);
    prefabs.add("Spider", &BuildSpider);
}

// An ink beetle on two legs; it faces left until it turns.
void EnemyPrefabs::BuildPatroller(GameObject& o) {
    Body(o, {0.9f, 0.8f});
    // The waypoints are not filled in here; until the map supplies them, the walker's onUpdate
    // returns early and the beetle stands still.
    auto* walker = o.addComponent<EnemyFollowWaypoint>();
    walker->animator = Animated(o, "animation/patroller.json");
    // Slightly smaller than the solid box: it spans 0.1 to 0.8 in height and is 0.8 wide against
    // 0.9.
    Deadly(o, "Hurt", {0.8f, 0.7f}, {0.0f, 0.45f, 0.0f});
    GameObject* shell = P::Child(o, "Shell", {0.0f, 0.5f, 0.0f});
    P::Shape(*shell, "circle", {0.95f, 0.75f}, kShell, kOrder);
    P::Shape(*P::Child(*shell, "Shine", {0.15f, 0.18f, 0.0f}), "circle", {0.3f, 0.18f}, kShellLight,
             kOrder + 1);
    Eye(*shell, {-0.28f, 0.05f, 0.0f}, 0.24f, kOrder + 2);
    P::Rect(*P::Child(o, "Leg Front", {-0.2f, 0.1f, 0.0f}), {0.08f, 0.25f}, kInk, kOrder - 1);
    P::Rect(*P::Child(o, "Leg Back", {0.2f, 0.1f, 0.0f}), {0.08f, 0.25f}, kInk, kOrder - 1);
}

void EnemyPrefabs::BuildHedgehog(GameObject& o) {
    Body(o, {1.0f, 0.6f});
    auto* walker = o.addComponent<Hedgehog>();
    walker->animator = Animated(o, "animation/hedgehog.json");
    Deadly(o, "Spines", {0.9f, 0.6f}, {0.0f, 0.35f, 0.0f});
    GameObject* body = P::Child(o, "Body", {0.0f, 0.3f, 0.0f});
    // The spines fan outwards: the first stands at x -0.3 leaning 30 degrees to the left, the
    // third upright at 0, the last at 0.3 leaning 30 degrees to the right. Their order of kOrder -
    // 1 lets the body cover their roots.
    for (int i = 0; i < 5; ++i) {
        GameObject* spine =
            P::Child(*body, "Spine", {-0.3f + 0.15f * static_cast<float>(i), 0.22f, 0.0f});
        spine->transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f - 15.0f * static_cast<float>(i)});
        P::Shape(*spine, "spike", {0.22f, 0.35f}, kBrown, kOrder - 1);
    }
    P::Shape(*body, "circle", {1.0f, 0.6f}, kBrownLight, kOrder);
    Eye(*body, {-0.3f, 0.06f, 0.0f}, 0.16f, kOrder + 1);
    P::Shape(*P::Child(*body, "Nose", {-0.5f, -0.02f, 0.0f}), "circle", {0.1f, 0.1f}, kInk,
             kOrder + 1);
}

void EnemyPrefabs::BuildSnake(GameObject& o) {
    Body(o, {1.4f, 0.4f});
    auto* walker = o.addComponent<Snake>();
    walker->animator = Animated(o, "animation/snake.json");
    // Near enough to strike at.
    GameObject* reach = P::Child(o, "Reach", {-0.6f, 0.5f, 0.0f});
    // Lies mostly ahead of the snake: centred at x -0.6 and 2.4 wide, it runs from -1.8 in front
    // to 0.6 behind, and from the ground up to 1.
    P::Trigger(*reach, {2.4f, 1.0f});
    Deadly(o, "Coils", {1.2f, 0.35f}, {0.0f, 0.2f, 0.0f});
    for (int i = 0; i < 4; ++i) {
        // Coils run from tail to neck at x 0.5, 0.2, -0.1 and -0.4. They are 0.42 wide, so
        // neighbours overlap into one body, with the two greens alternating from dark.
        const float x = 0.5f - 0.3f * static_cast<float>(i);
        P::Shape(*P::Child(o, "Coil", {x, 0.2f, 0.0f}), "circle", {0.42f, 0.38f},
                 i % 2 ? kGreen : kGreenDark, kOrder);
    }
    GameObject* head = P::Child(o, "Head", {-0.55f, 0.35f, 0.0f});
    P::Shape(*head, "circle", {0.5f, 0.4f}, kGreen, kOrder + 1);
    Eye(*head, {-0.08f, 0.08f, 0.0f}, 0.14f, kOrder + 2);
    P::Rect(*P::Child(*head, "Tongue", {-0.3f, -0.05f, 0.0f}), {0.16f, 0.04f}, kRed, kOrder);
    // A child of the head, not of the snake, so the kill zone moves with the head.
    Deadly(*head, "Fangs", {0.45f, 0.35f}, {-0.1f, 0.0f, 0.0f});
}

// A snapping head on a stalk; its reach is the trigger on the plant itself.
void EnemyPrefabs::BuildPlant(GameObject& o) {
    // Reaches 1.6 to either side and from the ground to 2.4 up. This trigger carries no kill zone;
    // only the jaws on the head kill.
    P::Trigger(o, {3.2f, 2.4f}, {0.0f, 1.2f});
    auto* plant = o.addComponent<Plant>();
    plant->animator = Animated(o, "animation/plant.json");
    P::Shape(*P::Child(o, "Leaf Left", {-0.3f, 0.15f, 0.0f}), "circle", {0.6f, 0.25f}, kGreenDark,
             kOrder - 1);
    P::Shape(*P::Child(o, "Leaf Right", {0.3f, 0.15f, 0.0f}), "circle", {0.6f, 0.25f}, kGreenDark,
             kOrder - 1);
    P::Rect(*P::Child(o, "Stalk", {0.0f, 0.6f, 0.0f}), {0.14f, 1.2f}, kGreen, kOrder - 1);
    GameObject* head = P::Child(o, "Head", {0.0f, 1.3f, 0.0f});
    P::Shape(*head, "circle", {0.8f, 0.7f}, kRed, kOrder);
    P::Rect(*P::Child(*head, "Mouth"), {0.7f, 0.08f}, kInk, kOrder + 1);
    for (int i = 0; i < 3; ++i) {
        GameObject* tooth =
            P::Child(*head, "Tooth", {-0.2f + 0.2f * static_cast<float>(i), 0.08f, 0.0f});
        // Turned upside down so that the teeth point down over the mouth.
        tooth->transform().setLocalEulerAngles({0.0f, 0.0f, 180.0f});
        P::Shape(*tooth, "spike", {0.12f, 0.14f}, Color::white(), kOrder + 2);
    }
    Deadly(*head, "Jaws", {0.75f, 0.65f}, {});
}

// Hung at its lowest point; it climbs three units up its thread and drops back.
void EnemyPrefabs::BuildSpider(GameObject& o) {
    auto* path = o.addComponent<kit::PathMovingPlatform>();
    // The lower end is the object's own position, so the map places the spider at the bottom of
    // its climb. At 2 units per second the three units take 1.5 seconds, with a rest of one second
    // at the points.
    path->setPathPoints({{0.0f, 0.0f}, {0.0f, 3.0f}});
    path->setMovementSpeed(2.0f);
    path->setPauseAtPoints(1.0f);
    auto* round = o.addComponent<engine::CircleCollider2D>();
    round->setRadius(0.4f);
    // The killing circle sits on the moving object itself, so it follows the climb without a child
    // of its own.
    round->setTrigger(true);
    o.addComponent<StickmanKillzone>();
    auto* spider = o.addComponent<Spider>();
    spider->path = path;
    GameObject* thread = P::Child(o, "Thread");
    spider->spriteRenderer = P::Rect(*thread, {0.05f, 3.0f}, kThread, kOrder - 2);
    GameObject* model = P::Child(o, "Model", {0.0f, -0.1f, 0.0f});
    auto* skeleton = model->addComponent<skeleton::SkeletonRenderer>();
    skeleton->dataFile = "skeletons/spider.json";
    skeleton->startingAnimation = "idle";
    skeleton->setSortingOrder(kOrder);
    spider->model = skeleton;
}

}  // namespace game
