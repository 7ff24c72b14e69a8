/*
 * Renders the skeleton showcase off screen and compares it with a stored picture, then checks that
 * the same showcase also works as a scene loaded by name. The picture test draws one frame, reads
 * the pixels back, writes them to a temporary file and measures the colour differences. The scene
 * test needs no device: it looks up the skeleton renderers after loading and checks that their
 * animation time advances.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/resources.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"
#include "packages/skeleton/skeleton_showcase.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace skeleton {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

struct Comparison {
    double meanDifference = 0;  // per channel, 0..255
    // The largest difference of one pixel, averaged over its three channels.
    double worstPixel = 0;
};

// Both textures must have the same size and at least one pixel, since the loop indexes them
// together and the mean divides by the count. Alpha is ignored. A pixel whose channels differ by
// 30, 60 and 90 adds 180 to the total and counts as 60 for the worst pixel.
Comparison compare(const engine::Texture& a, const engine::Texture& b) {
    Comparison c;
    double total = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        const engine::Color32 p = a.pixels()[i], q = b.pixels()[i];
        double d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        total += d;
        c.worstPixel = std::max(c.worstPixel, d / 3.0);
    }
    c.meanDifference = total / (3.0 * static_cast<double>(a.pixels().size()));
    return c;
}

class SkeletonScreenshotTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::setSize(kWidth, kHeight);
        engine::Resources::setRoot(INK_SOURCE_CONTENT_DIR);
    }

    // Runs one app frame and reads back what it drew, so a render system must already be attached
    // to the device. The checks are EXPECT because GoogleTest's ASSERT macros need a function
    // returning void.
    std::vector<engine::Color32> shoot(engine::SdlGraphicsDevice& device) {
        frame();
        std::vector<engine::Color32> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(device.readPixels(pixels, w, h));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        return pixels;
    }
};

TEST_F(SkeletonScreenshotTest, ShowcaseMatchesTheStoredPicture) {
    auto device = engine::SdlGraphicsDevice::createOffscreen(kWidth, kHeight);
    engine::RenderSystem system(app, *device);
    const auto figures = SkeletonShowcase::build(true);
    for (SkeletonRenderer* r : figures)
        ASSERT_TRUE(r->valid());
    const auto pixels = shoot(*device);

    const fs::path reference = fs::path(INK_TEST_DATA_DIR) / "packages/skeleton/data/showcase.png";
    const fs::path actual = fs::temp_directory_path() / "inkstride_skeleton_showcase.png";
    // Written before any check so that a failing run leaves its picture behind for inspection.
    engine::ImageFile::savePng(actual, kWidth, kHeight, pixels);
    // INK_UPDATE_REFERENCE=1 stores the new picture after a deliberate change of the look.
    if (const char* update = std::getenv("INK_UPDATE_REFERENCE"); update && *update == '1')
        engine::ImageFile::savePng(reference, kWidth, kHeight, pixels);
    ASSERT_TRUE(fs::exists(reference)) << "no stored picture at " << reference;

    auto want = engine::ImageFile::load(reference);
    // Loading the new picture from its file sends both sides through the same PNG decoding.
    auto got = engine::ImageFile::load(actual);
    ASSERT_EQ(want->width(), got->width());
    ASSERT_EQ(want->height(), got->height());
    const Comparison c = compare(*want, *got);
    // Rounding differences pass; a missing figure, skin or pose does not.
    EXPECT_LT(c.meanDifference, 1.0) << "see " << actual;
    // The mean alone would hide a small but strong change: in 518400 pixels, about 2000 could flip
    // from black to white before it reached 1. This limit catches even one.
    EXPECT_LT(c.worstPixel, 96.0) << "see " << actual;
}

// The debug scene the launcher can list: it loads by name and its figures play on.
TEST_F(SkeletonScreenshotTest, ShowcaseSceneLoadsByNameAndPlays) {
    SkeletonShowcase::addTo(app.scenes());
    ASSERT_GE(app.scenes().buildIndexOf(SkeletonShowcase::kSceneName), 0);
    app.scenes().loadImmediately(SkeletonShowcase::kSceneName);
    std::vector<SkeletonRenderer*> figures;
    for (engine::Renderer* r : engine::Renderer::all()) {
        if (auto* s = dynamic_cast<SkeletonRenderer*>(r))
            figures.push_back(s);
    }
    // Without this check an empty scene would pass, as the loop below would have nothing to test.
    ASSERT_FALSE(figures.empty());
    // Three frames of 0.1 s make 0.3 s, and the limit of 0.25 below leaves room for rounding.
    frames(3, 0.1);
    for (SkeletonRenderer* r : figures) {
        ASSERT_TRUE(r->valid());
        ASSERT_NE(r->state()->current(0), nullptr);
        EXPECT_GT(r->state()->current(0)->trackTime, 0.25f);
    }
    EXPECT_EQ(logs.errors(), 0);
}

}  // namespace
}  // namespace skeleton
