#include "engine/settings/settings_store.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/settings/settings_error.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// The type column; values never read back under another type.
constexpr int kTypeInt = 0;
// These numbers are stored in players' files, so changing one would make existing rows read back
// as another type.
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

constexpr const char* kMessageRestored =
    "Your saved progress was damaged and has been restored from the last backup.";
constexpr const char* kMessageFresh =
    "Your saved progress was damaged and could not be recovered; starting fresh.";

// Damaged makes open() move the file aside and recover. Failed makes it throw and leave the file
// where it is.
enum class Outcome { Ok, Damaged, Failed };

std::string_view typeName(const SettingsStore::Value& v) {
    constexpr std::string_view kNames[] = {"a whole number", "a number", "text"};
    return kNames[v.index()];
}

std::string unknownType(int type) {
    return fmt::format("its stored type {} is none the game knows", type);
}

// Only these mean the bytes are bad. Anything else (busy, read-only, disk full) says nothing
// about the file, and moving a healthy store aside because another process held it would
// lose the player's progress.
Outcome classify(int rc) {
    // Extended result codes keep the primary code in the low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Outcome::Damaged
                                                                 : Outcome::Failed;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path result = p;
    // Appends to the file name itself, giving "a.db.bak". The / operator would start a new path
    // component.
    result += std::string(suffix);
    return result;
}

// Takes the handle by reference and clears it, so a later close sees null, which SQLite accepts.
void closeDb(sqlite3*& db) {
    sqlite3_close_v2(db);
    db = nullptr;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return true;
    // SQLite allocates the message, so it is copied before being freed. It can be null, and then
    // the general text for the code stands in.
    error = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

// quick_check reads every page, so it catches damage past the header that a plain open would
// not notice until the player's next write.
Outcome checkIntegrity(sqlite3* db, std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return classify(rc);
    }
    Outcome outcome = Outcome::Ok;
    // The first row is enough: a sound database gives the single row "ok", while a damaged one
    // starts straight away with a problem.
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string_view result = text != nullptr ? text : "";
        if (result != "ok") {
            reason = result;
            outcome = Outcome::Damaged;
        }
    } else {
        reason = sqlite3_errmsg(db);
        outcome = classify(rc);
    }
    // Comes after the sqlite3_errmsg calls above, since a later call on the connection may replace
    // the message.
    sqlite3_finalize(stmt);
    return outcome;
}

// Leaves db open only when the result is Ok. NOMUTEX turns off SQLite's own locking of the
// connection, so callers must not use it from two threads at once.
Outcome openChecked(const std::string& file, int flags, sqlite3*& db, std::string& reason) {
    int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the message and
        // still has to be closed.
        reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        closeDb(db);
        return Outcome::Failed;
    }
    sqlite3_extended_result_codes(db, 1);
    // Waits up to two seconds for another process's lock before giving up with a busy error.
    sqlite3_busy_timeout(db, 2000);
    // Closing a connection normally folds the -wal into the file and deletes it; for a damaged
    // store that would rewrite the evidence and could destroy the player's latest writes.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const Outcome outcome = checkIntegrity(db, reason);
    if (outcome != Outcome::Ok) {
        closeDb(db);
        return outcome;
    }
    // The file is sound, so closing may fold the log into it again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return outcome;
}

std::string utcStamp() {
    const auto now = std::chrono::floor<std::chrono::seconds>(wallClock().now());
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The stamp has 16 characters plus the terminator. It contains no colons or slashes, so it can
    // go into a file name.
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(buf, n);
}

// Renames the store and its companion files out of the way; returns where the store went.
std::filesystem::path moveAside(const std::filesystem::path& path) {
    const std::filesystem::path base = withSuffix(path, ".damaged-" + utcStamp());
    std::filesystem::path target = base;
    std::error_code ec;
    // A second move within the same second finds the name taken and tries "-2", then "-3".
    for (int n = 2; std::filesystem::exists(target, ec) || ec; ++n)
        target = withSuffix(base, fmt::format("-{}", n));
    std::filesystem::rename(path, target, ec);
    if (ec) {
        throw SettingsError(fmt::format("{}: damaged, and it could not be moved aside: {}",
                                        path.string(), ec.message()));
    }
    // The log belongs to the store by name, so one left behind would sit beside the new store
    // created at the old path. Failures here are ignored, because the store itself has already
    // moved.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const auto from = withSuffix(path, companion);
        if (std::filesystem::exists(from, ec))
            std::filesystem::rename(from, withSuffix(target, companion), ec);
    }
    return target;
}

