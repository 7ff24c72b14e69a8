/*
 * Checks the table that ties controls to keys and gamepad buttons, and the ways it is filled:
 * built-in defaults, JSON, a file and the settings store. JSON is laid over the existing bindings,
 * so controls it does not name keep theirs, and input with an error in it changes nothing at all.
 * Errors in JSON or a file are thrown with source and place, while a bad stored setting is
 * returned as text and logged as a warning, because a launch must survive it.
 */
#include "engine/input/key_bindings.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/settings/settings_store.hpp"
#include "engine/util/json_error.hpp"
#include "tests/engine/core/log_capture.hpp"

namespace engine {
namespace {

TEST(KeyBindingsTest, DefaultsCoverPlayAndMenus) {
    const KeyBindings b = KeyBindings::defaults();
    struct Case {
        Control control;
        int key;
    };
    // A sample of the defaults that includes one key on two controls: Escape both pauses and
    // cancels.
    const Case cases[] = {
        {Control::Left, SDL_SCANCODE_LEFT},     {Control::Left, SDL_SCANCODE_A},
        {Control::Right, SDL_SCANCODE_RIGHT},   {Control::Right, SDL_SCANCODE_D},
        {Control::Up, SDL_SCANCODE_W},          {Control::Down, SDL_SCANCODE_S},
        {Control::Jump, SDL_SCANCODE_SPACE},    {Control::Pause, SDL_SCANCODE_ESCAPE},
        {Control::Submit, SDL_SCANCODE_RETURN}, {Control::Cancel, SDL_SCANCODE_ESCAPE},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(b.hasKey(c.control, c.key)) << controlName(c.control) << " " << c.key;
    // Walks every control, so one added without a default key and a default button fails here.
    for (int i = 0; i < kControlCount; ++i) {
        EXPECT_FALSE(b.keys(static_cast<Control>(i)).empty()) << i;
        EXPECT_FALSE(b.buttons(static_cast<Control>(i)).empty()) << i;
    }
}

TEST(KeyBindingsTest, JsonChangesOnlyTheControlsItNames) {
    KeyBindings b = KeyBindings::defaults();
    // K is listed twice to show that duplicates are dropped while the order of first mention is
    // kept.
    b.apply(nlohmann::json::parse(R"({"keys": {"jump": ["K", "Keypad 0", "K"]},
                                      "buttons": {"pause": ["back"]}})"),
            "mine.json");
    EXPECT_EQ(b.keys(Control::Jump), (std::vector<int>{SDL_SCANCODE_K, SDL_SCANCODE_KP_0}));
    EXPECT_EQ(b.buttons(Control::Pause), std::vector<GamepadButton>{GamepadButton::Back});
    EXPECT_EQ(b.keys(Control::Left), KeyBindings::defaults().keys(Control::Left));
    EXPECT_EQ(b.buttons(Control::Jump), KeyBindings::defaults().buttons(Control::Jump));

    KeyBindings again;
    // Reading the written JSON back must give equal bindings, so toJson may not leave out anything
    // that the comparison looks at.
    again.apply(b.toJson(), "round trip");
    EXPECT_EQ(again, b);
}

struct BadBinding {
    const char* json;
    const char* place;
};

TEST(KeyBindingsTest, BadEntriesNameTheSourceAndPlaceAndChangeNothing) {
    // Places are written as a dotted path with list positions counted from 0, so the second name
    // in the jump list is keys.jump[1]. The last case has a valid change to left before its bad
    // button, which shows that the good part is not applied either.
    const BadBinding cases[] = {
        {R"([1, 2])", "mine.json: expected an object"},
        {R"({"keys": ["Space"]})", "mine.json: keys: expected an object"},
        {R"({"keys": {"fly": ["Space"]}})", "mine.json: keys.fly: unknown control"},
        {R"({"keys": {"jump": "Space"}})", "mine.json: keys.jump: expected a list"},
        {R"({"keys": {"jump": ["Space", "Spcae"]}})",
         "mine.json: keys.jump[1]: unknown key \"Spcae\""},
        {R"({"keys": {"jump": [32]}})", "mine.json: keys.jump[0]: unknown key 32"},
        {R"({"keys": {"left": ["Q"]}, "buttons": {"jump": ["z"]}})",
         "mine.json: buttons.jump[0]: unknown button \"z\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        KeyBindings b = KeyBindings::defaults();
        try {
            b.apply(nlohmann::json::parse(c.json), "mine.json");
            // Records the failure without leaving the test, so the bindings are still compared
            // below.
            ADD_FAILURE() << "no error";
        } catch (const BindingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
        EXPECT_EQ(b, KeyBindings::defaults());
    }
}

TEST(KeyBindingsTest, LoadsFromAFileOverTheDefaults) {
    const auto dir = std::filesystem::temp_directory_path() / "ink_key_bindings_test";
    std::filesystem::create_directories(dir);
    const auto good = dir / "keys.json";
    // The temporary stream is destroyed at the end of this statement, which closes the file and
    // puts its text on disk before loadFile reads it.
    std::ofstream(good) << R"({"keys": {"camera": ["Z"]}})";
    const KeyBindings b = KeyBindings::loadFile(good);
    EXPECT_EQ(b.keys(Control::Camera), std::vector<int>{SDL_SCANCODE_Z});
    EXPECT_TRUE(b.hasKey(Control::Jump, SDL_SCANCODE_SPACE));

    const auto broken = dir / "broken.json";
    std::ofstream(broken) << "{\"keys\": {\n  \"camera\": [\"Z\",]}}";
    try {
        KeyBindings::loadFile(broken);
        ADD_FAILURE() << "no error";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.json:2:"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

TEST(KeyBindingsTest, StoredBindingsSurviveARestart) {
    auto store = SettingsStore::openInMemory();
    KeyBindings none = KeyBindings::defaults();
    none.loadSettings(*store);
    EXPECT_EQ(none, KeyBindings::defaults()) << "nothing stored yet";

    KeyBindings mine = KeyBindings::defaults();
    // Jump is changed in its keys as well as its buttons, so losing either half on the way through
    // the store would show.
    mine.setKeys(Control::Jump, {SDL_SCANCODE_J});
    mine.unbindButton(Control::Jump, GamepadButton::A);
    mine.bindButton(Control::Jump, GamepadButton::X);
    mine.saveSettings(*store);

    KeyBindings loaded = KeyBindings::defaults();
    // An empty result means that there was no problem to report.
    EXPECT_EQ(loaded.loadSettings(*store), "");
    EXPECT_EQ(loaded, mine);
}

// The stored text one flipped bit away from what saveSettings wrote, or damaged worse: every
// launch reads it, so it may cost the player their bindings, never the game.
TEST(KeyBindingsTest, AStoredTextThatCannotBeReadIsLoggedAndLeftInPlace) {
    KeyBindings mine = KeyBindings::defaults();
    mine.setKeys(Control::Jump, {SDL_SCANCODE_J});
    const std::string saved = mine.toJson().dump();
    // Each flip changes one bit of the first `from`.
    const auto flipped = [&](std::string_view from, std::string_view to) {
        std::string text = saved;
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* name;
        std::string stored;
        const char* problem;  // part of the logged line, after the key
    };
    // The flips are true single-bit changes, such as S (0x53) to W (0x57) or to the byte 0xD3. For
    // the 200000 levels, the opening text takes 9 columns and its brace is level 1, so bracket
    // number 256 is level 257 and stands in column 9 + 256 = 265. In the list within a list, the
    // outer bracket is the jump list itself, so entry 0 is four lists deep and is shown shortened.
    const Case cases[] = {
        {"a brace flipped", flipped("{", "z"), ":1:1: syntax error"},
        {"a quote flipped", flipped("\"keys\"", "#keys\""), ": syntax error"},
        {"a key name flipped", flipped("\"Space\"", "\"Wpace\""), "unknown key \"Wpace\""},
        {"a control name flipped", flipped("\"jump\"", "\"kump\""), "unknown control 'kump'"},
        {"a byte that is not UTF-8", flipped("Space", "\xD3pace"), "UTF-8"},
        {"200000 levels deep", "{\"keys\": " + std::string(200000, '[') + "}",
         ":1:265: nested deeper than 256 levels"},
        {"a deep name list", R"({"keys": {"jump": [)" + std::string(300, '[') + "]]]}}",
         "nested deeper than 256 levels"},
        {"a list entry that is a list", R"({"keys": {"jump": [[[[["Space"]]]]]}})",
         "keys.jump[0]: unknown key [[[[...]]]]"},
        {"empty", "", ":1:1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = SettingsStore::openInMemory();
        // Written straight into the store, since saveSettings could not produce such text.
        store->setString(KeyBindings::kSettingsKey, c.stored);
        // Has to exist before loadSettings runs, or the warning would not be counted.
        test::LogCapture log;
        KeyBindings loaded = KeyBindings::defaults();
        const std::string problem = loaded.loadSettings(*store);
        // Searching backwards from position 0 can match only at the start, so this checks the
        // beginning of the message.
        EXPECT_EQ(problem.rfind("stored setting input.bindings", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // The stored text can be 200000 characters long and must not be copied whole into the log
        // line.
        EXPECT_LT(problem.size(), 200u) << problem.substr(0, 200);
        EXPECT_EQ(log.count(LogLevel::Warning, "stored setting input.bindings"), 1);
        EXPECT_EQ(loaded, KeyBindings::defaults()) << "nothing of it applies";
        EXPECT_EQ(store->getString(KeyBindings::kSettingsKey), c.stored) << "left for the player";
    }
}

TEST(KeyBindingsTest, ScancodeNamesReadBack) {
    for (int s : {SDL_SCANCODE_A, SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_KP_ENTER,
                  SDL_SCANCODE_LEFT}) {
        const std::string name = KeyBindings::scancodeName(s);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(KeyBindings::parseScancode(name), s) << name;
    }
    EXPECT_EQ(KeyBindings::parseScancode("space"), SDL_SCANCODE_SPACE) << "any case";
    EXPECT_FALSE(KeyBindings::parseScancode("").has_value());
    // A number that is no scancode gives an empty name, just as an empty name gives no scancode.
    EXPECT_TRUE(KeyBindings::scancodeName(-4).empty());
}

}  // namespace
}  // namespace engine
