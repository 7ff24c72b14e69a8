#pragma once

#include <map>
#include <string>
#include <vector>

namespace services {

enum class AdKind { Banner, Interstitial, Rewarded };

const char* adKindName(AdKind kind);

// Why a load or a show did not happen, in the network's words.
struct AdError {
    std::string message;
};

struct Reward {
    double amount = 0.0;
    std::string type;
};

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    std::string description;
};

// Mediation adapter name -> how it came up.
using InitializationStatus = std::map<std::string, AdapterStatus>;

// Whether requests are to be treated as aimed at children. Unspecified leaves it to the network.
enum class ChildDirectedTreatment { Unspecified, Yes, No };

struct RequestConfiguration {
    ChildDirectedTreatment childDirected = ChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

// What a load asks for. The game always sends a fresh, empty one.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;
};

inline constexpr AdSize kStandardBanner{320, 50};

enum class AdPosition { Top, Bottom };

// How the simulated viewer treats one full-screen ad. Scripted outcomes let tests pick the
// order of the earned-reward and closed events, or repeat the reward, as a faulty network might.
enum class ShowOutcome {
    Watch,               // countdown runs out, reward earned, then closed
    CloseEarly,          // closed before the countdown ends: no reward
    FailToShow,          // the network cannot show it; the ad stays loaded
    ClosedBeforeReward,  // watched, but closed is raised ahead of earned reward
    RewardTwice,         // watched, earned reward raised twice, then closed
};

// What the full-screen cover shows while an ad plays.
struct FullScreenState {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    double duration = 0.0;  // length of the countdown, seconds
    double elapsed = 0.0;   // seconds shown so far
    bool rewardEarned = false;
    double remaining() const { return duration > elapsed ? duration - elapsed : 0.0; }
};

// What the banner strip shows.
struct BannerState {
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool visible = true;
    bool loaded = false;
};

}  // namespace services
