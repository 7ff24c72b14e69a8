#pragma once

#include <filesystem>
#include <string>

#include "engine/assets/resources.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/data/assets_manager.hpp"
#include "game/level/level_hud.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "game/level/stickman_manager.hpp"
#include "kit/events/event_bus.hpp"
#include "packages/camera/virtual_camera.hpp"
#include "tests/game/services/services_fixture.hpp"

namespace game::testing {

// Level scenes made of nothing but a virtual camera and the level HUD, in a build list with
// "Main", on the simulated services. No level manager is in them, so every way out loads its
// scene straight away; the content tables sit in the test's own folder.
class SessionFixture : public ServicesFixture {
protected:
    static constexpr float kStartZoom = 5.0f;

    SessionFixture() {
        input.attach(app);
        std::filesystem::create_directories(dir.path() / "tables");
        for (const char* t : {"skins.json", "spin_items.json", "spin_milestones.json"})
            services::test::TempDir::write(dir.path() / "tables" / t, "[]");
        services::test::TempDir::write(dir.path() / "tables" / "levels.json", R"([
            {"level": 5, "times": [0, 60, 30], "rewards": [10, 20, 30]},
            {"level": 6, "times": [60, 30], "rewards": [5, 9]},
            {"level": 8, "times": [0, 100], "rewards": [1, 2]}])");
        engine::Resources::setRoot(dir.path());
        for (const char* name : {"Level 5", "Level 6", "Level 8"}) {
            app.scenes().addScene(name, [](engine::Scene& s) { BuildLevel(s); });
        }
        app.scenes().addScene("Main", {});
    }

    static void BuildLevel(engine::Scene& scene) {
        auto* cam = engine::GameObject::create("Virtual Camera", &scene)
                        ->addComponent<vcam::VirtualCamera>();
        cam->setOrthographicSize(kStartZoom);
        LevelHud::build(scene, cam);
    }

    AssetsManager* StartAssets() {
        engine::GameObject* o = engine::GameObject::create("Assets");
        o->setActive(false);
        auto* m = o->addComponent<AssetsManager>();
        m->bones.clear();
        m->skeletonDataAssets.clear();
        o->setActive(true);
        return m;
    }

    // Loads a level and runs its first frame; the session of that level.
    StickmanManager* Enter(const std::string& name) {
        app.scenes().loadImmediately(name);
        Frame(0.02);
        return StickmanManager::Instance().tryGet();
    }

    std::string ActiveScene() { return app.scenes().activeSceneName(); }

    engine::Input input;
};

}  // namespace game::testing
