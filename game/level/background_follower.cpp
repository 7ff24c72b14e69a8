/*
 * Places the background against the main camera once per frame, from a PostLate hook that lives
 * between onEnable() and onDisable(). Follow() centres this object on the camera and scales it by
 * k until its sprite covers the view. The children inherit k, so their scales and offsets are
 * worked out in world size and then divided by k. Nothing moves without a main camera or a usable
 * view size.
 */
#include "game/level/background_follower.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "packages/camera/camera_updater.hpp"

namespace game {

void BackgroundFollower::describe(engine::TypeBuilder<BackgroundFollower>& t) {
    t.field("detailParallax", &BackgroundFollower::detailParallax,
            "0 stays on screen, 1 moves with the world")
        .field("overscan", &BackgroundFollower::overscan, "drawn size over the view's size");
}

void BackgroundFollower::onEnable() {
    engine::Application& app = engine::Application::current();
    // The camera hook must be in first: hooks of one point run in the order added.
    vcam::CameraUpdater::install(app);
    hook_ = engine::FrameHook(app, engine::AppPhase::PostLate, [this] { Follow(); });
}

void BackgroundFollower::onDisable() {
    hook_.remove();
}

void BackgroundFollower::Follow() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam)
        return;
    engine::Transform& self = transform();
    const engine::Vector3 camPos = cam->transform().position();
    const engine::Vector3 here = self.position();
    const float halfH =
        cam->orthographic() ? cam->orthographicSize() : cam->halfHeightAt(here.z - camPos.z);
    const float halfW = halfH * cam->aspect();
    // Written as negated tests so that NaN leaves here too.
    if (!(halfH > 0.0f) || !(halfW > 0.0f))
        return;
    const float viewW = 2.0f * halfW * overscan, viewH = 2.0f * halfH * overscan;

    self.setPosition({camPos.x, camPos.y, here.z});
    float k = 1.0f;
    if (auto* sky = getComponent<engine::SpriteRenderer>(); sky && sky->sprite()) {
        const engine::Vector2 s = sky->sprite()->size();
        // The larger ratio covers the view without distorting the picture: a 5 by 2.5 sprite for a
        // 16 by 10 view gets max(3.2, 4) = 4 and is drawn 20 by 10.
        k = std::max(viewW / s.x, viewH / s.y);
    }
    self.setLocalScale({k, k, 1.0f});

    if (engine::Transform* fade = self.find("fadeBG")) {
        auto* r = fade->gameObject()->getComponent<engine::SpriteRenderer>();
        if (r && r->sprite()) {
            const engine::Vector2 s = r->sprite()->size();
            fade->setLocalPosition({});
            fade->setLocalScale({viewW / s.x / k, viewH / s.y / k, 1.0f});
        }
    }
    if (engine::Transform* detail = self.find("Detail")) {
        auto* r = detail->gameObject()->getComponent<engine::SpriteRenderer>();
        if (r && r->sprite()) {
            const engine::Vector2 s = r->sprite()->size();
            const float kd = viewH / s.y;  // whole height of the view, kept in proportion
            const float tile = s.x * kd;
            // The strip looks the same after a whole tile, so only the remainder counts. fmod
            // keeps the sign: with parallax 0.15 and a tile of 20, camera x -10 gives -1.5, which
            // becomes 18.5 below.
            float shift = std::fmod(camPos.x * detailParallax, tile);
            if (shift < 0.0f)
                shift += tile;
            r->setDrawMode(engine::SpriteRenderer::DrawMode::Tiled);
            // One tile of slack on each side covers any shift.
            r->setSize({2.0f * (halfW * overscan / kd + s.x), s.y});
            detail->setLocalScale({kd / k, kd / k, 1.0f});
            detail->setLocalPosition({-shift / k, 0.0f, 0.0f});
        }
    }
}

}  // namespace game
