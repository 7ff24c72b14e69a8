/*
 * Forwards each settings call to the single store whose address use() last put in a process-wide
 * atomic pointer, looking it up afresh every time.
 */
#include "engine/settings/settings.hpp"

#include <atomic>

#include "engine/settings/settings_error.hpp"
#include "engine/settings/settings_store.hpp"

namespace engine {
namespace {

// Not owned: replacing the address deletes nothing, so the caller of use() must keep the store
// alive while calls may still reach it.
std::atomic<SettingsStore*> gStore{nullptr};

SettingsStore& current() {
    // Pairs with the release in use(), so a thread that sees the pointer also sees the store built
    // before it was published.
    SettingsStore* store = gStore.load(std::memory_order_acquire);
    if (store == nullptr)
        throw SettingsError("no stored settings in use");
    return *store;
}

}  // namespace

void Settings::use(SettingsStore* store) {
    gStore.store(store, std::memory_order_release);
}

// Gives null where the forwarding calls would throw.
SettingsStore* Settings::inUse() {
    return gStore.load(std::memory_order_acquire);
}

int Settings::getInt(std::string_view key, int def) {
    return current().getInt(key, def);
}

float Settings::getFloat(std::string_view key, float def) {
    return current().getFloat(key, def);
}

std::string Settings::getString(std::string_view key, std::string_view def) {
    return current().getString(key, def);
}

bool Settings::hasKey(std::string_view key) {
    return current().hasKey(key);
}

void Settings::setInt(std::string_view key, int value) {
    current().setInt(key, value);
}

void Settings::setFloat(std::string_view key, float value) {
    current().setFloat(key, value);
}

void Settings::setString(std::string_view key, std::string_view value) {
    current().setString(key, value);
}

void Settings::deleteKey(std::string_view key) {
    current().deleteKey(key);
}

void Settings::warnUnreadable(std::string_view key, std::string_view problem) {
    current().warnUnreadable(key, problem);
}

// For a store on disk, returns once the commit is written; the sync follows on another thread.
void Settings::flush() {
    current().flush();
}

}  // namespace engine
