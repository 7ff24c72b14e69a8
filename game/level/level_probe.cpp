#include "game/level/level_probe.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "game/characters/player_controller.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "game/level/stickman_manager.hpp"

namespace game {

nlohmann::json LevelProbe::Snapshot() {
    nlohmann::json j;
    j["scene"] = engine::Application::current().scenes().activeSceneName();
    j["timeScale"] = engine::Time::timeScale();
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 at = cam->transform().position();
        j["camera"] = {{"x", at.x}, {"y", at.y}, {"size", cam->orthographicSize()}};
    }
    if (StickmanManager* s = StickmanManager::Instance().tryGet()) {
        j["session"] = {{"timer", s->elapsedTime}, {"started", s->levelStarted},
                        {"paused", s->paused},     {"finished", s->levelFinished},
                        {"lives", s->lives},       {"waitToRevive", s->isWaitToRevive}};
    }
    if (StickmanLevelManager* level = StickmanLevelManager::Instance().tryGet()) {
        if (PlayerController* p = level->playerController.tryGet()) {
            const engine::Vector3 at = p->transform().position();
            j["figure"] = {{"x", at.x}, {"y", at.y}, {"dead", p->dead}};
        }
    }
    return j;
}

}  // namespace game
