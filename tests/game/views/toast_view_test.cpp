/*
 * Checks how a toast looks on screen: when its panel shows, how it is sized and placed, which
 * canvas it lies on and which colours reach the pixels. A test sends a message to the Toast, steps
 * a frame so that the view follows, then reads the view's panel, group and text. The view is not
 * added by the fixture but fetched from the toast's own object. The last test renders to an
 * offscreen device and reads the picture back.
 */
#include "game/views/toast_view.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/views/toast.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace game {
namespace {

class ToastViewTest : public Utilities::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        toast = Create("Toast")->addComponent<Toast>();
        // Toast brings its own view along. The pointer is checked for null in the first test,
        // while the others use it directly.
        view = toast->gameObject()->getComponent<ToastView>();
        Frame();
    }

    // The panel's rectangle on screen: bottom-left and top-right corners.
    std::pair<engine::Vector3, engine::Vector3> PanelRect() const {
        // Corner 0 is the bottom-left and corner 2 the diagonally opposite top-right, so the two
        // together describe the whole rectangle.
        auto c = engine::RectTransform::of(*view->panel()).worldCorners();
        return {c[0], c[2]};
    }

    Toast* toast = nullptr;
    ToastView* view = nullptr;
};

TEST_F(ToastViewTest, FollowsTheToastsFadeAndHidesAtZero) {
    ASSERT_NE(view, nullptr) << "the kept toast draws itself";
    EXPECT_FALSE(view->panel()->activeInHierarchy()) << "nothing before the first message";
    engine::Time::setTimeScale(0.0f);  // a paused game still sees it
    toast->ShowInfo("This feature is coming soon");
    struct Point {
        double after;
        bool shown;
        float alpha;
    };
    // The fade covers the time from 1.0 s to 1.5 s: at 1.375 s a quarter of it is left, so alpha
    // is 0.25. At 1.5 s the panel is switched off rather than left at alpha 0.
    const Point points[] = {{0.0, true, 1.0f},    {1.0, true, 1.0f},  {1.25, true, 0.5f},
                            {1.375, true, 0.25f}, {1.5, false, 0.0f}, {3.0, false, 0.0f}};
    double t = 0.0;
    for (const Point& p : points) {
        while (t < p.after - 1e-9) {
            Frame();
            t += kFrame;
        }
        // The first point needs a frame for the view to pick up the message, but one of zero
        // length, so that no display time is used up.
        if (p.after == 0.0)
            Frame(0.0);
        EXPECT_EQ(view->panel()->activeInHierarchy(), p.shown) << p.after;
        // The group's alpha is not checked once the panel is hidden.
        if (p.shown) {
            EXPECT_FLOAT_EQ(view->group()->alpha(), p.alpha) << p.after;
        }
    }
    EXPECT_EQ(view->messageText()->text(), "This feature is coming soon");
    toast->ShowInfo("again");
    Frame();
    EXPECT_TRUE(view->panel()->activeInHierarchy()) << "a new message shows from opaque";
    EXPECT_FLOAT_EQ(view->group()->alpha(), 1.0f);
    EXPECT_EQ(view->messageText()->text(), "again");
}

TEST_F(ToastViewTest, PanelFitsTheMessageNearTheBottomCentre) {
    struct Case {
        const char* message;
        std::size_t lines;
    };
    // The one-line case has to come first: it sets lastHeight, which the two-line cases must
    // exceed. The second case breaks at its newline, the third by wrapping.
    const Case cases[] = {
        {"Hi", 1},
        {"Video Ads are unavailable\nat the moment", 2},
        {"A notice long enough to run past the widest the toast allows wraps onto a second line",
         2},
    };
    float lastHeight = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        toast->ShowInfo(c.message);
        Frame();
        EXPECT_EQ(view->messageText()->lines().size(), c.lines);
        const auto [lo, hi] = PanelRect();
        // 960 is the middle of a screen 1920 wide, and 540 below is half of a height of 1080.
        EXPECT_NEAR((lo.x + hi.x) * 0.5f, 960.0f, 0.5f) << "centred";
        EXPECT_GT(lo.y, 60.0f);
        EXPECT_LT(hi.y, 540.0f) << "in the lower half";
        EXPECT_LE(hi.x - lo.x, ToastView::kMaxTextWidth + 120.0f);
        // The text sits inside the panel.
        auto t = engine::RectTransform::of(*view->messageText()->gameObject()).worldCorners();
        EXPECT_GE(t[0].x, lo.x);
        EXPECT_LE(t[2].x, hi.x);
        EXPECT_GE(t[0].y, lo.y);
        EXPECT_LE(t[2].y, hi.y);
        if (c.lines > 1) {
            EXPECT_GT(hi.y - lo.y, lastHeight) << "taller for more lines";
        } else {
            lastHeight = hi.y - lo.y;
        }
    }
}

