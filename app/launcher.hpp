#pragma once

#include <filesystem>
#include <string>

#include "app/command_line.hpp"

namespace engine {
class SettingsStore;
}

namespace app {

// Runs the game for a set of launch options; returns the process exit code.
class Launcher {
public:
    // Exit code of a windowed launch on a system without a display.
    static constexpr int kExitNoDisplay = 4;
    // Exit code when the first scene cannot be built (a broken level map).
    static constexpr int kExitSceneRefused = 3;
    // Exit code when there is no content to play: the folder is missing or empty.
    static constexpr int kExitNoContent = 3;
    // Exit code of a run in which the watchdog found the game stuck (logged as "stuck: ...").
    static constexpr int kExitStuck = 5;

    static int run(const LaunchOptions& options, const std::filesystem::path& executable);

    // $XDG_DATA_HOME/inkstride when that is an absolute path, else ~/.local/share/inkstride.
    static std::filesystem::path defaultDataDir();
    // The installed copy (<prefix>/share/inkstride/content beside <prefix>/bin), else the
    // source tree's content/ when built from it, else content/ beside the binary.
    static std::filesystem::path defaultContentDir(const std::filesystem::path& executable);
    // Why the folder cannot hold the game's content (missing, not a folder, empty); empty when
    // it can.
    static std::string contentProblem(const std::filesystem::path& contentDir);
    // Stores and flushes the --set values; called only once nothing can refuse the command.
    static void storeSets(engine::SettingsStore& store, const LaunchOptions& options);
    // Every stored setting as one JSON object.
    static std::string settingsJson(const engine::SettingsStore& store);
    // --validate-content: every problem on stderr; the class usage table, the replay table and
    // a summary on stdout; 0 when there is no problem.
    static int validateContent(const std::filesystem::path& contentDir);
    // --verify-replays: the replay table on stdout, every problem on stderr.
    static int verifyReplays(const std::filesystem::path& contentDir);
    // --write-tiled-project FILE.
    static int writeTiledProject(const std::filesystem::path& contentDir,
                                 const std::filesystem::path& file);
    // The game's own binary, which replays are played with.
    static std::filesystem::path gameBinary();
};

}  // namespace app