bool copyDatabase(sqlite3* from, sqlite3* to, std::string& error) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        error = sqlite3_errmsg(to);
        return false;
    }
    // A count of -1 copies all pages in one step. The finish call must follow even a failed step,
    // since it releases the backup object.
    const int stepRc = sqlite3_backup_step(backup, -1);
    const int finishRc = sqlite3_backup_finish(backup);
    if (stepRc != SQLITE_DONE || finishRc != SQLITE_OK) {
        // The backup API reports its errors on the destination connection.
        error = sqlite3_errmsg(to);
        return false;
    }
    return true;
}

// The companions go too, because a leftover journal or log could be applied to a new file with the
// same name. A missing file is not an error.
void removeQuietly(const std::filesystem::path& p) {
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(withSuffix(p, suffix), ec);
}

// Copies the last good launch's backup to path; false when there is none or it is damaged too.
bool restoreBackup(const std::filesystem::path& path, const std::filesystem::path& backupPath) {
    std::error_code ec;
    if (!std::filesystem::exists(backupPath, ec))
        return false;
    std::string reason;
    sqlite3* source = nullptr;
    // Opened without the CREATE flag, so a backup that vanished since the test above is not
    // replaced by an empty one.
    if (openChecked(backupPath.string(), SQLITE_OPEN_READWRITE, source, reason) != Outcome::Ok) {
        Log::warning("Backup {} is unusable too: {}", backupPath.string(), reason);
        return false;
    }
    // Copied beside and renamed into place: a kill mid-copy must not leave a half store that
    // would pass for a fresh one.
    const auto partial = withSuffix(path, ".restoring");
    // An earlier run may have been killed and left a partial copy here.
    removeQuietly(partial);
    sqlite3* target = nullptr;
    bool ok = sqlite3_open_v2(partial.c_str(), &target,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr) == SQLITE_OK;
    if (!ok)
        reason = target != nullptr ? sqlite3_errmsg(target) : "out of memory";
    ok = ok && copyDatabase(source, target, reason);
    // Closed before the rename, so the file is complete and no connection still uses its temporary
    // name.
    closeDb(target);
    closeDb(source);
    if (ok)
        std::filesystem::rename(partial, path, ec);
    if (!ok || ec) {
        Log::warning("Could not restore backup {}: {}", backupPath.string(),
                     ok ? ec.message() : reason);
        removeQuietly(partial);
        return false;
    }
    return true;
}

}  // namespace

// Takes the disk syncs of flushes off the caller's thread. A flush's commit is written before
// flush() returns, so it survives the game being killed; the sync that makes it survive the
// machine losing power follows here moments later, and close waits for it.
class Syncer {
public:
    explicit Syncer(std::filesystem::path db) : db_(std::move(db)), thread_([this] { run(); }) {}
    ~Syncer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Syncer(const Syncer&) = delete;
    Syncer& operator=(const Syncer&) = delete;

    void request() {
        {
            std::lock_guard lock(mutex_);
            ++requested_;
        }
        wake_.notify_all();
    }
    // Until every sync asked for so far is done.
    void wait() {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = requested_;
        settled_.wait(lock, [&] { return done_ >= target; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || requested_ > done_; });
            if (requested_ == done_ && stopping_)
                return;
            const std::uint64_t target = requested_;
            lock.unlock();
            sync();
            lock.lock();
            done_ = target;
            settled_.notify_all();
        }
    }

    // The commit sits in the write-ahead log; without one (never in WAL mode, or closed and
    // folded back) the store itself holds it.
    void sync() const {
        for (const std::filesystem::path& file : {withSuffix(db_, "-wal"), db_}) {
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            if (::fdatasync(fd) != 0)
                Log::error("{}: cannot sync the saved settings to the disk: {}", file.string(),
                           std::strerror(errno));
            ::close(fd);
            return;
        }
    }

    std::filesystem::path db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::uint64_t requested_ = 0;
    std::uint64_t done_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

struct SettingsStore::Impl {
    std::mutex mutex;
    // Null for a store in memory. Declared before the connection's members so that it is
    // stopped only after the close has waited for it.
    std::unique_ptr<Syncer> syncer;
    // Apart from `mutex`: a warning is logged after the read that found the problem is done.
    std::mutex warnedMutex;
    std::set<std::string, std::less<>> warned;
    std::string name;  // for messages
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* list = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;

    ~Impl() { close(); }

    void close() {
        // Statements go before the connection: sqlite3_close_v2 would otherwise keep it alive
        // until the last one is finalized, still holding a file that open() may be about to move.
        for (sqlite3_stmt** s : {&get, &set, &remove, &removeAll, &list, &begin, &commit}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db != nullptr)
            closeDb(db);
    }

