/*
 * Checks the settings store against real files: typed reads and defaults, what survives a close, a
 * flush or a killed process, and how damage is handled. Most tests write through one store, close
 * it, and open the same path again to see what reached the file; a few go round the store with
 * SQLite or raw bytes. Opening an existing store also leaves a backup beside it, and a damaged
 * file is moved aside and replaced from that backup or by an empty store. Each test gets its own
 * temporary folder and a log sink that collects warnings for the checks.
 */
#include "engine/settings/settings_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings/settings_error.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "tests/engine/process_state_guard.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = SettingsStore::Value;

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Damages part of an existing file in place. Opening for both reading and writing keeps the bytes
// outside the range; opening for writing alone would empty the file first.
void overwrite(const fs::path& p, std::streamoff offset, std::size_t count) {
    std::string garbage(count, '\0');
    // The pattern is fixed, starting 13, 151, 38, so a failing case fails the same way on each
    // run.
    for (std::size_t i = 0; i < count; ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
    ASSERT_TRUE(f.is_open()) << p;
    f.seekp(offset);
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

// Gives each test a fresh folder, a store path inside it and the list of warnings logged so far.
// The sink refers to this object, so it must be removed before the fixture goes away.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        sink_ = Log::addSink([this](LogLevel level, std::string_view message) {
            // Lower levels are dropped, so the tests can count warnings without being upset by
            // ordinary messages.
            if (level >= LogLevel::Warning)
                warnings_.emplace_back(message);
        });
        // mkdtemp() writes the chosen name over the X characters in place, so the string must be
        // writable, and it holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "ink-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The profile folder does not exist yet, so open() has to create it along with the file.
        path_ = dir_ / "profile" / "settings.db";
    }

    void TearDown() override {
        Log::removeSink(sink_);
        fs::remove_all(dir_);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    test::ProcessStateGuard processState_;
    fs::path dir_;
    fs::path path_;
    int sink_ = 0;
    std::vector<std::string> warnings_;
};

// A read as another type gives the caller's default and never converts: 42 does not become 42.0 or
// the text "42". The defaults differ from the stored values, so each result shows where it came
// from.
TEST_F(SettingsStoreTest, TypedReadsReturnDefaultsForOtherTypes) {
    auto store = SettingsStore::openInMemory();
    store->setInt("i", 42);
    store->setFloat("f", 0.75f);
    store->setString("s", "hello");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"i", 42, -1.0f, "def"},
        {"f", -1, 0.75f, "def"},
        {"s", -1, -1.0f, "hello"},
        {"missing", -1, -1.0f, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->getFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store->getString(c.key, "def"), c.asString);
    }
    // get() without a type returns the value in the type it was stored with, or nothing for a
    // missing key.
    EXPECT_EQ(store->get("i"), Value(42));
    EXPECT_EQ(store->get("f"), Value(0.75f));
    EXPECT_EQ(store->get("s"), Value(std::string("hello")));
    EXPECT_EQ(store->get("missing"), std::nullopt);
}

