#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// The stored settings: a typed key-value store on SQLite (WAL, one connection).
// Writes are visible at once and wait in an open transaction; flush() commits them, all or
// nothing even if the process dies mid-way. A flush's commit is written before flush() returns
// (a crash of the game cannot lose it); the disk sync that makes it outlast a power cut runs on
// a writer thread of the store's own, so a flush costs the caller no disk wait, and closing
// the store waits for it.
// Reading a key stored with another type yields the caller's default (logged once). Calls are
// serialised by one mutex, so any thread may use it.
class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    // What open() found and did, for the log and for telling the player once.
    struct OpenReport {
        bool recovered = false;            // the store was damaged and was replaced
        bool restoredFromBackup = false;   // ... by the copy from the last good launch
        std::filesystem::path movedAside;  // where the damaged file went
        std::string message;               // one line for the player, empty when nothing happened
    };

    // Opens or creates the store at path. A file that fails its integrity check is moved aside
    // (never deleted) and replaced by the backup taken at the previous good launch, or by a
    // fresh store. After a good open a backup is taken for next time.
    // Throws SettingsError when the file cannot be opened or created at all.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& path);
    // A store that lives in memory only, for tests and runs that must not touch the disk.
    static std::unique_ptr<SettingsStore> openInMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    std::optional<Value> get(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Logs, once per key while the store is open, that the value stored under key cannot be
    // read as asked (another type, an unknown type, text that does not parse); the caller
    // treats it as absent and it stays stored, for the player or a newer game.
    void warnUnreadable(std::string_view key, std::string_view problem) const;

    // Commits every write since the last flush: kept from then on even if the game is killed;
    // on the disk once the writer thread has synced it (see waitUntilOnDisk).
    void flush();
    // Until every flush so far is synced to the disk; at once for a store in memory.
    void waitUntilOnDisk() const;
    // Every stored key with its value, sorted by key.
    std::map<std::string, Value> all() const;

    const OpenReport& openReport() const { return report_; }
    const std::filesystem::path& path() const { return path_; }

private:
    SettingsStore() = default;
    template <class T>
    T typed(std::string_view key, T def) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path path_;
    OpenReport report_;
};

}  // namespace engine
