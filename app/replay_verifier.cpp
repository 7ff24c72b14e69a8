/*
 * Checks the recorded replays by playing them in the real game and reading the results from its
 * logs. One pass starts a headless child process per replay without waiting; a second waits for
 * them in turn, parses their logs and judges the outcome. A replay gets a row whether it won or
 * not, and at most one error. The children share a scratch folder, with a subfolder each, which is
 * removed only when there are no errors.
 */
#include "app/replay_verifier.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/util/json_reader.hpp"
#include "game/data/level_data.hpp"

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the children this
// process's environment.
extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

// A missing replays folder sets ec and gives an empty list instead of throwing. The whole file
// name must match: level_07.input does, level_07b.input does not.
std::vector<fs::path> replaysIn(const fs::path& contentDir) {
    std::vector<fs::path> out;
    std::error_code ec;
    const std::regex name(R"(level_\d+\.input)");
    for (auto it = fs::directory_iterator(contentDir / "replays", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && std::regex_match(it->path().filename().string(), name))
            out.push_back(it->path());
    }
    // Directory order is unspecified, so sorting keeps the report stable. The order is that of
    // text: level_10 comes before level_9, but after level_09.
    std::sort(out.begin(), out.end());
    return out;
}

// The number of star times of each level in tables/levels.json; a level the table lacks (or a
// table that does not read, which the table checks report) is missing.
std::map<int, int> starsByLevel(const fs::path& contentDir) {
    std::map<int, int> out;
    try {
        const nlohmann::json rows = engine::json::parseFile(contentDir / "tables" / "levels.json");
        for (const nlohmann::json& row : rows) {
            game::LevelData data;
            engine::json::readRecord(row, data);
            out[data.level] = static_cast<int>(data.times.size());
        }
    } catch (const std::exception&) {
    }
    // Rows read before a failure are kept. For a level missing here, run() leaves starsOfLevel at
    // 0 and asks for a win alone, without a star count.
    return out;
}

// Ties a started process to its row and data folder between the two passes of run().
struct Child {
    ReplayVerifier::Row row;
    fs::path data;
    pid_t pid = -1;
    std::string failed;  // why it could not be started
};

