#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Plays every shipped replay (content/replays/level_NN.input) against its level the way the game
// starts a level: the game itself, headless, each in a data folder of its own that is thrown away
// after, all at once. A replay must win its level with every star.
class ReplayVerifier {
public:
    struct Row {
        std::filesystem::path replay;
        int level = 0;
        bool won = false;
        float seconds = 0.0f;
        int stars = 0;
        int starsOfLevel = 0;  // the level's star times; 0 when the table has no row for it
        int deaths = 0;
        int coins = 0;
    };
    struct Report {
        std::vector<Row> rows;
        std::vector<std::string> errors;
    };

    // How long a replay may take, in seconds of play, before it counts as lost.
    static constexpr double kSecondsAllowed = 120.0;

    // `game` is the game's binary; contentDir the content it plays.
    static Report run(const std::filesystem::path& game, const std::filesystem::path& contentDir);
    // The rows as a table for people, one line per replay under a heading.
    static std::string table(const Report& report);
};

}  // namespace app
