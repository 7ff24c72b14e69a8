#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "game/characters/player_event.hpp"
#include "game/level/end_level_data.hpp"
#include "game/services/ads_manager.hpp"
#include "game/utilities/common/singleton.hpp"
#include "game/utilities/components/custom_toggle_slider.hpp"
#include "game/utilities/components/simple_text_button.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/events/points_event.hpp"
#include "kit/hud/hud.hpp"
#include "kit/input/input_manager.hpp"
#include "packages/camera/virtual_camera.hpp"

namespace game {

struct LevelData;

// The per-level session: timer, lives and coins of the run, pause screen, revive and skip
// offers, the result of a win, and the way back to "Main".
class StickmanManager : public Utilities::Common::Singleton<StickmanManager>,
                        public kit::EventListener<kit::EngineEvent>,
                        public kit::EventListener<kit::PointsEvent>,
                        public kit::EventListener<PlayerEvent> {
public:
    using Toggle = Utilities::Components::CustomToggleSlider;
    using Button = Utilities::Components::SimpleTextButton;

    void LevelStart();
    // Runs once: a skip after the finish, or the finish during the wait, changes nothing.
    void LevelEndWin();
    void AddLives(int n);
    void SetLives(int n);
    void AddCoins(int n);
    void SetPoints(int n);
    // Starts the magnet box's countdown with the figures' magnets on; they go off when it ends
    // and on CloseMagnet.
    void PickedMagnet(float seconds);
    void CloseMagnet();
    // Opens the revive offer; isWaitToRevive stays true until a rewarded ad succeeds.
    void ShowRevivePanel();

    void Pause();
    void UnPause();
    void TogglePause();

    void SaveProgressWin();
    // Stars of the run and the reward they pay; 0 stars pay nothing.
    void CheckWinStar();
    void SaveProgressPause();
    void SaveProgressLose();
    void BackToMain();
    void NextToLevel();
    void LoseToMain();

    void BtnPause_Pressed();
    void BtnHome_Pressed();
    void BtnRestart_Pressed();
    void BtnSkip_Pressed();
    void BtnRevive_Pressed();
    void BtnCloseRevive_Pressed();
    void ReviveAfterWatchAds(AdsManager::ADS_CALLBACK_STATE state);
    void SkipLevelAfterWatchAds(AdsManager::ADS_CALLBACK_STATE state);

    void TogSound_Changed(bool isOn);
    void TogMusic_Changed(bool isOn);
    void TogVibration_Changed(bool isOn);
    void TogHUDHeader_Changed(bool isOn);
    void TogHUDFooter_Changed(bool isOn);
    void ShowHeader(bool isOn);
    void ShowFooter(bool isOn);

    // "mm:ss:ff": minutes wrap after 59, hundredths are cut.
    static std::string FormatTimer(float seconds);
    // Entries that are 0 or less, or that the run beat strictly.
    static int CountStars(const LevelData& data, float time);
    // rewards[stars - 1]; 0 for no star or a row too short (logged, naming the level).
    static int StarReward(const LevelData& data, int stars);
    // The number after the space ("Level 7" gives 7); nullopt when there is none.
    static std::optional<int> LevelNumberOf(const std::string& sceneName);

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;
    void onUpdate() override;
    // Leaving the game (focus lost, the background) pauses it; coming back leaves it paused.
    void onApplicationPause(bool pausedByApp) override;
    void onApplicationFocus(bool focused) override;
    void onEvent(const kit::EngineEvent& e) override;
    void onEvent(const kit::PointsEvent& e) override;
    // The figure's first move or jump starts the level.
    void onEvent(const PlayerEvent& e) override;

    // The result of the last level left; survives the scene change.
    static inline std::optional<EndLevelData> endLevelData;

    int TargetFrameRate = 300;
    engine::Ref<vcam::VirtualCamera> virtualCamera;
    float startZoom = 0.0f;
    float currentZoom = 0.0f;

    engine::Ref<Toggle> togHUDHeader;
    engine::Ref<Toggle> togHUDFooter;
    engine::Ref<Toggle> togSound;
    engine::Ref<Toggle> togMusic;
    engine::Ref<Toggle> togVibration;

    engine::Ref<Button> btnPause;
    engine::Ref<Button> btnClosePauseBlack;
    engine::Ref<Button> btnClosePause;
    engine::Ref<Button> btnHome;
    engine::Ref<Button> btnRestart;
    engine::Ref<Button> btnSkip;
    engine::Ref<Button> btnSkip2;

    engine::Ref<engine::GameObject> revivePanel;
    engine::Ref<Button> btnCloseRevive;
    engine::Ref<Button> btnRestartRevive;
    engine::Ref<Button> btnRevive;

    engine::Ref<engine::Text> txtLevelName;
    // Its parent object is the timer box.
    engine::Ref<engine::Text> txtTimer;
    engine::Ref<engine::Text> txtMagnetTime;
    engine::Ref<engine::GameObject> objMagnet;

    // The kit pieces it drives; empty ones fall back to the scene's HUD and Player1's input.
    engine::Ref<kit::Hud> hud;
    engine::Ref<kit::InputManager> inputManager;
    engine::Ref<engine::CanvasGroup> groupArrows;
    engine::Ref<engine::CanvasGroup> groupButtons;
    engine::Ref<engine::CanvasGroup> groupJoystick;
    // Taken out of key and pad navigation while something covers them.
    engine::Ref<engine::CanvasGroup> groupTopBar;
    engine::Ref<engine::CanvasGroup> groupPauseScreen;
    // Focus navigation is on only while the game is paused: in play the arrows steer.
    engine::Ref<engine::EventSystem> eventSystem;

    int lives = 0;
    int coins = 0;
    // Times the figure died in this run.
    int deaths = 0;
    bool paused = false;
    bool isWaitToRevive = false;
    bool levelFinished = false;
    bool levelStarted = false;
    float delayNextLevel = 1.0f;
    std::string mainLevelName = "Main";
    int level = 0;
    float elapsedTime = 0.0f;
    float magnetTime = 0.0f;

private:
    static void SetMagnets(bool on);
    engine::Routine IEStart();
    engine::Routine IEShowRevivePanel();
    engine::Routine IEGoToNextLevel();
    void AttachToggles();
    void AttachButtons();
    void GotoLevel(const std::string& name);
    void NewEndLevelData(int endType);
    kit::Hud* FindHud() const;
    kit::InputManager* FindInput() const;
    void SetFooterAlpha(float alpha);
    void FocusFirst(const engine::Ref<Button>& button);
    void ShowReviveOffer(bool on);
    void PauseOnLeaving(const char* why);

    bool headerShown_ = true;
    bool started_ = false;
};

}  // namespace game
