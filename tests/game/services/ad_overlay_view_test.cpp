/*
 * Checks the ad cover and the banner strips as the player meets them: the texts shown, where taps
 * end up, where the strips lie and what pixels are drawn. The fixture sets the overlay above a
 * small game canvas with two counting buttons. Ads are started through the manager, the overlay
 * follows them and its view shows the result. Taps go in as input scripts and reach the interface
 * through the event system, so a click counted on a game button means that the cover let a touch
 * through.
 */
#include "game/services/ad_overlay_view.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/screen.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_script_player.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "tests/game/services/services_fixture.hpp"

namespace game::testing {
namespace {

using State = AdsManager::ADS_CALLBACK_STATE;

// The overlay's view over a scene of the game's own: a canvas with a button in the middle of
// the screen and one where the cover's close button sits, and an event system fed by scripted
// taps.
class AdOverlayViewTest : public ServicesFixture {
protected:
    // Input and the event system come first, then the game's canvas, then the overlay. The view is
    // not added here: it is found on the overlay's object, so adding AdOverlay must bring it
    // along.
    void SetUp() override {
        input.attach(app);
        engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
        engine::GameObject* canvas = engine::GameObject::create("GameCanvas");
        canvas->addComponent<engine::Canvas>();
        middle = GameButton(canvas, "Middle", {960, 540});
        corner = GameButton(canvas, "Corner", {1830, 990});
        overlay = engine::GameObject::create("AdOverlay")->addComponent<AdOverlay>();
        view = overlay->gameObject()->getComponent<AdOverlayView>();
        ads = StartAds();
        // The current scene is global to the program, so its value is kept here and put back in
        // TearDown; otherwise the tests that follow would start on scene 6.
        savedScene = Config::currentScene;
        Config::currentScene = 6;  // past the level where interstitials start
    }
    void TearDown() override { Config::currentScene = savedScene; }

    struct Counter {
        int clicks = 0;
    };
    // Makes a 200 by 200 button on the canvas and returns the counter that its clicks raise.
    Counter* GameButton(engine::GameObject* canvas, const char* name, engine::Vector2 at) {
        engine::GameObject* o = engine::GameObject::create(name);
        o->transform().setParent(&canvas->transform(), false);
        auto& r = engine::RectTransform::of(*o);
        // Both anchors at the bottom left make the anchored position a distance from that corner,
        // so (960, 540) is the middle of a 1920 by 1080 screen.
        r.setAnchors({0, 0}, {0, 0});
        r.setSizeDelta({200, 200});
        r.setAnchoredPosition(at);
        // The event system's hits are on graphics, so the button needs an image to be found by a
        // tap.
        o->addComponent<engine::Image>();
        auto counter = std::make_unique<Counter>();
        Counter* c = counter.get();
        o->addComponent<engine::Button>()->onClick().addListener([c] { ++c->clicks; });
        // The listener and the caller keep a bare pointer to the counter. Each counter is held
        // through its own unique_ptr, so its address stays the same when the vector grows.
        counters.push_back(std::move(counter));
        return c;
    }

    // Taps the middle of a rectangle through the input script, then lets a few frames run.
    void TapOn(const engine::GameObject& target) {
        // RectTransform::of wants an object it may change, though the corners are only read here.
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle.
        auto corners =
            engine::RectTransform::of(const_cast<engine::GameObject&>(target)).worldCorners();
        const engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
        TapAt({c.x, c.y});
    }
    // Takes a point measured from the bottom left, as the interface does.
    void TapAt(engine::Vector2 screen) {
        // The tap is set 0.1 s ahead so that it is still to come when the script is loaded.
        // Unscaled time is used because game time stands still under the cover.
        const double at = engine::Time::unscaledTime() + 0.1;
        // Scripts count y from the top, so it is turned over here: on a screen 1080 high, y = 40
        // becomes 1040.
        const std::string line =
            fmt::format("{:.3f} tap {:.0f} {:.0f}\n", at, screen.x,
                        static_cast<float>(engine::Screen::height()) - screen.y);
        input.setScriptPlayer(std::make_unique<engine::InputScriptPlayer>(
            engine::InputScript::parse(line, "overlay.script")));
        Run(0.5);
    }

