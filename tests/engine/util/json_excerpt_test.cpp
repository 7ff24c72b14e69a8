/*
 * Checks that json::excerpt turns a huge, very deep or wrongly encoded value into a short text
 * that is itself valid UTF-8. Two helpers serve the table: one builds nesting too deep to recurse
 * through, the other lets the JSON library's own writer judge the bytes that come back.
 */
#include "engine/util/json_excerpt.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using Json = nlohmann::json;

// Built by hand: no text of it could be parsed, and no recursive call may touch it.
Json deepArray(int depth) {
    // The root is level 1, so the loop adds depth - 1 more; depth 1 gives []. The pointer stays
    // good because an array gets no further element once the walk has gone into it.
    Json root = Json::array();
    Json* at = &root;
    for (int i = 1; i < depth; ++i) {
        at->push_back(Json::array());
        at = &at->back();
    }
    return root;
}

// dump() throws type_error on a string that is not valid UTF-8, which makes it a ready check.
bool validUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

TEST(JsonExcerptTest, QuotesAShortBoundedValidText) {
    struct Case {
        const char* name;
        Json value;
        std::size_t maxChars;
        std::string expected;
    };
    Json wide = Json::array();
    for (int i = 0; i < 100000; ++i)
        wide.push_back(i);
    Json manyKeys = Json::object();
    for (int i = 0; i < 1000; ++i)
        manyKeys["key" + std::to_string(i)] = i;
    // With a limit of 20 the wide array stops after its 6: "[0" is 2 characters and six times ",
    // n" is 18.
    const Case cases[] = {
        {"number", Json(42), 80, "42"},
        {"text", Json("Space"), 80, "\"Space\""},
        {"null", Json(nullptr), 80, "null"},
        {"shallow object", Json::parse(R"({"center": [1, 2], "size": {"x": -1}})"), 80,
         R"({"center": [1, 2], "size": {"x": -1}})"},
        {"empty containers", Json::parse(R"([[], {}])"), 80, "[[], {}]"},
        {"levels past three", Json::parse("[[[[[1]]]]]"), 80, "[[[[...]]]]"},
        {"200000 levels", deepArray(200000), 80, "[[[[...]]]]"},
        {"a wide array", wide, 20, "[0, 1, 2, 3, 4, 5, 6..."},
        {"many keys", manyKeys, 20, "{\"key0\": 0, \"key1\": ..."},
        {"a long text", Json(std::string(100000, 'x')), 10, "\"xxxxxxxxx..."},
        {"not UTF-8",
         Json(std::string("a\xff"
                          "b")),
         80,
         "\"a\xEF\xBF\xBD"
         "b\""},
        {"a key not UTF-8", Json::object({{std::string("k\xc3"), 1}}), 80,
         "{\"k\xEF\xBF\xBD\": 1}"},
        // A cut never splits a character: the four bytes of U+1F600 go whole or not at all.
        {"cut before a character", Json(std::string("ab\xF0\x9F\x98\x80")), 5, "\"ab..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string got = json::excerpt(c.value, c.maxChars);
        EXPECT_EQ(got, c.expected);
        // The limit leaves out the three dots that a cut adds.
        EXPECT_LE(got.size(), c.maxChars + 3);
        EXPECT_TRUE(validUtf8(got));
    }
}

}  // namespace
}  // namespace engine
