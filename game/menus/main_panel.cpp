/*
 * Runs the hub screen: the skin preview, the coin balance and notification dots, the last level's
 * result, the child panels and the way into a level. FirstFrame sets the start state, binds the
 * buttons, then chooses a start-up popup before showing the result, because the result waits for
 * that popup to close. Balance and progress live in Config, and ShowInfo redraws from there after
 * a change. The finished level's record is shared through StickmanManager and marks itself as
 * paid. Leaving goes through GotoLevel, whose loading_ flag lets one departure through.
 */
#include "game/menus/main_panel.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "game/data/assets_manager.hpp"
#include "game/data/config.hpp"
#include "game/data/level_data.hpp"
#include "game/data/spin_item.hpp"
#include "game/data/spin_mile_stone.hpp"
#include "game/level/end_level_data.hpp"
#include "game/level/stickman_manager.hpp"
#include "game/menus/child_panel.hpp"
#include "game/menus/coin_by_ads_panel.hpp"
#include "game/menus/image_changer.hpp"
#include "game/menus/map_panel.hpp"
#include "game/menus/menu_sounds.hpp"
#include "game/menus/particle_gold.hpp"
#include "game/menus/rate_panel.hpp"
#include "game/menus/rate_popup.hpp"
#include "game/menus/shop_panel.hpp"
#include "game/menus/upcoming_panel.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "game/views/toast.hpp"
#include "kit/fader/fade_events.hpp"
#include "packages/skeleton/ui_skeleton.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

namespace {

using ADS = AdsManager::ADS_CALLBACK_STATE;

void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.tryGet())
        g->setActive(shown);
}

// Overload for component references: it switches the component's whole object, not just the
// component. An empty reference is skipped, so a button or label left unassigned costs nothing.
template <class C>
void SetShown(const engine::Ref<C>& c, bool shown) {
    if (C* p = c.tryGet())
        p->gameObject()->setActive(shown);
}

// Visible means active in the hierarchy, so an object under an inactive parent counts as hidden
// even when its own flag is on. An empty reference counts as hidden too.
bool IsShown(const engine::Ref<engine::GameObject>& o) {
    engine::GameObject* g = o.tryGet();
    return g && g->activeInHierarchy();
}

template <class C>
bool IsShown(const engine::Ref<C>& c) {
    C* p = c.tryGet();
    return p && p->gameObject()->activeInHierarchy();
}

void SetText(const engine::Ref<engine::Text>& t, std::string s) {
    if (engine::Text* p = t.tryGet())
        p->setText(std::move(s));
}

// The first image on the button's object or above it.
engine::Image* StartImage(const engine::Ref<MainPanel::Button>& b) {
    MainPanel::Button* p = b.tryGet();
    return p ? p->gameObject()->getComponentInParent<engine::Image>() : nullptr;
}

// Shortest decimal form: 30, 12.5.
std::string General(float v) {
    return fmt::format("{}", v);
}

// Compares calendar days by year, then by day of the year, ignoring the hour. The last day of one
// year against the first of the next gives false, since the year decides before tm_yday is looked
// at.
bool SameOrLaterDay(const std::tm& a, const std::tm& b) {
    return a.tm_year > b.tm_year || (a.tm_year == b.tm_year && a.tm_yday >= b.tm_yday);
}

}  // namespace

const IdTable<SkinData>& MainPanel::skinDatas() const {
    // A static empty table lets the function return a reference even without an AssetsManager;
    // callers then find no skins and need no null check.
    static const IdTable<SkinData> none;
    const AssetsManager* a = AssetsManager::Instance().tryGet();
    return a ? a->skinDatas : none;
}

void MainPanel::onCreate() {
    Singleton::onCreate();
    engine::Ref<MainPanel> self(this);
    // Lets code that knows only Config ask the hub to redraw. The hub is looked up through the
    // reference at each call, so a call without a live hub does nothing.
    Config::hubInfoRefresher = [self] {
        if (MainPanel* p = self.tryGet())
            p->ShowInfo();
    };
}

void MainPanel::onDestroy() {
    // The hook is cleared before the base class tears down, so Config is not left holding a
    // callback for a hub that is going away.
    Config::hubInfoRefresher = nullptr;
    Singleton::onDestroy();
}

void MainPanel::onFirstFrame() {
    startRoutine(FirstFrame());
}

void MainPanel::onLateUpdate() {
    // The preview figures are drawn over the hub's canvas; they leave with it under a panel.
    engine::CanvasGroup* g = canvasGroup.tryGet();
    // The figures are switched, not faded: they vanish once the canvas alpha falls to 0.5 and
    // return when it rises above that. Without a canvas group they stay on.
    const bool shown = !g || g->alpha() > 0.5f;
    for (const auto& r : fadingRenderers) {
        if (engine::Renderer* p = r.tryGet())
            p->setEnabled(shown);
    }
    // Skeletons draw in screen pixels; the canvas around them follows the window.
    const engine::Canvas* canvas =
        g ? g->gameObject()->getComponentInParent<engine::Canvas>() : nullptr;
    // Recomputed each frame so that a window resize is followed. With a scale factor of 2 the
    // figures get twice figurePixelsPerUnit, keeping their size relative to the canvas; without a
    // canvas the factor is 1.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    for (const auto* model : {&modelCharacter1, &modelWin}) {
        if (skeleton::UISkeleton* s = model->tryGet())
            s->pixelsPerUnit = figurePixelsPerUnit * scale;
    }
}

