#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/settings/settings_store.hpp"
#include "engine/util/log.hpp"
#include "game/services/service_flags.hpp"

namespace app {

// What the player or a tester asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    double frameDt = 1.0 / 60.0;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::string scene = "Splash";
    std::optional<double> seconds;
    std::optional<std::uint64_t> frames;
    std::optional<std::uint64_t> seed;
    // A PNG of the frame screenshotAt seconds into the run (paused time counts).
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> screenshotAt;
    // Run seconds at which to log the level's state (scene, clock, session, camera, figure).
    std::vector<double> probeAt;
    // Quit once this scene has loaded (a test that ends where the game leaves a level).
    std::optional<std::string> untilScene;
    // A timed input script to replay, and where to record one.
    std::optional<std::filesystem::path> inputScript;
    std::optional<std::filesystem::path> recordInput;
    // A seeded random player instead of a script (its faults drawn too), where to write the
    // script it plays, and whether to time frames on the wall clock for the stuck watchdog.
    std::optional<std::uint64_t> monkey;
    std::optional<std::filesystem::path> monkeyScript;
    bool watchdog = false;
    // The simulated ad network and analytics (--ads-*, --analytics-*, --remote-*).
    game::ServiceFlags serviceFlags;
    bool printSettings = false;
    // Check every level map and content table, print every problem and exit.
    bool validateContent = false;
    // Play every shipped replay against its level, print the results and exit.
    bool verifyReplays = false;
    // Write the Tiled project for level authors there and exit.
    std::optional<std::filesystem::path> writeTiledProject;
    // --set values, already in the type they are to be stored as.
    std::vector<std::pair<std::string, engine::SettingsStore::Value>> sets;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    bool help = false;
    bool version = false;
};

// Reads the flags; on a bad flag or value, `error` holds one line naming the flag.
class CommandLine {
public:
    struct Result {
        LaunchOptions options;
        std::string error;
        bool ok() const { return error.empty(); }
    };

    static Result parse(const std::vector<std::string>& args);
    static std::string usage();

    // A --set value: a key of the player's state takes the type it is stored as (nullopt and a
    // problem when the text is not one); any other key is an int when the text is a whole
    // number, a float when it has a decimal point and reads as a number, else text.
    static std::optional<engine::SettingsStore::Value> settingValue(const std::string& key,
                                                                    const std::string& text,
                                                                    std::string& problem);
};

}  // namespace app
