/*
 * Keeps one run of a level: its clock, coins, lives, magnet, pause state, revive offer, result and
 * the ways out. IEStart reads the saved state and binds the controls, then onUpdate drives the
 * timer, magnet, zoom and pause key. Pause requests from keys and buttons travel as engine events
 * and come back through onEvent. A win, a loss or an early exit writes its record to Config before
 * the scene changes, and GotoLevel passes the change to the level manager. The flags paused,
 * levelFinished and isWaitToRevive decide which of these steps may run.
 */
#include "game/level/stickman_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "engine/settings/settings.hpp"
#include "engine/util/log.hpp"
#include "engine/util/parse_number.hpp"
#include "game/characters/stickman_magnetic_enabler.hpp"
#include "game/data/assets_manager.hpp"
#include "game/data/config.hpp"
#include "game/data/level_data.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "game/services/analytics_manager.hpp"
#include "game/utilities/common/time_helper.hpp"
#include "kit/characters/character.hpp"
#include "kit/sound/sound_manager.hpp"
#include "packages/tween/tweens.hpp"

namespace game {

namespace {

using engine::Log;
using State = AdsManager::ADS_CALLBACK_STATE;

// Added to the starting orthographic size while the camera button is held: a size of 5 widens to
// 9.
constexpr float kCameraZoomOut = 4.0f;
constexpr float kZoomSpeed = 5.0f;
constexpr double kReviveRestartDelay = 3.0;
constexpr float kReviveRestartGrow = 0.4f;

// An empty reference is skipped, so parts a scene leaves out need no check at the calls.
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.tryGet())
        g->setActive(on);
}

// Switches the whole object that carries the component, not the component alone.
template <class C>
void SetActive(const engine::Ref<C>& c, bool on) {
    if (C* p = c.tryGet())
        p->gameObject()->setActive(on);
}

// Read as the sound manager would, for a level started without one.
bool StoredSwitch(std::string_view key) {
    // A key that was never stored counts as on, and so does any value but 0. StoredHudFlag is
    // stricter and accepts 1 alone.
    return engine::Settings::getInt(key, 1) != 0;
}

bool StoredHudFlag(std::string_view key) {
    return engine::Settings::getInt(key, 1) == 1;
}

// Looked up at each use and not kept, since the result may be null and callers must check it.
AnalyticsManager* Analytics() {
    return AnalyticsManager::Instance().tryGet();
}

AdsManager* Ads() {
    return AdsManager::Instance().tryGet();
}

}  // namespace

// ---- called by other parts -------------------------------------------------------------------

void StickmanManager::LevelStart() {
    // Starts the clock. The Moved event leads here, so time spent standing before the first move
    // is not counted, and repeated calls change nothing.
    levelStarted = true;
}

void StickmanManager::LevelEndWin() {
    // A second win would pay twice and replace the record the first one wrote.
    if (levelFinished)
        return;
    // Raised before anything is saved: from here the clock stands still, leaving the window no
    // longer pauses, and the home and restart buttons leave the win's record alone.
    levelFinished = true;
    // One line before the save and one once it is on disk: a crash between them shows in the log.
    Log::info("Level {} won in {:.3f} s; saving", level, elapsedTime);
    // Saved ahead of the delay in IEGoToNextLevel, so quitting during that delay does not lose the
    // win.
    SaveProgressWin();
    startRoutine(IEGoToNextLevel());
}

void StickmanManager::AddLives(int n) {
    lives += n;
}

void StickmanManager::SetLives(int n) {
    lives = n;
}

void StickmanManager::AddCoins(int n) {
    coins += n;
}

void StickmanManager::SetPoints(int n) {
    coins = n;
}

// A new magnet replaces the time left and does not add to it: 10 s picked with 4 s left gives 10,
// not 14.
void StickmanManager::PickedMagnet(float seconds) {
    magnetTime = seconds;
    SetMagnets(seconds > 0.0f);
}

void StickmanManager::CloseMagnet() {
    // Zero and not a negative value: the next onUpdate in which time passes takes it below zero
    // and hides the icon through the normal path.
    magnetTime = 0.0f;
    SetMagnets(false);
}

void StickmanManager::SetMagnets(bool on) {
    // Every figure of the level carries one, switched off until a magnet is picked.
    for (StickmanMagneticEnabler* m :
         engine::GameObject::findObjectsOfType<StickmanMagneticEnabler>(true))
        m->setEnabled(on);
}

