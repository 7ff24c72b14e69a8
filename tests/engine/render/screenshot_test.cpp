/*
 * Renders one fixed scene to an offscreen software device and compares whole pictures. The first
 * test holds the scene against a stored PNG, the second proves that the comparison is strict
 * enough to notice a missing shape, and the third demands identical pixels from frame to frame and
 * from a deferred device. The order is the same throughout: make the device, attach a RenderSystem
 * to the app, build the scene, run a frame, then read the pixels back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/game_object.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "tests/engine/core/engine_fixture.hpp"

#ifndef INK_TEST_DATA_DIR
// This fallback is a relative path, so it only finds the stored picture when the tests run from
// the directory that contains it.
#define INK_TEST_DATA_DIR "tests"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

// The stored picture has this size too, so changing either number means storing a new one.
constexpr int kWidth = 480;
constexpr int kHeight = 270;

// A little of everything the renderers draw, on a gradient sky.
void buildScene() {
    GameObject* cam = GameObject::create("Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->setGradient({0.38f, 0.62f, 0.92f, 1}, {0.86f, 0.93f, 0.98f, 1});

    GameObject* ground = GameObject::create("Ground");
    auto* g = ground->addComponent<PolygonRenderer>();
    // At 16:9 the view reaches 8.89 units to each side and 5 down, so points at 9 and -5 leave no
    // gap along the picture's edges.
    g->setPoints({{-9, -5}, {9, -5}, {9, -2.5f}, {3, -2}, {-2, -3}, {-9, -2.5f}});
    g->setColor({0.30f, 0.68f, 0.36f, 1});

    auto sprite = [](const char* name, Vector3 at, float scale, int order = 1) {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition(at);
        o->transform().setLocalScale({scale, scale, 1});
        auto* s = o->addComponent<SpriteRenderer>();
        s->setSpriteName(name);
        s->setSortingOrder(order);
        return s;
    };
    sprite("coin", {-6, 1, 0}, 1.2f);
    sprite("heart", {-3.5f, 1, 0}, 1.2f);
    sprite("star", {-1, 1, 0}, 1.2f);
    sprite("spike", {1.5f, -2.6f, 0}, 1.0f);
    sprite("flag", {6, -2.1f, 0}, 2.0f);
    // Order 0 instead of the usual 1 keeps the panel under the label, which shares its position
    // and has order 5.
    SpriteRenderer* panel = sprite("panel", {4, 2.5f, 0}, 1.0f, 0);
    panel->setDrawMode(SpriteRenderer::DrawMode::Sliced);
    panel->setSize({5, 2});
    panel->setColor({1, 1, 1, 0.9f});
    SpriteRenderer* tiles = sprite("square", {-8, -4.5f, 0}, 1.0f, 2);
    tiles->setDrawMode(SpriteRenderer::DrawMode::Tiled);
    tiles->setSize({3.5f, 0.5f});
    tiles->setColor({0.45f, 0.30f, 0.20f, 1});

    auto* line = GameObject::create("Beam")->addComponent<LineRenderer>();
    line->setPositions({{-7, 3.5f, 0}, {-2, 4.2f, 0}, {1, 3.2f, 0}});
    line->setWidth(0.2f);
    line->setColors({1, 0.9f, 0.2f, 1}, {1, 0.3f, 0.2f, 1});
    line->setSortingOrder(3);

    GameObject* label = GameObject::create("Label");
    label->transform().setPosition({4, 2.5f, 0});
    auto* text = label->addComponent<TextRenderer>();
    text->setText("Level 1");
    text->setFontSize(0.8f);
    text->setBold(true);
    text->setColor({0.11f, 0.11f, 0.15f, 1});
    text->setSortingOrder(5);
}

struct Comparison {
    double meanDifference = 0;  // per channel, 0..255
    // The largest difference found at one pixel, averaged over its three colour channels.
    double worstPixel = 0;
};

// Both textures must have the same size, since the pixels are paired by index; callers make sure
// of that first. Alpha is left out. A pixel that differs by 30, 60 and 0 adds 90 to the total and
// counts as 30 for the worst pixel.
Comparison compare(const Texture& a, const Texture& b) {
    Comparison c;
    double total = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        const Color32 p = a.pixels()[i], q = b.pixels()[i];
        double d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        total += d;
        c.worstPixel = std::max(c.worstPixel, d / 3.0);
    }
    c.meanDifference = total / (3.0 * static_cast<double>(a.pixels().size()));
    return c;
}

class ScreenshotTest : public test::EngineFixture {
protected:
    // The screen has to match the offscreen device, which every test here makes with the same
    // width and height.
    void SetUp() override { Screen::setSize(kWidth, kHeight); }
};

TEST_F(ScreenshotTest, TestSceneMatchesTheStoredPicture) {
    auto device = SdlGraphicsDevice::createOffscreen(kWidth, kHeight);
    RenderSystem system(app, *device);
    buildScene();
    frame();
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(device->readPixels(pixels, w, h));
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);

    const fs::path reference = fs::path(INK_TEST_DATA_DIR) / "engine/render/data/test_scene.png";
    const fs::path actual = fs::temp_directory_path() / "inkstride_test_scene.png";
    // Saved before anything is compared, so a failed run leaves its picture behind and the
    // messages below can point to it.
    ImageFile::savePng(actual, w, h, pixels);
    // INK_UPDATE_REFERENCE=1 stores the new picture after a deliberate change of the look.
    if (const char* update = std::getenv("INK_UPDATE_REFERENCE"); update && *update == '1')
        ImageFile::savePng(reference, w, h, pixels);
    ASSERT_TRUE(fs::exists(reference)) << "no stored picture at " << reference;

    // Both pictures are read back from PNG files, so whatever the format does to the pixels
    // happens to both. Right after an update they are the same picture and the test passes.
    auto want = ImageFile::load(reference);
    auto got = ImageFile::load(actual);
    ASSERT_EQ(want->width(), got->width());
    ASSERT_EQ(want->height(), got->height());
    // The mean catches shapes and the worst pixel catches small spots. A shape that covers 1296 of
    // the 129600 pixels and is off by 150 in each channel gives a mean of 1.5, which is over the
    // limit.
    Comparison c = compare(*want, *got);
    // Small font or filtering differences pass; a missing or misplaced shape does not.
    EXPECT_LT(c.meanDifference, 1.0) << "see " << actual;
    EXPECT_LT(c.worstPixel, 96.0) << "see " << actual;
}

TEST_F(ScreenshotTest, ComparisonNoticesAMissingShape) {
    auto device = SdlGraphicsDevice::createOffscreen(kWidth, kHeight);
    RenderSystem system(app, *device);
    buildScene();
    frame();
    std::vector<Color32> full;
    int w = 0, h = 0;
    ASSERT_TRUE(device->readPixels(full, w, h));
    // The same scene without its largest shape; another frame is needed before the device holds
    // the new picture.
    GameObject::find("Ground")->setActive(false);
    frame();
    std::vector<Color32> without;
    ASSERT_TRUE(device->readPixels(without, w, h));
    auto a = Texture::create(w, h), b = Texture::create(w, h);
    a->mutablePixels() = full;
    b->mutablePixels() = without;
    // Uses the limit of the stored picture test. If that limit were raised, this check should move
    // with it, or it no longer proves anything about that test.
    EXPECT_GT(compare(*a, *b).meanDifference, 1.0);
}

TEST_F(ScreenshotTest, SoftwareFramesAreTheSameEveryTimeDeferredOrNot) {
    auto now = SdlGraphicsDevice::createOffscreen(kWidth, kHeight);
    auto later = SdlGraphicsDevice::createOffscreen(kWidth, kHeight, true);
    // Both systems hang on the same app, so each frame() draws the one scene to both devices.
    RenderSystem a(app, *now);
    RenderSystem b(app, *later);
    buildScene();
    std::vector<Color32> first, second, deferred;
    int w = 0, h = 0;
    frame();
    ASSERT_TRUE(now->readPixels(first, w, h));
    frame();
    ASSERT_TRUE(now->readPixels(second, w, h));
    // Read only after the second frame, so the deferred picture is held against a frame drawn
    // earlier; this works because nothing in the scene moves.
    ASSERT_TRUE(later->readPixels(deferred, w, h));
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first == deferred);
}

}  // namespace
}  // namespace engine