// A stored value read as another type than it has, or of a type no build knows (a flipped
// bit in the type column): its default applies, one warning names the key, and it stays.
TEST_F(SettingsStoreTest, AValueThatCannotBeReadAsAskedIsLoggedOnceAndKept) {
    {
        auto store = SettingsStore::open(path_);
        store->setString("Coin", "lots");
        store->setInt("volume", 7);
        store->setFloat("speed", 1.5f);
        store->setInt("Live", 3);
        store->flush();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // Changes the type column behind the store's back and leaves the value alone. The store above
    // is closed by then, so its writes are in the file.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET type = 6 WHERE key = 'Live'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = SettingsStore::open(path_);
    // Clears anything logged while opening, so only the reads count from here on.
    warnings_.clear();
    struct Case {
        const char* key;
        std::function<bool(const SettingsStore&)> readsTheDefault;
        const char* warning;
    };
    const Case cases[] = {
        {"Coin", [](const SettingsStore& s) { return s.getInt("Coin", -1) == -1; },
         "stored setting Coin: stored as text, read as a whole number"},
        {"volume", [](const SettingsStore& s) { return s.getString("volume", "def") == "def"; },
         "stored setting volume: stored as a whole number, read as text"},
        {"speed", [](const SettingsStore& s) { return s.getInt("speed", -1) == -1; },
         "stored setting speed: stored as a number, read as a whole number"},
        {"Live", [](const SettingsStore& s) { return s.getInt("Live", -1) == -1; },
         "stored setting Live: its stored type 6 is none the game knows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        warnings_.clear();
        EXPECT_TRUE(c.readsTheDefault(*store));
        // The second read must give the default again but add no second warning.
        EXPECT_TRUE(c.readsTheDefault(*store));
        ASSERT_EQ(warnings_.size(), 1u) << "once per key";
        // rfind() with position 0 tests for a prefix, so the message may go on after the expected
        // text.
        EXPECT_EQ(warnings_[0].rfind(c.warning, 0), 0u) << warnings_[0];
    }
    EXPECT_FALSE(store->hasKey("Live")) << "an unknown type reads as absent";
    EXPECT_EQ(store->all().count("Live"), 0u);
    // A failed read changes nothing: asked for with the right type, the values are still there.
    EXPECT_EQ(store->getString("Coin"), "lots") << "kept";
    EXPECT_EQ(store->getInt("volume"), 7);
    EXPECT_EQ(store->getFloat("speed"), 1.5f);
    warnings_.clear();
    EXPECT_EQ(store->getInt("missing", 4), 4);
    EXPECT_TRUE(warnings_.empty()) << "nothing stored is no damage";
}

// A key has one entry whatever its type, so a new type pushes out the old value instead of
// standing beside it. The final count of 1 shows that no leftover row remains.
TEST_F(SettingsStoreTest, SettingAnotherTypeReplacesTheEntry) {
    auto store = SettingsStore::openInMemory();
    store->setInt("volume", 7);
    store->setFloat("volume", 0.5f);
    EXPECT_EQ(store->getInt("volume", -1), -1);
    EXPECT_EQ(store->getFloat("volume"), 0.5f);
    store->setString("volume", "loud");
    EXPECT_EQ(store->getFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(store->getString("volume"), "loud");
    EXPECT_EQ(store->all().size(), 1u);
}

TEST_F(SettingsStoreTest, ExtremeValuesSurviveAReopen) {
    // Quotes and an SQL statement inside the key: pasted into the query text it would end the
    // string early, so it only survives if it is passed as data.
    const std::string awkwardKey = "it's\"; DROP TABLE settings; --";
    // The explicit length keeps all four bytes; built from the literal alone, the string would
    // stop at the zero byte and hold just "a".
    const std::string withNul("a\0b'", 4);
    {
        auto store = SettingsStore::open(path_);
        store->setInt("min", std::numeric_limits<int>::min());
        store->setInt("max", std::numeric_limits<int>::max());
        store->setFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->setFloat("inf", -std::numeric_limits<float>::infinity());
        // SQLite turns a NaN bound as a double into NULL, so the store has to take care that it
        // still reads back as NaN and not as a missing value.
        store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->setString(awkwardKey, withNul);
        store->setString("empty", "");
        store->flush();
    }
    auto store = SettingsStore::open(path_);
    EXPECT_EQ(store->getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->getFloat("inf"), -std::numeric_limits<float>::infinity());
    // NaN never equals itself, so it needs isnan(). The default of 1.0 makes a lost value fail.
    EXPECT_TRUE(std::isnan(store->getFloat("nan", 1.0f)));
    EXPECT_EQ(store->getString(awkwardKey), withNul);
    EXPECT_TRUE(store->hasKey("empty"));
    // An empty string is a stored value, different from an absent key, so the default must not
    // take its place.
    EXPECT_EQ(store->getString("empty", "def"), "");
    EXPECT_EQ(store->all().size(), 7u);
}

TEST_F(SettingsStoreTest, HasKeyDeleteAndAll) {
    auto store = SettingsStore::openInMemory();
    store->setString("b", "2");
    store->setInt("a", 1);
    store->setFloat("c", 3.0f);
    // Comparing whole maps checks types as well as numbers, since Value(1) and Value(1.0f) are not
    // equal.
    EXPECT_EQ(store->all(),
              (std::map<std::string, Value>{
                  {"a", Value(1)}, {"b", Value(std::string("2"))}, {"c", Value(3.0f)}}));

    store->deleteKey("b");
    // Deleting a key that was never set is allowed and changes nothing, as the count of 2 shows.
    store->deleteKey("never-there");
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_TRUE(store->hasKey("a"));
    EXPECT_EQ(store->all().size(), 2u);

    store->deleteAll();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_TRUE(store->all().empty());
}

TEST_F(SettingsStoreTest, FlushedAndClosedWritesPersist) {
    {
        auto store = SettingsStore::open(path_);
        // Creating a new file is no recovery, so the report must stay empty on a first launch.
        EXPECT_FALSE(store->openReport().recovered);
        EXPECT_TRUE(store->openReport().message.empty());
        store->setInt("level", 3);
        store->flush();
        store->setString("name", "Pip");  // left for the destructor to commit
    }
    {
        auto store = SettingsStore::open(path_);
        EXPECT_EQ(store->getInt("level"), 3);
        EXPECT_EQ(store->getString("name"), "Pip");
        // The delete is not flushed either, so closing must commit removals as well as new values.
        store->deleteKey("level");
    }
    auto store = SettingsStore::open(path_);
    EXPECT_FALSE(store->hasKey("level"));
    EXPECT_EQ(store->path(), path_);
    EXPECT_TRUE(fs::exists(path_.string() + ".bak"));
}

// A flush hands its disk sync to the store's writer thread: the commit is readable by another
// connection as soon as flush() returns, flushes from several threads while syncs are under way
// all land, and waiting for the disk (or closing) returns once they are synced.
TEST_F(SettingsStoreTest, FlushesAreCommittedAtOnceAndSyncedByTheWriter) {
    auto store = SettingsStore::open(path_);
    // Reads through a separate read-only connection, which sees committed data only; the store's
    // own getInt() would also show pending writes. It gives -1 when the file, the row or the key
    // is missing.
    auto readBack = [&](const char* key) {
        sqlite3* db = nullptr;
        int value = -1;
        if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                value = sqlite3_column_int(stmt, 0);
            sqlite3_finalize(stmt);
        }
        // Needed even when opening failed, because SQLite usually hands back a handle then too.
        sqlite3_close(db);
        return value;
    };
    for (int i = 1; i <= 20; ++i) {
        store->setInt("main", i);
        store->flush();
        // Checked after each flush, without waiting for the disk, because being committed and
        // being synced are separate promises.
        ASSERT_EQ(readBack("main"), i) << "flush " << i << " was not committed on return";
    }
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t) {
        writers.emplace_back([&store, t] {
            // Each thread writes its own key, so the last value per key is 30 however the threads
            // interleave.
            const std::string key = "thread" + std::to_string(t);
            for (int i = 1; i <= 30; ++i) {
                store->setInt(key, i);
                store->flush();
            }
        });
    }
    for (auto& w : writers)
        w.join();
    // Called after the joins, so no further flush can come in behind the wait.
    store->waitUntilOnDisk();
    for (const char* key : {"thread0", "thread1", "thread2"})
        EXPECT_EQ(readBack(key), 30) << key;
    store->setInt("last", 1);
    store->flush();
    // Closes straight after the flush, with its sync possibly still under way.
    store.reset();
    EXPECT_EQ(readBack("last"), 1) << "the close kept the last flush";
    // The streamed text is only evaluated when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    // A store in memory has no disk to wait for, so the call must return rather than hang.
    SettingsStore::openInMemory()->waitUntilOnDisk();
}

TEST_F(SettingsStoreTest, UnflushedWritesAreVisibleButDieWithTheProcess) {
    // Forks before any store is open, because an SQLite connection must not be carried into a
    // child process. The child opens its own.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Exit codes tell the parent what happened: 0 when the pending writes were visible, 2 when
        // they were not, 3 for an exception.
        int code = 1;
        try {
            auto store = SettingsStore::open(path_);
            store->setInt("kept", 1);
            store->flush();
            store->setInt("kept", 2);
            store->setInt("lost", 3);
            code = store->getInt("kept") == 2 && store->getInt("lost") == 3 ? 0 : 2;
            store.release();  // a crash runs no destructor
        } catch (...) {
            code = 3;
        }
        // Leaves without unwinding into the test framework; a plain return would let the child run
        // TearDown and delete the folder the parent still needs.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "writes were not visible before the flush";

    auto store = SettingsStore::open(path_);
    EXPECT_FALSE(store->openReport().recovered);
    // The flushed 1 is back, not the later 2: unflushed changes are lost together and do not
    // disturb what was committed before.
    EXPECT_EQ(store->getInt("kept"), 1);
    EXPECT_FALSE(store->hasKey("lost"));
}

// Each case prepares a store with a backup, damages the file and possibly the backup, and then
// checks the report, the moved file, the restored value, the warnings and the new store.
TEST_F(SettingsStoreTest, DamagedStoreIsMovedAsideAndRecovered) {
    struct Case {
        const char* name;
        std::streamoff offset;
        std::size_t bytes;
        bool keepBackup;
        bool damageBackup;
    };
    // An SQLite file opens with a 100-byte header, so the second case spoils that and leaves the
    // rest. The cases starting at 4096 leave the header whole, so the file still looks like a
    // database and the damage must be found further in.
    const Case cases[] = {
        {"whole file, backup restored", 0, 8192, true, false},
        {"header only, backup restored", 0, 100, true, false},
        {"table page, backup restored", 4096, 4096, true, false},
        {"whole file, no backup", 0, 8192, false, false},
        {"table page, backup damaged too", 4096, 4096, true, true},
    };
    // A fixed clock makes the time in the moved file's name predictable.
    ManualWallClock clock(std::chrono::sys_seconds(std::chrono::seconds(1614834367)));
    setWallClock(&clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the file, the backup and the moved copies of the case before, so each case starts
        // from nothing and the same moved name is free again.
        fs::remove_all(path_.parent_path());
        warnings_.clear();
        {
            auto store = SettingsStore::open(path_);
            store->setInt("coins", 5);
        }
        {
            // The backup is of what the previous launch left: coins = 5.
            auto store = SettingsStore::open(path_);
            // Writes 6 after the backup of 5 was taken. A restore must therefore give 5, which
            // also proves that the value came from the backup and not from the damaged file.
            store->setInt("coins", 6);
        }
        const fs::path backup = path_.string() + ".bak";
        if (!c.keepBackup)
            fs::remove(backup);
        // Spoils the same range in the backup, so it has to be checked and rejected before it is
        // put in place.
        if (c.damageBackup)
            overwrite(backup, c.offset, c.bytes);
        overwrite(path_, c.offset, c.bytes);
        // Read after the damage, to show later that the file was moved byte for byte and not
        // repaired or rewritten.
        const std::string damagedBytes = readAll(path_);
        const bool restores = c.keepBackup && !c.damageBackup;

        auto store = SettingsStore::open(path_);
        const auto& report = store->openReport();
        EXPECT_TRUE(report.recovered);
        EXPECT_EQ(report.restoredFromBackup, restores);
        EXPECT_EQ(
            report.message,
            restores ? "Your saved progress was damaged and has been restored from the last backup."
                     : "Your saved progress was damaged and could not be recovered; starting "
                       "fresh.");
        EXPECT_EQ(report.movedAside, path_.string() + ".damaged-20210304T050607Z");
        EXPECT_EQ(readAll(report.movedAside), damagedBytes);
        // Without a usable backup the store starts empty, so the default of -1 comes back.
        EXPECT_EQ(store->getInt("coins", -1), restores ? 5 : -1);

        // A damaged backup earns its own warning.
        ASSERT_EQ(warnings_.size(), c.damageBackup ? 2u : 1u);
        // The last warning must name both the original path and where the damaged file went, so a
        // user can find it.
        EXPECT_NE(warnings_.back().find(path_.string()), std::string::npos) << warnings_.back();
        EXPECT_NE(warnings_.back().find(report.movedAside.string()), std::string::npos)
            << warnings_.back();

        // The replacement is a working store that opens cleanly next time.
        store->setInt("coins", 7);
        // Closes the store first; assigning directly would open the second store while the first
        // one still held the file.
        store.reset();
        store = SettingsStore::open(path_);
        EXPECT_FALSE(store->openReport().recovered);
        EXPECT_EQ(store->getInt("coins"), 7);
    }
}

TEST_F(SettingsStoreTest, MovesCompanionFilesAndNeverOverwritesEarlierDamage) {
    ManualWallClock clock(std::chrono::sys_seconds(std::chrono::seconds(1614834367)));
    setWallClock(&clock);
    const std::string moved = path_.string() + ".damaged-20210304T050607Z";
    // The clock stands still, so both rounds want the same name. The first gets it plain and the
    // second must step on to the "-2" suffix.
    for (const std::string& expected : {moved, moved + "-2"}) {
        fs::create_directories(path_.parent_path());
        std::ofstream(path_, std::ios::binary) << std::string(5000, 'x');
        // The stream is a temporary, closed at the end of the statement, so its bytes are written
        // before the store opens. The text names the expected destination, which tells the two
        // logs apart later.
        std::ofstream(path_.string() + "-wal", std::ios::binary) << "log of " << expected;
        auto store = SettingsStore::open(path_);
        EXPECT_EQ(store->openReport().movedAside, expected);
        EXPECT_EQ(readAll(expected), std::string(5000, 'x'));
        EXPECT_EQ(readAll(expected + "-wal"), "log of " + expected);
    }
    // The second damage went beside the first rather than over it.
    EXPECT_EQ(readAll(moved + "-wal"), "log of " + moved);
    // A log file may exist here, as the new store can create its own, but it must not be the
    // planted one: an old log left beside a new database would not belong to it.
    EXPECT_FALSE(fs::exists(path_.string() + "-wal") &&
                 readAll(path_.string() + "-wal").starts_with("log of"));
}

TEST_F(SettingsStoreTest, ThrowsNamingTheFileWhenItCannotBeOpenedAtAll) {
    const fs::path blocker = dir_ / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    const fs::path folder = dir_ / "folder.db";
    fs::create_directories(folder);
    // Two paths that cannot hold a store: one whose parent is a regular file, and one that is
    // itself a folder. Neither is damage, so open() must throw a SettingsError naming the path
    // instead of starting a recovery.
    for (const fs::path& p : {blocker / "settings.db", folder}) {
        SCOPED_TRACE(p.string());
        try {
            SettingsStore::open(p);
            ADD_FAILURE() << "opened";
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos) << e.what();
        }
    }
    // Nothing was mistaken for damage and moved.
    EXPECT_TRUE(fs::is_directory(folder));
    // Recovery would have renamed what stood in the way, so both must still be in place and of the
    // same kind.
    EXPECT_TRUE(fs::is_regular_file(blocker));
}

}  // namespace
}  // namespace engine