void StickmanManager::ShowRevivePanel() {
    startRoutine(IEShowRevivePanel());
}

// ---- lifecycle -------------------------------------------------------------------------------

void StickmanManager::onEnable() {
    kit::EventBus::listen<kit::EngineEvent>(this);
    kit::EventBus::listen<kit::PointsEvent>(this);
    kit::EventBus::listen<PlayerEvent>(this);
}

void StickmanManager::onDisable() {
    kit::EventBus::stopListening<kit::EngineEvent>(this);
    kit::EventBus::stopListening<kit::PointsEvent>(this);
    kit::EventBus::stopListening<PlayerEvent>(this);
}

void StickmanManager::onEvent(const PlayerEvent& e) {
    if (e.type == PlayerEventType::Moved)
        LevelStart();
}

void StickmanManager::onFirstFrame() {
    startRoutine(IEStart());
}

// All set-up is done before the first wait; what remains for later frames is hiding the banner.
// Raising started_ is what allows the pause key and pausing on leaving, so it comes after the
// state they touch is ready.
engine::Routine StickmanManager::IEStart() {
    engine::Time::setTargetFrameRate(TargetFrameRate);
    // Lives carry over from level to level through Config; the save methods write them back on a
    // win, a loss or an early exit.
    lives = Config::currentLives;
    paused = false;
    // A level reloaded from the pause screen would otherwise open frozen.
    engine::Time::setTimeScale(1.0f);
    // startZoom stays fixed as the size to return to, while currentZoom is what onUpdate moves.
    if (vcam::VirtualCamera* cam = virtualCamera.tryGet())
        startZoom = currentZoom = cam->orthographicSize();
    AttachToggles();
    AttachButtons();
    levelStarted = false;

    std::string title;
    // In this mode the level comes from saved progress, not from the scene name, and the title
    // shows one more: a currentScene of 7 plays as level 7 under the title "Level 8".
    if (Config::maxLevel) {
        level = Config::currentScene;
        title = fmt::format("Level {}", level + 1);
    } else {
        title = engine::Application::current().scenes().activeSceneName();
        if (auto n = LevelNumberOf(title)) {
            level = *n;
        } else {
            Log::warning(fmt::format(
                "StickmanManager: the scene \"{}\" has no level number after a space; playing "
                "it as level 0",
                title));
            level = 0;
        }
    }
    if (engine::Text* t = txtLevelName.tryGet())
        t->setText(title);
    if (AnalyticsManager* a = Analytics())
        a->LogLevelStart(level);
    started_ = true;

    if (Ads()) {
        // The condition also holds when the ads manager is gone, so the routine cannot hang on a
        // banner that will never load.
        co_await engine::waitUntil([] {
            AdsManager* a = Ads();
            return !a || a->IsBannerAd_Loaded();
        });
        // A pause in the meantime wants the banner it showed.
        if (AdsManager* a = Ads(); a && !paused)
            a->HideBannerAd();
    }
    co_return;
}

// Steps run on game time: with the time scale at 0, dt is 0, so the clock, magnet and zoom hold
// still while the pause key is still read.
void StickmanManager::onUpdate() {
    const float dt = engine::Time::deltaTime();
    if (levelStarted && !levelFinished)
        elapsedTime += dt;
    if (engine::Text* t = txtTimer.tryGet())
        t->setText(FormatTimer(elapsedTime));

    // A negative magnetTime means no magnet, and the frame that crosses zero switches it off once.
    // With 0.01 s left and a frame of 0.016 s the value becomes -0.006 and the magnets stop; later
    // frames take the other branch.
    if (magnetTime >= 0.0f) {
        if (engine::Text* t = txtMagnetTime.tryGet())
            t->setText(Utilities::Common::TimeHelper::FormatMMss(magnetTime, true));
        // The icon belongs to the header, so hiding the header hides it while the magnet itself
        // goes on working.
        SetActive(objMagnet, headerShown_);
        magnetTime -= dt;
        if (magnetTime < 0.0f) {
            SetActive(objMagnet, false);
            SetMagnets(false);
        }
    } else if (engine::GameObject* m = objMagnet.tryGet(); m && m->activeSelf()) {
        m->setActive(false);
    }

    kit::InputManager* input = FindInput();
    if (vcam::VirtualCamera* cam = virtualCamera.tryGet()) {
        const bool held = input && input->cameraButton().isHeld();
        const float target = held ? startZoom + kCameraZoomOut : startZoom;
        // The camera covers a share of the remaining gap each frame: a tenth at 0.02 s. The clamp
        // keeps a long frame from overshooting, as 0.3 s would otherwise give 1.5 times the gap.
        const float f = std::clamp(dt * kZoomSpeed, 0.0f, 1.0f);
        currentZoom += (target - currentZoom) * f;
        cam->setOrthographicSize(currentZoom);
    }

    // The revive offer must be answered by its own buttons, not dismissed with the pause key.
    if (input && started_ && !isWaitToRevive && input->pauseButton().isDown())
        kit::EngineEvent::trigger(kit::EngineEventType::TogglePause);
}

