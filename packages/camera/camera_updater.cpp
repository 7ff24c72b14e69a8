/*
 * Runs the virtual camera pass once per frame from a hook that an Application gets at most once
 * while its token lives. The pass works out one aspect ratio and hands it to each enabled virtual
 * camera, so following and confining agree on the width of the view. Brains are stepped second,
 * because they show the poses that the cameras have just written.
 */
#include "packages/camera/camera_updater.hpp"

#include <memory>
#include <unordered_map>

#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "packages/camera/camera_brain.hpp"
#include "packages/camera/virtual_camera.hpp"

namespace vcam {
namespace {

constexpr float kFallbackAspect = 16.0f / 9.0f;

// The hook owns the token, so a token ends with its Application; an expired entry belongs to
// an Application that is gone (and whose address may come back).
struct Installed {};
std::unordered_map<engine::Application*, std::weak_ptr<Installed>>& installed() {
    static std::unordered_map<engine::Application*, std::weak_ptr<Installed>> table;
    return table;
}

}  // namespace

void CameraUpdater::install(engine::Application& app) {
    auto& table = installed();
    if (auto it = table.find(&app); it != table.end() && !it->second.expired())
        return;
    // Entries of ended Applications are dropped here, so the table does not grow as Applications
    // come and go.
    std::erase_if(table, [](const auto& entry) { return entry.second.expired(); });
    auto token = std::make_shared<Installed>();
    app.addHook(engine::AppPhase::PostLate,
                [token] { CameraUpdater::update(engine::Time::deltaTime()); });
    table[&app] = token;
}

float CameraUpdater::viewAspect() {
    for (CameraBrain* brain : CameraBrain::allEnabled()) {
        if (engine::Camera* camera = brain->outputCamera())
            return camera->aspect();
    }
    if (engine::Camera* camera = engine::Camera::main())
        return camera->aspect();
    return kFallbackAspect;
}

void CameraUpdater::update(float dt) {
    // With a step of 0 the cameras hold still, but the brains below still get their call, with dt
    // 0.
    if (dt > 0.0f) {
        const float aspect = viewAspect();
        for (VirtualCamera* camera : VirtualCamera::allEnabled())
            engine::invokeGuarded(*camera, "camera step", [&] { camera->step(dt, aspect); });
    }
    for (CameraBrain* brain : CameraBrain::allEnabled())
        engine::invokeGuarded(*brain, "camera output", [&] { brain->step(dt); });
}

}  // namespace vcam
