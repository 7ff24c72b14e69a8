#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services {

// How the simulated network behaves. Rates are chances from 0 to 1.
struct AdsSimulation {
    double initLatency = 0.5;     // seconds until initialisation completes
    double loadLatency = 1.0;     // seconds from load to loaded / failed to load
    double fillRate = 1.0;        // chance that a load gets an ad
    double showFailRate = 0.0;    // chance that a rewarded show fails
    bool closeEarly = false;      // the viewer closes before the countdown ends
    double adSeconds = 5.0;       // countdown of a full-screen ad
    double autoCloseAfter = 0.5;  // viewer presses close this long after the countdown; < 0 waits
    bool deterministic = false;   // outcomes follow the rates in a fixed pattern, no randomness
    bool eventThread = true;      // raise events on the network's own thread, as a real SDK does
    double rewardAmount = 1.0;
    std::string rewardType = "Reward";
};

// DATA/ads.json: ad unit ids, test devices, mediation adapters and the simulation.
struct AdsConfig {
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string bannerUnitId;
    std::string banner2UnitId;  // empty: the first banner's id
    std::vector<std::string> testDeviceIds;
    std::map<std::string, bool> adapters;  // name -> comes up ready
    AdsSimulation simulation;

    const std::string& banner2Id() const {
        return banner2UnitId.empty() ? bannerUnitId : banner2UnitId;
    }
};

// Reads and writes the ads configuration file.
class AdsConfigFile {
public:
    struct Result {
        AdsConfig config;
        std::string error;  // empty when the file read cleanly
        bool created = false;
    };

    // Reads `path`. When it does not exist, it is created as a copy of `defaultsPath` (the copy
    // shipped with the content). When the shipped copy is missing or damaged too, the run plays
    // with built-in behaviour and no ad units, and nothing is written: built-in settings stored
    // in `path` would outlive the shipped copy being mended. A damaged file at `path` is reported
    // once and left untouched; that run uses the shipped copy.
    static Result loadOrCreate(const std::filesystem::path& path,
                               const std::filesystem::path& defaultsPath);
    // Throws engine::JsonError naming the source and the place.
    static AdsConfig parse(const std::string& text, const std::string& sourceName);
    // parse() of a file; also throws engine::JsonError when it cannot be read.
    static AdsConfig read(const std::filesystem::path& path);

private:
    static std::optional<AdsConfig> loadShipped(const std::filesystem::path& defaultsPath,
                                                std::string* text);
};

}  // namespace services