// ---- pause -----------------------------------------------------------------------------------

void StickmanManager::onEvent(const kit::EngineEvent& e) {
    switch (e.type) {
        case kit::EngineEventType::Pause:
            Pause();
            break;
        case kit::EngineEventType::UnPause:
            UnPause();
            break;
        case kit::EngineEventType::TogglePause:
            TogglePause();
            break;
        default:
            break;
    }
}

// Set replaces the coins with the given number; any other method adds to them.
void StickmanManager::onEvent(const kit::PointsEvent& e) {
    if (e.method == kit::PointsMethod::Set)
        SetPoints(e.points);
    else
        AddCoins(e.points);
}

// Reached through the Pause event, and directly from the revive offer, which sends no event. The
// time scale drops to 0, so whatever must move under the pause screen has to use real time.
void StickmanManager::Pause() {
    paused = true;
    engine::Time::setTimeScale(0.0f);
    if (kit::Hud* h = FindHud())
        h->setPause(true);
    // Keys and pads steer the menu only while paused; UnPause turns this off again so that they do
    // not move a selection during play.
    if (engine::EventSystem* es = eventSystem.tryGet())
        es->setSendNavigationEvents(true);
    FocusFirst(btnHome);
    if (engine::CanvasGroup* g = groupTopBar.tryGet())
        g->setInteractable(false);
    if (AdsManager* a = Ads())
        a->ShowBannerAd();
}

void StickmanManager::UnPause() {
    paused = false;
    engine::Time::setTimeScale(1.0f);
    if (kit::Hud* h = FindHud())
        h->setPause(false);
    if (engine::EventSystem* es = eventSystem.tryGet()) {
        es->setSendNavigationEvents(false);
        // Without this the last menu button would stay selected after the screen is closed.
        es->setSelectedGameObject(nullptr);
    }
    if (engine::CanvasGroup* g = groupTopBar.tryGet())
        g->setInteractable(true);
    if (AdsManager* a = Ads())
        a->HideBannerAd();
}

// Sends the concrete event instead of calling Pause or UnPause, so other listeners on the bus
// learn which way it went. The flag is still the old one when the choice is made.
void StickmanManager::TogglePause() {
    kit::EngineEvent::trigger(paused ? kit::EngineEventType::UnPause : kit::EngineEventType::Pause);
}

// ---- leaving the game ------------------------------------------------------------------------

void StickmanManager::onApplicationPause(bool pausedByApp) {
    // Coming back does not resume the game; the player does that from the pause screen.
    if (pausedByApp)
        PauseOnLeaving("the game went to the background");
}

void StickmanManager::onApplicationFocus(bool focused) {
    if (!focused)
        PauseOnLeaving("the window lost the focus");
}

// The pause event toggles, so a game paused already (by the player, or by the revive offer) must
// not get it again; a won level has to go on to "Main" on game time.
void StickmanManager::PauseOnLeaving(const char* why) {
    // Leaving can bring both the background and the focus callback. Once the first has paused the
    // game, the second stops here instead of toggling it back on.
    if (!started_ || paused || levelFinished)
        return;
    Log::info(fmt::format("StickmanManager: {}; pausing", why));
    kit::EngineEvent::trigger(kit::EngineEventType::TogglePause);
}

// ---- results ---------------------------------------------------------------------------------

void StickmanManager::NewEndLevelData(int endType) {
    endLevelData = EndLevelData{};
    endLevelData->level = level;
    endLevelData->endType = endType;
}

