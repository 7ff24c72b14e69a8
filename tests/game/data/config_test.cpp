/*
 * Checks Config's stored settings from both sides: values put into the store under their raw keys
 * must come out of Config's properties and functions, and values written through Config must land
 * under those keys in the expected form. Tables pair each key with its property, so one loop
 * covers a whole kind of setting, and the same tables later feed the check that Config's own list
 * of keys and types matches what it writes. Further tests cover gift lists, skins, level times,
 * random numbers and coin text. Config's members are static, so the fixture's fresh store and
 * state reset keep one test from affecting the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "game/data/config.hpp"
#include "tests/engine/core/log_capture.hpp"
#include "tests/game/data/config_fixture.hpp"

namespace game::testing {
namespace {

using Gifts = Config::Gifts;

class ConfigTest : public ConfigFixture {};

struct IntProperty {
    const char* key;
    // Points at Config's own static object, so writing through it changes the setting itself.
    StoredInt* property;
};

const IntProperty kIntProperties[] = {
    {"Coin", &Config::currentCoins},
    {"Live", &Config::currentLives},
    {"CurrentScene", &Config::currentScene},
    {"SpinCount", &Config::spinCount},
    {"SpinCountInDay", &Config::spinCountInDay},
    {"DailyRewardIndex", &Config::dailyRewardIndex},
    {"unlockSkinCount", &Config::unlockSkinCount},
    {"currentSkin", &Config::currentSkin},
};

struct BoolProperty {
    const char* key;
    StoredBool* property;
};

const BoolProperty kBoolProperties[] = {
    {"ClaimedSpinBonus", &Config::claimedSpinBonus},
    {"DailyRewardClaimedX2", &Config::dailyRewardClaimed},
    {"ClaimedFreeCoinInDay", &Config::claimedFreeCoinInDay},
    {"ClickGifts", &Config::clickGifts},
    {"Rated", &Config::Rated},
};

struct TimeStampProperty {
    const char* key;
    StoredTimeStamp* property;
};

const TimeStampProperty kTimeStampProperties[] = {
    {"LastSpinFree", &Config::lastSpinFree},
    {"LastF5Gift", &Config::lastF5Gift},
};

TEST_F(ConfigTest, FreshInstallReadsDefaults) {
    for (const auto& [key, property] : kIntProperties) {
        EXPECT_EQ(property->get(), 0) << key;
    }
    for (const auto& [key, property] : kBoolProperties) {
        EXPECT_FALSE(property->get()) << key;
    }
    for (const auto& [key, property] : kTimeStampProperties) {
        EXPECT_EQ(property->get(), 0) << key;
    }
    EXPECT_TRUE(Config::GetUnlockSkin(0));
    EXPECT_FALSE(Config::GetUnlockSkin(1));
    // A level without a stored time reads as this large number, so a missing time never looks like
    // a fast one.
    EXPECT_EQ(Config::GetLevelTime(1), 99999.0f);
    EXPECT_EQ(Config::GetLevelTime(40), 99999.0f);
    // With nothing stored the last free spin is stamp 0, the start of 2021, and the fixture's
    // clock stands in May 2024, far more than eight hours later.
    EXPECT_TRUE(Config::IsSpinFree());
    EXPECT_EQ(Config::GetGiftsSkin(), (Gifts{0, 0, 0, 0, 0}));
    EXPECT_EQ(Config::GetGiftsAdsCount(), (Gifts{0, 0, 0, 0, 0}));
    EXPECT_EQ(Config::GetGiftsGet(), (Gifts{0, 0, 0, 0, 0}));
}

// Other scenes and older builds share these keys, and nothing may be cached between accesses.
TEST_F(ConfigTest, PropertiesReadAndWriteTheirOwnKeysAtEveryAccess) {
    for (const auto& [key, property] : kIntProperties) {
        // Writing behind the property's back shows that get() goes to the store again instead of
        // returning a remembered value.
        store_->setInt(key, 42);
        EXPECT_EQ(property->get(), 42) << key;
        *property = 7;
        EXPECT_EQ(store_->getInt(key, -1), 7) << key;
    }
    for (const auto& [key, property] : kTimeStampProperties) {
        // The property works in 64 bits but the store entry is an int, so both sample values stay
        // within the int range.
        store_->setInt(key, 123456789);
        EXPECT_EQ(property->get(), 123456789) << key;
        *property = std::int64_t{98765432};
        EXPECT_EQ(store_->getInt(key, -1), 98765432) << key;
    }
}

TEST_F(ConfigTest, BoolsStoreOneOrZeroAndReadTrueOnlyForOne) {
    struct Stored {
        int value;
        bool reads;
    };
    // Only exactly 1 is true; 2 and -1 show that the usual rule of nonzero meaning true does not
    // apply.
    const Stored kStored[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [key, property] : kBoolProperties) {
        for (const auto& [value, reads] : kStored) {
            store_->setInt(key, value);
            EXPECT_EQ(property->get(), reads) << key << " holding " << value;
        }
        *property = true;
        EXPECT_EQ(store_->getInt(key, -1), 1) << key;
        *property = false;
        // Falls back to -1, so a key that was never written cannot pass for a stored 0.
        EXPECT_EQ(store_->getInt(key, -1), 0) << key;
    }
}

TEST_F(ConfigTest, HudTogglesAreRecordedAsOneOrZero) {
    Config::showHUDHeader = true;
    Config::showHUDFooter = false;
    EXPECT_EQ(store_->getInt("showHUDHeader", -1), 1);
    EXPECT_EQ(store_->getInt("showHUDFooter", -1), 0);
}

TEST_F(ConfigTest, CompoundAssignmentUpdatesTheStoredValue) {
    Config::currentCoins += 50;
    Config::currentCoins += 50;
    Config::currentCoins -= 30;
    // 0 + 50 + 50 - 30 = 70, starting from an empty store.
    EXPECT_EQ(store_->getInt("Coin", -1), 70);
    int coins = Config::currentCoins;
    EXPECT_EQ(coins, 70);
}

TEST_F(ConfigTest, CompoundAssignmentSaturatesInsteadOfWrapping) {
    // Only 10 below the limit, so adding 50 has to stop at INT_MAX; the second half does the same
    // at INT_MIN.
    store_->setInt("Coin", INT_MAX - 10);
    Config::currentCoins += 50;
    EXPECT_EQ(Config::currentCoins.get(), INT_MAX);
    store_->setInt("Coin", INT_MIN + 10);
    Config::currentCoins -= 50;
    EXPECT_EQ(Config::currentCoins.get(), INT_MIN);
}

TEST_F(ConfigTest, CurrentSceneIgnoresWritesWhileReplayingAtMaxLevel) {
    Config::currentScene = 4;
    Config::maxLevel = true;
    Config::currentScene = 9;
    // Compound assignment must be blocked as well: had it slipped through, the store would hold 5
    // instead of 4.
    Config::currentScene += 1;
    EXPECT_EQ(store_->getInt("CurrentScene", -1), 4);

    // The block lasts only while the flag is set, and the writes ignored before are not made up
    // for afterwards.
    Config::maxLevel = false;
    Config::currentScene = 9;
    EXPECT_EQ(store_->getInt("CurrentScene", -1), 9);
}

TEST_F(ConfigTest, MaxLevelLeavesOtherIntsWritable) {
    Config::maxLevel = true;
    Config::currentCoins = 5;
    EXPECT_EQ(Config::currentCoins.get(), 5);
}

// Slots count from 0, so SetGiftsSkin(2, 7) fills the third one. An untouched list starts as five
// zeros, and a change to one slot writes the whole list back.
TEST_F(ConfigTest, GiftSettersWriteFiveSlotText) {
    Config::SetGiftsSkin(2, 7);
    EXPECT_EQ(store_->getString("giftsSkin"), "0|0|7|0|0");
    EXPECT_EQ(Config::GetGiftsSkin(), (Gifts{0, 0, 7, 0, 0}));

    Config::AddGiftsAdsCount(1);
    Config::AddGiftsAdsCount(1);
    Config::AddGiftsAdsCount(4);
    EXPECT_EQ(store_->getString("giftsAdsCount"), "0|2|0|0|1");

    Config::SetGiftsGet(0);
    // Setting the same slot twice still leaves 1: this is a mark, whereas AddGiftsAdsCount above
    // counts its calls.
    Config::SetGiftsGet(0);
    EXPECT_EQ(store_->getString("giftsGet"), "1|0|0|0|0");

    Config::ResetGifts();
    for (const char* key : {"giftsSkin", "giftsAdsCount", "giftsGet"}) {
        EXPECT_EQ(store_->getString(key), "0|0|0|0|0") << key;
    }
}

TEST_F(ConfigTest, DamagedOrShortGiftListsReadAsFiveSlotsAndAreLoggedOnce) {
    struct Case {
        const char* stored;
        Gifts reads;
        bool damaged;
    };
    // A slot that is not a whole int reads as 0 and the others keep their places, so "1|x|3|4|5"
    // gives 1, 0, 3, 4, 5. Missing slots are filled with 0, and those after the fifth are dropped.
    // 99999999999 does not fit an int and also reads as 0. Empty text means nothing stored yet and
    // is not damage.
    const Case kCases[] = {
        {"", {0, 0, 0, 0, 0}, false},
        {"3|1|4|1|5", {3, 1, 4, 1, 5}, false},
        {"-2|0|0|0|9", {-2, 0, 0, 0, 9}, false},
        {"1|2|3", {1, 2, 3, 0, 0}, true},
        {"8", {8, 0, 0, 0, 0}, true},
        {"1|x|3|4|5", {1, 0, 3, 4, 5}, true},
        {"1||3|4|5", {1, 0, 3, 4, 5}, true},
        {"1|2|3|4|", {1, 2, 3, 4, 0}, true},
        {"1|2.5|3|4|5", {1, 0, 3, 4, 5}, true},
        {"1|7x|3|4|5", {1, 0, 3, 4, 5}, true},
        {"99999999999|1|2|3|4", {0, 1, 2, 3, 4}, true},
        {"1|2|3|4|5|6|7", {1, 2, 3, 4, 5}, true},
        {"garbage", {0, 0, 0, 0, 0}, true},
        {"|||||||", {0, 0, 0, 0, 0}, true},
    };
    for (const auto& [stored, reads, damaged] : kCases) {
        SCOPED_TRACE(std::string("\"") + stored + '"');
        // A store of its own: the warning comes once per key and store.
        auto store = engine::SettingsStore::openInMemory();
        engine::Settings::use(store.get());
        store->setString("giftsGet", stored);
        engine::test::LogCapture log;
        EXPECT_EQ(Config::GetGiftsGet(), reads);
        // The second read must give the same list without a second warning.
        EXPECT_EQ(Config::GetGiftsGet(), reads);
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "stored setting giftsGet"), damaged ? 1 : 0);
        EXPECT_EQ(store->getString("giftsGet"), stored) << "kept";
    }
    engine::Settings::use(store_.get());
}

TEST_F(ConfigTest, SettingASlotOfAShortListWritesAllFive) {
    store_->setString("giftsSkin", "4|x");
    Config::SetGiftsSkin(3, 9);
    // Slot 0 keeps its 4, the unreadable "x" and the missing slots become 0, and slot 3 gets the
    // 9. Unlike a read, a write replaces the damaged text.
    EXPECT_EQ(store_->getString("giftsSkin"), "4|0|0|9|0");
}

TEST_F(ConfigTest, GiftSlotOutsideTheListChangesNothingAndLogs) {
    store_->setString("giftsSkin", "1|2|3|4|5");
    store_->setString("giftsAdsCount", "1|2|3|4|5");
    // The slots are 0 to 4, so these are the nearest values on each side and the two extremes of
    // int.
    for (int pos : {-1, 5, INT_MIN, INT_MAX}) {
        errors_.clear();
        Config::SetGiftsSkin(pos, 7);
        Config::AddGiftsAdsCount(pos);
        Config::SetGiftsGet(pos);
        Config::SetGifts(pos, 7, "giftsSkin");
        // One error from each of the four calls; the clear above keeps earlier positions out of
        // the count.
        EXPECT_EQ(errors_.size(), 4u) << pos;
    }
    EXPECT_EQ(store_->getString("giftsSkin"), "1|2|3|4|5");
    EXPECT_EQ(store_->getString("giftsAdsCount"), "1|2|3|4|5");
    // A refused write must not even create the key with its default list.
    EXPECT_FALSE(store_->hasKey("giftsGet"));
}

TEST_F(ConfigTest, UnlockedSkinsAreStoredPerIdAndRefreshTheHub) {
    int refreshes = 0;
    Config::hubInfoRefresher = [&refreshes] { ++refreshes; };
    Config::SetUnlockSkin(12);
    EXPECT_EQ(store_->getInt("unlockSkin12", -1), 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(Config::GetUnlockSkin(12));
    // The ids 1 and 121 share digits with 12, so a lookup that matched only part of the key would
    // report them as unlocked.
    EXPECT_FALSE(Config::GetUnlockSkin(1));
    EXPECT_FALSE(Config::GetUnlockSkin(121));
}

TEST_F(ConfigTest, UnlockingASkinWithoutAHubIsFine) {
    // No hubInfoRefresher is set in this test, so the unlock has to cope without one.
    Config::SetUnlockSkin(3);
    EXPECT_TRUE(Config::GetUnlockSkin(3));
}

TEST_F(ConfigTest, UnlockedSkinReadsTrueOnlyForOneExceptTheStartingSkin) {
    store_->setInt("unlockSkin0", 0);
    store_->setInt("unlockSkin5", 2);
    // Skin 0 counts as unlocked whatever is stored for it, here even a 0.
    EXPECT_TRUE(Config::GetUnlockSkin(0));
    EXPECT_FALSE(Config::GetUnlockSkin(5));
}

TEST_F(ConfigTest, LevelTimesAreStoredPerLevel) {
    Config::SetLevelTime(7, 42.5f);
    EXPECT_EQ(store_->getFloat("levelTime7", -1.0f), 42.5f);
    EXPECT_EQ(Config::GetLevelTime(7), 42.5f);
    // Level 17 ends in the same digit as level 7 but has its own key.
    EXPECT_EQ(Config::GetLevelTime(17), 99999.0f);
}

// The command line stores --set values in these types; a key Config writes with another type
// than it tells would be read back as its default.
TEST_F(ConfigTest, EveryKeyWrittenIsKnownWithTheTypeItIsWrittenAs) {
    for (const auto& [key, property] : kIntProperties) {
        *property = 3;
    }
    for (const auto& [key, property] : kBoolProperties) {
        *property = true;
    }
    for (const auto& [key, property] : kTimeStampProperties) {
        *property = std::int64_t{1000};
    }
    Config::lastDailyRewardTime = clock_.now();
    Config::showHUDHeader = true;
    Config::showHUDFooter = false;
    // Writes lastDay and lastYear, which have no property in the tables above.
    Config::ChecNewDay();
    Config::SetGiftsSkin(1, 2);
    Config::AddGiftsAdsCount(2);
    Config::SetGiftsGet(3);
    Config::SetUnlockSkin(4);
    Config::SetLevelTime(12, 30.5f);
    // Text is what remains when the value is neither an int nor a float.
    auto typeOf = [](const engine::SettingsStore::Value& v) {
        return std::holds_alternative<int>(v)     ? StoredType::Int
               : std::holds_alternative<float>(v) ? StoredType::Float
                                                  : StoredType::Text;
    };
    std::set<std::string_view> seen;
    for (const auto& [key, value] : store_->all()) {
        const auto type = Config::StoredTypeOf(key);
        // Stops the test here, because the next line reads the optional, which must not be done
        // when it is empty.
        ASSERT_TRUE(type.has_value()) << key;
        EXPECT_EQ(*type, typeOf(value)) << key;
        for (const Config::StoredKey& k : Config::StoredKeys()) {
            // Cuts at the shorter of the two lengths, because substr throws when the start lies
            // past the end, as it would for "Coin" against a longer name.
            const std::string rest = key.substr(std::min(key.size(), k.name.size()));
            const bool number = !rest.empty() && rest.find_first_not_of("0123456789") == rest.npos;
            // A numbered name needs digits after it, as in "levelTime12"; any other must match
            // whole. So "SpinCountInDay" does not count as "SpinCount", because "InDay" is left
            // over.
            if (key.starts_with(k.name) && (k.numbered ? number : rest.empty()))
                seen.insert(k.name);
        }
    }
    // The other direction: a name that stays in the list after its last writer is gone fails here.
    for (const Config::StoredKey& k : Config::StoredKeys()) {
        EXPECT_TRUE(seen.count(k.name)) << k.name << " is told but never written";
    }
    // Near misses that must have no type: a numbered name with no number, with a letter or with a
    // decimal point, a name in the wrong case, and keys from outside Config's list.
    for (const char* stranger : {"levelTime", "levelTimeA", "levelTime1.5", "unlockSkin", "coin",
                                 "kit.music", "input.bindings", ""}) {
        EXPECT_EQ(Config::StoredTypeOf(stranger), std::nullopt) << stranger;
    }
}

TEST_F(ConfigTest, IntRandomStaysInHalfOpenRange) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(Config::EasyRandom(-1, 2));
    }
    // The upper bound 2 must not appear. A thousand draws from three values make it practically
    // certain that each one turns up.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // A range holding a single value at the very bottom of int has only one possible answer.
    EXPECT_EQ(Config::EasyRandom(INT_MIN, INT_MIN + 1), INT_MIN);
}

TEST_F(ConfigTest, FloatRandomStaysInClosedRange) {
    for (int i = 0; i < 1000; ++i) {
        // The float arguments select the overload whose upper bound may itself be returned.
        const float value = Config::EasyRandom(1.0f, 2.0f);
        ASSERT_GE(value, 1.0f);
        ASSERT_LE(value, 2.0f);
    }
}

TEST_F(ConfigTest, RandomWithEmptyRangeReturnsMin) {
    struct Case {
        int min;
        int max;
    };
    // A maximum equal to or below the minimum leaves nothing to draw from. With INT_MIN as the
    // maximum, even computing max - 1 would overflow.
    for (const auto& [min, max] : {Case{5, 5}, Case{5, 3}, Case{0, INT_MIN}}) {
        EXPECT_EQ(Config::EasyRandom(min, max), min) << min << ", " << max;
        const auto fmin = static_cast<float>(min);
        EXPECT_EQ(Config::EasyRandom(fmin, static_cast<float>(max)), fmin) << min << ", " << max;
    }
}

TEST_F(ConfigTest, CoinTextIsShort) {
    EXPECT_EQ(Config::ToKKKString(9999), "9999");
    EXPECT_EQ(Config::ToKKKString(12345), "12.3K");
}

}  // namespace
}  // namespace game::testing