// Start-up as a routine, because its last step waits for the banner ad for as long as loading
// takes. Everything the player needs is set up before that first wait, so a banner that never
// loads holds nothing back.
engine::Routine MainPanel::FirstFrame() {
    ShowInfo();
    ResetStartArea();

    kit::FadeRequest reveal;
    reveal.duration = IntroFadeDuration;
    reveal.curve = FadeTween;
    reveal.faderId = FaderID;
    kit::FadeOutEvent::trigger(reveal);

    BindButtons();
    SetText(txtCoinByAds, fmt::format("+{}", kCoinByAdsReward));

    const AssetsManager* assets = AssetsManager::Instance().tryGet();
    if (ImageChanger* changer = skinIconChanger.tryGet(); changer && assets) {
        // The list is rebuilt from the icons that exist; empty entries are dropped so the changer
        // never receives a null sprite from here. The first one is shown at once.
        changer->imgSkins.clear();
        for (const auto& icon : assets->imgSkins) {
            if (icon)
                changer->imgSkins.push_back(icon);
        }
        if (engine::Image* img = changer->imgIcon.tryGet(); img && !changer->imgSkins.empty())
            img->setSprite(changer->imgSkins.front());
    }
    if (assets) {
        // Previews a random skin the player lacks, or the worn skin when there is none left. Only
        // selectSkin changes; Config::currentSkin stays as it is until the select button is
        // pressed.
        const IdTable<SkinData> locked = assets->GetSkinDatasNotUnlocked(-1);
        if (!locked.empty()) {
            const int i = Config::EasyRandom(0, static_cast<int>(locked.size()));
            ChoiceSkin(locked.rowAt(static_cast<std::size_t>(i)).first);
        } else {
            ChoiceSkin(Config::currentSkin);
        }
    }
    // The order matters: ShowEndLevel checks which popup ShowPrePopup opened, both to hold back
    // the map after a loss and to delay the win display. FocusMain comes last, when the visible
    // buttons are settled.
    ShowPrePopup();
    ShowEndLevel();
    FocusMain();

    co_await engine::waitUntil([] {
        const AdsManager* ads = AdsManager::Instance().tryGet();
        return ads && ads->IsBannerAd_Loaded();
    });
    if (AdsManager* ads = AdsManager::Instance().tryGet())
        ads->ShowBannerAd();
}

// Puts the start button back to its plain form, undoing the changes ShowEndLevel makes for the
// doubling offer. It runs at start-up and again once that offer has been paid out.
void MainPanel::ResetStartArea() {
    SetShown(txtStart, false);
    SetShown(txtPlay, true);
    SetText(txtCurrentLevel, "");
    if (engine::Image* img = StartImage(btnStart))
        img->setEnabled(true);
    SetShown(btnStart, true);
    SetShown(btnLastWinCoin, false);
}

void MainPanel::BindButtons() {
    engine::Ref<MainPanel> self(this);
    // Unassigned buttons are skipped. The handler runs only if the hub still resolves when the
    // click arrives. Binding belongs to start-up alone: a second pass would add second listeners,
    // and one press would act twice.
    auto bind = [&self](const engine::Ref<Button>& button, void (MainPanel::*handler)()) {
        if (Button* b = button.tryGet()) {
            b->onClick().addListener([self, handler] {
                if (MainPanel* p = self.tryGet())
                    (p->*handler)();
            });
        }
    };
    bind(btnPre, &MainPanel::BtnPre_Pressed);
    bind(btnNext, &MainPanel::BtnNext_Pressed);
    bind(btnStart, &MainPanel::BtnStart_Pressed);
    bind(btnLastWinCoin, &MainPanel::BtnLastWinCoin_Pressed);
    bind(btnTrySkin, &MainPanel::BtnTrySkin_Pressed);
    bind(btnSelectSkin, &MainPanel::BtnSelectSkin_Pressed);
    bind(btnRace, &MainPanel::BtnRace_Pressed);
    bind(btnAchievement, &MainPanel::BtnAchievement_Pressed);
    bind(btnAddCoins, &MainPanel::BtnShop_Pressed);
    bind(btnSpin, &MainPanel::BtnSpin_Pressed);
    bind(btnGifts, &MainPanel::BtnGifts_Pressed);
    bind(btnShop, &MainPanel::BtnShop_Pressed);
    bind(btnSkin, &MainPanel::BtnSkin_Pressed);
    bind(btnCoinByAds, &MainPanel::BtnCoinByAds_Pressed);
    bind(btnDailyReward, &MainPanel::BtnDailyReward_Pressed);
    bind(btnSettings, &MainPanel::BtnSettings_Pressed);
}