// The steps build on each other: the record first, then the best time, stars and reward, then the
// coins, and the write to the store last so that it holds everything set before it.
void StickmanManager::SaveProgressWin() {
    Config::currentLives = lives;
    // Progress never moves back: winning level 3 again with 7 stored keeps 7.
    if (Config::currentScene < level)
        Config::currentScene = level;
    NewEndLevelData(EndLevelData::END_TYPE_WIN);
    endLevelData->time = elapsedTime;
    // The old time must be read before it is replaced. An equal time is not a new best.
    if (Config::GetLevelTime(level) > elapsedTime) {
        Config::SetLevelTime(level, elapsedTime);
        endLevelData->isNewBestTime = true;
    } else {
        endLevelData->isNewBestTime = false;
    }
    CheckWinStar();
    // What the winning run earned, in one line a replay check reads back.
    Log::info(fmt::format("level {} result: {:.2f} s, {} stars, {} deaths, {} coins", level,
                          elapsedTime, endLevelData->star, deaths, coins));
    // Added after CheckWinStar, which assigns the reward and would wipe the coins: a star reward
    // of 50 and 12 coins pay 62.
    endLevelData->reward += coins;
    Config::SaveGame();
    // Read back from the store: what a crash from here on can no longer take away.
    Log::info("saved: CurrentScene {}, levelTime{} {}", Config::currentScene.get(), level,
              Config::GetLevelTime(level));
    if (AnalyticsManager* a = Analytics())
        a->LogLevelWin(level);
}

// Needs the record from NewEndLevelData and does nothing without it. A missing assets manager and
// a missing table row end alike, with no stars and no star reward, and the caller still pays the
// coins.
void StickmanManager::CheckWinStar() {
    if (!endLevelData)
        return;
    AssetsManager* assets = AssetsManager::Instance().tryGet();
    const LevelData* data = assets ? assets->levelDatas.find(level) : nullptr;
    if (!data) {
        Log::error(
            fmt::format("StickmanManager: level {} has no row in {}; the win pays no star "
                        "reward",
                        level, assets ? assets->levelDatasText : "the levels table"));
        endLevelData->star = 0;
        endLevelData->reward = 0;
        return;
    }
    endLevelData->star = CountStars(*data, elapsedTime);
    endLevelData->reward = StarReward(*data, endLevelData->star);
}

// Each limit is judged by itself, and one of zero or less is met by any time. With limits 0, 60
// and 30, a run of 45 s earns 2 stars. Matching a limit exactly does not earn its star.
int StickmanManager::CountStars(const LevelData& data, float time) {
    return static_cast<int>(std::count_if(data.times.begin(), data.times.end(),
                                          [time](float t) { return t <= 0.0f || time < t; }));
}

// The entry for the star count is the whole reward, not a sum of the lower ones: with rewards 10,
// 20 and 30, two stars pay 20.
int StickmanManager::StarReward(const LevelData& data, int stars) {
    // No star has no reward entry; the run's coins alone are paid.
    if (stars <= 0)
        return 0;
    // Checked before indexing, because the table may list more times than rewards. Such a row pays
    // nothing and is logged.
    if (static_cast<std::size_t>(stars) > data.rewards.size()) {
        Log::error(
            fmt::format("StickmanManager: level {} earned {} stars but its row in the "
                        "levels table has {} rewards; paying none",
                        data.level, stars, data.rewards.size()));
        return 0;
    }
    return data.rewards[static_cast<std::size_t>(stars) - 1];
}

// Records an early exit: coins are paid and lives kept, but neither the best time nor the reached
// level changes.
void StickmanManager::SaveProgressPause() {
    Config::currentLives = lives;
    NewEndLevelData(EndLevelData::END_TYPE_PAUSE);
    endLevelData->reward = coins;
    Config::SaveGame();
}

void StickmanManager::SaveProgressLose() {
    Config::currentLives = lives;
    NewEndLevelData(EndLevelData::END_TYPE_LOSE);
    endLevelData->reward = coins;
    Config::SaveGame();
    if (AnalyticsManager* a = Analytics())
        a->LogLevelLose(level);
}

// ---- leaving ---------------------------------------------------------------------------------

void StickmanManager::GotoLevel(const std::string& name) {
    if (auto manager = StickmanLevelManager::Instance()) {
        manager->GotoLevel(name, true);
        return;
    }
    // A scene built without a level manager still has to let the player out.
    Log::warning(
        fmt::format("StickmanManager: no level manager in this scene; loading \"{}\" "
                    "without a fade",
                    name));
    engine::Application::current().scenes().loadScene(name);
}

