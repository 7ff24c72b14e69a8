/*
 * Drives the rating prompt against a simulated review service and checks who is asked, when the
 * reward is paid and what the panel shows. The fixture fills the service hub, loads a "Main" scene
 * holding the popup and keeps the panel the popup hands out; tests then open it through
 * OpenAfterWin and move time on in quarter-second steps. The store's clock and the frame clock
 * advance together, so review answers and panel timing stay in step. Config is shared state: the
 * constructor and the tests set the values they depend on before the panel opens.
 */
#include "game/menus/rate_panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"
#include "game/menus/rate_popup.hpp"
#include "services/review/review_service.hpp"
#include "tests/game/services/services_fixture.hpp"

namespace game::testing {
namespace {

class RatePanelTest : public ServicesFixture {
protected:
    RatePanelTest() {
        // Filled before the scene loads, so whatever is built there can already look its services
        // up. Members are constructed before this body runs, so the store's address is valid here.
        ServiceHub::set({&net, &adsConfig, &analytics, &remote, nullptr, &store});
        app.scenes().addScene("Main", [](engine::Scene& s) { RatePopup::Build(s); });
        app.scenes().loadImmediately("Main");
        Config::RATE_REWARD = 300;
        Config::currentCoins = 1000;
        Step();
        panel = RatePopup::Instance()->Prompt();
        panel->onHideChildPanel = [this] { ++closed; };
        panel->onShowInfo = [this] { ++infos; };
    }

    // The store moves first, so an answer that falls due in this step can be handled by the frame
    // that follows instead of one step later.
    void Step(double seconds = 0.25) {
        store.advance(seconds);
        Frame(seconds);
    }
    // Rounds up to whole quarter-second steps: 2.5 gives ten, 0.6 would give three. The 1e-9 keeps
    // a rounding error from adding a step.
    void Steps(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25)
            Step();
    }
    bool Open() const { return panel->gameObject()->activeSelf(); }
    bool LaterShown() const { return panel->btnLater.tryGet()->gameObject()->activeSelf(); }
    // One entry per child of the stars group, in child order. An image without a sprite counts as
    // unlit.
    std::vector<bool> Lit() const {
        std::vector<bool> out;
        engine::Transform* g = panel->starsGroup.tryGet();
        for (int i = 0; i < g->childCount(); ++i) {
            const auto* img = g->child(i)->gameObject()->getComponent<engine::Image>();
            out.push_back(img->sprite() && img->sprite()->name() == "star");
        }
        return out;
    }
    // The step taken here counts toward the panel's timing: 0.25 s have passed when Show returns.
    // A failed ASSERT leaves this helper but not the calling test.
    void Show(int level = 6) {
        ASSERT_TRUE(RatePopup::OpenAfterWin(level));
        Step();
        ASSERT_TRUE(Open());
    }