// The balance to display: the stored coins minus the part of the last reward not yet counted up on
// screen. With 140 stored and 40 pending it gives 100; outside the count-up the pending part is 0.
int MainPanel::shownCoins() const {
    return Config::currentCoins.get() - pendingShown_;
}

// Redraws the balance and dots from Config and can be called repeatedly. Code that hides a dot by
// hand, such as BtnShop_Pressed, hides it only until the next call, which shows it again if its
// condition still holds.
void MainPanel::ShowInfo() {
    SetText(txtCoin, fmt::format("{}", shownCoins()));
    SetShown(imgSpinNoti, Config::IsSpinFree());
    SetShown(imgShopNoti, !Config::claimedFreeCoinInDay);
    SetShown(imgGiftsNoti, !Config::clickGifts);
    SetShown(imgDailyRewardNoti, DailyRewardUnclaimed());

    bool dotted = false;
    // The price grows by a fixed step per unlock: with unlockSkinCount at 2 it is the base cost
    // plus two steps. The sum is done in long long so a large count cannot overflow an int.
    const long long price =
        static_cast<long long>(Config::UNLOCK_SKIN_COST) +
        static_cast<long long>(Config::UNLOCK_SKIN_COST_MORE) * Config::unlockSkinCount.get();
    // The dot tells that a skin still locked is within reach: type 3 is judged by coins against
    // the price, type 2 by the level already reached. One match is enough.
    for (const auto& [id, skin] : skinDatas()) {
        if (Config::GetUnlockSkin(id))
            continue;
        if (skin.type == 3 && Config::currentCoins.get() > price)
            dotted = true;
        if (skin.type == 2 && skin.level <= Config::currentScene)
            dotted = true;
    }
    SetShown(imgSkinNoti, dotted);
    SetShown(imgSkinNormal, !dotted);
}

bool MainPanel::DailyRewardUnclaimed() {
    // The flag is tested first, so the stored time is used only after a claim has been made.
    if (!Config::dailyRewardClaimed)
        return true;
    engine::WallClock& clock = engine::wallClock();
    const std::tm claimed = clock.toLocal(Config::lastDailyRewardTime.time());
    const std::tm today = clock.toLocal(clock.now());
    // Both times are turned into local dates, so the reward renews at local midnight and not 24
    // hours after the claim. A claim dated later than today, as after the clock is set back, still
    // counts as claimed.
    return !SameOrLaterDay(claimed, today);
}

// Pays a record's reward at most once. The record is taken by reference so that the mark stays on
// the shared one: for a reward of 40 the first call adds 40 and returns true, a second adds
// nothing and returns false. The caller uses the result to decide whether the balance should count
// up.
bool MainPanel::CreditLevelResult(EndLevelData& record) {
    if (record.rewardCredited)
        return false;
    record.rewardCredited = true;
    Config::currentCoins += record.reward;
    Config::SaveGame();
    engine::Log::info("hub: Level {} paid {} coins, balance {}", record.level, record.reward,
                      Config::currentCoins.get());
    return true;
}

int MainPanel::ReplayPosition(int draw, int levels) {
    // Keeps a random draw within 1 to the number of levels. With 20 levels, a draw of -4 becomes 1
    // and 23 becomes 20. The inner max keeps the upper bound at 1 or more, since clamp requires
    // bounds in order.
    return std::clamp(draw, 1, std::max(levels, 1));
}

int MainPanel::LevelCount() {
    engine::Application* app = engine::Application::tryCurrent();
    if (!app)
        return 0;
    // Counted by name: debug scenes join the list when a run asks for them.
    const engine::SceneManager& scenes = app->scenes();
    int n = 0;
    // Counting stops at the first missing name, so levels must be numbered without gaps: with
    // Level 1, 2 and 4 in the list the result is 2.
    while (scenes.buildIndexOf(fmt::format("Level {}", n + 1)) >= 0)
        ++n;
    return n;
}

void MainPanel::PlayFX(const engine::Ref<ParticleGold>& fx, engine::Vector2 pos) {
    ParticleGold* p = fx.tryGet();
    if (!p)
        return;
    // The effect is placed and its object activated before Play, so it starts at the new spot and
    // not where it last ran.
    p->transform().setLocalPosition({pos.x, pos.y, 0.0f});
    p->gameObject()->setActive(true);
    p->Play();
}

void MainPanel::PlayCoinFX(engine::Vector2 pos) {
    PlayFX(particleGold, pos);
}
void MainPanel::PlayCoinFX() {
    PlayCoinFX({0, -118});
}
void MainPanel::PlayLiveFX(engine::Vector2 pos) {
    PlayFX(particleLive, pos);
}
void MainPanel::PlayLiveFX() {
    PlayLiveFX({0, -118});
}

void MainPanel::ChoiceSkin(int skinId) {
    selectSkin = skinId;
    ShowSkin();
}

