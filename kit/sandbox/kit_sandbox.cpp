/*
 * Builds the sandbox level entirely in code and hands the build function to the scene manager.
 * block() makes the solid pieces, the triggers and the figure's body, and build() then adds the
 * behaviour to the objects it returns. The pieces are placed by centre and size, so their edges
 * have to be worked out from both. Layers come first because block() looks them up by name, and
 * the director comes after the figure and camera it is given.
 */
#include "kit/sandbox/kit_sandbox.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "engine/ui/text.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_horizontal_movement.hpp"
#include "kit/characters/character_jump.hpp"
#include "kit/characters/health.hpp"
#include "kit/controller/kit_layers.hpp"
#include "kit/controller/raycast_controller.hpp"
#include "kit/fader/screen_fader.hpp"
#include "kit/fader/screen_fader_renderer.hpp"
#include "kit/hud/hud_layout.hpp"
#include "kit/input/input_manager.hpp"
#include "kit/items/jumper.hpp"
#include "kit/items/kill_on_touch.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "kit/platforms/pushable.hpp"
#include "kit/sandbox/sandbox_director.hpp"
#include "kit/sandbox/sandbox_layers.hpp"

namespace kit {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// A box with a collider and a flat colour; the collider's size and the drawn shape agree.
GameObject* block(engine::Scene& scene, const std::string& name, Vector2 centre, Vector2 size,
                  const char* layer, Color color, bool trigger = false) {
    GameObject* o = GameObject::create(name, &scene);
    // No layer name, or a lookup that gives a negative number, puts the object on layer 0.
    o->setLayer(layer ? std::max(engine::Layers::nameToLayer(layer), 0) : 0);
    o->transform().setPosition(engine::Vector3(centre));
    auto* box = o->addComponent<engine::BoxCollider2D>();
    box->setSize(size);
    box->setTrigger(trigger);
    auto* shape = o->addComponent<engine::PolygonRenderer>();
    // Half the size to each side of the object's position, as the points are relative to it.
    const Vector2 h = size * 0.5f;
    shape->setPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    shape->setColor(color);
    return o;
}

// The floor's top is at y = 0 throughout. From left to right: the start, a block to push
// against a low step, a pit crossed on the path platform, then a spring pad and a kill zone.
void build(engine::Scene& scene) {
    // Has to run before the first block(), or a layer not yet defined could not be found by its
    // name.
    SandboxLayers::defineMissing();
    const Color ground{0.35f, 0.38f, 0.42f, 1.0f};

    auto* cameraObject = GameObject::create("Sandbox Camera", &scene);
    cameraObject->transform().setPosition({-9.0f, 3.0f, -10.0f});
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->setOrthographicSize(7.0f);
    camera->setBackgroundColor({0.12f, 0.14f, 0.2f, 1.0f});

    // Its right face is at -12.5 + 0.5 = -12, where Floor A begins.
    block(scene, "Left Wall", {-12.5f, 4.0f}, {1.0f, 10.0f}, KitLayers::kPlatforms, ground);
    // Spans x from -12 to 5; the top is -4.75 + 4.75 = 0.
    block(scene, "Floor A", {-3.5f, -4.75f}, {17.0f, 9.5f}, KitLayers::kPlatforms, ground);
    block(scene, "Step", {-0.75f, 0.25f}, {0.5f, 0.5f}, KitLayers::kPlatforms, ground);
    // Fills the space from Floor A's end at 5 to Floor B's start at 19.2, with its top at -8.
    block(scene, "Pit Floor", {12.1f, -8.5f}, {14.2f, 1.0f}, KitLayers::kPlatforms, ground);
    block(scene, "Floor B", {29.6f, -4.75f}, {20.8f, 9.5f}, KitLayers::kPlatforms, ground);
    block(scene, "Right Wall", {40.5f, 4.0f}, {1.0f, 10.0f}, KitLayers::kPlatforms, ground);

    // The centre at 0.52 leaves the bottom 0.02 above the floor, the same gap Pushable keeps, so
    // the block starts at rest.
    GameObject* pushBlock = block(scene, KitSandbox::kBlock, {-6.0f, 0.52f}, {1.0f, 1.0f},
                                  KitLayers::kPlatforms, {0.75f, 0.55f, 0.3f, 1.0f});
    pushBlock->addComponent<Pushable>();

    GameObject* platform = block(scene, KitSandbox::kPlatform, {6.6f, -0.25f}, {3.0f, 0.5f},
                                 KitLayers::kMovingPlatforms, {0.3f, 0.6f, 0.8f, 1.0f});
    auto* path = platform->addComponent<PathMovingPlatform>();
    // The platform covers x from 5.1 to 8.1 at first and from 16.1 to 19.1 at the far point, 0.1
    // short of the floor on either side. Its top is level with the floors at y = 0. Moving the
    // pit's edges means changing these numbers too.
    path->setPathPoints({{0.0f, 0.0f}, {11.0f, 0.0f}});
    path->setMovementSpeed(3.0f);
    // One crossing takes 11 / 3, about 3.7 seconds; the pause gives time to step on or off.
    path->setPauseAtPoints(1.5f);

    // A trigger, so the figure can enter it instead of being stopped by its side; it rests on
    // Floor B and is 0.4 high.
    GameObject* pad = block(scene, KitSandbox::kJumper, {23.0f, 0.2f}, {1.0f, 0.4f}, nullptr,
                            {0.4f, 0.85f, 0.4f, 1.0f}, true);
    pad->addComponent<Jumper>()->setJumpBoost(14.0f);

    // Stands on the floor from x 29.25 to 30.75 and is 1.5 high.
    GameObject* zone = block(scene, KitSandbox::kKillZone, {30.0f, 0.75f}, {1.5f, 1.5f}, nullptr,
                             {0.9f, 0.2f, 0.2f, 1.0f}, true);
    zone->addComponent<KillOnTouch>();

    auto* input = GameObject::create(KitSandbox::kInput, &scene)->addComponent<InputManager>();
    // The figure's Character gets the same id below; change the two together.
    input->setPlayerId("Player1");
    // Touch and mouse play: the standard on-screen controls over the level.
    HudLayout::build(&scene).levelName->setText(KitSandbox::kSceneName);

    // The figure is 2 high, so its feet start 0.05 above the floor. It spans x from -9.5 to -8.5,
    // clear of the left wall and of the push block at -6.5.
    const engine::Vector3 spawn{-9.0f, 1.05f, 0.0f};
    GameObject* figure = block(scene, KitSandbox::kCharacter, spawn.xy(), {1.0f, 2.0f},
                               KitLayers::kPlayer, {0.95f, 0.95f, 0.95f, 1.0f});
    // Kept inactive while its components are added and set, and switched on once the set is
    // complete.
    figure->setActive(false);
    auto* character = figure->addComponent<Character>();
    character->setCharacterType(CharacterType::Player);
    character->setPlayerId("Player1");
    figure->addComponent<RaycastController>();
    figure->addComponent<Health>();
    // Pushable reads this speed too: at full input and a push factor of 1 the block moves at 6
    // units per second.
    figure->addComponent<CharacterHorizontalMovement>()->setWalkSpeed(6.0f);
    figure->addComponent<CharacterJump>()->setJumpSpeed(12.0f);
    figure->setActive(true);

    auto* director =
        GameObject::create("Sandbox Director", &scene)->addComponent<SandboxDirector>();
    director->setCharacter(character);
    director->setCamera(cameraObject);
    // The same point the figure was placed at, so both uses stay in step when it is moved.
    director->setSpawn(spawn);

    // The level opens covered; the director clears it at the first frame.
    auto* cover = GameObject::create("Sandbox Fader", &scene);
    auto* fader = cover->addComponent<ScreenFader>();
    // Uses the director's own constant, so the id is written in one place.
    fader->setId(SandboxDirector::kFaderId);
    fader->setStartCovered(true);
    cover->addComponent<ScreenFaderRenderer>();
}

}  // namespace

void registerKitSandbox(engine::SceneManager& scenes) {
    // build is passed on as a function and not called here.
    scenes.addScene(KitSandbox::kSceneName, build);
}

}  // namespace kit
