#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/stored_bool.hpp"
#include "game/data/stored_int.hpp"
#include "game/data/stored_local_date_time.hpp"
#include "game/data/stored_time_stamp.hpp"
#include "game/data/stored_type.hpp"
#include "game/data/stored_write_only_bool.hpp"

namespace game {

// The only gateway to the player's stored state, plus the game's tunables and the run-time flags
// that outlive a scene. Nothing is cached: every read asks the store and every write goes to it;
// only SaveGame, SetUnlockSkin and SetLevelTime flush.
class Config {
    static std::uint32_t ClockSeed();

public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Gifts = std::array<int, 5>;

    Config() = delete;

    // Tunables; remote configuration overwrites several of them after start-up.
    static inline int COIN_ITEM = 50;
    static inline int SHOW_X2_LEVEL = 8;
    static inline int UNLIMIT_LIVE_LEVEL = 3;
    static inline int UNLOCK_SKIN_COST = 20000;
    static inline int UNLOCK_SKIN_COST_MORE = 5000;
    static inline std::vector<int> SHOW_SPIN_LEVELS{10, 19};
    static inline int SHOW_DAILY_REWARD_LEVEL = 9;
    static inline int RATE_REWARD = 0;
    static inline int SHOW_RATE_LEVEL_UNIT = 6;
    static inline int SKIN_PREMIUM_ADS_COUNT = 5;
    static inline int SKIN_COIN_ADS_COUNT = 3;

    // Run-time flags, reset only by restarting the app.
    static inline int skinTryIndex = -1;
    static inline bool maxLevel = false;
    static inline bool dailyRewardOpened = false;
    static inline std::mt19937 mRandom{ClockSeed()};

    // Set by the main hub while it exists, so a new skin shows in its info bar at once.
    static inline std::function<void()> hubInfoRefresher;

    static inline StoredInt currentCoins{"Coin", 0};
    static inline StoredInt currentLives{"Live", 0};
    static inline StoredInt currentScene{"CurrentScene", 0, &maxLevel};
    static inline StoredTimeStamp lastSpinFree{"LastSpinFree"};
    static inline StoredInt spinCount{"SpinCount", 0};
    static inline StoredInt spinCountInDay{"SpinCountInDay", 0};
    static inline StoredBool claimedSpinBonus{"ClaimedSpinBonus"};
    static inline StoredLocalDateTime lastDailyRewardTime{"LastDailyRewardTime"};
    static inline StoredInt dailyRewardIndex{"DailyRewardIndex", 0};
    static inline StoredBool dailyRewardClaimed{"DailyRewardClaimedX2"};
    static inline StoredBool claimedFreeCoinInDay{"ClaimedFreeCoinInDay"};
    static inline StoredBool clickGifts{"ClickGifts"};
    static inline StoredBool Rated{"Rated"};
    static inline StoredInt unlockSkinCount{"unlockSkinCount", 0};
    static inline StoredInt currentSkin{"currentSkin", 0};
    static inline StoredTimeStamp lastF5Gift{"LastF5Gift"};
    static inline StoredWriteOnlyBool showHUDHeader{"showHUDHeader"};
    static inline StoredWriteOnlyBool showHUDFooter{"showHUDFooter"};

    // A key the player's state is stored under, with its type. A numbered key names a family:
    // "levelTime" stands for levelTime1, levelTime2 and so on.
    struct StoredKey {
        std::string_view name;
        StoredType type;
        bool numbered = false;
    };
    static const std::vector<StoredKey>& StoredKeys();
    // The type `key` is stored as; nullopt for a key that is not part of the player's state.
    static std::optional<StoredType> StoredTypeOf(std::string_view key);

    // Resets the per-day counters at the first call on a new local date.
    static void ChecNewDay();
    // Eight hours since the last free spin.
    static bool IsSpinFree();

    // Five-slot lists stored as "a|b|c|d|e". Slots that are missing or damaged read as 0.
    static Gifts GetGifts(std::string_view key);
    static void SetGifts(int pos, int value, std::string_view key);
    static Gifts GetGiftsSkin();
    static void SetGiftsSkin(int pos, int value);
    static Gifts GetGiftsAdsCount();
    static void AddGiftsAdsCount(int pos);
    static Gifts GetGiftsGet();
    static void SetGiftsGet(int pos);
    static void ResetGifts();

    static void SetUnlockSkin(int idSkin);
    static bool GetUnlockSkin(int idSkin);
    static void SetLevelTime(int level, float time);
    static float GetLevelTime(int level);

    static void SaveGame();
    // Whole seconds since 2021-01-01 00:00 UTC.
    static std::int64_t GetTimeStamp();

    // [min, max); min when max <= min.
    static int EasyRandom(int min, int max);
    // [min, max]; min when max <= min.
    static float EasyRandom(float min, float max);

    static std::string ToKKKString(int currency);

    // Local time as "YYYY-MM-DDTHH:MM:SS", the one form stored date-times use.
    static std::string FormatLocalDateTime(TimePoint time);
    static std::optional<TimePoint> ParseLocalDateTime(std::string_view text);
};

}  // namespace game