pid_t spawn(const fs::path& game, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = game.string();
    argv.push_back(program.data());
    // argv takes pointers to mutable characters, so the strings are copied. The copies must
    // outlive the posix_spawn call, and the vector must not grow once pointers into it are taken.
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's log goes to its data folder; its terminal lines would only be noise here.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The path is used as given, without a PATH search. Errors come back as the return value, not
    // in errno, and pid is meaningful only when that is 0.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

ReplayVerifier::Report ReplayVerifier::run(const fs::path& game, const fs::path& contentDir) {
    Report report;
    const std::map<int, int> stars = starsByLevel(contentDir);
    // The process id keeps two verifiers running at once out of each other's folders. The removal
    // below clears what an earlier process with the same id may have left.
    const fs::path scratch =
        fs::temp_directory_path() / fmt::format("inkstride-replays-{}", getpid());
    std::error_code ec;
    fs::remove_all(scratch, ec);
    std::vector<Child> children;
    for (const fs::path& replay : replaysIn(contentDir)) {
        Child c;
        c.row.replay = replay;
        const std::string name = replay.stem().string();
        // level_07 gives "07" and so 7; the file name pattern guarantees an underscore followed by
        // digits.
        c.row.level = std::stoi(name.substr(name.find('_') + 1));
        if (auto it = stars.find(c.row.level); it != stars.end())
            c.row.starsOfLevel = it->second;
        c.data = scratch / name;
        fs::create_directories(c.data, ec);
        // Does not wait, so the replays run side by side. The seed is the same in each run, which
        // leaves the replay as what decides the result.
        c.pid =
            spawn(game, {"--headless", "--seed", "7", "--log-level", "info", "--data-dir",
                         c.data.string(), "--content-dir", contentDir.string(), "--scene",
                         fmt::format("Level {}", c.row.level), "--input", replay.string(),
                         "--seconds", fmt::format("{}", kSecondsAllowed), "--until-scene", "Main"});
        if (c.pid < 0)
            c.failed = fmt::format("cannot start {}", game.string());
        children.push_back(std::move(c));
    }
    // Has to match the wording of the game's log. "level 3 result: 41.27 s, 3 stars, 0 deaths, 12
    // coins" gives level 3, 41.27 s, 3, 0 and 12; if the wording changes, replays count as not
    // won.
    const std::regex won(
        R"(level (\d+) result: ([0-9.]+) s, (\d+) stars, (\d+) deaths, (\d+) coins)");
    for (Child& c : children) {
        Row& row = c.row;
        int status = 0;
        // Waiting in start order is fine: a child that ended earlier keeps its status until asked.
        // The log is read after this, once its writer is gone.
        if (c.pid > 0)
            waitpid(c.pid, &status, 0);
        std::ifstream log(c.data / "inkstride.log");
        std::string line;
        while (std::getline(log, line)) {
            std::smatch m;
            // Results of other levels are skipped, and if the level is finished more than once the
            // last result stands.
            if (std::regex_search(line, m, won) && std::stoi(m[1].str()) == row.level) {
                row.won = true;
                row.seconds = std::stof(m[2].str());
                row.stars = std::stoi(m[3].str());
                row.deaths = std::stoi(m[4].str());
                row.coins = std::stoi(m[5].str());
            }
        }
        const std::string file = row.replay.string();
        // Ordered from the most basic cause to the least, so a child that could not start is not
        // also reported as losing. Its status is still 0 and would otherwise pass for a normal
        // exit.
        if (!c.failed.empty()) {
            report.errors.push_back(fmt::format("{}: {}", file, c.failed));
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            report.errors.push_back(fmt::format(
                "{}: the game stopped with {} while playing Level {} (its log: {})", file,
                WIFEXITED(status) ? fmt::format("exit code {}", WEXITSTATUS(status))
                                  : fmt::format("signal {}", WTERMSIG(status)),
                row.level, (c.data / "inkstride.log").string()));
        } else if (!row.won) {
            report.errors.push_back(
                fmt::format("{}: does not win Level {} within {} s of play: record it again with "
                            "--record-input",
                            file, row.level, kSecondsAllowed));
        } else if (row.starsOfLevel > 0 && row.stars < row.starsOfLevel) {
            // Reached for a win only. With 3 star times, 2 stars is an error; with starsOfLevel at
            // 0 the check is skipped.
            report.errors.push_back(fmt::format(
                "{}: wins Level {} in {:.2f} s with {} of {} stars: the route is slower than the "
                "level's star times in tables/levels.json",
                file, row.level, row.seconds, row.stars, row.starsOfLevel));
        }
        report.rows.push_back(row);
    }
    // A failed run keeps its folder, for its log.
    if (report.errors.empty())
        fs::remove_all(scratch, ec);
    return report;
}

std::string ReplayVerifier::table(const Report& report) {
    std::ostringstream out;
    out << fmt::format("{:<16} {:>5} {:>4} {:>9} {:>6} {:>6} {:>5}\n", "replay", "level", "won",
                       "time", "stars", "deaths", "coins");
    for (const Row& r : report.rows) {
        // "2/3" when the level's star times are known, plain "2" when they are not.
        const std::string stars = r.starsOfLevel > 0 ? fmt::format("{}/{}", r.stars, r.starsOfLevel)
                                                     : fmt::format("{}", r.stars);
        // The widths must match those of the heading. A lost replay shows dashes, so its zero
        // defaults are not taken for results.
        out << fmt::format("{:<16} {:>5} {:>4} {:>9} {:>6} {:>6} {:>5}\n",
                           r.replay.filename().string(), r.level, r.won ? "yes" : "no",
                           r.won ? fmt::format("{:.2f} s", r.seconds) : "-", r.won ? stars : "-",
                           r.won ? fmt::format("{}", r.deaths) : "-",
                           r.won ? fmt::format("{}", r.coins) : "-");
    }
    if (report.rows.empty())
        out << "(no replays)\n";
    return out.str();
}

}  // namespace app