    // Declared ahead of the store because members are built in this order and the store's
    // initialiser uses it.
    services::ReviewSimulation sim;
    services::ReviewService store{sim, app.mainThread()};
    RatePanel* panel = nullptr;
    int closed = 0;
    int infos = 0;
};

TEST_F(RatePanelTest, OnlyTheRightLevelsAskAndARatedPlayerIsNeverAsked) {
    struct Case {
        int unit;
        int level;
        bool asks;
    };
    // The asking levels lie ten apart, starting at the unit: 6, 16, 26 for unit 6 and 13 for unit
    // 3. Level -4 is listed because a modulus that wrapped it round to 6 would make it ask.
    for (const Case c : {Case{6, 6, true}, Case{6, 16, true}, Case{6, 26, true}, Case{6, 5, false},
                         Case{6, 7, false}, Case{6, 11, false}, Case{6, -4, false},
                         Case{3, 13, true}, Case{3, 6, false}}) {
        SCOPED_TRACE(::testing::Message() << c.unit << "/" << c.level);
        Config::SHOW_RATE_LEVEL_UNIT = c.unit;
        EXPECT_EQ(RatePopup::ShowsAfterWin(c.level), c.asks);
    }
    Config::SHOW_RATE_LEVEL_UNIT = 6;
    Config::Rated = true;
    // Level 6 asks in the table above, so the refusal here comes from the rated flag alone.
    EXPECT_FALSE(RatePopup::OpenAfterWin(6));
    Step();
    EXPECT_FALSE(Open());
}

TEST_F(RatePanelTest, TheReviewOutcomeDecidesWhenTheRewardIsPaid) {
    struct Case {
        services::ReviewOutcome outcome;
        bool closesByItself;
    };
    for (const Case c : {Case{services::ReviewOutcome::Success, true},
                         Case{services::ReviewOutcome::RequestError, false},
                         Case{services::ReviewOutcome::LaunchError, false}}) {
        SCOPED_TRACE(services::reviewOutcomeName(c.outcome));
        // The round before left the player rated, and a rated player is refused, so Show would
        // fail without this.
        Config::Rated = false;
        Config::currentCoins = 1000;
        closed = 0;
        store.simulation().outcome = c.outcome;
        Show();
        // With the step inside Show this makes 2.75 s, past the two seconds the later button
        // waits.
        Steps(2.5);
        ASSERT_TRUE(LaterShown());
        panel->btnSubmit.tryGet()->onClick().invoke();
        // Read before any time passes, so the flag cannot depend on the review's outcome.
        EXPECT_TRUE(Config::Rated) << "stored at once";
        Steps(3.0);
        EXPECT_EQ(Open(), !c.closesByItself);
        EXPECT_EQ(Config::currentCoins.get(), c.closesByItself ? 1300 : 1000);
        if (!c.closesByItself) {
            // Rated already, so leaving pays.
            panel->btnLater.tryGet()->onClick().invoke();
            EXPECT_FALSE(Open());
            EXPECT_EQ(Config::currentCoins.get(), 1300);
        }
        EXPECT_EQ(closed, 1);
        // Paid once: nothing opens again, nothing more is paid.
        EXPECT_FALSE(RatePopup::OpenAfterWin(16));
        Steps(3.0);
        EXPECT_EQ(Config::currentCoins.get(), 1300);
    }
}

TEST_F(RatePanelTest, LaterWithoutRatingPaysNothingAndAsksAgainNextTime) {
    Show();
    EXPECT_FALSE(LaterShown());
    Steps(1.5);  // 1.75 s since it opened
    EXPECT_FALSE(LaterShown()) << "the later button waits 2 s";
    Steps(0.5);
    ASSERT_TRUE(LaterShown());
    panel->btnLater.tryGet()->onClick().invoke();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Config::Rated);
    EXPECT_EQ(Config::currentCoins.get(), 1000);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(infos, 0);
    // Show asserts that the panel opens, which is the check that an unrated player is asked again.
    Show(16);
}

TEST_F(RatePanelTest, TouchedStarsLightUpToTheTouchAndTheReportSaysFive) {
    StartAnalytics();
    Show();
    Steps(0.5);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_FALSE(panel->coin.tryGet()->activeSelf()) << "hidden until a star is touched";

    panel->TouchSetStar(3);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(panel->Rate(), 3);
    EXPECT_TRUE(panel->coin.tryGet()->activeSelf());
    Steps(1.25);
    engine::Transform* g = panel->starsGroup.tryGet();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(g->child(i)->localEulerAngles().z, 0.0f, 1e-3f) << "upright again";

    panel->TouchRateNow();
    Steps(0.5);
    bool reported = false;
    // The flag stays false if no "Rate" event was sent; with several, the last one decides. Three
    // stars were touched, yet the event carries five.
    for (const auto& e : Events())
        if (e["name"] == "Rate")
            reported = e["params"]["Star"] == 5;
    EXPECT_TRUE(reported);
}

TEST_F(RatePanelTest, NoRewardMeansNoCoinAndNoCoins) {
    Config::RATE_REWARD = 0;
    Show();
    panel->TouchSetStar(4);
    EXPECT_FALSE(panel->coin.tryGet()->activeSelf());
    panel->TouchRateNow();
    Steps(3.0);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Config::currentCoins.get(), 1000);
    // The info callback runs once after rating with nothing to pay, whereas leaving unrated by the
    // later button does not run it.
    EXPECT_EQ(infos, 1);
}

}  // namespace
}  // namespace game::testing