    // Integrity check, durability settings, table and statements; db is closed unless Ok.
    Outcome connect(const std::string& file, bool inMemory, std::string& reason) {
        const Outcome checked =
            openChecked(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db, reason);
        if (checked != Outcome::Ok)
            return checked;
        const Outcome prepared = prepareAll(inMemory, reason);
        if (prepared != Outcome::Ok)
            close();
        return prepared;
    }

    Outcome prepareAll(bool inMemory, std::string& reason) {
        // WAL lets a commit be one appended run of frames: a kill mid-flush leaves a tail the
        // next open ignores.
        if (!inMemory && !exec(db, "PRAGMA journal_mode=WAL", reason))
            return classify(sqlite3_errcode(db));
        // On disk NORMAL: a commit is written to the log but not synced; the syncer syncs it off
        // the caller's thread (a kill cannot lose a written commit, only a power cut an unsynced
        // one, and a torn tail is ignored on the next open either way).
        const std::string setup = fmt::format(
            "PRAGMA synchronous={};"
            "CREATE TABLE IF NOT EXISTS settings("
            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
            inMemory ? "FULL" : "NORMAL");
        if (!exec(db, setup.c_str(), reason))
            return classify(sqlite3_errcode(db));
        // A table of the same name with other columns is not ours to write into. Checked on its
        // own so that a failure below cannot get a healthy store moved aside.
        sqlite3_stmt* probe = nullptr;
        const int probeRc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings LIMIT 0",
                                               -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (probeRc != SQLITE_OK) {
            reason = sqlite3_errmsg(db);
            return (probeRc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : classify(probeRc);
        }
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&get, "SELECT type, value FROM settings WHERE key = ?1"},
            {&set,
             "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&remove, "DELETE FROM settings WHERE key = ?1"},
            {&removeAll, "DELETE FROM settings"},
            {&list, "SELECT key, type, value FROM settings ORDER BY key"},
            {&begin, "BEGIN"},
            {&commit, "COMMIT"},
        };
        for (const auto& [stmt, sql] : statements) {
            const int rc =
                sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK) {
                reason = sqlite3_errmsg(db);
                return classify(rc);
            }
        }
        return Outcome::Ok;
    }

    // Every message built here begins with the store's name, so a caller can tell which file is
    // meant.
    [[noreturn]] void fail(std::string_view what, std::string_view error) const {
        throw SettingsError(fmt::format("{}: {}: {}", name, what, error));
    }

    // Steps a statement that returns no rows and readies it for the next use; error gets
    // SQLite's message before the reset can replace it.
    bool run(sqlite3_stmt* stmt, std::string& error) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE)
            error = sqlite3_errmsg(db);
        // Resetting lets the statement be bound again. Clearing drops the pointers to the caller's
        // text, which are valid just for this call.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

    void write(sqlite3_stmt* stmt) {
        std::string error;
        if (!run(stmt, error))
            fail("cannot write the stored settings", error);
    }

    void bindKey(sqlite3_stmt* stmt, std::string_view key) {
        // SQLITE_STATIC means SQLite does not copy the key, so its text must live until the
        // bindings are cleared. The explicit length allows a view without a terminator.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }

    void beginTransaction() {
        std::string error;
        if (!run(begin, error))
            fail("cannot start a transaction", error);
    }

    void commitTransaction() {
        std::string error;
        if (run(commit, error))
            return;
        // A failed COMMIT may or may not have rolled back; writes must keep a transaction.
        std::string ignored;
        // A non-zero result means that no transaction is open, so a new one starts. Otherwise the
        // old one is still open with its writes, and the next flush can try again. An error from
        // this BEGIN is dropped so that the original one is thrown.
        if (sqlite3_get_autocommit(db) != 0)
            run(begin, ignored);
        fail("cannot save the stored settings", error);
    }

    // Expects the value right after its type: get() passes column 0 and all() passes 1. An unknown
    // type number gives nullopt, so such a row reads as missing.
    static std::optional<Value> valueAt(sqlite3_stmt* stmt, int typeColumn) {
        const int valueColumn = typeColumn + 1;
        switch (sqlite3_column_int(stmt, typeColumn)) {
            case kTypeInt:
                return Value(std::in_place_type<int>, sqlite3_column_int(stmt, valueColumn));
            case kTypeFloat:
                // SQLite stores a NaN as NULL.
                if (sqlite3_column_type(stmt, valueColumn) == SQLITE_NULL)
                    return Value(std::numeric_limits<float>::quiet_NaN());
                // Each float fits a double exactly, so the narrowing gives back the value that was
                // stored.
                return Value(static_cast<float>(sqlite3_column_double(stmt, valueColumn)));
            case kTypeText: {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, valueColumn));
                // Asked for after the text, so it counts the bytes of that same text. Using the
                // length keeps any zero bytes inside the string.
                const int bytes = sqlite3_column_bytes(stmt, valueColumn);
                return Value(std::string(text != nullptr ? text : "", static_cast<size_t>(bytes)));
            }
            default:
                return std::nullopt;
        }
    }

    // Runs at each successful open of a file. A failure is only logged: the store works without a
    // new backup, and the previous one stays until the rename replaces it.
    void takeBackup(const std::filesystem::path& path) {
        const auto backupPath = withSuffix(path, ".bak");
        // Built beside and renamed over, so a kill mid-copy never leaves a half backup.
        const auto partial = withSuffix(path, ".bak.tmp");
        removeQuietly(partial);
        sqlite3* target = nullptr;
        std::string error;
        bool ok = sqlite3_open_v2(partial.c_str(), &target,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                  nullptr) == SQLITE_OK;
        if (!ok)
            error = target != nullptr ? sqlite3_errmsg(target) : "out of memory";
        // Copies through the open connection, so commits still sitting in the log are included.
        ok = ok && copyDatabase(db, target, error);
        // A plain rollback-journal file opens anywhere, even without its -shm.
        ok = ok && exec(target, "PRAGMA journal_mode=DELETE", error);
        closeDb(target);
        std::error_code ec;
        if (ok)
            std::filesystem::rename(partial, backupPath, ec);
        if (!ok || ec) {
            Log::warning("Could not back up stored settings to {}: {}", backupPath.string(),
                         ok ? ec.message() : error);
            removeQuietly(partial);
        }
    }
};

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            throw SettingsError(
                fmt::format("{}: cannot create its folder: {}", file, ec.message()));
        }
    }

    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->path_ = path;
    store->impl_ = std::make_unique<Impl>();
    Impl& impl = *store->impl_;
    impl.name = file;

    std::string reason;
    Outcome outcome = impl.connect(file, false, reason);
    if (outcome == Outcome::Damaged) {
        OpenReport& report = store->report_;
        report.recovered = true;
        report.movedAside = moveAside(path);
        const auto backupPath = withSuffix(path, ".bak");
        report.restoredFromBackup = restoreBackup(path, backupPath);
        std::string retryReason;
        outcome = impl.connect(file, false, retryReason);
        if (outcome == Outcome::Damaged && report.restoredFromBackup) {
            // The copy passed its check a moment ago; keep it for study and start over.
            moveAside(path);
            report.restoredFromBackup = false;
            outcome = impl.connect(file, false, retryReason);
        }
        if (outcome == Outcome::Ok) {
            report.message = report.restoredFromBackup ? kMessageRestored : kMessageFresh;
            if (report.restoredFromBackup) {
                Log::warning("Stored settings {} were damaged ({}); moved to {}, restored from {}",
                             file, reason, report.movedAside.string(), backupPath.string());
            } else {
                Log::warning(
                    "Stored settings {} were damaged ({}); moved to {}, no usable backup, "
                    "started fresh",
                    file, reason, report.movedAside.string());
            }
        } else {
            reason = retryReason;
        }
    }
    if (outcome != Outcome::Ok)
        throw SettingsError(fmt::format("{}: cannot open the stored settings: {}", file, reason));

    impl.syncer = std::make_unique<Syncer>(path);
    impl.takeBackup(path);
    impl.beginTransaction();
    return store;
}

