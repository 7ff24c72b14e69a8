#pragma once

#include <vector>

#include "game/data/config.hpp"
#include "game/services/ads_manager.hpp"

namespace game::test {

// The game's tunables (remote configuration changes several of them), taken and put back.
struct Tunables {
    int coinItem = Config::COIN_ITEM;
    int showX2 = Config::SHOW_X2_LEVEL;
    int unlimitLive = Config::UNLIMIT_LIVE_LEVEL;
    int unlockSkinCost = Config::UNLOCK_SKIN_COST;
    int unlockSkinCostMore = Config::UNLOCK_SKIN_COST_MORE;
    std::vector<int> spinLevels = Config::SHOW_SPIN_LEVELS;
    int dailyLevel = Config::SHOW_DAILY_REWARD_LEVEL;
    int rateReward = Config::RATE_REWARD;
    int rateUnit = Config::SHOW_RATE_LEVEL_UNIT;
    int skinPremiumAds = Config::SKIN_PREMIUM_ADS_COUNT;
    int skinCoinAds = Config::SKIN_COIN_ADS_COUNT;
    int minLevel = AdsManager::MIN_LEVEL_NOT_SHOWINTERTITIAL;
    int afterReward = AdsManager::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL;
    int afterInter = AdsManager::TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL;

    // As the process started: taken the first time it is asked for, which is the first
    // fixture's set-up, before any test changed them.
    static const Tunables& atStart() {
        static const Tunables start;
        return start;
    }

    void restore() const {
        Config::COIN_ITEM = coinItem;
        Config::SHOW_X2_LEVEL = showX2;
        Config::UNLIMIT_LIVE_LEVEL = unlimitLive;
        Config::UNLOCK_SKIN_COST = unlockSkinCost;
        Config::UNLOCK_SKIN_COST_MORE = unlockSkinCostMore;
        Config::SHOW_SPIN_LEVELS = spinLevels;
        Config::SHOW_DAILY_REWARD_LEVEL = dailyLevel;
        Config::RATE_REWARD = rateReward;
        Config::SHOW_RATE_LEVEL_UNIT = rateUnit;
        Config::SKIN_PREMIUM_ADS_COUNT = skinPremiumAds;
        Config::SKIN_COIN_ADS_COUNT = skinCoinAds;
        AdsManager::MIN_LEVEL_NOT_SHOWINTERTITIAL = minLevel;
        AdsManager::TIME_SHOWREWARD_NOT_SHOWINTERTITIAL = afterReward;
        AdsManager::TIME_SHOWINTERTITIAL_NOT_SHOWINTERTITIAL = afterInter;
    }
};

}  // namespace game::test
