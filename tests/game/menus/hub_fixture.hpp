#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/assets/resources.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "game/boot/persistent_objects.hpp"
#include "game/data/config.hpp"
#include "game/level/stickman_manager.hpp"
#include "game/menus/main_panel.hpp"
#include "game/menus/main_screen.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "tests/game/services/services_fixture.hpp"

namespace game::testing {

// The shipped "Main" scene, built as the game builds it (its persistent objects first), in a
// scene list of "Splash", `levels` empty level scenes and "Main", on the simulated services,
// reading the shipped content.
class HubFixture : public ServicesFixture {
protected:
    static constexpr double kStep = 1.0 / 32.0;

    explicit HubFixture(int levels = 6) {
        engine::Resources::setRoot(INK_SOURCE_CONTENT_DIR);
        // No interstitial covers the hub unless a test asks for one.
        AdsManager::MIN_LEVEL_NOT_SHOWINTERTITIAL = 1000;
        app.scenes().addScene("Splash", {});
        for (int i = 1; i <= levels; ++i)
            app.scenes().addScene(fmt::format("Level {}", i), {});
        app.scenes().addScene("Main", [](engine::Scene& s) {
            PersistentObjects::addTo(s);
            MainScreen::build(s);
        });
    }

    // Loads "Main" and runs its first frames; the hub.
    MainPanel* Open(double seconds = 0.1) {
        app.scenes().loadImmediately("Main");
        Run(seconds, kStep);
        return MainPanel::Instance().tryGet();
    }

    static EndLevelData Win(int level, int stars, int reward, float time = 20.0f,
                            bool best = true) {
        EndLevelData r;
        r.level = level;
        r.endType = EndLevelData::END_TYPE_WIN;
        r.star = stars;
        r.reward = reward;
        r.time = time;
        r.isNewBestTime = best;
        return r;
    }

    static void Press(const engine::Ref<Utilities::Components::SimpleTextButton>& b) {
        ASSERT_TRUE(b.tryGet());
        b->onClick().invoke();
    }

    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        C* p = c.tryGet();
        return p && p->gameObject()->activeInHierarchy();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return Shown(o.tryGet()); }

    std::string ActiveScene() { return app.scenes().activeSceneName(); }
};

}  // namespace game::testing
