/*
 * Checks how JSON text becomes C++ records, and what is said when it cannot. Texts go through
 * parseText or parseFile, and readRecord or readList then fills Enemy and Stats by the names
 * listed in their jsonFields(). Bad values are forgiven: the field keeps what it had. Bad text is
 * not: it throws a JsonError that begins with file, line and column. The file tests work in a
 * temporary folder of their own.
 */
#include "engine/util/json_reader.hpp"
#include "tests/engine/process_state_guard.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Stats {
    // These defaults can be seen in results: a list element {"hp": 5} leaves speed out and so
    // reads as {5, 0}.
    int hp = 0;
    float speed = 0.0f;
    bool operator==(const Stats&) const = default;
    // Pairs each JSON name with a member pointer; the reader finds the fields through this list,
    // so a member left out of it is not read.
    static constexpr auto jsonFields() {
        return std::tuple{json::field("hp", &Stats::hp), json::field("speed", &Stats::speed)};
    }
};

// Has one field of each kind the reader handles: text, bool, 32 and 64 bit integers, floating
// point, lists of plain values, a nested record and a list of records.
struct Enemy {
    std::string name;
    bool boss = false;
    int level = 0;
    std::int64_t score = 0;
    double weight = 0.0;
    std::vector<int> drops;
    std::vector<std::string> tags;
    Stats stats;
    std::vector<Stats> phases;
    bool operator==(const Enemy&) const = default;
    static constexpr auto jsonFields() {
        return std::tuple{
            json::field("name", &Enemy::name),     json::field("boss", &Enemy::boss),
            json::field("level", &Enemy::level),   json::field("score", &Enemy::score),
            json::field("weight", &Enemy::weight), json::field("drops", &Enemy::drops),
            json::field("tags", &Enemy::tags),     json::field("stats", &Enemy::stats),
            json::field("phases", &Enemy::phases),
        };
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Enemy's namespace.
// Lists are printed by size only; a failure inside a list may show two equal texts.
void PrintTo(const Enemy& e, std::ostream* os) {
    *os << "{name=" << e.name << " boss=" << e.boss << " level=" << e.level << " score=" << e.score
        << " weight=" << e.weight << " drops=" << e.drops.size() << " tags=" << e.tags.size()
        << " stats={" << e.stats.hp << "," << e.stats.speed << "} phases=" << e.phases.size()
        << "}";
}

// Every field set, so a field the reader wrongly touches shows up.
Enemy filled() {
    return Enemy{"slime", true, 4, 900, 1.5, {7, 8}, {"green"}, {10, 2.0f}, {{1, 1.0f}}};
}

TEST(JsonReaderTest, ReadRecordBindsFieldsByName) {
    struct Case {
        const char* name;
        const char* text;
        std::function<void(Enemy&)> change;  // what the text should do to filled()
    };
    const Case cases[] = {
        {"empty object keeps everything", "{}", [](Enemy&) {}},
        {"all fields",
         R"({"name": "bat", "boss": false, "level": 2, "score": 12345678901, "weight": 0.25,
             "drops": [1, 2], "tags": ["a", "b"], "stats": {"hp": 3, "speed": 4.5},
             "phases": [{"hp": 5}]})",
         [](Enemy& e) {
             // The score needs more than 32 bits, and the phase gets speed 0 because its text
             // gives only hp.
             e = Enemy{"bat", false, 2, 12345678901, 0.25, {1, 2}, {"a", "b"}, {3, 4.5f}, {{5, 0}}};
         }},
        {"unknown fields ignored", R"({"colour": "red", "level": 9, "stats": {"armour": 1}})",
         [](Enemy& e) { e.level = 9; }},
        {"wrong types keep values",
         R"({"name": 5, "boss": 1, "level": "3", "score": null, "weight": true, "drops": {"a": 1},
             "tags": "x", "stats": [1], "phases": {}})",
         [](Enemy&) {}},
        {"int truncates toward zero", R"({"level": 2.9, "score": -7.9})",
         [](Enemy& e) {
             // Both signs drop the fraction: 2.9 becomes 2 and -7.9 becomes -7, not -8.
             e.level = 2;
             e.score = -7;
         }},
        {"negative fraction truncates up", R"({"level": -2.9})", [](Enemy& e) { e.level = -2; }},
        {"huge floats clamp", R"({"level": 1e20, "score": -1e30})",
         [](Enemy& e) {
             // Converting a floating value outside the integer's range is undefined in C++, so the
             // reader has to limit it first.
             e.level = INT_MAX;
             e.score = INT64_MIN;
         }},
        {"huge integers clamp", R"({"level": -3000000000, "score": 18446744073709551615})",
         [](Enemy& e) {
             // 18446744073709551615 is the largest unsigned 64 bit value; a plain conversion to
             // int64 would turn it into -1 instead of the maximum.
             e.level = INT_MIN;
             e.score = INT64_MAX;
         }},
        {"integer into floating fields", R"({"weight": 3, "stats": {"speed": 2}})",
         [](Enemy& e) {
             e.weight = 3.0;
             e.stats.speed = 2.0f;
         }},
        {"float beyond float range clamps", R"({"stats": {"speed": -1e300}})",
         [](Enemy& e) { e.stats.speed = -FLT_MAX; }},
        {"nested record keeps absent fields", R"({"stats": {"hp": 99}})",
         [](Enemy& e) { e.stats.hp = 99; }},
        {"list elements of the wrong type are dropped", R"({"drops": [1, "x", 2.5, null, 3]})",
         [](Enemy& e) {
             // Elements are judged one by one: 2.5 is a number and is cut to 2, while "x" and null
             // leave no gap behind.
             e.drops = {1, 2, 3};
         }},
        {"record list elements start blank", R"({"phases": [{"speed": 0.5}, 3, {"hp": 2}]})",
         [](Enemy& e) {
             // The old list {1, 1.0} does not shine through: the first element's hp is 0, not the
             // 1 that stood there.
             e.phases = {{0, 0.5f}, {2, 0.0f}};
         }},
        {"empty arrays clear", R"({"drops": [], "tags": [], "phases": []})",
         [](Enemy& e) {
             // An empty array is a valid value and replaces the list, unlike a value of the wrong
             // type, which leaves the list alone.
             e.drops.clear();
             e.tags.clear();
             e.phases.clear();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides start from filled(), so a case only states what its text changes and any
        // other difference fails.
        Enemy expected = filled();
        c.change(expected);
        Enemy got = filled();
        json::readRecord(json::parseText(c.text, "case.json"), got);
        EXPECT_EQ(got, expected);
    }
}