void MainPanel::ShowSkin() {
    const SkinData* skin = skinDatas().find(selectSkin);
    if (!skin) {
        engine::Log::error("MainPanel: the skin table has no skin {}", selectSkin);
        return;
    }
    // Type 1 skins count as owned whatever the unlock record says. An owned skin offers the select
    // button, greyed out while it is the one worn; others offer the trial.
    const bool owned = Config::GetUnlockSkin(skin->id) || skin->type == 1;
    SetShown(btnTrySkin, !owned);
    SetShown(btnSelectSkin, owned);
    if (owned) {
        if (Button* b = btnSelectSkin.tryGet())
            b->SetEnable(skin->id != Config::currentSkin);
    }
    skeleton::UISkeleton* model = modelCharacter1.tryGet();
    const AssetsManager* assets = AssetsManager::Instance().tryGet();
    if (!model || !assets)
        return;
    assets->SetSkeletonSkin(*skin, *model);
    if (!skin->anims.empty()) {
        // One of the skin's own animations is picked at random and looped. A skin without any
        // keeps what the model is already playing.
        const int i = Config::EasyRandom(0, static_cast<int>(skin->anims.size()));
        model->setAnimation(0, skin->anims[static_cast<std::size_t>(i)], true);
    }
}

// Steps back through the table by row, not by id, since ids need not be consecutive. An id not
// found is treated as row 0.
void MainPanel::BtnPre_Pressed() {
    const IdTable<SkinData>& skins = skinDatas();
    if (skins.empty())
        return;
    int index = 0;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (skins.rowAt(i).first == selectSkin)
            index = static_cast<int>(i);
    }
    index -= 1;
    // Wraps to the end: in a table of 5, row 0 becomes -1 and then 4.
    if (index < 0)
        index = static_cast<int>(skins.size()) - 1;
    selectSkin = skins.rowAt(static_cast<std::size_t>(index)).first;
    ShowSkin();
}

void MainPanel::BtnNext_Pressed() {
    const IdTable<SkinData>& skins = skinDatas();
    if (skins.empty())
        return;
    int index = 0;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (skins.rowAt(i).first == selectSkin)
            index = static_cast<int>(i);
    }
    index += 1;
    // Wraps to the start: in a table of 5, row 4 becomes 5 and then 0.
    if (index >= static_cast<int>(skins.size()))
        index = 0;
    selectSkin = skins.rowAt(static_cast<std::size_t>(index)).first;
    ShowSkin();
}

void MainPanel::BtnSelectSkin_Pressed() {
    Config::currentSkin = selectSkin;
    Config::SaveGame();
    if (Button* b = btnSelectSkin.tryGet())
        b->SetEnable(false);
}

void MainPanel::BtnTrySkin_Pressed() {
    AdsManager* ads = AdsManager::Instance().tryGet();
    if (!ads || loading_)
        return;
    engine::Ref<MainPanel> self(this);
    // The id is copied at the press, so the trial gets the skin the player asked for even if
    // selectSkin changes before the video reports back.
    const int skin = selectSkin;
    ads->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::TrySkin, [self, skin](ADS state) {
        MainPanel* p = self.tryGet();
        if (!p || state != ADS::SUCCESS)
            return;
        // Only the trial index is set; the worn skin is left alone and nothing is saved here. It
        // must be set before GotoLevel starts the departure.
        Config::skinTryIndex = skin;
        p->GotoLevel();
    });
}

void MainPanel::BtnStart_Pressed() {
    // With a win on display the button goes straight on to a level; otherwise it opens the map to
    // choose one.
    if (IsShown(groupEndLevel))
        GotoLevel();
    else
        ShowMapPanel();
}

void MainPanel::GotoLevel(int level) {
    if (loading_)
        return;
    // Set before anything else so that a second press, or a video finishing late, cannot start
    // another load during the fade. Nothing here clears it again.
    loading_ = true;
    if (AdsManager* ads = AdsManager::Instance().tryGet())
        ads->HideBannerAd();
    kit::FadeRequest cover;
    cover.duration = OutroFadeDuration;
    cover.curve = FadeTween;
    cover.faderId = FaderID;
    // The cover must finish even while the game is paused; GotoLevelCo waits the same length
    // beside it.
    cover.ignoreTimeScale = true;
    kit::FadeInEvent::trigger(cover);
    startRoutine(GotoLevelCo(level));
}