void StickmanManager::BackToMain() {
    GotoLevel(mainLevelName);
}

// The callback is empty because the change of level does not depend on how the ad ends.
void StickmanManager::NextToLevel() {
    if (AdsManager* a = Ads())
        a->ShowInterstitialAd_CallBack([](State) {});
    GotoLevel(fmt::format("Level {}", level + 1));
}

void StickmanManager::LoseToMain() {
    SaveProgressLose();
    BackToMain();
}

engine::Routine StickmanManager::IEGoToNextLevel() {
    if (kit::Hud* h = FindHud())
        h->hideControls();
    ShowReviveOffer(false);
    // This wait runs on game time, so a pause would hold the player here; that is why
    // PauseOnLeaving skips a finished level.
    co_await engine::waitSeconds(delayNextLevel);
    BackToMain();
}

// ---- buttons ---------------------------------------------------------------------------------

void StickmanManager::BtnPause_Pressed() {
    kit::EngineEvent::trigger(kit::EngineEventType::TogglePause);
}

void StickmanManager::BtnHome_Pressed() {
    // Once won, the win's record stands: leaving now is not a pause.
    if (!levelFinished)
        SaveProgressPause();
    BackToMain();
}

// Serves the revive offer's restart button as well. The game may still be paused here: the level
// manager's fade then counts real time, and it sends UnPause before loading.
void StickmanManager::BtnRestart_Pressed() {
    if (!levelFinished)
        SaveProgressPause();
    if (AdsManager* a = Ads())
        a->ShowInterstitialAd_CallBack([](State) {});
    GotoLevel(engine::Application::current().scenes().activeSceneName());
}

void StickmanManager::BtnSkip_Pressed() {
    AdsManager* a = Ads();
    if (!a) {
        Log::info("StickmanManager: no ads manager; the level cannot be skipped");
        return;
    }
    // The ad may finish after this manager is gone, so the callback holds a Ref and looks it up
    // again instead of capturing this.
    engine::Ref<StickmanManager> self(this);
    a->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::SkipLevel, [self](State s) {
        if (StickmanManager* m = self.tryGet())
            m->SkipLevelAfterWatchAds(s);
    });
}

// An ad that was closed or failed changes nothing. Unpausing must come before the win, whose delay
// runs on game time and would not pass while paused.
void StickmanManager::SkipLevelAfterWatchAds(State state) {
    if (state != State::SUCCESS)
        return;
    // Resumes from the pause screen the skip buttons sit on; an unpaused game stays unpaused.
    if (paused)
        kit::EngineEvent::trigger(kit::EngineEventType::TogglePause);
    LevelEndWin();
}

void StickmanManager::BtnRevive_Pressed() {
    AdsManager* a = Ads();
    if (!a) {
        Log::info("StickmanManager: no ads manager; no revive can be offered");
        return;
    }
    engine::Ref<StickmanManager> self(this);
    a->ShowRewardAd_CallBack(AnalyticsManager::RewardFor::Revive, [self](State s) {
        if (StickmanManager* m = self.tryGet())
            m->ReviveAfterWatchAds(s);
    });
}

// Unless the ad succeeded, the offer stays up and can be tried again.
void StickmanManager::ReviveAfterWatchAds(State state) {
    if (state != State::SUCCESS)
        return;
    ShowReviveOffer(false);
    UnPause();
    // Releases SoloModeRestart, which has been waiting on this flag and now respawns the figure.
    // No life is added, so at 0 lives the next death brings the offer again.
    isWaitToRevive = false;
}

// Refusing counts as a loss. isWaitToRevive stays up, so the waiting restart does not respawn the
// figure while the scene is being left, and the pause key stays barred.
void StickmanManager::BtnCloseRevive_Pressed() {
    ShowReviveOffer(false);
    UnPause();
    SaveProgressLose();
    BackToMain();
}

engine::Routine StickmanManager::IEShowRevivePanel() {
    // Pause puts the focus on the home button, so it has to run before the focus is moved to the
    // revive button below.
    Pause();
    isWaitToRevive = true;
    ShowReviveOffer(true);
    FocusFirst(btnRevive);
    SetActive(btnRestartRevive, false);
    // Holds the restart button back so that the revive button stands alone at first. Real seconds
    // are needed, as the time scale is 0.
    co_await engine::waitRealSeconds(kReviveRestartDelay);
    if (Button* b = btnRestartRevive.tryGet()) {
        b->gameObject()->setActive(true);
        engine::Transform& t = b->transform();
        // Starts at nothing and grows to full size in real time, since a tween on game time would
        // stay at zero here.
        t.setLocalScale({0.0f, 0.0f, 0.0f});
        tween::scale(t, 1.0f, kReviveRestartGrow).setRealTime();
    }
}

