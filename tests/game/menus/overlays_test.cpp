/*
 * Checks the smaller pieces laid over the hub: the shop, the coins-for-a-video panel, the lock
 * screen, the flying coins, the firework and the picture changer. The first three are reached
 * through the hub and, where a video is involved, the simulated ad network. The effects are driven
 * by stepping time and comparing their state at chosen moments. The firework and the changer are
 * built by hand from bare objects, so their parts and pictures are known exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/image.hpp"
#include "game/menus/coin_by_ads_panel.hpp"
#include "game/menus/firework_ui.hpp"
#include "game/menus/image_changer.hpp"
#include "game/menus/lock_screen.hpp"
#include "game/menus/particle_gold.hpp"
#include "game/menus/shop_panel.hpp"
#include "tests/game/menus/hub_fixture.hpp"

namespace game {
namespace {

class OverlaysTest : public testing::HubFixture {};

TEST_F(OverlaysTest, TheFirstFreeCoinsOfADayNeedNoVideoAndLaterOnesDo) {
    StartAds();
    Config::currentCoins = 0;
    // The free coins are still due today, which is what lights the dots on both the hub and the
    // shop button.
    Config::claimedFreeCoinInDay = false;
    MainPanel* hub = Open();
    ASSERT_TRUE(Shown(hub->imgShopNoti));
    Press(hub->btnShop);
    Run(0.5, kStep);
    ShopPanel* shop = hub->shopPanel.tryGet();
    ASSERT_TRUE(Shown(hub->shopPanel));
    EXPECT_TRUE(Shown(shop->imgFreeCoinNoti));
    EXPECT_FALSE(Shown(shop->imgAdsCoins));

    Press(shop->btnFreeCoins);
    EXPECT_EQ(Config::currentCoins.get(), ShopPanel::kCoins) << "at once, without a video";
    EXPECT_TRUE(Config::claimedFreeCoinInDay);
    EXPECT_FALSE(Shown(shop->imgFreeCoinNoti));
    EXPECT_TRUE(Shown(shop->imgAdsCoins));
    // Nothing covers the screen, which shows that the first payment did not start a video.
    EXPECT_FALSE(net.coversScreen());

    // Two videos in a row show that the button can be used again after each payment: the balance
    // goes to two and then three times kCoins.
    for (int video = 1; video <= 2; ++video) {
        Press(shop->btnFreeCoins);
        EXPECT_TRUE(net.coversScreen());
        Run(7.0, kStep);
        EXPECT_EQ(Config::currentCoins.get(), ShopPanel::kCoins * (1 + video));
    }
    EXPECT_EQ(hub->txtCoin->text(), std::to_string(ShopPanel::kCoins * 3));
}

TEST_F(OverlaysTest, CoinsForAVideoStayOpenAfterPaying) {
    StartAds();
    Config::currentCoins = 5;
    MainPanel* hub = Open();
    hub->ShowCoinByAdsPanel();
    Run(0.1, kStep);
    CoinByAdsPanel* p = hub->coinByAdsPanel.tryGet();
    EXPECT_EQ(p->txtCoin->text(), "+3000");
    Press(p->btnWatchAds);
    Run(7.0, kStep);
    EXPECT_EQ(Config::currentCoins.get(), 3005);
    EXPECT_TRUE(Shown(hub->coinByAdsPanel));
    Press(p->btnBack2);
    // Checked with no time run after the press, so the panel must be off at once.
    EXPECT_FALSE(Shown(hub->coinByAdsPanel)) << "no fade";
}

TEST_F(OverlaysTest, TheLockScreenIsOffUntilSomethingNeedsIt) {
    MainPanel* hub = Open();
    // The instance has to be reachable even while its object is inactive, so that code needing the
    // lock can switch it on.
    ASSERT_TRUE(LockScreen::Instance());
    EXPECT_FALSE(LockScreen::Instance()->gameObject()->activeSelf());
    (void)hub;
}

// The burst spreads first, then every particle closes on wherever the target is now.
TEST_F(OverlaysTest, CoinsFlyToTheTargetsCurrentPlace) {
    MainPanel* hub = Open();
    ParticleGold* fx = hub->particleGold.tryGet();
    ASSERT_NE(fx, nullptr);
    engine::GameObject* target = engine::GameObject::create("Target");
    target->transform().setPosition({200, 900, 0});
    fx->transformTarget = &target->transform();
    hub->PlayCoinFX({0, 0});
    Run(0.1, kStep);
    engine::ParticleSystem* ps = fx->system.tryGet();
    ASSERT_GT(ps->particleCount(), 0);
    // A positive waitTime means the coins are still spreading and have not yet turned towards the
    // target.
    EXPECT_GT(fx->waitTime, 0.0f);
    Run(0.4, kStep);
    // Moves the target once the coins are on their way, so an effect that stored the first
    // position would fly to the wrong place.
    target->transform().setPosition({1700, 200, 0});
    Run(0.1, kStep);
    EXPECT_EQ(fx->target.x, 1700.0f);
    // Copies the particles, because particles() gives a view and the next step changes what it
    // shows.
    std::vector<engine::Particle> before(ps->particles().begin(), ps->particles().end());
    Run(kStep, kStep);
    const auto after = ps->particles();
    ASSERT_FALSE(after.empty());
    const engine::Vector3 to{1700, 200, 0};
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
        const float was = (to - before[i].position).magnitude();
        const float now = (to - after[i].position).magnitude();
        EXPECT_LT(now, was);
        // In one frame a coin may come closer by at most flySpeed / 32, with half a unit of slack
        // for rounding.
        EXPECT_LE(was - now, fx->flySpeed * static_cast<float>(kStep) + 0.5f);
    }
    Run(3.0, kStep);
    EXPECT_EQ(ps->particleCount(), 0) << "every coin lands";
}

TEST_F(OverlaysTest, AFireworkLightsItsPartsOneAfterAnother) {
    engine::GameObject* o = engine::GameObject::create("Firework");
    // Kept inactive until its parts are in childs, so the component does not start on an empty
    // list.
    o->setActive(false);
    auto* fw = o->addComponent<FireworkUI>();
    std::vector<engine::GameObject*> parts;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* p = engine::GameObject::create("Part");
        p->transform().setParent(&o->transform(), false);
        p->setActive(false);
        fw->childs.push_back(p);
        parts.push_back(p);
    }
    o->setActive(true);
    auto lit = [&] {
        int n = 0;
        for (auto* p : parts)
            n += p->activeSelf() ? 1 : 0;
        return n;
    };
    // The checks fall at about 0.3, 0.9, 1.5, 2.1 and 2.7 s, so one part must light between each
    // of the first four, and the last check shows that all of them stay lit.
    const int expected[] = {0, 1, 2, 3, 3};
    for (int step = 0; step < 5; ++step) {
        Run(0.3, kStep);
        EXPECT_EQ(lit(), expected[step]) << step;
        Run(0.3, kStep);
    }
}

TEST_F(OverlaysTest, AnImageChangerCyclesItsPicturesAndWraps) {
    struct Case {
        int sprites;
        std::vector<int> shown;  // after 3, 6 and 9 s
    };
    // Three pictures go from index 0 to 1, 2 and back to 0; a single picture always wraps to
    // itself.
    for (const Case& c : {Case{3, {1, 2, 0}}, Case{1, {0, 0, 0}}}) {
        engine::GameObject* o = engine::GameObject::create("Changer");
        auto* img = o->addComponent<engine::Image>();
        auto* ch = o->addComponent<ImageChanger>();
        ch->imgIcon = img;
        const char* names[] = {"coin", "heart", "star"};
        for (int i = 0; i < c.sprites; ++i)
            ch->imgSkins.push_back(engine::Sprites::get(names[i]));
        img->setSprite(ch->imgSkins.front());
        // The extra 0.1 s moves the checks to about 3.1, 6.1 and 9.1 s, just after a change and
        // not right on it.
        Run(0.1, kStep);
        for (int s : c.shown) {
            Run(3.0, kStep);
            EXPECT_EQ(img->sprite(), ch->imgSkins[static_cast<std::size_t>(s)]) << c.sprites;
        }
        // Removes the changer so that it does not keep running during the next case.
        engine::GameObject::destroy(o);
    }
}

}  // namespace
}  // namespace game
