/*
 * Checks how ads settings are parsed from JSON text and how the settings file comes into being on
 * disk. The parse tests hand over a literal plus the name to use in messages. The loadOrCreate
 * tests work in a temp folder and compare the returned config, the created flag or error text, and
 * the bytes left on disk. Stderr logging is switched through a static call, so a test that turns
 * it off turns it back on before its checks.
 */
#include <gtest/gtest.h>

#include <string>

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
    // A disabled adapter has to stay in the map as false; at() would throw if the parser had
    // dropped it.
    EXPECT_EQ(c.adapters.at("B"), false);
    EXPECT_DOUBLE_EQ(c.simulation.fillRate, 0.5);
    EXPECT_DOUBLE_EQ(c.simulation.loadLatency, 2.0);
    EXPECT_TRUE(c.simulation.closeEarly);
    EXPECT_FALSE(c.simulation.eventThread);
    EXPECT_EQ(c.simulation.rewardType, "coins");
    // adSeconds is absent from the JSON above, so it must keep the value a default-built
    // AdsSimulation has.
    EXPECT_DOUBLE_EQ(c.simulation.adSeconds, AdsSimulation{}.adSeconds);
}

// Bad rows must throw JsonError with both the file name and the place in the message. Wrong types
// give a dotted path, and array places count from zero, so the 3 in ["a", 3] is testDevices[1]. A
// fillRate of 1.5 has the right type but is still refused. Broken syntax has no path and is
// reported as file and line instead.
TEST(AdsConfigTest, BadInputNamesTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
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
            // Reaching the next line means the text was accepted; ADD_FAILURE records that and the
            // loop goes on with the remaining rows.
            AdsConfigFile::parse(c.text, "ads.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::JsonError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("ads.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.place), std::string::npos) << what;
        }
    }
}

TEST(AdsConfigTest, FirstRunCopiesTheShippedDefaults) {
    test::TempDir dir;
    const std::string shipped = R"({"units": {"rewarded": "shipped-r"}, "testDevices": ["SIM"]})";
    test::TempDir::write(dir / "shipped.json", shipped);
    // The data folder does not exist yet, so loadOrCreate has to make it before it can copy. The
    // text read back below must equal the shipped text exactly, not a reformatted version.
    auto r = AdsConfigFile::loadOrCreate(dir / "data" / "ads.json", dir / "shipped.json");
    EXPECT_TRUE(r.created);
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.config.rewardedUnitId, "shipped-r");
    EXPECT_EQ(test::TempDir::read(dir / "data" / "ads.json"), shipped);
    // The second run reads the copy, not the shipped file.
    test::TempDir::write(dir / "shipped.json", R"({"units": {"rewarded": "changed"}})");
    r = AdsConfigFile::loadOrCreate(dir / "data" / "ads.json", dir / "shipped.json");
    EXPECT_FALSE(r.created);
    EXPECT_EQ(r.config.rewardedUnitId, "shipped-r");
}

TEST(AdsConfigTest, WithoutShippedDefaultsTheWrittenFileReadsBack) {
    test::TempDir dir;
    engine::Log::setStderr(false);
    // Neither path exists, so the file has to be written from built-in settings. Parsing it again
    // proves that the writer's output is valid input for the reader.
    auto r = AdsConfigFile::loadOrCreate(dir / "ads.json", dir / "missing.json");
    engine::Log::setStderr(true);
    EXPECT_TRUE(r.created);
    const AdsConfig back = AdsConfigFile::parse(test::TempDir::read(dir / "ads.json"), "ads.json");
    EXPECT_TRUE(back.rewardedUnitId.empty());
    EXPECT_DOUBLE_EQ(back.simulation.adSeconds, AdsSimulation{}.adSeconds);
}

// The text breaks after a complete "rewarded" entry, so a parser that kept what it had read so far
// would return "r", and a fallback to the shipped file would return "shipped". An empty id rules
// out both.
TEST(AdsConfigTest, ADamagedFileIsReportedAndLeftAlone) {
    test::TempDir dir;
    const std::string damaged = "{\"units\": {\"rewarded\": \"r\",}";
    test::TempDir::write(dir / "ads.json", damaged);
    test::TempDir::write(dir / "shipped.json", R"({"units": {"rewarded": "shipped"}})");
    std::vector<std::string> errors;
    // The sink captures errors by reference and copies each line into a string, because a
    // string_view does not own its text.
    const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    engine::Log::setStderr(false);
    auto r = AdsConfigFile::loadOrCreate(dir / "ads.json", dir / "shipped.json");
    engine::Log::setStderr(true);
    // Must come before the ASSERT below: a failed ASSERT returns from the test at once and would
    // leave a registered sink pointing at a destroyed vector.
    engine::Log::removeSink(sink);
    EXPECT_FALSE(r.created);
    EXPECT_NE(r.error.find((dir / "ads.json").string() + ":1:"), std::string::npos) << r.error;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ads.json"), std::string::npos);
    EXPECT_TRUE(r.config.rewardedUnitId.empty()) << "built-in settings, not half a file";
    EXPECT_EQ(test::TempDir::read(dir / "ads.json"), damaged);
}

}  // namespace
}  // namespace services
