#pragma once

#include <optional>

#include "game/level/end_level_data.hpp"
#include "game/utilities/common/singleton.hpp"

namespace game {

// The per-level session: timer, lives and coins of the run, pause screen, revive and skip
// offers, the result of a win, and the way back to "Main".
class StickmanManager : public Utilities::Common::Singleton<StickmanManager> {
public:
    void LevelStart();
    void LevelEndWin();
    void AddLives(int n);
    void SetLives(int n);
    void AddCoins(int n);
    void SetPoints(int n);
    void PickedMagnet(float seconds);
    void CloseMagnet();
    // Opens the revive offer; isWaitToRevive stays true until a rewarded ad succeeds.
    void ShowRevivePanel();

    // The result of the last level left; survives the scene change.
    static inline std::optional<EndLevelData> endLevelData;

    int lives = 0;
    int coins = 0;
    bool paused = false;
    bool isWaitToRevive = false;
    bool levelFinished = false;
    bool levelStarted = false;
    int level = 0;
    float elapsedTime = 0.0f;
    float magnetTime = 0.0f;
};

}  // namespace game
