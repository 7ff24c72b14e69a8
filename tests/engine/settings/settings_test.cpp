/*
 * Checks the static Settings calls, which pass on to whichever store Settings::use() was last
 * given. The pointer is process-wide, so each test sets it before making calls. The store itself
 * stays owned by the test.
 */
#include "engine/settings/settings.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/settings/settings_error.hpp"
#include "engine/settings/settings_store.hpp"

namespace engine {
namespace {

TEST(SettingsTest, EveryCallThrowsWithNoStoreInUse) {
    // An earlier test may have left a store in use, so it is cleared explicitly.
    Settings::use(nullptr);
    const std::function<void()> calls[] = {
        [] { Settings::getInt("k"); },
        [] { Settings::getFloat("k"); },
        [] { Settings::getString("k"); },
        [] { Settings::hasKey("k"); },
        [] { Settings::setInt("k", 1); },
        [] { Settings::setFloat("k", 1.0f); },
        [] { Settings::setString("k", "v"); },
        [] { Settings::deleteKey("k"); },
        [] { Settings::flush(); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Reached only when the call returned normally.
            ADD_FAILURE() << "did not throw";
        } catch (const SettingsError& e) {
            EXPECT_STREQ(e.what(), "no stored settings in use");
        }
    }
}

TEST(SettingsTest, ForwardsToTheStoreInUse) {
    auto store = SettingsStore::openInMemory();
    Settings::use(store.get());
    EXPECT_EQ(Settings::inUse(), store.get());
    Settings::setInt("lives", 3);
    Settings::setFloat("gamma", 1.2f);
    Settings::setString("lang", "fr");
    EXPECT_EQ(store->getInt("lives"), 3);
    EXPECT_EQ(Settings::getFloat("gamma"), 1.2f);
    EXPECT_EQ(Settings::getString("lang"), "fr");
    // The type rule of the store holds through the static calls too: a string read as an int gives
    // the default.
    EXPECT_EQ(Settings::getInt("lang", -1), -1);
    EXPECT_EQ(Settings::getString("missing", "en"), "en");
    Settings::deleteKey("lives");
    EXPECT_FALSE(Settings::hasKey("lives"));
    Settings::flush();
    // The store is destroyed at the end of this test, so the pointer to it is dropped first.
    Settings::use(nullptr);
    EXPECT_EQ(Settings::inUse(), nullptr);
}

}  // namespace
}  // namespace engine