engine::Routine MainPanel::GotoLevelCo(int level) {
    // Game time while the game runs, real time while it stands still, judged every frame.
    float waited = 0.0f;
    while (waited < OutroFadeDuration) {
        co_await engine::nextFrame();
        // With the time scale at 0 deltaTime would add nothing and the wait would never end, so
        // the real frame time is used for such frames.
        waited += engine::Time::timeScale() > 0.0f ? engine::Time::deltaTime()
                                                   : engine::Time::unscaledDeltaTime();
    }
    engine::SceneManager& scenes = engine::Application::current().scenes();
    const int levels = LevelCount();
    // A positive level is a direct choice and is loaded by name. Otherwise the next unwon level is
    // taken: with 7 won and 20 in the build, Level 8.
    if (level > 0) {
        requestedScene_ = fmt::format("Level {}", level);
        scenes.loadScene(requestedScene_);
    } else if (Config::currentScene < levels) {
        requestedScene_ = fmt::format("Level {}", Config::currentScene + 1);
        scenes.loadScene(requestedScene_);
    } else {
        Config::maxLevel = true;
        const int won = Config::currentScene;
        // With every level won, a recent one is drawn, starting five before the last won.
        // ReplayPosition keeps the draw in range, which matters when fewer than six levels exist.
        // The result is used as a position in the scene list, not as a name.
        const int r = ReplayPosition(Config::EasyRandom(won - 5, won + 1), levels);
        requestedScene_ = scenes.sceneNameAt(r);
        engine::Log::info("hub: every level is won; replaying {}", requestedScene_);
        scenes.loadScene(r);
    }
    scenes.setBackgroundLoadingPriorityHigh(true);
}

void MainPanel::BtnCoinByAds_Pressed() {
    AdsManager* ads = AdsManager::Instance().tryGet();
    if (!ads)
        return;
    engine::Ref<MainPanel> self(this);
    ads->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::AddCoin, [self](ADS state) {
        if (MainPanel* p = self.tryGet())
            p->AddCoinByAdsAfterWatchAds(state);
    });
}

void MainPanel::AddCoinByAdsAfterWatchAds(ADS state) {
    // The hub returns to the skin view whatever the outcome of the video; the coins below are paid
    // only on success.
    ResetToMain();
    if (state != ADS::SUCCESS)
        return;
    SetShown(btnCoinByAds, false);
    Config::currentCoins += kCoinByAdsReward;
    Config::SaveGame();
    engine::Log::info("hub: +{} coins for a video, balance {}", kCoinByAdsReward,
                      Config::currentCoins.get());
    ShowInfo();
    // The burst plays where the reward text stands, or at the centre when there is no such text.
    engine::Vector2 at{0, 0};
    if (engine::Text* t = txtRewardCoin.tryGet()) {
        const engine::Vector3 p = t->transform().localPosition();
        at = {p.x, p.y};
    }
    PlayCoinFX(at);
    FocusMain();
}

void MainPanel::Toast(const std::string& message) const {
    if (game::Toast* t = game::Toast::Instance().tryGet())
        t->ShowInfo(message);
}

void MainPanel::BtnRace_Pressed() {
    Toast("This feature is coming soon");
}

void MainPanel::BtnAchievement_Pressed() {
    Toast("This feature is coming soon");
}

void MainPanel::BtnShop_Pressed() {
    ResetToMain();
    SetShown(imgShopNoti, false);
    ShowShopPanel();
}

void MainPanel::BtnSpin_Pressed() {
    ResetToMain();
    ShowSpinPanel();
}

void MainPanel::BtnGifts_Pressed() {
    ResetToMain();
    // Saved straight away so the gifts dot stays off after a restart.
    Config::clickGifts = true;
    Config::SaveGame();
    ShowGiftsPanel();
}

void MainPanel::BtnSkin_Pressed() {
    ResetToMain();
    ShowSkinPanel();
}

void MainPanel::BtnDailyReward_Pressed() {
    ShowDailyRewardPanel();
}

void MainPanel::BtnSettings_Pressed() {
    SetShown(settingsPanel, true);
}

void MainPanel::ShowShopPanel() {
    SetShown(shopPanel, true);
}

void MainPanel::ShowCoinByAdsPanel() {
    SetShown(coinByAdsPanel, true);
}

void MainPanel::ShowSpinPanel() {
    SetShown(imgSpinNoti, false);
    SetShown(spinPanel, true);
}

void MainPanel::ShowGiftsPanel() {
    SetShown(imgGiftsNoti, false);
    if (UpcomingPanel* p = giftsPanel.tryGet()) {
        // The object is activated before Init in this and the other panel openers, so Init works
        // on an active panel.
        p->gameObject()->setActive(true);
        p->Init();
    }
}

void MainPanel::ShowSkinPanel() {
    if (UpcomingPanel* p = skinPanel.tryGet()) {
        p->gameObject()->setActive(true);
        p->Init();
    }
}

void MainPanel::ShowSkinPanel(int skinType, int pSelectSkin) {
    if (UpcomingPanel* p = skinPanel.tryGet()) {
        p->gameObject()->setActive(true);
        p->Init(fmt::format("Skins of kind {}, skin {} picked", skinType, pSelectSkin));
    }
}

void MainPanel::ShowSpinMorePanel(const SpinItem& spinItem, int showSpinCount) {
    if (UpcomingPanel* p = spinMorePanel.tryGet()) {
        p->gameObject()->setActive(true);
        p->Init(fmt::format("Slot {} won; {} spins shown", spinItem.id, showSpinCount));
    }
}