// Meant to run once per level: listeners add up, and a second pause handler would pause and resume
// on the same press.
void StickmanManager::AttachButtons() {
    engine::Ref<StickmanManager> self(this);
    auto bind = [self](const engine::Ref<Button>& button, void (StickmanManager::*handler)()) {
        if (Button* b = button.tryGet()) {
            b->onClick().addListener([self, handler] {
                if (StickmanManager* m = self.tryGet())
                    (m->*handler)();
            });
        }
    };
    // One toggling handler serves the button that opens the pause screen and the two that close
    // it.
    bind(btnPause, &StickmanManager::BtnPause_Pressed);
    bind(btnClosePauseBlack, &StickmanManager::BtnPause_Pressed);
    bind(btnClosePause, &StickmanManager::BtnPause_Pressed);
    bind(btnHome, &StickmanManager::BtnHome_Pressed);
    bind(btnRestart, &StickmanManager::BtnRestart_Pressed);
    bind(btnRestartRevive, &StickmanManager::BtnRestart_Pressed);
    bind(btnSkip, &StickmanManager::BtnSkip_Pressed);
    bind(btnSkip2, &StickmanManager::BtnSkip_Pressed);
    bind(btnCloseRevive, &StickmanManager::BtnCloseRevive_Pressed);
    bind(btnRevive, &StickmanManager::BtnRevive_Pressed);
}

// ---- settings toggles ------------------------------------------------------------------------

void StickmanManager::AttachToggles() {
    engine::Ref<StickmanManager> self(this);
    // The state goes in first, the handler after, so the initial state fires nothing.
    auto bind = [self](const engine::Ref<Toggle>& toggle, bool on,
                       void (StickmanManager::*handler)(bool)) {
        if (Toggle* t = toggle.tryGet()) {
            t->setIsOnWithoutNotify(on);
            t->Refresh();
            t->onValueChanged().addListener([self, handler](bool isOn) {
                if (StickmanManager* m = self.tryGet())
                    (m->*handler)(isOn);
            });
        }
    };
    // A live sound manager knows the current state, so it is asked first; the stored value stands
    // in when the level runs without one.
    const kit::SoundManager* sound = kit::SoundManager::instance();
    bind(togSound, sound ? sound->sfxOn() : StoredSwitch(kit::SoundManager::kSfxKey),
         &StickmanManager::TogSound_Changed);
    bind(togMusic, sound ? sound->musicOn() : StoredSwitch(kit::SoundManager::kMusicKey),
         &StickmanManager::TogMusic_Changed);
    bind(togVibration,
         sound ? sound->vibrationOn() : StoredSwitch(kit::SoundManager::kVibrationKey),
         &StickmanManager::TogVibration_Changed);

    const bool header = StoredHudFlag(Config::showHUDHeader.key());
    const bool footer = StoredHudFlag(Config::showHUDFooter.key());
    bind(togHUDHeader, header, &StickmanManager::TogHUDHeader_Changed);
    bind(togHUDFooter, footer, &StickmanManager::TogHUDFooter_Changed);
    // Applied by hand, because setting the toggles without notice ran no handler.
    ShowHeader(header);
    ShowFooter(footer);
}

// Without a sound manager the choice goes straight into the settings, under the key AttachToggles
// reads at the next start. The music and vibration handlers work the same way.
void StickmanManager::TogSound_Changed(bool isOn) {
    if (kit::SoundManager* s = kit::SoundManager::instance())
        s->setSfxOn(isOn);
    else
        engine::Settings::setInt(kit::SoundManager::kSfxKey, isOn ? 1 : 0);
}

void StickmanManager::TogMusic_Changed(bool isOn) {
    if (kit::SoundManager* s = kit::SoundManager::instance())
        s->setMusicOn(isOn);
    else
        engine::Settings::setInt(kit::SoundManager::kMusicKey, isOn ? 1 : 0);
}

