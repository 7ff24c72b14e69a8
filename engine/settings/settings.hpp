#pragma once

#include <string>
#include <string_view>

namespace engine {

class SettingsStore;

// Static access to the stored settings in use (the running Application's store, or one a test
// put in place with use()). Calls made with no store in use throw SettingsError.
class Settings {
public:
    static void use(SettingsStore* store);
    static SettingsStore* inUse();

    static int getInt(std::string_view key, int def = 0);
    static float getFloat(std::string_view key, float def = 0.0f);
    static std::string getString(std::string_view key, std::string_view def = {});
    static bool hasKey(std::string_view key);
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static void deleteKey(std::string_view key);
    // See SettingsStore::warnUnreadable.
    static void warnUnreadable(std::string_view key, std::string_view problem);
    static void flush();
};

}  // namespace engine
