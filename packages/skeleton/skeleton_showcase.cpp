/*
 * Fills a scene with a camera, two strips of ground, two rows of figures in different skins and
 * poses, and one preview in screen space. The tables say what to show; build() creates the objects
 * and hands each renderer to dress(), which loads and poses it. The returned list holds the
 * figures in table order, then the preview.
 */
#include "packages/skeleton/skeleton_showcase.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"
#include "packages/skeleton/ui_skeleton.hpp"

namespace skeleton {
namespace {

struct Figure {
    const char* skin;
    const char* animation;
    float at;  // seconds into the animation for a frozen picture
    float x;
    float y;
};

// Skins picked to show off hats, hair, capes, masks and glasses; poses from every family.
constexpr Figure kFigures[] = {
    {"0", "idle", 0.4f, -7.2f, -2.0f},      {"3_1", "run", 0.15f, -5.0f, -2.0f},
    {"7", "jump", 0.2f, -2.8f, -1.6f},      {"12_2", "fall", 0.3f, -0.6f, -1.4f},
    {"18", "victory0", 0.25f, 1.6f, -2.0f}, {"22", "win2", 0.3f, 3.8f, -2.0f},
    {"26_1", "dead", 1.5f, 7.9f, -2.0f},    {"30", "idle_with_magnet", 0.5f, -6.0f, 1.2f},
    {"9", "victory2", 0.05f, -3.6f, 1.2f},  {"15_2", "move", 0.2f, -1.2f, 1.2f},
    {"24", "victory4", 0.3f, 1.2f, 1.2f},   {"31", "impact", 0.12f, 3.6f, 1.2f},
};

constexpr Figure kPreview = {"5", "victory1", 0.3f, 0.0f, 0.0f};

void dress(SkeletonRenderer& r, const Figure& f, bool frozen) {
    // initialize() reads these three fields, so they must be set before it runs.
    r.dataFile = std::string(SkeletonShowcase::kDataFile);
    r.initialSkin = std::string(f.skin);
    r.startingAnimation = std::string(f.animation);
    // A frozen "run" is stepped 0.15 seconds in, then a timeScale of 0 holds it there. If
    // initialize() fails, neither happens, yet build() still lists the renderer.
    if (r.initialize() && frozen) {
        r.step(f.at);
        r.timeScale = 0.0f;
    }
}

}  // namespace

std::vector<SkeletonRenderer*> SkeletonShowcase::build(bool frozen) {
    engine::GameObject* cam = engine::GameObject::create("Camera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->addComponent<engine::Camera>();
    camera->setOrthographicSize(4.5f);
    camera->setGradient({0.55f, 0.78f, 0.96f, 1}, {0.93f, 0.96f, 0.99f, 1});

    engine::GameObject* ground = engine::GameObject::create("Ground");
    auto* g = ground->addComponent<engine::PolygonRenderer>();
    // The top edge at -2.0 matches the y of the lower row's standing figures; "jump" and "fall"
    // are placed higher, at -1.6 and -1.4.
    g->setPoints({{-10, -5}, {10, -5}, {10, -2.0f}, {-10, -2.0f}});
    g->setColor({0.36f, 0.70f, 0.40f, 1});
    auto* ledge = engine::GameObject::create("Ledge")->addComponent<engine::PolygonRenderer>();
    // The top edge at 1.2 is the y of the whole upper row, so moving one means moving the other.
    ledge->setPoints({{-9, 0.9f}, {9, 0.9f}, {9, 1.2f}, {-9, 1.2f}});
    ledge->setColor({0.55f, 0.42f, 0.30f, 1});

    std::vector<SkeletonRenderer*> out;
    for (const Figure& f : kFigures) {
        engine::GameObject* o = engine::GameObject::create(std::string("Figure ") + f.skin);
        o->transform().setPosition({f.x, f.y, 0});
        auto* r = o->addComponent<SkeletonRenderer>();
        r->setSortingOrder(10);
        dress(*r, f, frozen);
        out.push_back(r);
    }

    // A menu preview, placed in logical pixels at the top right.
    engine::GameObject* preview = engine::GameObject::create("Preview");
    preview->transform().setPosition({static_cast<float>(engine::Screen::width()) * 0.9f,
                                      static_cast<float>(engine::Screen::height()) * 0.62f, 0});
    auto* ui = preview->addComponent<UISkeleton>();
    // Sized from the screen height at build time: 1000 pixels give 120 pixels per skeleton unit.
    ui->pixelsPerUnit = static_cast<float>(engine::Screen::height()) * 0.12f;
    dress(*ui, kPreview, frozen);
    out.push_back(ui);
    return out;
}

void SkeletonShowcase::buildScene(engine::Scene&) {
    // The scene keeps its objects; the returned pointers are not needed here.
    build(false);
}

void SkeletonShowcase::addTo(engine::SceneManager& scenes) {
    scenes.addScene(kSceneName, &SkeletonShowcase::buildScene);
}

}  // namespace skeleton