// Nothing here survives closing. It takes no backup and attempts no recovery, but it begins a
// transaction as open() does, so flush() works the same way.
std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->impl_ = std::make_unique<Impl>();
    Impl& impl = *store->impl_;
    impl.name = ":memory:";
    std::string reason;
    if (impl.connect(":memory:", true, reason) != Outcome::Ok)
        throw SettingsError(fmt::format(":memory:: cannot open the stored settings: {}", reason));
    impl.beginTransaction();
    return store;
}

SettingsStore::~SettingsStore() {
    if (!impl_ || impl_->db == nullptr)
        return;
    try {
        std::lock_guard lock(impl_->mutex);
        impl_->commitTransaction();
    } catch (const std::exception& e) {
        Log::error("Unsaved settings lost on close: {}", e.what());
    }
    if (impl_->syncer) {
        impl_->syncer->request();
        impl_->syncer->wait();
    }
}

std::optional<SettingsStore::Value> SettingsStore::get(std::string_view key) const {
    std::optional<Value> result;
    std::optional<int> strayType;
    {
        std::lock_guard lock(impl_->mutex);
        sqlite3_stmt* stmt = impl_->get;
        impl_->bindKey(stmt, key);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            result = Impl::valueAt(stmt, 0);
            if (!result)
                strayType = sqlite3_column_int(stmt, 0);
        }
        const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
        const std::string error = failed ? sqlite3_errmsg(impl_->db) : "";
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (failed)
            impl_->fail("cannot read the stored settings", error);
    }
    if (strayType)
        warnUnreadable(key, unknownType(*strayType));
    return result;
}

