#include <gtest/gtest.h>

#include <vector>

#include "engine/core/screen.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "game/menus/upcoming_panel.hpp"
#include "packages/skeleton/ui_skeleton.hpp"
#include "tests/game/menus/hub_fixture.hpp"

namespace game {
namespace {

// The preview figure is drawn by a renderer of its own between the hub's canvas and the
// panels' canvas: over the hub, under every panel.
class HubDrawingTest : public testing::HubFixture {
protected:
    std::vector<engine::Color32> Shot() {
        Run(2 * kStep, kStep);
        std::vector<engine::Color32> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(device_->readPixels(pixels, w, h));
        return pixels;
    }
    // Pixels that differ between two shots inside a rectangle (x, y from the top).
    static int Differ(const std::vector<engine::Color32>& a, const std::vector<engine::Color32>& b,
                      int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto i = static_cast<std::size_t>(y * 1920 + x);
                n += (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) ? 1 : 0;
            }
        }
        return n;
    }

    void SetUp() override {
        engine::Screen::setSize(engine::Screen::kLogicalWidth, engine::Screen::kLogicalHeight);
        device_ = engine::SdlGraphicsDevice::createOffscreen(1920, 1080);
        system_ = std::make_unique<engine::RenderSystem>(app, *device_);
    }
    void TearDown() override {
        system_.reset();
        device_.reset();
    }

    std::unique_ptr<engine::SdlGraphicsDevice> device_;
    std::unique_ptr<engine::RenderSystem> system_;
};

TEST_F(HubDrawingTest, ThePreviewFigureShowsOverTheHubAndHidesUnderAPanel) {
    MainPanel* hub = Open(1.5);  // the reveal is over
    engine::GameObject* figure = hub->modelCharacter1->gameObject();
    const auto with = Shot();
    figure->setActive(false);
    const auto without = Shot();
    // Around the figure, above its stage.
    EXPECT_GT(Differ(with, without, 760, 250, 1160, 700), 2000) << "the figure is drawn";

    figure->setActive(true);
    hub->getSkinPanel->gameObject()->setActive(true);  // a panel without a fade
    Run(0.5, kStep);
    const auto covered = Shot();
    figure->setActive(false);
    const auto coveredWithout = Shot();
    // Inside the panel's card.
    EXPECT_EQ(Differ(covered, coveredWithout, 420, 210, 1500, 870), 0) << "the panel covers it";
}

// A smaller window shows a smaller figure, in step with the canvas around it.
TEST_F(HubDrawingTest, TheFiguresScaleWithTheWindow) {
    MainPanel* hub = Open(0.2);
    const float full = hub->modelCharacter1->pixelsPerUnit;
    EXPECT_FLOAT_EQ(full, hub->figurePixelsPerUnit);
    engine::Screen::setSize(960, 540);
    Run(2 * kStep, kStep);
    EXPECT_FLOAT_EQ(hub->modelCharacter1->pixelsPerUnit, full * 0.5f);
    EXPECT_FLOAT_EQ(hub->modelWin->pixelsPerUnit, full * 0.5f);
}

}  // namespace
}  // namespace game
