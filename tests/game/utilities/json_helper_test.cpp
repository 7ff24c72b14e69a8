/*
 * Checks how a JSON array becomes a list of SkinData records. Broken text, a top-level value that
 * is no array, or an element that is no object fails the whole read with one logged error; a bad
 * field inside a record does not. The table rows go through GetJsonList and are compared by their
 * ids or by the error line.
 */
#include "game/utilities/common/json_helper.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/data/skin_data.hpp"
#include "tests/game/utilities/scene_fixture.hpp"

namespace Utilities::Common {
namespace {

using game::SkinData;

class JsonHelperTest : public Utilities::testing::SceneFixture {};

TEST_F(JsonHelperTest, ReadsAnArrayOfRecordsOrNothing) {
    struct Case {
        const char* json;
        std::optional<std::vector<int>> ids;  // nothing: the read fails and logs
        const char* error;                    // part of the logged line
    };
    // In the last row the valid first record is not returned: the element 7, at zero-based index
    // 1, turns the whole result into nothing.
    const Case cases[] = {
        {"[]", std::vector<int>{}, ""},
        {" [ {\"id\": 4}, {\"id\": 9, \"bone\": \"x\"} ] ", std::vector<int>{4, 9}, ""},
        {"this is not JSON", std::nullopt, "skins.json:1:"},
        {"[{\"id\": 1},", std::nullopt, "skins.json:1:"},
        {"", std::nullopt, "skins.json"},
        {"{\"list\": []}", std::nullopt, "expected a JSON array"},
        {"[{\"id\": 1}, 7]", std::nullopt, "[1]: expected an object"},
    };
    for (const Case& c : cases) {
        errors_.clear();
        const auto list = JsonHelper::GetJsonList<SkinData>(c.json, "tables/skins.json");
        ASSERT_EQ(list.has_value(), c.ids.has_value()) << c.json;
        if (list) {
            std::vector<int> ids;
            for (const SkinData& s : *list)
                ids.push_back(s.id);
            EXPECT_EQ(ids, *c.ids) << c.json;
            EXPECT_TRUE(errors_.empty()) << c.json;
        } else {
            ASSERT_EQ(errors_.size(), 1u) << c.json;
            EXPECT_NE(errors_[0].find("SkinData"), std::string::npos) << errors_[0];
            EXPECT_NE(errors_[0].find(c.error), std::string::npos) << errors_[0];
        }
    }
}

TEST_F(JsonHelperTest, FieldsAbsentOrOfTheWrongTypeKeepTheirZeroValue) {
    // bone is text and active is a number, so they stay 0 and false; type and level are absent. In
    // anims the number 5 is dropped while run and idle keep their order, and the unknown key extra
    // is ignored.
    const auto list = JsonHelper::GetJsonList<SkinData>(
        R"([{"id": 3, "bone": "two", "anims": ["run", 5, "idle"], "active": 1, "extra": 1}])");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1u);
    const SkinData& s = list->front();
    EXPECT_EQ(s.id, 3);
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.bone, 0);
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(s.anims, (std::vector<std::string>{"run", "idle"}));
    EXPECT_FALSE(s.active);
}

}  // namespace
}  // namespace Utilities::Common