TEST(JsonReaderTest, ReadRecordIgnoresNonObjects) {
    // A record read from something that is not an object must neither throw nor reset the fields.
    for (const Json& j : {Json(), Json(3), Json("x"), Json::array({1, 2}), Json(true)}) {
        Enemy e = filled();
        json::readRecord(j, e);
        EXPECT_EQ(e, filled()) << j.dump();
    }
}

TEST(JsonReaderTest, ReadListReadsArraysOfRecordsOnly) {
    const Json j = json::parseText(
        R"({"enemies": [{"name": "a", "level": 1}, "junk", {"name": "b"}], "one": {"name": "c"},
            "none": []})",
        "list.json");
    // "junk" is skipped, which leaves two records of three elements; the second has no level and
    // shows the default 0.
    const auto enemies = json::readList<Enemy>(j, "enemies");
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].name, "a");
    EXPECT_EQ(enemies[0].level, 1);
    EXPECT_EQ(enemies[1].name, "b");
    EXPECT_EQ(enemies[1].level, 0);
    EXPECT_TRUE(json::readList<Enemy>(j, "one").empty());
    EXPECT_TRUE(json::readList<Enemy>(j, "none").empty());
    EXPECT_TRUE(json::readList<Enemy>(j, "missing").empty());
    // Here the outer value is itself an array, so there is no key to look up, and the result is
    // empty instead of an exception.
    EXPECT_TRUE(json::readList<Enemy>(Json::array({j}), "enemies").empty());
}

// Gives back the error text, or "no error", which fails the callers' prefix checks. Another type
// of exception is not caught and fails the test.
std::string parseError(std::string_view text) {
    try {
        json::parseText(text, "levels/forest.json");
    } catch (const JsonError& e) {
        return e.what();
    }
    return "no error";
}