TEST_F(ToastViewTest, IsDrawnAboveEveryCanvasButLetsTouchesThrough) {
    Create("EventSystem")->addComponent<engine::EventSystem>();
    engine::GameObject* canvas = Create("Front");
    canvas->addComponent<engine::Canvas>()->setSortingOrder(31000);
    engine::GameObject* below = Create("Below", canvas);
    auto& r = engine::RectTransform::of(*below);
    // Anchors at opposite corners with no size delta stretch the image over its whole parent, so
    // it lies under the toast wherever the panel is placed.
    r.setAnchors({0, 0}, {1, 1});
    r.setSizeDelta({0, 0});
    below->addComponent<engine::Image>();
    toast->ShowInfo("Video Ads are unavailable\nat the moment");
    Frame();
    const auto [lo, hi] = PanelRect();
    const engine::Vector2 middle{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    const auto hit = engine::EventSystem::current()->raycast(middle);
    ASSERT_TRUE(hit.has_value());
    // The hit goes to the image below although the next check finds the toast's canvas on top.
    // Both are needed: a toast drawn underneath would pass the first check without letting
    // anything through.
    EXPECT_EQ(hit->graphic->gameObject(), below);
    EXPECT_EQ(engine::Canvas::rootCanvasesTopFirst().front(),
              view->panel()->getComponentInParent<engine::Canvas>());
}

TEST_F(ToastViewTest, DrawsWhiteTextOnADarkPanel) {
    auto device = engine::SdlGraphicsDevice::createOffscreen(1920, 1080);
    // The renderer keeps using the device, so it is declared second and destroyed first.
    engine::RenderSystem renderer(app_, *device);
    engine::GameObject* page = Create("Page");
    page->addComponent<engine::Canvas>();
    engine::GameObject* bg = Create("Background", page);
    auto& r = engine::RectTransform::of(*bg);
    r.setAnchors({0, 0}, {1, 1});
    r.setSizeDelta({0, 0});
    bg->addComponent<engine::Image>()->setColor({0.95f, 0.94f, 0.90f, 1.0f});
    toast->ShowInfo("Video Ads are unavailable\nat the moment");
    Frames(2);
    std::vector<engine::Color32> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(device->readPixels(pixels, w, h));
    ASSERT_EQ(w, 1920);
    // No check reads this picture back; the assertions below work on the pixels in memory.
    engine::ImageFile::savePng(std::filesystem::temp_directory_path() / "inkstride_toast.png", w, h,
                               pixels);
    auto at = [&](int x, int yFromBottom) {
        // Rows are stored from the top while world corners count from the bottom, so y is turned
        // over: with a height of 1080, y = 20 is row 1059.
        return pixels[static_cast<std::size_t>((h - 1 - yFromBottom) * w + x)];
    };
    const auto [lo, hi] = PanelRect();
    const int y0 = static_cast<int>(lo.y), y1 = static_cast<int>(hi.y);
    const int x0 = static_cast<int>(lo.x), x1 = static_cast<int>(hi.x);
    // The page's red of 0.95 comes to about 242 out of 255.
    EXPECT_GT(at(20, 20).r, 220) << "the page around it";
    EXPECT_LT(at(x0 + 20, (y0 + y1) / 2).r, 60) << "dark panel";
    int white = 0;
    for (int y = y0; y < y1; ++y) {
        // The page itself would pass the test for more than 200, so the count must stay within the
        // panel; 30 pixels are left out at either side.
        for (int x = x0 + 30; x < x1 - 30; ++x)
            white += at(x, y).r > 200;
    }
    EXPECT_GT(white, 200) << "white letters";
}

}  // namespace
}  // namespace game