template <class T>
T SettingsStore::typed(std::string_view key, T def) const {
    auto v = get(key);
    if (!v)
        return def;
    if (T* t = std::get_if<T>(&*v))
        return std::move(*t);
    warnUnreadable(key,
                   fmt::format("stored as {}, read as {}", typeName(*v), typeName(Value(def))));
    return def;
}

int SettingsStore::getInt(std::string_view key, int def) const {
    return typed<int>(key, def);
}

float SettingsStore::getFloat(std::string_view key, float def) const {
    return typed<float>(key, def);
}

std::string SettingsStore::getString(std::string_view key, std::string_view def) const {
    return typed<std::string>(key, std::string(def));
}

void SettingsStore::warnUnreadable(std::string_view key, std::string_view problem) const {
    {
        std::lock_guard lock(impl_->warnedMutex);
        if (!impl_->warned.emplace(key).second)
            return;
    }
    Log::warning("stored setting {}: {}; treated as absent (the stored value is kept)", key,
                 problem);
}

bool SettingsStore::hasKey(std::string_view key) const {
    // True for any known type, so a key can exist while a getter for another type returns its
    // default.
    return get(key).has_value();
}

// Replaces the old value together with its type, so a key can change from text to int. As with the
// other writes, it is lost in a crash before the next flush.
void SettingsStore::setInt(std::string_view key, int value) {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* stmt = impl_->set;
    impl_->bindKey(stmt, key);
    sqlite3_bind_int(stmt, 2, kTypeInt);
    sqlite3_bind_int(stmt, 3, value);
    impl_->write(stmt);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* stmt = impl_->set;
    impl_->bindKey(stmt, key);
    sqlite3_bind_int(stmt, 2, kTypeFloat);
    sqlite3_bind_double(stmt, 3, value);
    impl_->write(stmt);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* stmt = impl_->set;
    impl_->bindKey(stmt, key);
    sqlite3_bind_int(stmt, 2, kTypeText);
    // The text is not copied, which works because write() steps the statement and clears the
    // bindings before this call returns.
    sqlite3_bind_text(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    impl_->write(stmt);
}

// Deleting a key that is not there succeeds, as the statement just matches no rows.
void SettingsStore::deleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    impl_->bindKey(impl_->remove, key);
    impl_->write(impl_->remove);
}

// Part of the open transaction like any other write, so the old rows remain on disk until the next
// commit.
void SettingsStore::deleteAll() {
    std::lock_guard lock(impl_->mutex);
    impl_->write(impl_->removeAll);
}

void SettingsStore::flush() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->commitTransaction();
        impl_->beginTransaction();
    }
    if (impl_->syncer)
        impl_->syncer->request();
}

void SettingsStore::waitUntilOnDisk() const {
    if (impl_->syncer)
        impl_->syncer->wait();
}

std::map<std::string, SettingsStore::Value> SettingsStore::all() const {
    std::map<std::string, Value> result;
    std::vector<std::pair<std::string, int>> unknown;
    {
        std::lock_guard lock(impl_->mutex);
        sqlite3_stmt* stmt = impl_->list;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const int bytes = sqlite3_column_bytes(stmt, 0);
            std::string name(key != nullptr ? key : "", static_cast<size_t>(bytes));
            if (auto value = Impl::valueAt(stmt, 1))
                result.emplace(std::move(name), std::move(*value));
            else
                unknown.emplace_back(std::move(name), sqlite3_column_int(stmt, 1));
        }
        if (rc != SQLITE_DONE) {
            const std::string error = sqlite3_errmsg(impl_->db);
            sqlite3_reset(stmt);
            impl_->fail("cannot read the stored settings", error);
        }
        sqlite3_reset(stmt);
    }
    for (const auto& [key, type] : unknown)
        warnUnreadable(key, unknownType(type));
    return result;
}

}  // namespace engine
