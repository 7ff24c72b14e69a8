#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/math/ease.hpp"
#include "engine/math/vector2.hpp"
#include "game/data/id_table.hpp"
#include "game/data/skin_data.hpp"
#include "game/services/ads_manager.hpp"
#include "game/utilities/common/singleton.hpp"
#include "packages/tween/tween_handle.hpp"

namespace engine {
class CanvasGroup;
class GameObject;
class Renderer;
class Text;
}  // namespace engine

namespace skeleton {
class UISkeleton;
}

namespace Utilities::Components {
class SimpleTextButton;
}

namespace game {

class ChildPanel;
class ImageChanger;
class CoinByAdsPanel;
class MapPanel;
class ParticleGold;
class RatePanel;
class ShopPanel;
class UpcomingPanel;
struct EndLevelData;
struct SpinItem;
struct SpinMileStone;

// The hub of "Main": balance and notification dots, the skin preview carousel, the start-up
// popup, the end-of-level screens, the child panels and the way into the levels.
class MainPanel : public Utilities::Common::Singleton<MainPanel> {
public:
    using Button = Utilities::Components::SimpleTextButton;

    static constexpr int kCoinByAdsReward = 3000;

    float IntroFadeDuration = 1.0f;
    float OutroFadeDuration = 1.0f;
    int FaderID = 0;
    engine::Ease FadeTween = engine::Ease::InOutCubic;
    int selectSkin = 0;
    engine::Ref<engine::GameObject> groupSkin;
    engine::Ref<engine::GameObject> groupEndLevel;
    engine::Ref<Button> btnPre;
    engine::Ref<Button> btnNext;
    engine::Ref<Button> btnTrySkin;
    engine::Ref<Button> btnSelectSkin;
    engine::Ref<engine::GameObject> groupEndLevelInfo;
    engine::Ref<skeleton::UISkeleton> modelWin;
    std::vector<engine::Ref<engine::GameObject>> imgStars;
    std::vector<engine::Ref<engine::Text>> txtStarTimes;
    engine::Ref<engine::GameObject> imgNewBestTime;
    engine::Ref<engine::Text> txtLastLevel;
    engine::Ref<engine::Text> txtNewBestTime;
    engine::Ref<engine::Text> txtRewardCoin;
    std::vector<std::string> sfxStars{"sfx_star", "sfx_star", "sfx_star"};
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Text> txtStart;
    engine::Ref<engine::Text> txtCurrentLevel;
    engine::Ref<engine::Text> txtPlay;
    std::vector<std::string> character1AnimStartNames{"idle"};
    engine::Ref<skeleton::UISkeleton> modelCharacter1;
    std::vector<std::string> soundWins{"sfx_win"};
    engine::Ref<engine::GameObject> firework;
    engine::Ref<Button> btnStart;
    engine::Ref<engine::Text> txtLastWinCoin;
    engine::Ref<Button> btnLastWinCoin;
    engine::Ref<Button> btnRace;
    engine::Ref<Button> btnAchievement;
    engine::Ref<Button> btnAddCoins;
    engine::Ref<Button> btnSpin;
    engine::Ref<engine::GameObject> imgSpinNoti;
    engine::Ref<Button> btnGifts;
    engine::Ref<engine::GameObject> imgGiftsNoti;
    engine::Ref<Button> btnShop;
    engine::Ref<engine::GameObject> imgShopNoti;
    engine::Ref<Button> btnSkin;
    engine::Ref<engine::GameObject> imgSkinNoti;
    engine::Ref<engine::GameObject> imgSkinNormal;
    engine::Ref<Button> btnCoinByAds;
    engine::Ref<engine::Text> txtCoinByAds;
    // The daily reward's own button and dot, and the settings button.
    engine::Ref<Button> btnDailyReward;
    engine::Ref<engine::GameObject> imgDailyRewardNoti;
    engine::Ref<Button> btnSettings;
    // Cycles the skins' icons on the skins button.
    engine::Ref<ImageChanger> skinIconChanger;

