/*
 * Assembles the objects a level scene needs around its map and returns plain pointers to five of
 * them. Both cameras start at the centre of the map's bounds, and the virtual camera is confined
 * to those bounds. The level manager is found or created before the fader and the background,
 * because the fader takes its id from the manager and the background takes its first sprites from
 * the manager's list. The background's sky renderer is then offered back to the manager.
 */
#include "game/level/level_rig.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/level/background_follower.hpp"
#include "game/level/stickman_camera_controller.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "kit/fader/screen_fader.hpp"
#include "kit/fader/screen_fader_renderer.hpp"
#include "packages/camera/camera_brain.hpp"
#include "packages/camera/camera_confiner.hpp"
#include "packages/camera/framing_transposer.hpp"
#include "packages/camera/virtual_camera.hpp"

namespace game {
namespace {

// Goes root by root and stops at the first match, so if a map places several managers, the order
// of the scene's roots decides which one is used. Null tells build to add one.
StickmanLevelManager* placedManager(const engine::Scene& scene) {
    for (const auto& root : scene.roots()) {
        if (auto* m = root->getComponentInChildren<StickmanLevelManager>(true))
            return m;
    }
    return nullptr;
}

}  // namespace

LevelRig LevelRig::build(engine::Scene& scene, engine::Bounds mapBounds) {
    LevelRig rig;
    // A map centred on (20, 5) puts both cameras at (20, 5, -10), while the background goes to z
    // 0.
    const engine::Vector3 start{mapBounds.center.x, mapBounds.center.y, kCameraZ};

    rig.cameraObject = engine::GameObject::create("Main Camera", &scene);
    rig.cameraObject->setTag("MainCamera");
    rig.cameraObject->transform().setPosition(start);
    auto* camera = rig.cameraObject->addComponent<engine::Camera>();
    camera->setMain(true);
    camera->setOrthographic(true);
    rig.cameraObject->addComponent<vcam::CameraBrain>();

    engine::GameObject* vcamObject = engine::GameObject::create("Level Camera", &scene);
    vcamObject->transform().setPosition(start);
    rig.virtualCamera = vcamObject->addComponent<vcam::VirtualCamera>();
    rig.virtualCamera->setOrthographic(true);
    vcamObject->addComponent<vcam::CameraConfiner>()->setBounds(mapBounds);
    auto* framing = vcamObject->addComponent<vcam::FramingTransposer>();
    // The figure runs right: a little left of centre leaves room ahead, a little low shows
    // what is above. A small dead zone keeps the view calm over hops.
    framing->setScreenPosition({0.42f, 0.40f});
    framing->setDeadZone({0.08f, 0.12f});
    framing->setSoftZone({0.6f, 0.7f});
    framing->setDamping({0.6f, 0.8f, 0.6f});
    auto* controller = vcamObject->addComponent<StickmanCameraController>();
    // The session's camera button owns the lens size; a speed zoom would undo its zoom-out.
    controller->UseOrthographicZoom = false;
    // This and the next line repeat the controller's own defaults, so the rig does not depend on
    // them.
    controller->UsePerspectiveZoom = false;
    controller->InstantRepositionCameraOnRespawn = true;

    StickmanLevelManager* manager = placedManager(scene);
    // A manager with its own LevelBounds keeps them, although the confiner above has already been
    // given mapBounds. The check compares values, so a map that spells out the default bounds
    // counts as having set none.
    if (!manager) {
        engine::GameObject* o = engine::GameObject::create("Level Manager", &scene);
        manager = o->addComponent<StickmanLevelManager>();
        manager->LevelBounds = mapBounds;
    } else if (manager->LevelBounds == StickmanLevelManager::kDefaultLevelBounds) {
        manager->LevelBounds = mapBounds;
    }
    rig.levelManager = manager;

    engine::GameObject* faderObject = engine::GameObject::create("Screen Fader", &scene);
    rig.fader = faderObject->addComponent<kit::ScreenFader>();
    rig.fader->setId(manager->FaderID);
    rig.fader->setStartCovered(true);
    faderObject->addComponent<kit::ScreenFaderRenderer>()->setFader(rig.fader);

    rig.background = engine::GameObject::create("Background", &scene);
    rig.background->transform().setPosition({mapBounds.center.x, mapBounds.center.y, 0.0f});
    auto* sky = rig.background->addComponent<engine::SpriteRenderer>();
    sky->setSortingLayer(kBackgroundSortingLayer);
    sky->setSortingOrder(0);
    const char* children[] = {"fadeBG", "Detail"};
    // The sky has order 0, so fadeBG gets 1 and Detail gets 2: back to front on one sorting layer.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* child = engine::GameObject::create(children[i], &scene);
        child->transform().setParent(&rig.background->transform(), false);
        auto* r = child->addComponent<engine::SpriteRenderer>();
        r->setSortingLayer(kBackgroundSortingLayer);
        r->setSortingOrder(i + 1);
    }
    // The two names looked up below must match the children array above, since the results are
    // used directly. With an empty list the three renderers get no sprite here.
    if (!manager->BackgroundList.empty()) {
        // Something sensible shows before the manager picks the level's own set.
        const StickmanLevelManager::BG& first = manager->BackgroundList.front();
        sky->setSprite(first.BackgroundSprite);
        rig.background->transform()
            .find("fadeBG")
            ->gameObject()
            ->getComponent<engine::SpriteRenderer>()
            ->setSprite(first.FadeSprite);
        rig.background->transform()
            .find("Detail")
            ->gameObject()
            ->getComponent<engine::SpriteRenderer>()
            ->setSprite(first.DetailSprite);
    }
    rig.background->addComponent<BackgroundFollower>();
    // A renderer the map has already assigned is kept.
    if (!manager->Background)
        manager->Background = sky;
    return rig;
}

}  // namespace game
