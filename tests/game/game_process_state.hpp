#pragma once

#include "game/data/assets_manager.hpp"
#include "game/data/config.hpp"
#include "game/data/game_layers.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "game/level/stickman_game_manager.hpp"
#include "game/level/stickman_level_manager.hpp"
#include "game/level/stickman_manager.hpp"
#include "game/menus/lock_screen.hpp"
#include "game/menus/main_panel.hpp"
#include "game/services/ad_overlay.hpp"
#include "game/services/ads_manager.hpp"
#include "game/services/analytics_manager.hpp"
#include "game/services/mobile_notification_manager.hpp"
#include "game/services/service_hub.hpp"
#include "game/utilities/common/benchmark.hpp"
#include "game/utilities/common/coroutine_mediator.hpp"
#include "game/utilities/common/game_state.hpp"
#include "game/utilities/components/audio_manager.hpp"
#include "game/utilities/components/hybird_audio_manager.hpp"
#include "game/utilities/components/just_button.hpp"
#include "game/views/toast.hpp"
#include "tests/game/tunables.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace game::test {

// The process-wide state as the game starts with it: the kit's and the engine's reset, the
// game's layer table as the launcher fills it, no manager instances, the run-time flags,
// hooks and tunables at their start values and no services installed. Every fixture root of the
// game's tests calls it when it sets up and when it tears down.
inline void resetProcessState() {
    kit::test::resetProcessState();
    GameLayers::defineAll();
    Utilities::Common::GameState::isPlaying = true;
    StickmanManager::ResetInstanceForTests();
    StickmanLevelManager::ResetInstanceForTests();
    StickmanGameManager::ResetInstanceForTests();
    SceneTransitionManager::ResetInstanceForTests();
    MainPanel::ResetInstanceForTests();
    LockScreen::ResetInstanceForTests();
    AssetsManager::ResetInstanceForTests();
    Toast::ResetInstanceForTests();
    AdsManager::ResetInstanceForTests();
    AdOverlay::ResetInstanceForTests();
    Utilities::Common::Benchmark::ResetInstanceForTests();
    Utilities::Common::CoroutineMediator::ResetInstanceForTests();
    AnalyticsManager::instance.reset();
    Core::Scripts::Mobile_Notification::MobileNotificationManager::ResetInstanceForTests();
    StickmanManager::endLevelData.reset();
    Config::skinTryIndex = -1;
    Config::maxLevel = false;
    Config::dailyRewardOpened = false;
    Config::hubInfoRefresher = nullptr;
    Utilities::Components::JustButton::buttonSound = nullptr;
    Utilities::Components::AudioManager::ResetInstanceForTests();
    Utilities::Components::HybirdAudioManager::ResetInstanceForTests();
    Tunables::atStart().restore();
    ServiceHub::clear();
}

}  // namespace game::test