void MainPanel::ShowSpinBonusPanel(int count, int max, const SpinMileStone& spinMileStone) {
    if (UpcomingPanel* p = spinBonusPanel.tryGet()) {
        p->gameObject()->setActive(true);
        p->Init(fmt::format("Milestone {}: {} of {} spins", spinMileStone.id, count, max));
    }
}

void MainPanel::ShowDailyRewardPanel() {
    SetShown(dailyRewardPanel, true);
}

void MainPanel::ShowMapPanel() {
    if (MapPanel* p = mapPanel.tryGet()) {
        p->gameObject()->setActive(true);
        p->Init();
    }
}

// Leaves the result view for the skin view. After this BtnStart_Pressed opens the map instead of
// going on to a level, as it asks whether groupEndLevel is visible.
void MainPanel::ResetToMain() {
    SetShown(groupSkin, true);
    SetShown(groupEndLevel, false);
}

void MainPanel::ShowChildPanel() {
    // The add-coins button is hidden only for the gifts panel. HideChildPanel brings it back once
    // that panel is no longer active, so the panel must be deactivated before that call.
    if (IsShown(giftsPanel))
        SetShown(btnAddCoins, false);
}

void MainPanel::HideChildPanel() {
    if (!IsShown(giftsPanel))
        SetShown(btnAddCoins, true);
    if (AdsManager* ads = AdsManager::Instance().tryGet())
        ads->ShowInterstitialAd_CallBack([](ADS) {});
}

void MainPanel::FadeIn() {
    engine::CanvasGroup* g = canvasGroup.tryGet();
    if (!g)
        return;
    // A running fade is stopped first, or two tweens would write the same alpha. The fade then
    // starts from 0 even if the last one was cut short.
    hubFade_.kill();
    g->setAlpha(0.0f);
    hubFade_ = tween::fade(*g, 1.0f, ChildPanel::kFadeSeconds).setEase(engine::Ease::Linear);
}

void MainPanel::FadeOut() {
    engine::CanvasGroup* g = canvasGroup.tryGet();
    if (!g)
        return;
    hubFade_.kill();
    g->setAlpha(1.0f);
    hubFade_ = tween::fade(*g, 0.0f, ChildPanel::kFadeSeconds).setEase(engine::Ease::Linear);
}

void MainPanel::PanelOpened() {
    // Panels are counted because they can overlap: with two open, closing one leaves the count at
    // 1 and the hub still ignores input.
    ++openPanels_;
    if (engine::CanvasGroup* g = canvasGroup.tryGet())
        g->setInteractable(false);
}

void MainPanel::PanelClosed() {
    // The floor at 0 keeps an unmatched close from making the count negative, which would leave
    // the hub locked after the next open and close.
    openPanels_ = std::max(0, openPanels_ - 1);
    if (engine::CanvasGroup* g = canvasGroup.tryGet())
        g->setInteractable(openPanels_ == 0);
}

void MainPanel::FocusMain() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events)
        return;
    // Selects the first visible button in this order, so the doubling offer gets the focus while
    // the start button is held back. IsShown has already proved the reference resolves, so it can
    // be used directly.
    for (const engine::Ref<Button>* b : {&btnStart, &btnLastWinCoin, &btnShop}) {
        if (IsShown(*b)) {
            events->setSelectedGameObject(b->tryGet()->gameObject());
            return;
        }
    }
}

bool MainPanel::Active(const engine::Ref<UpcomingPanel>& panel) const {
    return IsShown(panel);
}

// Picks at most one start-up popup by priority: skin offer, rating, daily reward, lucky spin. The
// first two need a win just finished. Each match returns, and only when none applies is an
// interstitial requested.
void MainPanel::ShowPrePopup() {
    const AdsManager* ads = AdsManager::Instance().tryGet();
    const bool rewardLoaded = ads && ads->IsRewardAd_Loaded();
    const std::optional<EndLevelData>& record = StickmanManager::endLevelData;
    if (record && record->endType == EndLevelData::END_TYPE_WIN) {
        const int level = record->level;
        if (const AssetsManager* assets = AssetsManager::Instance().tryGet()) {
            for (const auto& [id, skin] : assets->GetSkinDatasNotUnlocked(-1)) {
                // A level of 0 marks no matching level here, so such skins are never offered;
                // others match the exact level just won.
                if (skin.level == 0 || skin.level != level)
                    continue;
                if (rewardLoaded) {
                    if (UpcomingPanel* p = getSkinPanel.tryGet()) {
                        p->gameObject()->setActive(true);
                        p->Init(fmt::format("Skin {} for a video", id));
                    }
                }
                engine::Log::info("hub: start-up popup: get-skin offer for skin {}{}", id,
                                  rewardLoaded ? "" : " (no video loaded: none)");
                // Returns even when no video was loaded, so that a level with a skin offer shows
                // neither another popup nor an interstitial.
                return;
            }
        }
        if (RatePopup::ShowsAfterWin(level)) {
            if (RatePanel* p = ratePanel.tryGet())
                startRoutine(p->ShowPopup());
            engine::Log::info("hub: start-up popup: rating");
            return;
        }
    }
    if (!Config::dailyRewardOpened && DailyRewardUnclaimed() &&
        Config::currentScene >= Config::SHOW_DAILY_REWARD_LEVEL) {
        // Marked as opened so the panel does not pop up by itself on later visits while the flag
        // holds; its button still works.
        Config::dailyRewardOpened = true;
        SetShown(dailyRewardPanel, true);
        engine::Log::info("hub: start-up popup: daily reward");
        return;
    }
    const std::vector<int>& spins = Config::SHOW_SPIN_LEVELS;
    // A spin is offered only if it can be taken, free or for a loaded video, and only at the
    // listed progress: if the list holds 5, it opens at 5 won levels and not at 6.
    if ((Config::IsSpinFree() || rewardLoaded) &&
        std::find(spins.begin(), spins.end(), Config::currentScene.get()) != spins.end()) {
        SetShown(imgSpinNoti, false);
        SetShown(spinPanel, true);
        engine::Log::info("hub: start-up popup: lucky spin");
        return;
    }
    if (AdsManager* a = AdsManager::Instance().tryGet())
        a->ShowInterstitialAd_CallBack([](ADS) {});
}

