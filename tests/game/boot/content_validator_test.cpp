/*
 * Writes small levels, tables, replays, animation files and sounds into a content folder, lets
 * ContentValidator read them, and compares errors and warnings by fragment and by count. The
 * fixture's content supplies the folder, the types and the prefabs; tests alter these before they
 * build a validator and run it. Map and table problems arrive in a Report, while the checks of
 * replays, animation, ad settings, sounds and audio collections are static functions that return a
 * list of errors. The counts matter as much as the texts, since they also catch a problem told
 * twice or an extra one.
 */
#include "game/boot/content_validator.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/image_file.hpp"
#include "engine/util/log.hpp"
#include "game/boot/level_map_loader.hpp"
#include "game/objects/switch_prefabs.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/game/game_process_state.hpp"
#include "tests/game/level/level_content.hpp"

namespace game {
namespace {

class ContentValidatorTest : public ::testing::Test {
protected:
    ContentValidatorTest() { engine::Log::setStderr(false); }

    // Takes the folder, types and prefabs as they are at the time of the call, so a test that
    // swaps content.prefabs has to do it first.
    ContentValidator validator() const {
        return ContentValidator(content.root(), content.types, content.prefabs);
    }
    // Counts lines, not matches: a line that holds the fragment twice still counts once.
    static int linesWith(const std::vector<std::string>& lines, const std::string& fragment) {
        int n = 0;
        for (const auto& l : lines)
            n += l.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    // Declared before content, so it is built first and destroyed last, after the content folder
    // is done with.
    engine::test::ProcessStateGuard processState_{&test::resetProcessState};
    test::LevelContent content;
};

TEST_F(ContentValidatorTest, GoodContentPassesAndEveryTableMeetsItsChecks) {
    content.writeLevel(1);
    content.writeLevel(2);
    content.writeTable("levels.json", R"([{"times": [30, 45, 60]}])");
    std::vector<std::string> seen;
    ContentValidator v = validator();
    // The check is registered under the table's file name and gets the parsed table, its path and
    // the error list to add to. This one only records that it was called and how many entries it
    // saw.
    v.addTableCheck("levels.json", [&](const nlohmann::json& table, const auto& file, auto&) {
        seen.push_back(file.filename().string() + ":" + std::to_string(table.size()));
    });
    const ContentValidator::Report report = v.run();
    // front() is evaluated only when the check fails, and then there is an error to show; with an
    // empty list it would be undefined.
    EXPECT_TRUE(report.ok()) << report.errors.front();
    EXPECT_EQ(report.maps, 2);
    EXPECT_EQ(report.tables, 1);
    // One entry means that the check ran once, on the one table, whose array has one element.
    EXPECT_EQ(seen, (std::vector<std::string>{"levels.json:1"}));
}

// Single mode picks among the first three arrows, so a trap with fewer is refused, naming the
// map and the object; any count does in All mode.
TEST_F(ContentValidatorTest, AnArrowTrapShootingSingleArrowsNeedsThree) {
    // Builds the map object as Tiled saves it. The arrow list is a string property that holds JSON
    // text, so the number of arrows shows only once that text is parsed.
    auto trap = [](int id, const char* mode, const char* arrows) {
        return nlohmann::json{{"id", id},
                              {"name", "Launcher"},
                              {"type", "ArrowTrap"},
                              {"x", 64},
                              {"y", 64},
                              {"point", true},
                              {"properties",
                               {{{"name", "shootMode"}, {"type", "string"}, {"value", mode}},
                                {{"name", "arrows"}, {"type", "string"}, {"value", arrows}}}}};
    };
    // The callback edits the map's JSON before it is written. layers[1] is the object layer of the
    // sample level.
    content.writeLevel(1, [&](auto& map) {
        auto& objects = map["layers"][1]["objects"];
        objects.push_back(trap(90, "Single", "[1, 2]"));
        objects.push_back(trap(91, "All", "[1, 2]"));
        objects.push_back(trap(92, "Single", "[1, 2, 3]"));
        // Tiled keeps the next free id here, so it has to be above the highest id used, 92.
        map["nextobjectid"] = 93;
    });
    const ContentValidator::Report report = validator().run();
    // Only object 90 fails: 91 has two arrows too but shoots them all, and 92 has the three that
    // Single needs.
    ASSERT_EQ(report.errors.size(), 1u) << (report.errors.empty() ? "" : report.errors[0]);
    const std::string& e = report.errors[0];
    EXPECT_NE(e.find("level_01.tmj"), std::string::npos) << e;
    EXPECT_NE(e.find("object 90"), std::string::npos) << e;
    EXPECT_NE(e.find("shootMode Single picks among the first 3 arrows; the trap has 2"),
              std::string::npos)
        << e;
}

// Platform values that cannot work are errors; values that quietly do nothing (a door turned
// by 0 degrees, a spinner at speed 0) are warnings. Each names the map, the object and the
// property.
TEST_F(ContentValidatorTest, PlatformValuesAreCheckedByObjectAndProperty) {
    // One platform with one bad value: which list it must land in, and the property and reason its
    // line must name.
    struct Row {
        const char* cls;
        nlohmann::json properties;
        bool error;  // else a warning
        const char* place;
        const char* says;
    };
    auto prop = [](const char* name, const char* type, nlohmann::json value) {
        return nlohmann::json{{"name", name}, {"type", type}, {"value", std::move(value)}};
    };
    // The second row sets destination and door1 so that the zero angle is the only thing left to
    // report. The third has no properties at all, which is an error because destination is
    // required.
    const Row rows[] = {
        {"SpinningPlatform",
         {prop("speed", "float", 0.0)},
         false,
         "property 'speed'",
         "does not spin"},
        {"ItemMovingPlatform",
         {prop("destination", "object", 1), prop("rotateOnComplete", "bool", true),
          prop("door1", "object", 95), prop("angleRotate", "float", 0.0)},
         false,
         "property 'angleRotate'",
         "its motor stays off"},
        {"ItemMovingPlatform", nlohmann::json::array(), true, "property 'destination'", "required"},
        {"BrokenPlatform",
         {prop("respawnDelay", "float", -1.0)},
         true,
         "property 'respawnDelay'",
         "0 or more"},
        {"Seesaw",
         {prop("angleLimit", "float", 200.0)},
         true,
         "property 'angleLimit'",
         "below 180"},
        {"Rope",
         {prop("nodes", "string", "[[0, 0, 0]]")},
         true,
         "property 'nodes'",
         "2 points or more"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cls + std::string(" ") + r.says);
        // Each row writes level 1 anew, so the platform of the row before is gone.
        content.writeLevel(1, [&](auto& map) {
            auto& objects = map["layers"][1]["objects"];
            objects.push_back({{"id", 90},
                               {"name", "Platform"},
                               {"type", r.cls},
                               {"x", 64},
                               {"y", 64},
                               {"point", true},
                               {"properties", r.properties}});
            // A door for the hinge reference: a body and its hinge.
            objects.push_back({{"id", 95},
                               {"name", "Door"},
                               {"type", "HingeJoint2D"},
                               {"x", 128},
                               {"y", 64},
                               {"point", true},
                               {"properties", {prop("Rigidbody2D.mass", "float", 1.0)}}});
            map["nextobjectid"] = 96;
        });
        const ContentValidator::Report report = validator().run();
        // Picks the list the row expects; the end of the loop checks that the other list is silent
        // about the object.
        const std::vector<std::string>& lines = r.error ? report.errors : report.warnings;
        // Stops here if the line is missing or doubled, since the loop below would pass without a
        // match.
        ASSERT_EQ(linesWith(lines, "object 90"), 1)
            << (report.errors.empty() ? "" : report.errors[0]);
        // Map name, property and reason must stand in the same line, so the line of object 90 is
        // found first and then searched.
        for (const std::string& line : lines) {
            if (line.find("object 90") == std::string::npos)
                continue;
            EXPECT_NE(line.find("level_01.tmj"), std::string::npos) << line;
            EXPECT_NE(line.find(r.place), std::string::npos) << line;
            EXPECT_NE(line.find(r.says), std::string::npos) << line;
        }
        // A value must not be both an error and a warning.
        EXPECT_EQ(linesWith(r.error ? report.warnings : report.errors, "object 90"), 0);
    }
}

TEST_F(ContentValidatorTest, EveryProblemOfEveryFileIsReported) {
    content.writeLevel(1, [](auto& map) {
        // Three separate faults in one map: a class that does not exist, no player left because
        // object 1 loses its class, and a layer name that is not known. Finding one must not hide
        // the others.
        test::LevelContent::object(map, 3)["type"] = "Trapdoor";
        test::LevelContent::object(map, 1)["type"] = "";
        test::LevelContent::object(map, 2)["properties"].push_back(
            {{"name", "KillOnTouch.targetLayers"}, {"type", "string"}, {"value", R"(["Ghosts"])"}});
    });
    // Level 3 without level 2: never reached by the build list.
    content.writeLevel(3);
    // The comma after the 2 makes this invalid JSON, so the table fails as text, without a check
    // of its own.
    content.writeTable("skins.json", R"({"skins": [1, 2,]})");
    // Valid JSON with a bad value: only the check registered below can find it.
    content.writeTable("levels.json", R"([{"times": []}])");
    ContentValidator v = validator();
    v.addTableCheck("levels.json", [](const nlohmann::json&, const auto& file, auto& errors) {
        errors.push_back(file.string() + ": level 1: 'times' is empty");
    });
    // No spin_items.json is written, so this check must not be called; if it were, its message
    // would show up among the errors.
    v.addTableCheck("spin_items.json", [](const auto&, const auto&, auto& errors) {
        errors.push_back("a check of a table that is not there must not run");
    });
    const ContentValidator::Report report = v.run();
    EXPECT_FALSE(report.ok());
    struct Expected {
        const char* fragment;
        int lines;
    };
    // Each fragment gives the full place, from file and layer down to object, property and
    // element, since that is what a level author searches by.
    const Expected expected[] = {
        {"level_01.tmj: layer 'Objects' (id 2), object 3: unknown class 'Trapdoor'", 1},
        {"level_01.tmj: no object of class 'Player'", 1},
        {"level_01.tmj: layer 'Objects' (id 2), object 2, property 'KillOnTouch.targetLayers': "
         "KillOnTouch.targetLayers: element 0: no layer is named \"Ghosts\"",
         1},
        {"level_03.tmj: level 3 is never played: level_02.tmj is missing", 1},
        {"skins.json:1:", 1},
        {"levels.json: level 1: 'times' is empty", 1},
        {"must not run", 0},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(linesWith(report.errors, e.fragment), e.lines) << e.fragment;
    // Three errors from level 1, one for level 3 and one for each of the two tables. The total
    // catches an error that no fragment above looks for.
    EXPECT_EQ(report.errors.size(), 6u) << ::testing::PrintToString(report.errors);
}

// The game draws a damaged picture plain and says so; the check reads it as the game does.
TEST_F(ContentValidatorTest, ADamagedPictureIsReported) {
    // The picture belongs to an image layer and is named relative to the map, so the file goes
    // into the levels folder beside it.
    content.writeLevel(1, [](auto& map) {
        map["layers"].push_back({{"type", "imagelayer"},
                                 {"id", 9},
                                 {"name", "Sky"},
                                 {"x", 0},
                                 {"y", 0},
                                 {"image", "sky.png"}});
    });
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The 16 bytes are the 8 of the PNG signature, 4 for the chunk length and 4 for its name; the
    // header data itself is cut off.
    services::test::TempDir::write(content.root() / "levels" / "sky.png",
                                   std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const ContentValidator::Report report = validator().run();
    // A warning and not an error, because the level still plays without the picture.
    EXPECT_EQ(linesWith(report.warnings, "level_01.tmj: layer 'Sky' (id 9)"), 1)
        << ::testing::PrintToString(report.warnings);
    EXPECT_EQ(linesWith(report.warnings, "sky.png"), 1);
}

// The check builds maps as the game does, pictures and all: a tileset whose tiles reach past
// its real picture (or a picture past the size limit) is refused by both, with the same words.
TEST_F(ContentValidatorTest, TilesetPicturesAreCheckedAsTheGameChecksThem) {
    struct Case {
        const char* name;
        // The tileset in the map stays the same in each case; only the real size of its picture
        // changes.
        int width, height;  // of the picture written for the level's 64 x 64 tileset
        const char* error;  // empty: accepted
    };
    // In the second case one tile of 64 pixels reaches past a picture of 32. In the third the
    // width is one pixel over the limit, and a height of 1 keeps the image small to make.
    const Case cases[] = {
        {"fits", 64, 64, ""},
        {"too small for its tile", 32, 32,
         "level_01.tmj: tileset 'ground': ground.png: its 1 columns and 1 rows of 64 x 64 pixels "
         "(margin 0, spacing 0) reach 64 x 64 pixels, past the picture of 32 x 32"},
        {"past the size limit", 16385, 1, "larger than the 16384 x 16384 a picture may be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path map = content.writeLevel(1);
        // Has to be on disk before the check and the game's loader run, since both read the real
        // picture.
        engine::ImageFile::savePng(
            content.root() / "levels" / "ground.png", c.width, c.height,
            std::vector<engine::Color32>(
                static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height),
                engine::Color32{90, 70, 50, 255}));
        // The check runs first, then the game's own loader builds the same map file into a scene,
        // so their messages can be compared.
        const ContentValidator::Report report = validator().run();
        engine::Scene scene("level", -1);
        const LevelMapLoader::Problems game =
            LevelMapLoader(content.root(), content.types, content.prefabs).build(map, scene);
        // Only the messages are needed from here on, so the scene is emptied before the next case.
        scene.unload();
        // Errors first, then warnings; checkSaid below is put together in the same order, because
        // the two lists are compared element by element.
        std::vector<std::string> gameSaid;
        for (const auto& e : game.errors)
            gameSaid.emplace_back(e.what());
        for (const auto& w : game.warnings)
            gameSaid.emplace_back(w.what());
        // The first character is the end mark, so the case expects no error. The game must have no
        // warning either.
        if (*c.error == 0) {
            EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
            EXPECT_TRUE(gameSaid.empty()) << ::testing::PrintToString(gameSaid);
            continue;
        }
        std::vector<std::string> checkSaid = report.errors;
        checkSaid.insert(checkSaid.end(), report.warnings.begin(), report.warnings.end());
        // Equal lists mean that a map the check accepts does not surprise the game, and that an
        // author reads the same words in both places.
        EXPECT_EQ(checkSaid, gameSaid);
        EXPECT_EQ(linesWith(checkSaid, c.error), 1) << ::testing::PrintToString(checkSaid);
    }
}

TEST_F(ContentValidatorTest, ReplaysMustReadAndNameAShippedLevel) {
    content.writeLevel(1);
    struct Case {
        const char* file;
        const char* text;
        const char* error;  // empty: no error
    };
    // The second text has a word where the time belongs and is reported with its line. The third
    // is a good script for a level that was not written, and the last has a name without a level
    // number.
    const Case cases[] = {
        {"level_01.input", "0.5 down right\n1.0 tap jump\n", ""},
        {"level_01.input", "soon down right\n", "level_01.input:1:"},
        {"level_02.input", "0.5 down right\n", "there is no level 2 to replay"},
        {"first.input", "0.5 down right\n", "a replay is named level_NN.input"},
    };
    for (const Case& c : cases) {
        // Takes away the replay of the case before, so that an error can only come from this one.
        std::filesystem::remove_all(content.root() / "replays");
        std::filesystem::create_directories(content.root() / "replays");
        services::test::TempDir::write(content.root() / "replays" / c.file, c.text);
        // A static check: it needs only the content folder, no types or prefabs.
        const std::vector<std::string> errors = ContentValidator::checkReplays(content.root());
        if (*c.error == 0) {
            EXPECT_TRUE(errors.empty()) << c.file << ": " << ::testing::PrintToString(errors);
        } else {
            // The test stops here unless there is exactly one error, so errors[0] below exists.
            ASSERT_EQ(errors.size(), 1u) << c.file << ": " << ::testing::PrintToString(errors);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
}

// A mono 16-bit WAV of `frames` silent frames; `cut` bytes are taken off its end.
std::string wavFile(unsigned frames, std::size_t cut = 0) {
    std::string b;
    // Writes the lowest byte first, as WAV files require: 8000 is 0x1F40 and goes out as 40 1F 00
    // 00 in four bytes.
    auto put = [&](unsigned v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    b += "RIFF";
    // The size in the RIFF header leaves out its own first 8 bytes. With 400 frames it is 36 + 800
    // = 836, and the whole file has 844.
    put(36 + 2 * frames, 4);
    b += "WAVEfmt ";
    // The format chunk: 16 bytes long, plain PCM, one channel, 8000 frames a second, therefore
    // 16000 bytes a second, 2 bytes a frame and 16 bits a sample.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    b += "data";
    // The data chunk starts at byte 12 + 8 + 16 = 36, which is the place the error for a cut file
    // names.
    put(2 * frames, 4);
    b.append(2 * frames, '\0');
    // Cut last, after the sizes are written, so the header still promises the full length. With
    // 400 frames and a cut of 100 it declares 800 bytes and 700 are there.
    b.resize(b.size() - cut);
    return b;
}

// Content the maps and tables do not cover: every file is read, and each problem is one error
// naming the file and the place in it.
TEST_F(ContentValidatorTest, AnimationAdSettingsAndSoundsAreReadToo) {
    using Check = std::vector<std::string> (*)(const std::filesystem::path&);
    // A complete controller: two states, a transition on the parameter Go, and a clip named by its
    // path under the content folder.
    constexpr const char* kController = R"({
        "parameters": [{"name": "Go", "type": "bool"}],
        "clips": {"Swing": "animation/clips/swing.json"},
        "layers": [{"states": [{"name": "Idle"}, {"name": "Swing", "clip": "Swing"}],
                    "transitions": [{"from": "Idle", "to": "Swing",
                                     "conditions": [{"parameter": "Go"}]}]}]})";
    // The clip file the controller above refers to; the cases write it at that path or leave it
    // out.
    constexpr const char* kClip = R"({"length": 0.5, "curves": [
        {"property": "rotation.z", "keys": [[0, 0], [0.5, 90]]}]})";
    constexpr const char* kAds = R"({"units": {"rewarded": "r"}, "testDevices": ["SIM"]})";
    // A std::string, so that a case can cut it with substr.
    const std::string controller = kController;
    struct Case {
        const char* label;
        // The checks are static functions of the same shape, so a pointer to one lets a single
        // table cover them all.
        Check check;
        std::vector<std::pair<const char*, std::string>> files;  // under the content folder
        const char* error;                                       // empty: no error
    };
    const Case cases[] = {
        {"a controller and its clip file",
         &ContentValidator::checkAnimation,
         {{"animation/hammer.json", controller}, {"animation/clips/swing.json", kClip}},
         ""},
        {"a controller cut short",
         &ContentValidator::checkAnimation,
         {{"animation/hammer.json", controller.substr(0, 60)},
          {"animation/clips/swing.json", kClip}},
         "animation/hammer.json:3:"},
        {"a controller testing a parameter it lacks",
         &ContentValidator::checkAnimation,
         {{"animation/hammer.json", R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}]}]})"}},
         "animation/hammer.json: layers[0].transitions[0].conditions[0].parameter"},
        {"a controller naming a clip file that is not there",
         &ContentValidator::checkAnimation,
         {{"animation/hammer.json", controller}},
         "animation/hammer.json: clips.Swing: clip file 'animation/clips/swing.json'"},
        {"a clip file cut short",
         &ContentValidator::checkAnimation,
         {{"animation/clips/swing.json", std::string(kClip).substr(0, 30)}},
         "animation/clips/swing.json:2:"},
        {"a clip with an event after its end",
         &ContentValidator::checkAnimation,
         {{"animation/clips/swing.json",
           R"({"length": 1, "events": [{"time": 2, "function": "Hit"}]})"}},
         "event \"Hit\" at 2 s is after the end of the clip"},
        {"the ad settings", &ContentValidator::checkAdSettings, {{"services/ads.json", kAds}}, ""},
        {"no ad settings", &ContentValidator::checkAdSettings, {}, "services/ads.json: missing"},
        {"ad settings cut short",
         &ContentValidator::checkAdSettings,
         {{"services/ads.json", std::string(kAds).substr(0, 20)}},
         "services/ads.json:1:"},
        {"ad settings with a wrong type",
         &ContentValidator::checkAdSettings,
         {{"services/ads.json", R"({"units": {"rewarded": 7}})"}},
         "services/ads.json: units.rewarded: expected text"},
        {"a sound", &ContentValidator::checkSounds, {{"sounds/door.wav", wavFile(400)}}, ""},
        {"a sound cut short",
         &ContentValidator::checkSounds,
         {{"levels/sounds/door.wav", wavFile(400, 100)}},
         "levels/sounds/door.wav: 'data' chunk at byte 36: 800 bytes declared, 700 in the file"},
        {"the audio collections",
         &ContentValidator::checkAudioCollections,
         {{"audio/AudioCollection.json", R"({"sfxClips": ["sounds/door"]})"},
          {"audio/HybirdAudioCollection.json",
           R"({"SFXClips": [{"fileName": "Door", "clip": "sounds/door"}]})"},
          {"sounds/door.wav", wavFile(400)}},
         ""},
        {"an audio collection naming a sound that is not there",
         &ContentValidator::checkAudioCollections,
         {{"audio/AudioCollection.json", R"({"musicClips": ["sounds/none"]})"},
          {"audio/HybirdAudioCollection.json", "{}"}},
         "audio/AudioCollection.json: musicClips[0]: no sound named 'sounds/none'"},
        {"no hybird audio collection",
         &ContentValidator::checkAudioCollections,
         {{"audio/AudioCollection.json", "{}"}},
         "audio/HybirdAudioCollection.json: missing"},
        {"a hybird clip with a limit that is no number",
         &ContentValidator::checkAudioCollections,
         {{"audio/AudioCollection.json", "{}"},
          {"audio/HybirdAudioCollection.json",
           R"({"SFXClips": [{"fileName": "Door", "limitNumber": "two"}]})"}},
         "HybirdAudioCollection.json: SFXClips[0]: \"limitNumber\" must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the folders that cases write to, since a file left by an earlier case would be
        // checked again. In levels only the sounds folder is removed.
        for (const char* folder : {"animation", "services", "sounds", "levels/sounds", "audio"})
            std::filesystem::remove_all(content.root() / folder);
        // Clip files reach a controller through the asset cache; each case is a fresh folder.
        engine::Resources::reset();
        for (const auto& [name, text] : c.files) {
            // Names such as animation/clips/swing.json have folders of their own, which must exist
            // before the file can be written.
            std::filesystem::create_directories((content.root() / name).parent_path());
            services::test::TempDir::write(content.root() / name, text);
        }
        const std::vector<std::string> errors = c.check(content.root());
        if (*c.error == 0) {
            EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        } else {
            // Exactly one error: a clip file that is missing or broken must not be told once for
            // itself and again for another reason.
            ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
    // Empties the cache once more, so that no clip from the last case is left for a later test.
    engine::Resources::reset();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// What a level needs to be playable, files Tiled saves that the game never reads, and which
// level uses which class.
TEST_F(ContentValidatorTest, LevelsNeedAFinishAndTmxFilesAndClassesAreReported) {
    content.writeLevel(1);
    content.writeLevel(2, [](auto& map) {
        auto& objects = map["layers"][1]["objects"];
        objects.erase(objects.end() - 1);  // the flag
    });
    // An infinite map is refused as a whole, so this level adds one error and no class to the
    // report.
    content.writeLevel(3, [](auto& map) { map["infinite"] = true; });
    // One TMX file without a JSON map of the same name and one with it: the second gets the
    // further advice to delete it.
    services::test::TempDir::write(content.root() / "levels" / "level_04.tmx", "<map/>");
    services::test::TempDir::write(content.root() / "levels" / "level_01.tmx", "<map/>");
    // A figure that carries a component no map names, as the game's Player does.
    auto prefabs = std::make_shared<engine::MapPrefabs>();
    prefabs->add("Player", [](engine::GameObject& o) {
        o.setTag("Player");
        o.addComponent<engine::Animator>();
    });
    // Takes the two marker prefabs over from the old set. This has to come before the new set
    // replaces it in the next step.
    for (const char* marker : {"Start", "Finish"})
        prefabs->add(marker, *content.prefabs->find(marker));
    content.prefabs = prefabs;
    const ContentValidator::Report report = validator().run();
    struct Expected {
        const char* fragment;
        int lines;
    };
    // Two fragments belong to the one line about level_01.tmx, and one must not occur at all, so
    // the six rows describe four errors.
    const Expected expected[] = {
        {"level_02.tmj: no object of class 'Finish': the map needs at least one", 1},
        {"level_03.tmj: infinite maps are not supported", 1},
        // Refused before its layers: nothing else is said of it.
        {"level_03.tmj: no object", 0},
        {"level_04.tmx: a TMX map is not read: open it in Tiled and save it as JSON", 1},
        {"level_01.tmx: a TMX map is not read", 1},
        {"then delete it; level_01.tmj beside it is the one the game reads", 1},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(linesWith(report.errors, e.fragment), e.lines) << e.fragment;
    EXPECT_EQ(report.errors.size(), 4u) << ::testing::PrintToString(report.errors);

    // Looks a class up by name. A class that is not listed fails the test, so an empty result
    // without a failure means that it is listed but no level has it.
    auto levelsOf = [&](const std::string& name) {
        for (const auto& c : report.classes) {
            if (c.name == name)
                return c.levels;
        }
        ADD_FAILURE() << "no class " << name;
        return std::vector<std::string>{};
    };
    // Level 2 lost its flag and level 3 was refused before its objects were read, so only level 1
    // is left.
    EXPECT_EQ(levelsOf("Finish"), (std::vector<std::string>{"level_01"}));
    // Level 2 has an error and still counts, because its objects could be read.
    EXPECT_EQ(levelsOf("Player"), (std::vector<std::string>{"level_01", "level_02"}));
    EXPECT_EQ(levelsOf("BoxCollider2D"), (std::vector<std::string>{"level_01", "level_02"}));
    // What a prefab builds counts too.
    EXPECT_EQ(levelsOf("Animator"), (std::vector<std::string>{"level_01", "level_02"}));
    // A component type that no level has is listed too, with an empty list of levels.
    EXPECT_TRUE(levelsOf("AreaEffector2D").empty());
    // The same data as text: levels are joined with a comma, and types without a level get a part
    // of their own.
    const std::string table = ContentValidator::classTable(report);
    EXPECT_NE(table.find("Finish"), std::string::npos) << table;
    EXPECT_NE(table.find("level_01, level_02"), std::string::npos) << table;
    EXPECT_NE(table.find("unused component types"), std::string::npos) << table;
}

// Switches and props whose values leave them doing nothing still play, so they are warnings,
// each naming the map, the object and the property.
TEST_F(ContentValidatorTest, SwitchesThatCannotWorkAreWarnedAboutByObjectAndProperty) {
    // A copy, so the switch prefabs are added to a set of this test's own and then put in place of
    // the old one.
    auto withSwitches = std::make_shared<engine::MapPrefabs>(*content.prefabs);
    SwitchPrefabs::registerAll(*withSwitches);
    content.prefabs = withSwitches;
    // The name is the class and the id, such as "PathMovingPlatform 91", which the warnings quote.
    // The id is also added to x, so no two objects stand on the same spot.
    auto object = [](int id, const char* cls, nlohmann::json props) {
        nlohmann::json o = {{"id", id},    {"name", std::string(cls) + " " + std::to_string(id)},
                            {"type", cls}, {"x", 64 + id},
                            {"y", 64},     {"point", true}};
        // Passing {} gives a null value, which counts as empty, so the object is written without a
        // properties entry.
        if (!props.empty())
            o["properties"] = std::move(props);
        return o;
    };
    auto prop = [](const char* name, const char* type, nlohmann::json value) {
        return nlohmann::json{{"name", name}, {"type", type}, {"value", std::move(value)}};
    };
    content.writeLevel(1, [&](auto& map) {
        auto& objects = map["layers"][1]["objects"];
        objects.push_back(object(90, "PathMovingPlatform", {}));
        // One path point and speed 0: a platform that cannot move. The warnings about it are
        // expected on the switches that point to it.
        objects.push_back(
            object(91, "PathMovingPlatform",
                   {prop("pathPoints", "string", "[[0, 0]]"), prop("movementSpeed", "float", 0)}));
        // Two problems in one object, a zero fromRight and no platform, and each must get a
        // warning of its own.
        objects.push_back(object(92, "ToggleSwitch", {prop("fromRight", "float", 0)}));
        // Only the lower limit is set. The warning speaks of 10 to 40, so the upper limit of 40
        // comes from the defaults.
        objects.push_back(
            object(93, "ToggleSwitch",
                   {prop("movingPlatform", "object", 90), prop("minRotation", "float", 10)}));
        // With limits of 10 and -5 there is no range left, which is a different message from a
        // range in which the lever is never on.
        objects.push_back(
            object(94, "ToggleSwitch",
                   {prop("movingPlatform", "object", 90), prop("minRotation", "float", 10),
                    prop("maxRotation", "float", -5)}));
        // The mirror image of object 93: fromRight is -1 and the range, -40 to -5, lies wholly on
        // the other side of zero.
        objects.push_back(
            object(89, "ToggleSwitch",
                   {prop("movingPlatform", "object", 90), prop("fromRight", "float", -1),
                    prop("maxRotation", "float", -5)}));
        objects.push_back(object(95, "ToggleFanSwitch", {}));
        // Points to the platform that cannot move and gets two warnings, one for the missing path
        // and one for the speed.
        objects.push_back(object(96, "SwitchPlatform", {prop("platform", "object", 91)}));
        objects.push_back(object(97, "DoubleButtonSwitch", {prop("movingPlatform", "object", 91)}));
        objects.push_back(object(98, "LoXo", {prop("jumpBoost", "float", 0)}));
        objects.push_back(object(99, "ToggleSwitch", {prop("movingPlatform", "object", 90)}));
        map["nextobjectid"] = 100;
    });
    const ContentValidator::Report report = validator().run();
    // Warnings alone leave the report ok: such a level can still be shipped and played.
    EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors[0]);
    struct Expected {
        int id;
        const char* says;
    };
    // Some ids appear twice because the object has two separate problems. The texts name the
    // component and property and often the values found, so the cause can be read from the line.
    const Expected expected[] = {
        {92, "ToggleSwitch.fromRight: 0 makes the lever never on"},
        {92, "ToggleSwitch.movingPlatform: no path platform"},
        {93,
         "ToggleSwitch.minRotation: with limits 10 to 40 and fromRight 1 the lever can never be "
         "on"},
        {94, "ToggleSwitch.minRotation: 10 is above maxRotation -5"},
        {89, "ToggleSwitch.maxRotation: with limits -40 to -5 and fromRight -1"},
        {95, "ToggleFanSwitch.fan: no ItemFan"},
        {96, "SwitchPlatform.platform: 'PathMovingPlatform 91' has fewer than 2 pathPoints"},
        {96, "SwitchPlatform.platform: 'PathMovingPlatform 91' has movementSpeed 0"},
        {97, "DoubleButtonSwitch.movingPlatform: 'PathMovingPlatform 91' has fewer than 2"},
        {98, "LoXo.jumpBoost: 0 launches nothing"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.says);
        int n = 0;
        // The three conditions must hold for the same line; the result is a bool and adds 1 or 0
        // to the count.
        for (const std::string& w : report.warnings)
            n += w.find("level_01.tmj") != std::string::npos &&
                 w.find("object " + std::to_string(e.id)) != std::string::npos &&
                 w.find(e.says) != std::string::npos;
        // Exactly one line for each problem, so a warning that is repeated fails as well as one
        // that is missing.
        EXPECT_EQ(n, 1) << ::testing::PrintToString(report.warnings);
    }
    for (const int quiet : {90, 91, 99})
        EXPECT_EQ(linesWith(report.warnings, "object " + std::to_string(quiet) + " "), 0)
            << ::testing::PrintToString(report.warnings);
}

}  // namespace
}  // namespace game