    engine::Input input;
    std::vector<std::unique_ptr<Counter>> counters;
    Counter* middle = nullptr;
    Counter* corner = nullptr;
    AdOverlay* overlay = nullptr;
    AdOverlayView* view = nullptr;
    AdsManager* ads = nullptr;
    int savedScene = 0;
};

TEST_F(AdOverlayViewTest, CoverShowsTheCountdownOfEachKindAndGoesAfterTheAd) {
    struct Point {
        double at;  // seconds since the show
        bool cover;
        const char* countdown;
    };
    struct Case {
        const char* name;
        bool rewarded;
        const char* kind;
        std::vector<Point> points;
    };
    // Both kinds count down the same 5 s, rounded up, so 2.75 s left at 2.25 s show as 3. At 5.25
    // s the count is over and a closing line stands in its place until the cover goes.
    const Case cases[] = {
        {"rewarded",
         true,
         "Rewarded video",
         {{0.25, true, "Reward in 5"},
          {2.25, true, "Reward in 3"},
          {4.75, true, "Reward in 1"},
          {5.25, true, "Reward earned"},
          {6.0, false, nullptr}}},
        {"interstitial",
         false,
         "Interstitial",
         {{0.25, true, "Closes in 5"},
          {2.25, true, "Closes in 3"},
          {5.25, true, "Thanks for watching"},
          {6.0, false, nullptr}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wait(60);  // past every pacing gate
        int paid = 0;
        if (c.rewarded) {
            // Adds 1 for each success, so a reward paid twice would show as 2.
            ads->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::Revive,
                                       [&](State s) { paid += s == State::SUCCESS; });
        } else {
            ads->ShowInterstitialAd_CallBack([](State) {});
        }
        double t = 0.0;
        for (const Point& p : c.points) {
            // Steps frame by frame up to the row's time; the rows are multiples of the 0.25 s
            // frame.
            while (t < p.at - 1e-9) {
                Frame();
                t += 0.25;
            }
            ASSERT_NE(view->cover(), nullptr);
            EXPECT_EQ(view->cover()->activeInHierarchy(), p.cover) << p.at;
            // The last row of each case has no countdown text to compare, as the cover is gone by
            // then.
            if (!p.cover)
                continue;
            EXPECT_EQ(view->kindText()->text(), c.kind) << p.at;
            EXPECT_EQ(view->countdownText()->text(), p.countdown) << p.at;
            EXPECT_TRUE(view->closeButton()->gameObject()->activeInHierarchy()) << p.at;
            const auto* canvas = view->cover()->getComponentInParent<engine::Canvas>();
            ASSERT_NE(canvas, nullptr);
            // Canvases are listed from the top down, so the cover's must come first to be drawn
            // over the game.
            EXPECT_EQ(engine::Canvas::rootCanvasesTopFirst().front(), canvas)
                << "the cover is above every canvas";
        }
        EXPECT_EQ(paid, c.rewarded ? 1 : 0) << "paid once, at the end of the countdown";
        Run(2.0);  // the next ad loads
    }
}

TEST_F(AdOverlayViewTest, TappingCloseEarlyEndsTheAdWithoutAReward) {
    int rewards = 0, fails = 0;
    bool closed = false;
    ads->ShowRewardAd_CallBack(
        AnalyticsManager::RewardFor::AddCoin,
        [&](State s) { (s == State::SUCCESS ? rewards : fails)++; }, [&] { closed = true; });
    Run(2.0);
    ASSERT_TRUE(view->cover()->activeInHierarchy());
    TapOn(*view->closeButton()->gameObject());
    EXPECT_FALSE(view->cover()->activeInHierarchy()) << "the cover goes with the tap";
    Run(1.0);  // the manager's answers follow on the main loop
    EXPECT_TRUE(closed);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(engine::Time::held());
    // The corner button lies under the cover's close button, so a tap passed on, or one seen again
    // after the cover went, would be counted here.
    EXPECT_EQ(corner->clicks, 0) << "the tap ended at the cover, not the game below";
    // Some 9.5 s after the show, well past the 5 s at which the reward would have been paid.
    Run(6.0);
    EXPECT_EQ(rewards, 0) << "nothing is paid later either";
}

TEST_F(AdOverlayViewTest, TheCoverSwallowsTapsMeantForTheGameBelow) {
    // A click without an ad comes first; it proves that the button and the scripted taps work, so
    // the missing click later is the cover's doing.
    TapAt({960, 540});
    ASSERT_EQ(middle->clicks, 1) << "without an ad the game's button works";
    ads->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::Spin, [](State) {});
    Run(0.5);
    ASSERT_TRUE(view->cover()->activeInHierarchy());
    const auto hit = engine::EventSystem::current()->raycast({960, 540});
    ASSERT_TRUE(hit.has_value());
    bool underCover = false;
    // The graphic that was hit may lie deep inside the cover, so its parents are followed upwards
    // until the cover is met or there are none left.
    for (const engine::GameObject* o = hit->graphic->gameObject(); o; o = o->parent())
        underCover = underCover || o == view->cover();
    EXPECT_TRUE(underCover) << "the cover takes the touch";
    TapAt({960, 540});
    // A second tap near the bottom left corner, far from the game's buttons, must not send the
    // cover away either.
    TapAt({40, 40});
    EXPECT_EQ(middle->clicks, 1);
    EXPECT_TRUE(engine::Time::held()) << "the game stays still under the cover";
    // The taps took 1 s and the wait before them 0.5 s, so this ends about 7.5 s after the show,
    // when the cover is down.
    Run(6.0);
    ASSERT_FALSE(view->cover()->activeInHierarchy());
    TapAt({960, 540});
    EXPECT_EQ(middle->clicks, 2) << "the game's button works again once the ad is gone";
}

TEST_F(AdOverlayViewTest, BannerStripsSitAtTheBottomCentreInPixels) {
    overlay->density = 2.0f;
    EXPECT_TRUE(view->bannerStrips().empty());
    ads->ShowBannerAd();
    Frame();
    auto strips = view->bannerStrips();
    ASSERT_EQ(strips.size(), 1u);
    auto corners = engine::RectTransform::of(*strips[0]).worldCorners();
    // Corner 0 is the bottom left and corner 2 the top right, so their differences are the width
    // and the height. At 640 wide and centred on 960 the strip runs from x = 640 to 1280.
    EXPECT_NEAR(corners[2].x - corners[0].x, 640.0f, 0.5f);
    EXPECT_NEAR(corners[2].y - corners[0].y, 100.0f, 0.5f);
    EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, 960.0f, 0.5f);
    EXPECT_NEAR(corners[0].y, 0.0f, 0.5f);
    ads->Init_Banner2();
    Run(1.0);
    strips = view->bannerStrips();
    ASSERT_EQ(strips.size(), 2u);
    auto second = engine::RectTransform::of(*strips[1]).worldCorners();
    // The first strip is 100 high and starts at the bottom edge, so the second has to start at
    // 100.
    EXPECT_NEAR(second[0].y, 100.0f, 0.5f) << "stacked above the first, not over it";
    ads->HideBannerAd();
    Frame();
    EXPECT_EQ(view->bannerStrips().size(), 1u);
}

TEST_F(AdOverlayViewTest, DrawsAnOpaqueCoverMidCountdown) {
    auto device = engine::SdlGraphicsDevice::createOffscreen(1920, 1080);
    // Made before the ad is shown, so the frames run below are drawn to the device. The renderer
    // refers to the device, which is declared first and so is destroyed last.
    engine::RenderSystem renderer(app, *device);
    ads->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::Revive, [](State) {});
    Run(2.0);
    ASSERT_EQ(view->countdownText()->text(), "Reward in 3");
    std::vector<engine::Color32> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(device->readPixels(pixels, w, h));
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    // Leaves a picture to look at in the temporary directory; no check depends on it.
    engine::ImageFile::savePng(std::filesystem::temp_directory_path() / "inkstride_ad_cover.png", w,
                               h, pixels);
    // The pixel rows are stored from the top down. A height of 40 above the bottom is row 1080 - 1
    // - 40 = 1039.
    auto at = [&](int x, int yFromBottom) {
        return pixels[static_cast<std::size_t>((h - 1 - yFromBottom) * w + x)];
    };
    // The dark backdrop hides the game's white buttons; the card is light; the picture warm.
    const engine::Color32 backdrop = at(960, 40), underCorner = at(1870, 990);
    const engine::Color32 card = at(960, 270), picture = at(700, 600);
    EXPECT_LT(backdrop.r, 40);
    EXPECT_LT(underCorner.r, 90) << "the close button, not the game's button, is drawn there";
    EXPECT_GT(card.r, 220);
    EXPECT_GT(picture.r, picture.b + 60);
    // The countdown line has dark text on the card.
    int dark = 0;
    // Looks along one row, 400 pixels wide and centred on x = 960, where the countdown is written.
    // More than 20 dark pixels on the light card mean that letters were drawn, without tying the
    // test to their exact shapes.
    for (int x = 760; x < 1160; ++x) {
        if (at(x, 335).r < 100)
            ++dark;
    }
    EXPECT_GT(dark, 20);
}

}  // namespace
}  // namespace game::testing