void MainPanel::ShowEndLevel() {
    // Replaces the animation ShowSkin chose a moment earlier with one of the start poses, so it
    // has to run after the preview skin is set.
    if (skeleton::UISkeleton* model = modelCharacter1.tryGet();
        model && !character1AnimStartNames.empty()) {
        const int i = Config::EasyRandom(0, static_cast<int>(character1AnimStartNames.size()));
        model->setAnimation(0, character1AnimStartNames[static_cast<std::size_t>(i)], true);
    }
    if (!StickmanManager::endLevelData)
        return;
    EndLevelData& record = *StickmanManager::endLevelData;
    if (record.endType != EndLevelData::END_TYPE_WIN) {
        // After a loss the map opens for another try, unless a start-up popup already covers the
        // hub. Any reward is still paid, without a count-up.
        if (record.endType == EndLevelData::END_TYPE_LOSE && !Active(dailyRewardPanel) &&
            !Active(spinPanel))
            ShowMapPanel();
        CreditLevelResult(record);
        ShowInfo();
        return;
    }
    // Stored first: leaving the screen early or quitting during the count-up keeps the coins.
    pendingShown_ = CreditLevelResult(record) ? record.reward : 0;
    // With 100 coins and a reward of 40, 140 are stored, 40 are pending and the label still reads
    // 100. A record already paid has nothing pending, so the full balance shows at once.
    ShowInfo();
    startRoutine(IEShowEndLevelWin());
    if (record.level >= Config::SHOW_X2_LEVEL) {
        SetShown(txtStart, false);
        SetShown(txtPlay, false);
        SetText(txtCurrentLevel, "Tap to play");
        if (engine::Image* img = StartImage(btnStart))
            img->setEnabled(false);
        SetShown(btnStart, false);
        // Shows the total after doubling: a reward of 40 reads 80. The first 40 are already paid,
        // so accepting the offer adds only the other 40.
        SetText(txtLastWinCoin, fmt::format("{}", record.reward * 2));
        SetShown(btnLastWinCoin, true);
        // The plain start button is held back for three seconds, leaving the doubling offer alone
        // on screen for that time.
        startRoutine(IEActiveBtnStart(3.0f));
    }
    if (!soundWins.empty()) {
        const int i = Config::EasyRandom(0, static_cast<int>(soundWins.size()));
        menu_sounds::Play(soundWins[static_cast<std::size_t>(i)], transform().position());
    }
}