TEST(JsonReaderTest, ParseErrorsNameFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Columns count from 1. In {"a": 1,} the closing brace is the ninth character; after "tru" the
    // newline in column 11 is the first character that cannot belong to the word; an early end is
    // placed just past the text.
    const Case cases[] = {
        {"", "levels/forest.json:1:1: "},
        {R"({"a": 1,})", "levels/forest.json:1:9: "},
        {"{}\n  x", "levels/forest.json:2:3: "},
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", "levels/forest.json:3:11: "},
        {"[1,\n2,\n", "levels/forest.json:3:1: "},
        {"[\"ab\ncd\"]", "levels/forest.json:1:5: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string message = parseError(c.text);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(message.rfind(c.where, 0), 0u) << message;
        // Our position only, with nlohmann's own prefix dropped.
        EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
        EXPECT_EQ(message.find("line"), std::string::npos) << message;
        EXPECT_GT(message.size(), std::string_view(c.where).size()) << message;
    }
}

std::string repeat(std::string_view piece, std::size_t n) {
    std::string out;
    out.reserve(piece.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        out += piece;
    return out;
}

std::string nested(std::size_t depth) {
    return repeat("[", depth) + repeat("]", depth);
}

// Walking, copying or printing such a value recurses once per level: it has to be refused
// before a value exists, at the bracket that goes one level too deep.
TEST(JsonReaderTest, DeepNestingIsRefusedWhereItGoesTooDeep) {
    // The limit is 256, so in a row of plain brackets the one in column 257 is refused.
    const std::size_t limit = json::kMaxDepth;
    struct Case {
        std::string name;
        std::string text;
        std::string where;  // empty: the text is read
    };
    const Case cases[] = {
        {"a 200000-deep array", nested(200000), "levels/forest.json:1:257: "},
        {"unclosed brackets", repeat("[", 200000), "levels/forest.json:1:257: "},
        {"objects", repeat("{\"a\":", 200000), "levels/forest.json:1:1281: "},
        {"deep in a field on line 3", "{\n  \"ok\": 1,\n  \"cell\": " + nested(300) + "\n}",
         "levels/forest.json:3:266: "},
        {"mixed", repeat("[{\"k\": ", limit), "levels/forest.json:1:"},
        {"at the limit", nested(limit), ""},
        {"the limit reached twice", "[" + nested(limit - 1) + "," + nested(limit - 1) + "]", ""},
        {"brackets inside texts", "[\"" + repeat("[{", 100000) + "\"]", ""},
        {"escaped quotes do not end a text", "[\"\\\"" + repeat("[", 1000) + "\"]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.where.empty()) {
            EXPECT_NO_THROW(json::parseText(c.text, "levels/forest.json"));
            continue;
        }
        const std::string message = parseError(c.text);
        EXPECT_EQ(message.rfind(c.where, 0), 0u) << message.substr(0, 200);
        EXPECT_NE(message.find("nested deeper than 256 levels"), std::string::npos)
            << message.substr(0, 200);
        EXPECT_LT(message.size(), 200u) << "the message quotes none of the text";
    }
}

// Gives each test a fresh folder and removes it with all its files afterwards.
class JsonFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the XXXXXX, so it needs a buffer of our own that may
        // be changed.
        std::string pattern = (fs::temp_directory_path() / "ink-json-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Built before SetUp and destroyed after TearDown, so it spans the whole test.
    test::ProcessStateGuard processState_;
    fs::path dir_;
};

TEST_F(JsonFileTest, ParseFileReadsAndReportsErrorsAgainstThePath) {
    const fs::path good = dir_ / "good.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // parseFile opens it.
    std::ofstream(good) << R"({"name": "bat", "level": 3})";
    Enemy e;
    json::readRecord(json::parseFile(good), e);
    EXPECT_EQ(e.name, "bat");
    EXPECT_EQ(e.level, 3);

    const fs::path bad = dir_ / "bad.json";
    // A missing comma: the unexpected token is reported where it ends.
    std::ofstream(bad) << "{\n  \"level\": 3\n  \"name\": \"x\"\n}";
    try {
        json::parseFile(bad);
        FAIL() << "no error";
    } catch (const JsonError& err) {
        EXPECT_EQ(std::string(err.what()).rfind(bad.string() + ":3:8: ", 0), 0u) << err.what();
    }
}

TEST_F(JsonFileTest, UnreadableFilesThrowNamingThem) {
    // A folder exists but holds no text to read, so a test for existence alone would not catch it.
    for (const fs::path& p : {dir_ / "missing.json", dir_}) {
        try {
            json::parseFile(p);
            // Does not leave the test, so the second path is still tried.
            ADD_FAILURE() << "no error for " << p;
        } catch (const JsonError& err) {
            EXPECT_NE(std::string(err.what()).find(p.string()), std::string::npos) << err.what();
        }
    }
}

}  // namespace
}  // namespace engine
