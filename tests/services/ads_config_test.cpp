/*
 * Checks how ad settings are read from JSON and how the settings file comes to exist on disk. The
 * first two tests feed text straight to the parser, which either returns a config or throws an
 * error naming the file and the place. The others go through loadOrCreate with two paths, the
 * player's file and a shipped copy, and look at the returned config, its created flag and error
 * text, and what is left on disk. Each case there works in a new temporary folder, so no file
 * carries over. Log output is silenced around calls expected to complain, while a sink counts or
 * collects the complaints.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/util/json_error.hpp"
#include "engine/util/log.hpp"
#include "services/ads/ads_config.hpp"
#include "tests/services/temp_dir.hpp"

namespace services {
namespace {

TEST(AdsConfigTest, ReadsEverySection) {
    const AdsConfig c = AdsConfigFile::parse(R"({
        "units": {"interstitial": "i", "rewarded": "r", "banner": "b"},
        "testDevices": ["SIM", "d1"],
        "adapters": {"A": true, "B": false},
        "simulation": {"fillRate": 0.5, "loadLatency": 2, "closeEarly": true,
                       "eventThread": false, "rewardType": "coins"}
    })",
                                             "ads.json");
    EXPECT_EQ(c.interstitialUnitId, "i");
    EXPECT_EQ(c.rewardedUnitId, "r");
    EXPECT_EQ(c.bannerUnitId, "b");
    EXPECT_EQ(c.banner2Id(), "b") << "the second banner defaults to the first one's id";
    EXPECT_EQ(c.testDeviceIds, (std::vector<std::string>{"SIM", "d1"}));
    EXPECT_EQ(c.adapters.at("B"), false);
    EXPECT_DOUBLE_EQ(c.simulation.fillRate, 0.5);
    EXPECT_DOUBLE_EQ(c.simulation.loadLatency, 2.0);
    EXPECT_TRUE(c.simulation.closeEarly);
    EXPECT_FALSE(c.simulation.eventThread);
    EXPECT_EQ(c.simulation.rewardType, "coins");
    // The JSON leaves this setting out. Comparing with a freshly built AdsSimulation shows that a
    // missing key keeps its default, and holds even if that default changes.
    EXPECT_DOUBLE_EQ(c.simulation.adSeconds, AdsSimulation{}.adSeconds);
}

TEST(AdsConfigTest, BadInputNamesTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // Wrong values are placed by key path, with an index inside lists: the 3 in ["a", 3] is
    // testDevices[1]. Broken syntax has no key to name, so the last row expects file name and line
    // instead.
    const Case cases[] = {
        {"{\"units\": {\"rewarded\": 5}}", "units.rewarded"},
        {"{\"testDevices\": [\"a\", 3]}", "testDevices[1]"},
        {"{\"testDevices\": \"a\"}", "testDevices"},
        {"{\"adapters\": {\"A\": \"yes\"}}", "adapters.A"},
        {"{\"simulation\": {\"fillRate\": 1.5}}", "simulation.fillRate"},
        {"{\"simulation\": {\"loadLatency\": \"slow\"}}", "simulation.loadLatency"},
        {"{\"simulation\": {\"deterministic\": 1}}", "simulation.deterministic"},
        {"[1, 2]", "top level"},
        {"{\"units\": {,}}", "ads.json:1:"},
    };
    for (const Case& c : cases) {
        try {
            // Parsing must throw. If it returns, the failure is recorded and the loop goes on to
            // the next case; an exception of another type is not caught here and ends the test.
            AdsConfigFile::parse(c.text, "ads.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::JsonError& e) {
            const std::string what = e.what();
            // Most places don't contain the file name, so it is looked for separately.
            EXPECT_NE(what.find("ads.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.place), std::string::npos) << what;
        }
    }
}

TEST(AdsConfigTest, FirstRunCopiesTheShippedDefaults) {
    test::TempDir dir;
    const std::string shipped = R"({"units": {"rewarded": "shipped-r"}, "testDevices": ["SIM"]})";
    test::TempDir::write(dir / "shipped.json", shipped);
    // The test makes no data folder beforehand, so the copy can only land if loadOrCreate creates
    // the parent folder too.
    auto r = AdsConfigFile::loadOrCreate(dir / "data" / "ads.json", dir / "shipped.json");
    EXPECT_TRUE(r.created);
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.config.rewardedUnitId, "shipped-r");
    // Comparing the raw text, spaces included, shows that the copy is the shipped text itself and
    // not the parsed config written out again.
    EXPECT_EQ(test::TempDir::read(dir / "data" / "ads.json"), shipped);
    // The second run reads the copy, not the shipped file.
    test::TempDir::write(dir / "shipped.json", R"({"units": {"rewarded": "changed"}})");
    r = AdsConfigFile::loadOrCreate(dir / "data" / "ads.json", dir / "shipped.json");
    EXPECT_FALSE(r.created);
    EXPECT_EQ(r.config.rewardedUnitId, "shipped-r");
}

// A first run without a good shipped copy plays with no ad units and stores nothing, so the
// next run after the shipped copy is mended copies it.
TEST(AdsConfigTest, WithoutAGoodShippedCopyNothingIsStoredUntilItIsMended) {
    struct Case {
        const char* label;
        const char* shipped;  // null: no shipped copy
        bool folder = false;
    };
    // The raw string of the cut off row ends at its first )" and so stops inside the value, after
    // shi, with the quote and both braces still open. The two null rows differ only by the folder
    // flag.
    const Case cases[] = {
        {"missing", nullptr},
        {"cut off", R"({"units": {"rewarded": "shi)"},
        {"empty", ""},
        {"a wrong type", R"({"units": {"rewarded": 7}})"},
        {"a rate past 1", R"({"simulation": {"fillRate": 2}})"},
        {"a folder in its place", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempDir dir;
        const auto shipped = dir / "shipped.json";
        const auto file = dir / "data" / "ads.json";
        // The missing case takes neither branch, so nothing exists at the shipped path.
        if (c.folder)
            std::filesystem::create_directories(shipped);
        else if (c.shipped)
            test::TempDir::write(shipped, c.shipped);
        engine::Log::setStderr(false);
        auto r = AdsConfigFile::loadOrCreate(file, shipped);
        engine::Log::setStderr(true);
        EXPECT_FALSE(r.created);
        EXPECT_TRUE(r.config.rewardedUnitId.empty());
        // The row with fillRate 2 does hold a simulation section, yet the fallback config must
        // still carry the default ad length.
        EXPECT_DOUBLE_EQ(r.config.simulation.adSeconds, AdsSimulation{}.adSeconds);
        EXPECT_FALSE(std::filesystem::exists(file));

        // Clears whatever the case left, be it a file, a folder or nothing at all. A folder has to
        // go before a file of the same name can be written.
        std::filesystem::remove_all(shipped);
        test::TempDir::write(shipped, R"({"units": {"rewarded": "mended"}})");
        r = AdsConfigFile::loadOrCreate(file, shipped);
        EXPECT_TRUE(r.created);
        EXPECT_EQ(r.config.rewardedUnitId, "mended");
        // Reads the stored file again, since the returned config alone would not prove that the
        // mended settings reached the disk.
        EXPECT_EQ(AdsConfigFile::read(file).rewardedUnitId, "mended");
    }
}

// The player's file is reported once with its place, kept byte for byte, and the run plays with
// the shipped settings instead of with no ad units at all.
TEST(AdsConfigTest, ADamagedFileIsReportedLeftAloneAndTheShippedCopyStandsIn) {
    // The cut off row takes the first 30 characters, {"units": {"rewarded": "mine"}, which closes
    // the inner object but not the outer one. The value "mine" is complete there, and still the
    // shipped one must be used.
    const std::string good = R"({"units": {"rewarded": "mine"}, "testDevices": ["SIM"]})";
    // The text is a std::string rather than a char pointer because one row holds zero bytes, which
    // would end a C string early.
    struct Case {
        const char* label;
        std::string text;  // empty with `folder`
        const char* place;
        bool folder = false;
    };
    const Case cases[] = {
        {"a stray comma", "{\"units\": {\"rewarded\": \"r\",}}", "ads.json:1:"},
        {"cut off", good.substr(0, 30), "ads.json:1:"},
        {"empty", "", "ads.json:1:"},
        {"not text", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "ads.json:1:"},
        {"a second line broken", "{\"units\": {}\n, }", "ads.json:2:"},
        {"a list at the top", "[1, 2]", "top level"},
        {"a wrong type", R"({"units": {"rewarded": 7}})", "units.rewarded"},
        {"a rate past 1", R"({"simulation": {"fillRate": 2}})", "simulation.fillRate"},
        {"a folder in its place", "", "ads.json: not a file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempDir dir;
        const auto file = dir / "ads.json";
        // The inner folder gives the check at the end something to find: it would be gone if
        // loadOrCreate had removed or replaced the folder.
        if (c.folder)
            std::filesystem::create_directories(file / "inside");
        else
            test::TempDir::write(file, c.text);
        test::TempDir::write(dir / "shipped.json", R"({"units": {"rewarded": "shipped"}})");
        std::vector<std::string> errors;
        // The sink holds a reference to errors, which lives for one round of the loop, so it must
        // be removed before the round ends. Turning stderr off does not stop lines from reaching
        // it.
        const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning)
                errors.emplace_back(line);
        });
        engine::Log::setStderr(false);
        const auto r = AdsConfigFile::loadOrCreate(file, dir / "shipped.json");
        engine::Log::setStderr(true);
        engine::Log::removeSink(sink);
        EXPECT_FALSE(r.created);
        EXPECT_EQ(r.config.rewardedUnitId, "shipped");
        // Has to be an ASSERT, because the next checks index errors[0].
        ASSERT_EQ(errors.size(), 1u);
        // The log line must carry the full path, while the error text handed back is checked for
        // the place alone.
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.place), std::string::npos) << errors[0];
        EXPECT_NE(r.error.find(c.place), std::string::npos) << r.error;
        if (c.folder)
            EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
        else
            EXPECT_EQ(test::TempDir::read(file), c.text);
    }
}

// With both files cut off after the opening brace there is nothing to fall back on. The result is
// a config with an empty rewarded id, and the damaged file still keeps its single character.
TEST(AdsConfigTest, ADamagedFileWithoutAShippedCopyLeavesAdsWithoutUnits) {
    test::TempDir dir;
    test::TempDir::write(dir / "ads.json", "{");
    test::TempDir::write(dir / "shipped.json", "{");
    int problems = 0;
    const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view) {
        // The comparison binds tighter than the conditional, so each line at Warning or above adds
        // 1 and the rest add 0. A total of 2 means that the fallback was tried and reported as
        // well.
        problems += level >= engine::LogLevel::Warning ? 1 : 0;
    });
    engine::Log::setStderr(false);
    const auto r = AdsConfigFile::loadOrCreate(dir / "ads.json", dir / "shipped.json");
    engine::Log::setStderr(true);
    engine::Log::removeSink(sink);
    EXPECT_TRUE(r.config.rewardedUnitId.empty());
    EXPECT_EQ(problems, 2) << "one for each file";
    EXPECT_EQ(test::TempDir::read(dir / "ads.json"), "{");
}

}  // namespace
}  // namespace services