engine::Routine MainPanel::IEShowEndLevelWin() {
    // A copy is kept for the whole routine, which spans many frames, so a change to the shared
    // record cannot mix two results. The caller must have checked that a record exists.
    const EndLevelData record = *StickmanManager::endLevelData;
    // The result would play unseen behind a popup, so it starts only when these four are closed.
    co_await engine::waitWhile([this] {
        return Active(getSkinPanel) || Active(dailyRewardPanel) || Active(spinPanel) ||
               IsShown(ratePanel);
    });
    SetShown(groupSkin, false);
    SetShown(groupEndLevel, true);
    co_await engine::waitSeconds(0.1);

    if (skeleton::UISkeleton* win = modelWin.tryGet()) {
        // The winner wears the skin it won in.
        const AssetsManager* assets = AssetsManager::Instance().tryGet();
        const int worn =
            Config::skinTryIndex >= 0 ? Config::skinTryIndex : Config::currentSkin.get();
        const SkinData* skin = skinDatas().find(worn);
        // If the worn id is not in the table, the first row's skin is used so that the winner is
        // still dressed.
        if (!skin && !skinDatas().empty())
            skin = &skinDatas().rowAt(0).second;
        if (assets && skin)
            assets->SetSkeletonSkin(*skin, *win);
        win->gameObject()->setActive(true);
        win->setAnimation(0, "win", false);
        // The win animation plays once, then the queued one loops until something replaces it.
        win->addAnimation(0, "win2", true, 0.0f);
    }
    co_await engine::waitSeconds(0.15);

    SetShown(groupEndLevelInfo, true);
    SetText(txtLastLevel, fmt::format("{}", record.level));
    const AssetsManager* assets = AssetsManager::Instance().tryGet();
    const LevelData* data = assets ? assets->levelDatas.find(record.level) : nullptr;
    for (std::size_t i = 0; i < txtStarTimes.size(); ++i) {
        // Labels beyond the level's star times are blanked, so no placeholder text remains.
        if (!data || i >= data->times.size()) {
            SetText(txtStarTimes[i], "");
            continue;
        }
        const float t = data->times[i];
        // A first star time of 0 or less means finishing is enough, so it reads "Finished"; a time
        // of 12.5 reads "12.5 sec."
        SetText(txtStarTimes[i],
                i == 0 && t <= 0.0f ? std::string("Finished") : General(t) + " sec.");
    }
    SetText(txtNewBestTime, fmt::format("Your Time: {:.2f} sec.", record.time));
    SetText(txtRewardCoin, "");

    // The tween reads its start value from this field, so it must be 0 before the tween is made.
    rewardCounter_ = 0.0f;
    const int reward = record.reward;
    engine::Ref<MainPanel> self(this);
    rewardCount_ =
        tween::to<float>(
            [self] { return self.tryGet() ? self->rewardCounter_ : 0.0f; },
            [self, reward](const float& v) {
                MainPanel* p = self.tryGet();
                if (!p)
                    return;
                // Traced with 140 stored and a reward of 40: at 10.4 the text reads +10, 30 stay
                // pending and the balance shows 110. A record paid earlier has 0 pending and its
                // balance label is left alone.
                p->rewardCounter_ = v;
                SetText(p->txtRewardCoin, fmt::format("+{}", static_cast<int>(std::lround(v))));
                // The balance rises with the counter; the coins are stored already.
                if (p->pendingShown_ > 0) {
                    p->pendingShown_ = std::max(0, reward - static_cast<int>(std::lround(v)));
                    SetText(p->txtCoin, fmt::format("{}", p->shownCoins()));
                }
            },
            static_cast<float>(reward), 2.5f)
            .setLink(*this)
            .onComplete([self, reward] {
                MainPanel* p = self.tryGet();
                if (!p)
                    return;
                SetText(p->txtRewardCoin, fmt::format("+{}", reward));
                engine::Log::info("hub: count-up done");
                // Pending is cleared before ShowInfo so that the final label is the true balance,
                // whatever the last tween step rounded to.
                p->pendingShown_ = 0;
                p->ShowInfo();
                p->PlayCoinFX({0, -210});
            });

    // Runs alongside the count-up. Three stars take 1.5 seconds, and a new best adds 0.35, so the
    // firework comes before the 2.5-second count ends. A star without an image or sound still
    // takes its half second.
    for (int i = 0; i < record.star; ++i) {
        co_await engine::waitSeconds(0.5);
        if (static_cast<std::size_t>(i) < imgStars.size())
            SetShown(imgStars[static_cast<std::size_t>(i)], true);
        if (static_cast<std::size_t>(i) < sfxStars.size())
            menu_sounds::Play(sfxStars[static_cast<std::size_t>(i)], transform().position());
    }
    if (record.isNewBestTime) {
        co_await engine::waitSeconds(0.35);
        SetShown(imgNewBestTime, true);
    } else {
        co_await engine::waitSeconds(0.2);
    }
    SetShown(firework, true);
}

// If the doubled reward is claimed before the time is up, ResetStartArea has already shown the
// button and this changes nothing.
engine::Routine MainPanel::IEActiveBtnStart(float time) {
    co_await engine::waitSeconds(time);
    SetShown(btnStart, true);
}

void MainPanel::BtnLastWinCoin_Pressed() {
    AdsManager* ads = AdsManager::Instance().tryGet();
    if (!ads || loading_)
        return;
    engine::Ref<MainPanel> self(this);
    ads->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::AddLastWinCoin, [self](ADS state) {
        if (MainPanel* p = self.tryGet())
            p->AddLastWinCoinAfterWatchAds(state);
    });
}

void MainPanel::AddLastWinCoinAfterWatchAds(ADS state) {
    // lastWinDoubled_ limits the extra payment to one per hub, even if two videos report success.
    // A failed video leaves the offer in place.
    if (state != ADS::SUCCESS || lastWinDoubled_ || !StickmanManager::endLevelData)
        return;
    lastWinDoubled_ = true;
    ResetStartArea();
    const EndLevelData& record = *StickmanManager::endLevelData;
    Config::currentCoins += record.reward;
    Config::SaveGame();
    engine::Log::info("hub: Level {} doubled: +{} coins, balance {}", record.level, record.reward,
                      Config::currentCoins.get());
    // Safe to call while the count-up runs: with 30 of 40 still pending and the balance now 180,
    // the label shows 150 and goes on rising.
    ShowInfo();
    PlayCoinFX({0, -210});
    FocusMain();
}

}  // namespace game
