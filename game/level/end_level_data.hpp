#pragma once

namespace game {

// How the player left a level, written by the level session and read by the hub.
struct EndLevelData {
    static constexpr int END_TYPE_PAUSE = 0;
    static constexpr int END_TYPE_WIN = 1;
    static constexpr int END_TYPE_LOSE = 2;

    int level = 0;
    int endType = END_TYPE_PAUSE;
    float time = 0.0f;  // set only for a win
    bool isNewBestTime = true;
    int star = 0;    // set only for a win
    int reward = 0;  // coins to credit
    // Set by the screen that paid `reward` into the balance, so a second visit pays nothing.
    bool rewardCredited = false;
};

}  // namespace game