    engine::Ref<MapPanel> mapPanel;
    engine::Ref<ShopPanel> shopPanel;
    engine::Ref<UpcomingPanel> skinPanel;
    engine::Ref<CoinByAdsPanel> coinByAdsPanel;
    engine::Ref<UpcomingPanel> spinPanel;
    engine::Ref<UpcomingPanel> spinMorePanel;
    engine::Ref<UpcomingPanel> spinBonusPanel;
    engine::Ref<UpcomingPanel> giftsPanel;
    engine::Ref<UpcomingPanel> getSkinPanel;
    engine::Ref<UpcomingPanel> dailyRewardPanel;
    engine::Ref<RatePanel> ratePanel;
    engine::Ref<ChildPanel> settingsPanel;
    engine::Ref<ParticleGold> particleGold;
    engine::Ref<ParticleGold> particleLive;
    // The hub's own group, faded under panels that fade in.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Drawn over the hub's canvas, so they go with it when it fades out.
    std::vector<engine::Ref<engine::Renderer>> fadingRenderers;
    // The preview figures' size at 1920 x 1080, in pixels per skeleton unit; other screens scale
    // it as the canvas scales.
    float figurePixelsPerUnit = 190.0f;

    // The skin table of the assets manager, in table order; empty without one.
    const IdTable<SkinData>& skinDatas() const;

    void ShowInfo();
    void PlayCoinFX(engine::Vector2 pos);
    void PlayCoinFX();
    void PlayLiveFX(engine::Vector2 pos);
    void PlayLiveFX();
    void ChoiceSkin(int skinId);
    void ShowSkin();
    void ShowChildPanel();
    void HideChildPanel();
    void FadeIn();
    void FadeOut();
    // Level 0 or less: the next level (a recent one at random once every level is won).
    void GotoLevel(int level = 0);
    void ShowShopPanel();
    void ShowCoinByAdsPanel();
    void ShowSpinPanel();
    void ShowGiftsPanel();
    void ShowSkinPanel();
    void ShowSkinPanel(int skinType, int pSelectSkin);
    void ShowSpinMorePanel(const SpinItem& spinItem, int showSpinCount);
    void ShowSpinBonusPanel(int count, int max, const SpinMileStone& spinMileStone);
    void ShowDailyRewardPanel();
    void ShowMapPanel();
    void ResetToMain();
    void ShowPrePopup();
    void ShowEndLevel();
    // Keys and pads come back to the start button (or the doubling offer while it stands).
    void FocusMain();
    // Panels over the hub count themselves in and out; while any is open the hub's own buttons
    // are out of key and pad navigation.
    void PanelOpened();
    void PanelClosed();

    void BtnPre_Pressed();
    void BtnNext_Pressed();
    void BtnStart_Pressed();
    void BtnLastWinCoin_Pressed();
    void BtnTrySkin_Pressed();
    void BtnSelectSkin_Pressed();
    void BtnRace_Pressed();
    void BtnAchievement_Pressed();
    void BtnShop_Pressed();
    void BtnSpin_Pressed();
    void BtnGifts_Pressed();
    void BtnSkin_Pressed();
    void BtnCoinByAds_Pressed();
    void BtnDailyReward_Pressed();
    void BtnSettings_Pressed();
    void AddLastWinCoinAfterWatchAds(AdsManager::ADS_CALLBACK_STATE state);
    void AddCoinByAdsAfterWatchAds(AdsManager::ADS_CALLBACK_STATE state);

    // Levels in the running game's scene list ("Level 1" on, without gaps).
    static int LevelCount();
    // Today's daily reward is there to take: never claimed, or claimed on an earlier local day.
    static bool DailyRewardUnclaimed();
    // Stores the record's reward and flushes, unless it was paid already; true when it paid now.
    static bool CreditLevelResult(EndLevelData& record);
    // The scene-list position replayed once every level is won, from a draw in
    // [currentScene - 5, currentScene], kept on the level positions 1..levels.
    static int ReplayPosition(int draw, int levels);

    // What the balance shows: the stored coins less what the win's count-up has still to add.
    int shownCoins() const;
    bool loading() const { return loading_; }
    const std::string& requestedScene() const { return requestedScene_; }

    void onCreate() override;
    void onDestroy() override;
    void onFirstFrame() override;
    void onLateUpdate() override;

private:
    engine::Routine FirstFrame();
    engine::Routine IEShowEndLevelWin();
    engine::Routine IEActiveBtnStart(float time);
    engine::Routine GotoLevelCo(int level);
    void ResetStartArea();
    void BindButtons();
    void Toast(const std::string& message) const;
    void PlayFX(const engine::Ref<ParticleGold>& fx, engine::Vector2 pos);
    bool Active(const engine::Ref<UpcomingPanel>& panel) const;

    tween::TweenHandle hubFade_;
    tween::TweenHandle rewardCount_;
    // Of the win's reward, what the count-up has not shown yet.
    int pendingShown_ = 0;
    int openPanels_ = 0;
    float rewardCounter_ = 0.0f;
    bool lastWinDoubled_ = false;
    bool loading_ = false;
    std::string requestedScene_;
};

}  // namespace game
