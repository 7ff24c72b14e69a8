// Kills the real game with SIGKILL at random moments of the shipped replays, a good share of them
// just as a win is being saved, and checks after every kill that the stored settings are whole
// and still hold every win the game's log says was saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/settings/settings_store.hpp"
#include "engine/util/log.hpp"
#include "tests/app/run_game.hpp"
#include "tests/app/shipped_replays.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

constexpr int kWorkers = 4;          // games at a time, each on its own data dir
constexpr int kKillsPerWorker = 75;  // kills in all: kWorkers times this
constexpr double kAimedShare = 0.6;  // of the kills, those that wait for a win
// An aimed kill waits up to a window after the win line. The window adapts so that about half
// of these kills land before the "saved" line, however long a flush takes on this machine.
constexpr double kFirstWindowMicros = 3000.0;
constexpr double kLeastWindowMicros = 50.0;
constexpr double kMostWindowMicros = 50000.0;
constexpr auto kRunLimit = std::chrono::seconds(30);
constexpr std::uint32_t kDefaultSeed = 20270103;

const std::regex kWonLine(R"(\] Level \d+ won in )");
const std::regex kSavedLine(R"(\] saved: CurrentScene (\d+), levelTime(\d+) (\S+)$)");

// What "saved" lines say, folded: the highest progress and the best time of each level.
struct SavedRecord {
    int wins = 0;
    int saves = 0;
    int scene = 0;
    std::map<int, float> times;
    std::string unreadable;
};

void scan(const std::string& line, SavedRecord& record) {
    if (std::regex_search(line, kWonLine))
        ++record.wins;
    std::smatch m;
    // After the level's tag, in the log file and on stderr alike.
    if (line.find("] saved: ") == std::string::npos)
        return;
    if (!std::regex_search(line, m, kSavedLine)) {
        record.unreadable = line;
        return;
    }
    ++record.saves;
    record.scene = std::max(record.scene, std::stoi(m[1]));
    const int level = std::stoi(m[2]);
    const float time = std::strtof(m[3].str().c_str(), nullptr);
    auto [it, added] = record.times.emplace(level, time);
    if (!added)
        it->second = std::min(it->second, time);
}

// The log file on disk, the rotated part first.
SavedRecord readLogFile(const fs::path& dir) {
    SavedRecord record;
    for (const char* name : {"inkstride.log.1", "inkstride.log"}) {
        std::ifstream in(dir / name);
        for (std::string line; std::getline(in, line);)
            scan(line, record);
    }
    return record;
}

// PRAGMA integrity_check; hotJournal says the file could not be read before a write cut short is
// rolled back, which only a writer may do.
std::string runIntegrityCheck(const fs::path& db, int flags, bool& hotJournal) {
    hotJournal = false;
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(db.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(handle);
        return std::string("cannot open it: ") + sqlite3_errstr(rc);
    }
    std::string result;
    sqlite3_stmt* stmt = nullptr;
    int step = sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &stmt, nullptr);
    if (step == SQLITE_OK) {
        while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!result.empty())
                result += "; ";
            result += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
    }
    if (step != SQLITE_DONE) {
        hotJournal = sqlite3_extended_errcode(handle) == SQLITE_READONLY_ROLLBACK;
        result += std::string(" (") + sqlite3_errmsg(handle) + ")";
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return result;
}

// The check runs read-only, so that checking repairs nothing. A kill while the store is being
// created leaves a hot journal: that is checked on a rolled-back copy, and the file itself is
// left for the game to open.
std::string integrityOf(const fs::path& db, const fs::path& scratch) {
    bool hotJournal = false;
    std::string result = runIntegrityCheck(db, SQLITE_OPEN_READONLY, hotJournal);
    if (!hotJournal)
        return result;
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path copy = scratch / db.filename();
    fs::copy_file(db, copy);
    fs::copy_file(fs::path(db.string() + "-journal"), fs::path(copy.string() + "-journal"));
    result = runIntegrityCheck(copy, SQLITE_OPEN_READWRITE, hotJournal);
    fs::remove_all(scratch);
    return result;
}

struct StoredWins {
    int scene = 0;
    std::map<int, float> times;
};

