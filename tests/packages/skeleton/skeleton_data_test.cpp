/*
 * Checks how a skeleton document becomes data, and what happens when it is faulty. The first test
 * reads back the fixture's arm, which parse() has already turned into bones, slots, skins and
 * animations. The second feeds parse() small broken documents and expects a SkeletonDataError that
 * names the place. The third goes through load() with real files in a temporary directory; there a
 * fault comes back as null with a logged error, and a repeated name gives the same object.
 */
#include "packages/skeleton/skeleton_data.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/resources.hpp"
#include "packages/skeleton/skeleton_data_error.hpp"
#include "tests/packages/skeleton/skeleton_fixture.hpp"

namespace skeleton::test {
namespace {

using SkeletonDataTest = SkeletonFixture;

TEST_F(SkeletonDataTest, ReadsBonesSlotsSkinsAnimationsAndMixes) {
    ASSERT_EQ(data->bones().size(), 2u);
    const BoneData* arm = data->findBone("arm");
    ASSERT_NE(arm, nullptr);
    // The document names the parent; the data holds its index in the bone list, where "root" is 0.
    EXPECT_EQ(arm->parent, 0);
    EXPECT_FLOAT_EQ(arm->x, 1.0f);
    EXPECT_FLOAT_EQ(arm->length, 2.0f);
    // The document gives the arm no scale, so this is the default.
    EXPECT_FLOAT_EQ(arm->scaleX, 1.0f);

    const SlotData* body = data->findSlot("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(body->attachment, "dot");

    // The default skin comes first; a line without ends runs along its bone.
    EXPECT_EQ(data->defaultSkin().name, "default");
    // A skin's attachments are indexed by slot, in the order of the slot list, and then by name: 1
    // is "hand".
    const Attachment& open = data->defaultSkin().attachments[1].at("open");
    ASSERT_EQ(open.shapes.size(), 1u);
    EXPECT_EQ(open.shapes[0].points[1], engine::Vector2(2, 0));
    // The shape sets no outline of its own; 0.05 is the value given once at the top of the
    // document.
    EXPECT_FLOAT_EQ(open.shapes[0].outline, 0.05f);

    // An extending skin keeps what its base set and adds its own.
    const Skin* blue2 = data->findSkin("blue_2");
    ASSERT_NE(blue2, nullptr);
    // Colours are indexed by slot too. The blue body comes from the base skin "blue", the green
    // hand from "blue_2" itself.
    EXPECT_EQ(*blue2->colors[0], engine::Color(0, 0, 1, 1));
    EXPECT_EQ(*blue2->colors[1], engine::Color(0, 1, 0, 1));
    EXPECT_EQ(blue2->attachments[1].at("open").shapes[0].type, Shape::Type::Ellipse);

    // Neither animation states a duration, so it is the time of the last key: 1 for "walk" and 2
    // for "wave".
    EXPECT_FLOAT_EQ(data->findAnimation("walk")->duration, 1.0f);
    EXPECT_FLOAT_EQ(data->findAnimation("wave")->duration, 2.0f);
    ASSERT_NE(data->findMix("walk", "wave"), nullptr);
    EXPECT_FLOAT_EQ(*data->findMix("walk", "wave"), 0.5f);
    // A pair holds in one direction. Null means that no pair was given, which differs from a pair
    // of 0 seconds and lets the animation state fall back to its default.
    EXPECT_EQ(data->findMix("wave", "walk"), nullptr);
    ASSERT_EQ(data->events().size(), 1u);
    EXPECT_EQ(data->findAnimation("walk")->events[1].intValue, 7);
    // This key has no int in the document and takes the 3 of the event "step".
    EXPECT_EQ(data->findAnimation("walk")->events[0].intValue, 3);
}

// Each fault is reported with the file and the place in the document.
TEST_F(SkeletonDataTest, BadDataNamesTheFileAndThePlace) {
    // The message is matched as a part of the error text, so a row may leave out what comes before
    // or after it.
    struct Case {
        const char* what;
        const char* json;
        const char* message;
    };
    // A place is written as a path: keys joined by dots, list entries by index from 0.
    // Out-of-order keys at 1 and 0.5 are thus reported at rotate[1], the later entry. Text that is
    // not JSON has no such path and is reported by line. The rows also pin the bone order: a
    // parent must stand before its children, and the first bone alone goes without one. That is
    // why the duplicate "a" names a parent, or it would also be a second root.
    const Case cases[] = {
        {"not JSON", R"({"bones": [)", "bad.json:1:"},
        {"no bones", R"({"bones": []})", "bad.json: bones: a skeleton needs at least one bone"},
        {"bones not a list", R"({"bones": {}})", "bad.json: document.bones: expected an array"},
        {"unknown parent", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})",
         "bad.json: bones[1].parent: no bone named 'c' before this one"},
        {"second root", R"({"bones": [{"name": "a"}, {"name": "b"}]})",
         "bad.json: bones[1]: only the first bone may go without a parent"},
        {"same bone twice", R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})",
         "bad.json: bones[1].name: a second bone named 'a'"},
        {"bone number is text", R"({"bones": [{"name": "a", "x": "1"}]})",
         "bad.json: bones[0].x: expected a number"},
        {"slot on no bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
         "bad.json: slots[0].bone: no bone named 'b'"},
        {"bad colour",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "#12"}]})",
         "bad.json: slots[0].color: '#12' is not a colour"},
        {"skin for a missing slot",
         R"({"bones": [{"name": "a"}], "skins": {"default": {"attachments": {"x": {}}}}})",
         "bad.json: skins.default.attachments: no slot named 'x'"},
        {"unknown shape",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"attachments": {"s": {"x": {"type": "star"}}}}}})",
         "bad.json: skins.default.attachments.s.x.type: unknown shape type 'star'"},
        {"line without width",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"attachments": {"s": {"x": {"type": "line"}}}}}})",
         "bad.json: skins.default.attachments.s.x.width: a line needs a width above 0"},
        {"polygon of two points",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"attachments": {"s": {"x": {"type": "polygon",
               "points": [[0, 0], [1, 0]]}}}}}})",
         "bad.json: skins.default.attachments.s.x.points: a polygon needs at least 3 points"},
        {"unknown sprite",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"attachments": {"s": {"x": {"type": "sprite",
               "sprite": "no_such_picture"}}}}}})",
         "bad.json: skins.default.attachments.s.x.sprite: no sprite named 'no_such_picture'"},
        {"extends a missing skin",
         R"({"bones": [{"name": "a"}], "skins": {"k": {"extends": "q"}}})",
         "bad.json: skins.k.extends: no skin named 'q'"},
        {"skins in a circle",
         R"({"bones": [{"name": "a"}], "skins": {"k": {"extends": "m"}, "m": {"extends": "k"}}})",
         "skins extend each other in a circle"},
        {"animation of a missing bone",
         R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {}}}}})",
         "bad.json: animations.x.bones: no bone named 'b'"},
        {"unknown timeline",
         R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"spin": []}}}}})",
         "bad.json: animations.x.bones.a.spin: unknown timeline"},
        {"keys out of order",
         R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [
             {"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}}}}})",
         "bad.json: animations.x.bones.a.rotate[1].time: keys must be in time order"},
        {"negative time",
         R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [
             {"time": -1, "angle": 0}]}}}}})",
         "bad.json: animations.x.bones.a.rotate[0].time: a key time cannot be negative"},
        {"rotation key without angle",
         R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [
             {"time": 0}]}}}}})",
         "bad.json: animations.x.bones.a.rotate[0]: missing \"angle\""},
        {"unknown curve",
         R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [
             {"time": 0, "angle": 0, "curve": "wobbly"}]}}}}})",
         "bad.json: animations.x.bones.a.rotate[0].curve: unknown curve 'wobbly'"},
        {"unknown event",
         R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"name": "boom"}]}}})",
         "bad.json: animations.x.events[0].name: no event named 'boom'"},
        {"duration before the last key",
         R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 0.5, "bones": {"a": {
             "rotate": [{"time": 1, "angle": 0}]}}}}})",
         "bad.json: animations.x.duration: 0.5 is shorter than the last key at 1"},
        {"mix of a missing animation",
         R"({"bones": [{"name": "a"}], "mix": {"pairs": [{"from": "x", "to": "y", "duration": 1}]}})",
         "bad.json: mix.pairs[0].from: no animation named 'x'"},
    };
    for (const Case& c : cases) {
        try {
            SkeletonData::parse(c.json, "bad.json");
            // Reached when parse() returns normally. It records the failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SkeletonDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// Through Resources: read once and kept; a bad file gives null and one error naming it.
TEST_F(SkeletonDataTest, LoadsOnceByNameAndReportsBadFiles) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's directory.
    const fs::path root =
        fs::temp_directory_path() / ("inkstride-skeleton-" + std::to_string(::getpid()));
    fs::create_directories(root / "skeletons");
    // The unnamed streams are destroyed at the end of their statements, which flushes and closes
    // the files before load() reads them.
    std::ofstream(root / "skeletons/arm.json") << kArm;
    // Valid JSON with a number where a name belongs, so the fault is found while reading the bones
    // and not by the JSON parser.
    std::ofstream(root / "skeletons/broken.json") << R"({"bones": [{"name": 3}]})";
    engine::Resources::reset();
    engine::Resources::setRoot(root);

    auto first = SkeletonData::load("skeletons/arm.json");
    auto again = SkeletonData::load("skeletons/arm.json");
    ASSERT_NE(first, nullptr);
    // Comparing the pointers shows that the second call got the kept object and not an equal copy.
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(first->name(), "arm");

    EXPECT_EQ(SkeletonData::load("skeletons/broken.json"), nullptr);
    // The second try gives null again but adds no second error, as the count of 1 below shows.
    EXPECT_EQ(SkeletonData::load("skeletons/broken.json"), nullptr);
    EXPECT_EQ(logs.errors("broken.json: bones[0].name: expected a text"), 1);
    EXPECT_EQ(SkeletonData::load("skeletons/missing.json"), nullptr);
    EXPECT_EQ(logs.errors("skeletons/missing.json"), 1);

    // Resources are reset before their root directory is deleted, so later tests do not start with
    // this one's files.
    engine::Resources::reset();
    std::error_code ec;
    // The overload with an error code reports a file system error through ec instead of throwing,
    // so a failed cleanup does not fail the test.
    fs::remove_all(root, ec);
}

}  // namespace
}  // namespace skeleton::test