void StickmanManager::TogVibration_Changed(bool isOn) {
    if (kit::SoundManager* s = kit::SoundManager::instance())
        s->setVibrationOn(isOn);
    else
        engine::Settings::setInt(kit::SoundManager::kVibrationKey, isOn ? 1 : 0);
}

void StickmanManager::TogHUDHeader_Changed(bool isOn) {
    Config::showHUDHeader = isOn;
    ShowHeader(isOn);
}

void StickmanManager::TogHUDFooter_Changed(bool isOn) {
    Config::showHUDFooter = isOn;
    ShowFooter(isOn);
}

void StickmanManager::ShowHeader(bool isOn) {
    headerShown_ = isOn;
    if (Button* b = btnPause.tryGet()) {
        // The pause button is made invisible but its object stays active; just its image and first
        // child follow the switch.
        if (engine::Image* img = b->img())
            img->setColor(isOn ? engine::Color::white() : engine::Color::clear());
        const auto& children = b->gameObject()->children();
        if (!children.empty())
            children.front()->setActive(isOn);
    }
    if (engine::Text* t = txtTimer.tryGet()) {
        // The parent is switched, not the label, so whatever surrounds the timer goes with it.
        if (engine::GameObject* box = t->gameObject()->parent())
            box->setActive(isOn);
    }
    // Turning the header back on shows the icon again only while a magnet is running.
    SetActive(objMagnet, isOn && magnetTime >= 0.0f);
}

void StickmanManager::ShowFooter(bool isOn) {
    SetFooterAlpha(isOn ? 1.0f : 0.0f);
}

// Changes how visible the touch controls are and nothing else: the groups stay active.
void StickmanManager::SetFooterAlpha(float alpha) {
    for (const auto* group : {&groupArrows, &groupButtons, &groupJoystick}) {
        if (engine::CanvasGroup* g = group->tryGet())
            g->setAlpha(alpha);
    }
}

// ---- helpers ---------------------------------------------------------------------------------

// The offer stands alone: the pause screen under it is hidden, and keys and pads must not
// reach it.
void StickmanManager::ShowReviveOffer(bool on) {
    SetActive(revivePanel, on);
    if (engine::CanvasGroup* g = groupPauseScreen.tryGet()) {
        g->setAlpha(on ? 0.0f : 1.0f);
        g->setInteractable(!on);
        // Transparency alone would leave the hidden pause screen in the way of clicks meant for
        // the offer.
        g->setBlocksRaycasts(!on);
    }
}

// Keys and pads start on this button rather than on whatever control happens to come first.
void StickmanManager::FocusFirst(const engine::Ref<Button>& button) {
    engine::EventSystem* es = eventSystem.tryGet();
    Button* b = button.tryGet();
    if (!es || !b)
        return;
    // The old selection is dropped first so that the new first choice is not overruled by it.
    es->setSelectedGameObject(nullptr);
    es->setFirstSelectedGameObject(b->gameObject());
}

// The scene's own reference wins over the shared instance. Either may be missing, so callers must
// check for null; FindInput follows the same rule.
kit::Hud* StickmanManager::FindHud() const {
    if (kit::Hud* h = hud.tryGet())
        return h;
    return kit::Hud::instance();
}

kit::InputManager* StickmanManager::FindInput() const {
    if (kit::InputManager* m = inputManager.tryGet())
        return m;
    return kit::InputManager::forPlayer("Player1");
}

// Gives minutes, seconds and hundredths: 45.67 s becomes "00:45:67". Negative time shows as zero,
// and minutes wrap after an hour, so 3661.5 s reads "01:01:50".
std::string StickmanManager::FormatTimer(float seconds) {
    // Whole milliseconds first, so 45.67 stored as 45.66999 still shows 67 hundredths.
    const long long ms = std::llround(std::max(0.0, static_cast<double>(seconds)) * 1000.0);
    return fmt::format("{:02}:{:02}:{:02}", (ms / 60000) % 60, (ms / 1000) % 60, (ms / 10) % 100);
}

// Takes what follows the last space, whatever stands before it: "Bonus Level 7" gives 7. A name
// with no space, or ending in one, gives nothing.
std::optional<int> StickmanManager::LevelNumberOf(const std::string& sceneName) {
    const auto space = sceneName.rfind(' ');
    if (space == std::string::npos || space + 1 >= sceneName.size())
        return std::nullopt;
    return engine::parseNumber<int>(std::string_view(sceneName).substr(space + 1));
}

}  // namespace game