// Opens the store the way the game does; a message when it does not open or had to be replaced.
std::string readStore(const fs::path& db, StoredWins& out) {
    out = {};
    try {
        auto store = engine::SettingsStore::open(db);
        if (store->openReport().recovered)
            return "the game's store found it damaged and moved it to " +
                   store->openReport().movedAside.string();
        out.scene = store->getInt("CurrentScene");
        for (const auto& [key, value] : store->all()) {
            if (!key.starts_with("levelTime"))
                continue;
            const float* time = std::get_if<float>(&value);
            if (time == nullptr)
                return key + " is not stored as a float";
            out.times[std::stoi(key.substr(9))] = *time;
        }
    } catch (const std::exception& e) {
        return std::string("the store does not open: ") + e.what();
    }
    return {};
}

// One run of the game: its pid and what it printed, line by line.
struct Game {
    pid_t pid = -1;
    int fd = -1;
    Clock::time_point started;
    std::string pending;
    std::vector<std::string> lines;
    bool closed = false;
};

Game startGame(std::vector<std::string> args) {
    args.insert(args.begin(), test::gameBinary());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Game game;
    int fds[2];
    // Close-on-exec, or a game started by another worker would hold this pipe open.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return game;
    game.started = Clock::now();
    game.pid = fork();
    if (game.pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    game.fd = fds[0];
    return game;
}

// Reads the game's output until a line satisfies stop (true), the deadline passes or the output
// closes (false).
bool readUntil(Game& game, Clock::time_point deadline,
               const std::function<bool(const std::string&)>& stop = {}) {
    for (;;) {
        // Whole lines first: a stop may have left some read but not yet looked at.
        for (std::size_t nl; (nl = game.pending.find('\n')) != std::string::npos;) {
            game.lines.push_back(game.pending.substr(0, nl));
            game.pending.erase(0, nl + 1);
            if (stop && stop(game.lines.back()))
                return true;
        }
        if (game.closed)
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left < 0)
            return false;
        pollfd p{game.fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>((left + 999) / 1000)) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = read(game.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            game.closed = true;
        else
            game.pending.append(buf, static_cast<std::size_t>(n));
    }
}

// Kills (nothing happens to a game that has ended), reaps and reads the rest of the output.
int killAndReap(Game& game, bool kill) {
    if (kill)
        ::kill(game.pid, SIGKILL);
    int status = 0;
    waitpid(game.pid, &status, 0);
    readUntil(game, Clock::now() + std::chrono::seconds(5));
    close(game.fd);
    return status;
}

std::string describeStatus(int status) {
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit code " + std::to_string(WEXITSTATUS(status));
}

std::string tail(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
        out += "\n  | " + lines[i];
    return out;
}

enum class Kill { None, Uniform, Aimed };

struct Tally {
    int uniform = 0;
    int aimed = 0;
    int endedFirst = 0;     // the game had quit before the kill
    int whileSaving = 0;    // between the win line and its "saved" line
    int savedUnlogged = 0;  // ... and the flush had already committed
};

// One worker's state. It first plays every level uncut (its time on this machine, loaded as it
// is, and the best time each replay wins with), then kills. Its data dir is carried from round to
// round until every level is won, then started afresh so that wins keep writing new values.
struct Worker {
    int index = 0;
    std::mt19937 rng;
    fs::path dir;
    std::map<int, fs::path> replays;
    std::map<int, double> runSeconds;
    std::map<int, float> reference;
    SavedRecord printed;  // the "saved" lines the game printed since the data dir was fresh
    SavedRecord logged;   // ... and those in its log file
    StoredWins stored;
    int highestPlayed = 0;
    double aimWindowMicros = kFirstWindowMicros;
    Tally tally;
};

void startAfresh(Worker& w) {
    fs::remove_all(w.dir);
    w.printed = {};
    w.logged = {};
    w.stored = {};
    w.highestPlayed = 0;
}

std::string where(const Worker& w, int r, int level, const std::string& how) {
    return "worker " + std::to_string(w.index) + " round " +
           (r < 0 ? std::string("(uncut)") : std::to_string(r)) + ", Level " +
           std::to_string(level) + ", " + how + ", data dir " + w.dir.string();
}

// What must hold after any kill; empty when it does.
std::string check(Worker& w) {
    if (!w.logged.unreadable.empty())
        return "a \"saved\" line that does not read: " + w.logged.unreadable;
    if (w.logged.saves < w.printed.saves)
        return "the game printed " + std::to_string(w.printed.saves) +
               " \"saved\" lines, its log file holds " + std::to_string(w.logged.saves);
    const fs::path db = w.dir / "settings.db";
    if (!fs::exists(db)) {
        w.stored = {};
        return w.logged.saves == 0 ? "" : "settings.db is gone after a saved win";
    }
    for (const fs::path& file : {db, w.dir / "settings.db.bak"}) {
        if (!fs::exists(file))
            continue;
        if (const std::string result = integrityOf(file, w.dir.string() + "-check"); result != "ok")
            return file.filename().string() + " fails its integrity check: " + result;
    }
    if (std::string failure = readStore(db, w.stored); !failure.empty())
        return failure;
    if (w.stored.scene < w.logged.scene)
        return "CurrentScene is " + std::to_string(w.stored.scene) + ", the log saved " +
               std::to_string(w.logged.scene);
    if (w.stored.scene < 0 || w.stored.scene > w.highestPlayed)
        return "CurrentScene is " + std::to_string(w.stored.scene) + ", which no win wrote";
    for (const auto& [level, time] : w.logged.times) {
        const auto it = w.stored.times.find(level);
        if (it == w.stored.times.end())
            return "levelTime" + std::to_string(level) + " is gone; the log saved " +
                   std::to_string(time);
        if (it->second > time)
            return "levelTime" + std::to_string(level) + " is " + std::to_string(it->second) +
                   ", the log saved " + std::to_string(time);
    }
    // The replays are deterministic: a stored time is the one its replay wins with, or damage.
    for (const auto& [level, time] : w.stored.times) {
        const auto it = w.reference.find(level);
        if (level > w.highestPlayed || it == w.reference.end() || it->second != time)
            return "levelTime" + std::to_string(level) + " is " + std::to_string(time) +
                   ", which no win wrote";
    }
    return {};
}

// Plays one level and kills it as `kill` says; the first failure, or empty.
std::string playRound(Worker& w, int r, int level, Kill kill) {
    w.highestPlayed = std::max(w.highestPlayed, level);
    Game game =
        startGame({"--headless", "--seed", "7", "--data-dir", w.dir.string(), "--scene",
                   "Level " + std::to_string(level), "--input", w.replays.at(level).string(),
                   "--seconds", "60", "--until-scene", "Main"});
    std::string how = "uncut";
    if (game.pid < 0)
        return "cannot start the game";
    if (kill == Kill::Uniform) {
        ++w.tally.uniform;
        const double span = 1.1 * w.runSeconds.at(level);
        const auto at = microseconds(static_cast<std::int64_t>(
            std::uniform_real_distribution<double>(0.0, span)(w.rng) * 1e6));
        how = "killed " + std::to_string(at.count()) + " us after the start";
        readUntil(game, game.started + at);
    } else if (kill == Kill::Aimed) {
        ++w.tally.aimed;
        const microseconds delay(static_cast<std::int64_t>(
            std::uniform_real_distribution<double>(0.0, w.aimWindowMicros)(w.rng)));
        how = "killed " + std::to_string(delay.count()) + " us after the win line";
        if (!readUntil(game, game.started + kRunLimit,
                       [](const std::string& line) { return std::regex_search(line, kWonLine); })) {
            killAndReap(game, true);
            return where(w, r, level, how) + ": the replay printed no win line" + tail(game.lines);
        }
        std::this_thread::sleep_for(delay);
    } else {
        readUntil(game, game.started + kRunLimit);
    }
    const int status = killAndReap(game, kill != Kill::None || !game.closed);
    const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (kill == Kill::None ? !ended : !(ended || killed))
        return where(w, r, level, how) + ": " + describeStatus(status) + tail(game.lines);
    if (kill != Kill::None && ended)
        ++w.tally.endedFirst;
    if (kill == Kill::None)
        w.runSeconds[level] = std::chrono::duration<double>(Clock::now() - game.started).count();
    for (const std::string& line : game.lines)
        scan(line, w.printed);

    const SavedRecord before = w.logged;
    w.logged = readLogFile(w.dir);
    if (kill == Kill::None) {
        if (!w.logged.times.contains(level))
            return where(w, r, level, how) + ": the win logged no \"saved\" line" +
                   tail(game.lines);
        w.reference[level] = w.logged.times.at(level);
    }
    if (std::string failure = check(w); !failure.empty())
        return where(w, r, level, how) + ": " + failure + tail(game.lines);
    const bool whileSaving = w.logged.wins > before.wins && w.logged.saves == before.saves;
    if (whileSaving) {
        ++w.tally.whileSaving;
        if (w.stored.scene > w.logged.scene)
            ++w.tally.savedUnlogged;
    }
    if (kill == Kill::Aimed)
        w.aimWindowMicros = std::clamp(w.aimWindowMicros * (whileSaving ? 1.1 : 0.9),
                                       kLeastWindowMicros, kMostWindowMicros);
    return {};
}

// The first failure, or empty.
std::string runWorker(Worker& w) {
    if (w.replays.empty())
        return "no shipped replays";
    for (const auto& [level, replay] : w.replays) {
        if (std::string failure = playRound(w, -1, level, Kill::None); !failure.empty())
            return failure;
    }
    startAfresh(w);
    std::bernoulli_distribution aimed(kAimedShare);
    for (int r = 0; r < kKillsPerWorker;) {
        const auto next = w.replays.upper_bound(w.stored.scene);
        if (next == w.replays.end()) {
            startAfresh(w);
            continue;
        }
        const Kill kill = aimed(w.rng) ? Kill::Aimed : Kill::Uniform;
        if (std::string failure = playRound(w, r, next->first, kill); !failure.empty())
            return failure;
        ++r;
    }
    return {};
}

TEST(GameKillTest, KilledMidPlayKeepsEveryWinItLoggedAsSaved) {
#if defined(__SANITIZE_ADDRESS__)
    const char* other = std::getenv("INKSTRIDE_BINARY");
    if (other == nullptr || *other == '\0')
        GTEST_SKIP() << "several hundred runs are too slow for the sanitizer game; scripts/test "
                        "runs this against the release game (INKSTRIDE_BINARY)";
#endif
    std::uint32_t seed = kDefaultSeed;
    if (const char* s = std::getenv("INKSTRIDE_KILL_SEED"); s != nullptr && *s != '\0')
        seed = static_cast<std::uint32_t>(std::stoul(s));
    std::string pattern = (fs::temp_directory_path() / "ink-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;

    engine::Log::setStderr(false);
    std::vector<Worker> workers(kWorkers);
    for (int i = 0; i < kWorkers; ++i) {
        Worker& w = workers[static_cast<std::size_t>(i)];
        w.index = i;
        std::seed_seq seq{seed, static_cast<std::uint32_t>(i)};
        w.rng.seed(seq);
        w.dir = root / ("w" + std::to_string(i));
        for (const std::string& file : test::shippedReplays())
            w.replays[test::replayLevel(file)] =
                fs::path(INK_SOURCE_CONTENT_DIR) / "replays" / file;
    }
    std::vector<std::string> failures(kWorkers);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers.size(); ++i)
        threads.emplace_back([&, i] { failures[i] = runWorker(workers[i]); });
    for (std::thread& t : threads)
        t.join();
    engine::Log::setStderr(true);

    Tally all;
    double window = 0.0;
    for (const Worker& w : workers) {
        window = std::max(window, w.aimWindowMicros);
        all.uniform += w.tally.uniform;
        all.aimed += w.tally.aimed;
        all.endedFirst += w.tally.endedFirst;
        all.whileSaving += w.tally.whileSaving;
        all.savedUnlogged += w.tally.savedUnlogged;
    }
    std::cout << "seed " << seed << ": " << all.uniform << " kills at random times ("
              << all.endedFirst << " after the game had quit), " << all.aimed
              << " after a win line; " << all.whileSaving << " before the win's \"saved\" line, "
              << all.savedUnlogged << " of them with the flush already committed; aimed kills "
              << "waited up to " << static_cast<int>(window) << " us at the end\n";
    bool failed = false;
    for (const std::string& f : failures) {
        if (f.empty())
            continue;
        failed = true;
        ADD_FAILURE() << "seed " << seed << " (INKSTRIDE_KILL_SEED=" << seed
                      << " replays the choices): " << f;
    }
    if (!failed)
        fs::remove_all(root);
}

}  // namespace
}  // namespace app
