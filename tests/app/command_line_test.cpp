/*
 * Pins down how command line arguments become launch options, by handing argument lists straight
 * to the parser and looking at the result, without starting the game. The tests cover a full set
 * of flags, the defaults, arguments that must be refused and the types given to stored settings. A
 * refusal is judged by its message as well as by the failed result, so rewording the parser's
 * errors can break these tests.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

// Mixes the two ways of giving a value, as the next argument and after an equals sign, so both
// stay supported. Flags that depend on others appear here with their partners, such as the
// screenshot time with a screenshot path and the monkey with a length in seconds.
TEST(CommandLineTest, ReadsEveryFlag) {
    auto r = CommandLine::parse({"--headless",
                                 "--frame-dt",
                                 "0.05",
                                 "--data-dir=/tmp/d",
                                 "--content-dir",
                                 "/c",
                                 "--scene",
                                 "Level 3",
                                 "--seconds",
                                 "2",
                                 "--frames=10",
                                 "--seed",
                                 "42",
                                 "--set",
                                 "Coin=5",
                                 "--set",
                                 "Name=a=b",
                                 "--log-level",
                                 "warning",
                                 "--screenshot",
                                 "/tmp/shot.png",
                                 "--screenshot-at=1.5",
                                 "--print-settings",
                                 "--monkey",
                                 "9",
                                 "--monkey-script",
                                 "/tmp/m.input",
                                 "--watchdog",
                                 "--validate-content",
                                 "--verify-replays",
                                 "--write-tiled-project",
                                 "/tmp/p.tiled-project"});
    // Stops here on a refusal, because the checks below dereference optionals that would then be
    // empty.
    ASSERT_TRUE(r.ok()) << r.error;
    const LaunchOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.frameDt, 0.05);
    EXPECT_EQ(*o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.contentDir, "/c");
    EXPECT_EQ(o.scene, "Level 3");
    EXPECT_DOUBLE_EQ(*o.seconds, 2.0);
    EXPECT_EQ(*o.frames, 10u);
    EXPECT_EQ(*o.seed, 42u);
    ASSERT_EQ(o.sets.size(), 2u);
    EXPECT_EQ(o.sets[1].first, "Name");
    // Only the first equals sign separates key from value: "Name=a=b" gives the key "Name" and the
    // text "a=b".
    EXPECT_EQ(o.sets[1].second, engine::SettingsStore::Value("a=b"));
    EXPECT_EQ(o.logLevel, engine::LogLevel::Warning);
    EXPECT_TRUE(o.printSettings);
    EXPECT_TRUE(o.validateContent);
    EXPECT_TRUE(o.verifyReplays);
    EXPECT_EQ(*o.writeTiledProject, "/tmp/p.tiled-project");
    EXPECT_EQ(*o.screenshot, "/tmp/shot.png");
    EXPECT_DOUBLE_EQ(*o.screenshotAt, 1.5);
    EXPECT_EQ(*o.monkey, 9u);
    EXPECT_EQ(*o.monkeyScript, "/tmp/m.input");
    EXPECT_TRUE(o.watchdog);
}

// An empty argument list is valid. The data directory stays unset rather than becoming an empty
// path, so later code can tell that none was given.
TEST(CommandLineTest, DefaultsWithoutFlags) {
    auto r = CommandLine::parse({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.scene, "Splash");
    EXPECT_DOUBLE_EQ(r.options.frameDt, 1.0 / 60.0);
    EXPECT_FALSE(r.options.dataDir.has_value());
    EXPECT_FALSE(r.options.validateContent);
}

// Each row pairs a faulty argument list with the flag its message must mention. Where a row
// carries further flags, they either supply what the tested flag needs or create the conflict:
// "--monkey x" comes with "--seconds 5" so that the bad number is the only thing wrong.
TEST(CommandLineTest, BadFlagsNameTheFlag) {
    struct Case {
        std::vector<std::string> args;
        std::string flag;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--seconds", "-2"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--frame-dt", "0"}, "--frame-dt"},
        {{"--frame-dt", "5"}, "--frame-dt"},
        {{"--set", "novalue"}, "--set"},
        {{"--set", "=5"}, "--set"},
        {{"--log-level", "loud"}, "--log-level"},
        {{"--data-dir"}, "--data-dir"},
        {{"--scene", ""}, "--scene"},
        {{"--headless=yes"}, "--headless"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--screenshot", "a.png", "--screenshot-at", "-1"}, "--screenshot-at"},
        {{"--screenshot-at", "2"}, "--screenshot-at"},
        {{"--monkey", "x", "--seconds", "5"}, "--monkey"},
        // The monkey's run is as long as its script; a run of frames has no length in seconds.
        {{"--monkey", "1", "--frames", "50"}, "--monkey"},
        {{"--monkey", "1", "--seconds", "5", "--input", "a.input"}, "--input"},
        // Its faults are drawn from the seed; given ones would make its replay line a lie.
        {{"--monkey", "1", "--seconds", "5", "--ads-fill", "0"}, "--monkey"},
        {{"--monkey-script", "m.input"}, "--monkey-script"},
        {{"--monkey", "1", "--seconds", "5", "--monkey-script", ""}, "--monkey-script"},
    };
    for (const auto& c : cases) {
        auto r = CommandLine::parse(c.args);
        EXPECT_FALSE(r.ok()) << c.flag;
        EXPECT_NE(r.error.find(c.flag), std::string::npos) << r.error;
        // The message has to fit on one line, so a line break anywhere in it, even at the end,
        // fails the row.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    }
}

// A known key fixes the type whatever the text looks like, while an unknown key takes its type
// from the text. So "1e1" becomes 10.0 for levelTime2, yet "1e5" stays text for k, and a lone 5 is
// text for giftsGet but a number for k.
TEST(CommandLineTest, SetValuesTakeTheTypeTheirKeyIsStoredAs) {
    using Value = engine::SettingsStore::Value;
    struct Case {
        const char* arg;
        // The literal in each row picks the expected type: 12.0f is a float, 250 an int and "5" a
        // text.
        Value value;
    };
    const Case cases[] = {
        // Keys of the player's state: a best time written as 12 must still read as a time.
        {"levelTime1=12", 12.0f},
        {"levelTime3=12.5", 12.5f},
        {"levelTime2=1e1", 10.0f},
        {"Coin=250", 250},
        {"Live=-7", -7},
        {"unlockSkin4=1", 1},
        {"giftsGet=5", "5"},
        {"giftsGet=0|1|0|0|0", "0|1|0|0|0"},
        {"LastDailyRewardTime=2024-05-10T12:00:00", "2024-05-10T12:00:00"},
        // Other keys by the shape of the text.
        {"k=5", 5},
        {"k=-12", -12},
        {"k=1.5", 1.5f},
        {"k=-0.25", -0.25f},
        {"k=.5", 0.5f},
        {"k=abc", "abc"},
        {"k=1.2.3", "1.2.3"},
        {"k=99999999999", "99999999999"},
        {"k=", ""},
        {"k=1e5", "1e5"},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::parse({"--set", c.arg});
        ASSERT_TRUE(r.ok()) << c.arg << ": " << r.error;
        // Guards the index below; one flag must yield exactly one entry.
        ASSERT_EQ(r.options.sets.size(), 1u);
        EXPECT_EQ(r.options.sets[0].second, c.value) << c.arg;
    }
    // Text that does not fit a known key's type is refused instead of being kept as text.
    // 99999999999 is beyond a 32-bit int, so it fails for Coin although k stores it as text above,
    // and 1e39 is beyond the largest float, about 3.4e38.
    for (const char* bad : {"Coin=1.5", "Coin=abc", "Coin=99999999999", "Live=", "levelTime1=fast",
                            "levelTime1=nan", "levelTime1=1e39", "levelTime1="}) {
        // A valid setting goes first, so the message must pick out the key at fault and not simply
        // the first one given.
        auto r = CommandLine::parse({"--set", "Rated=1", "--set", bad});
        EXPECT_FALSE(r.ok()) << bad;
        const std::string key = std::string(bad).substr(0, std::string(bad).find('='));
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix check. For "Coin=abc" the message must begin with "--set: Coin is stored as ";
        // the words after that are left open.
        EXPECT_EQ(r.error.rfind("--set: " + key + " is stored as ", 0), 0u) << r.error;
    }
}

}  // namespace
}  // namespace app
