/*
 * Script text is parsed into events and compared with events built by hand, and events are written
 * out and parsed again. The small builders below set only the fields their kind uses, so comparing
 * whole events also proves that the parser leaves the others at their defaults. Tables cover the
 * accepted and the refused lines, and the last test does the same for files on disk, where errors
 * must name the path.
 */
#include "engine/input/input_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using Kind = InputScriptEvent::Kind;

// Serves down, up and tap alike; the kind decides which of them the event is.
InputScriptEvent control(double s, Kind k, Control c) {
    InputScriptEvent e;
    e.seconds = s;
    e.kind = k;
    e.control = c;
    return e;
}

// A tap at a point is a kind of its own, apart from a tap of a control, though both are written
// with the same word.
InputScriptEvent pointer(double s, float x, float y) {
    InputScriptEvent e;
    e.seconds = s;
    e.kind = Kind::PointerTap;
    e.point = Vector2(x, y);
    return e;
}

// The first number is when the drag starts and the last is how long it takes, not when it ends.
InputScriptEvent drag(double s, Vector2 from, Vector2 to, double seconds) {
    InputScriptEvent e;
    e.seconds = s;
    e.kind = Kind::PointerDrag;
    e.point = from;
    e.to = to;
    e.duration = seconds;
    return e;
}

InputScriptEvent appEvent(double s, AppEvent a) {
    InputScriptEvent e;
    e.seconds = s;
    e.kind = Kind::App;
    e.app = a;
    return e;
}

struct GoodLine {
    const char* text;
    InputScriptEvent event;
};

TEST(InputScriptTest, ReadsEveryFormOfLine) {
    // Beside the plain forms, the rows cover leading and repeated blanks, tabs, a comment after
    // the event, a plus sign, exponents, negative coordinates, and the carriage return left by
    // Windows line endings. After "tap", one word is a control and two numbers are a point.
    const GoodLine cases[] = {
        {"0 down left", control(0.0, Kind::Down, Control::Left)},
        {"1.5 up right", control(1.5, Kind::Up, Control::Right)},
        {"2 tap jump", control(2.0, Kind::Tap, Control::Jump)},
        {"  3.25\tdown   camera  ", control(3.25, Kind::Down, Control::Camera)},
        {"4 tap pause # leaves the level", control(4.0, Kind::Tap, Control::Pause)},
        {"5 tap 960 540", pointer(5.0, 960.0f, 540.0f)},
        {"6 tap 12.5 -3", pointer(6.0, 12.5f, -3.0f)},
        {"+1e-3 down jump\r", control(0.001, Kind::Down, Control::Jump)},
        {"2.0 focus lost", appEvent(2.0, AppEvent::FocusLost)},
        {"3 focus   gained # back", appEvent(3.0, AppEvent::FocusGained)},
        {"4.0 background", appEvent(4.0, AppEvent::Background)},
        {"5\tforeground", appEvent(5.0, AppEvent::Foreground)},
        {"7 drag 100 200 300 250.5 0.4", drag(7.0, {100, 200}, {300, 250.5f}, 0.4)},
        {"8 drag 0 0 -10 1e3 +2 # a long swipe", drag(8.0, {0, 0}, {-10, 1000}, 2.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const InputScript s = InputScript::parse(c.text, "case.txt");
        // Ends the test if nothing was parsed, as the next line reads the first event.
        ASSERT_EQ(s.events().size(), 1u);
        EXPECT_EQ(s.events()[0], c.event);
    }
}

// The line for second 2 stands before the one for second 1 and must stay there: the parser does
// not sort by time.
TEST(InputScriptTest, SkipsBlankAndCommentLinesAndKeepsTheWrittenOrder) {
    const InputScript s = InputScript::parse(
        "# a walk to the right\n\n   \n2 up right\n# jump on the way\n1 down right\n", "walk.txt");
    const std::vector<InputScriptEvent> expected = {control(2.0, Kind::Up, Control::Right),
                                                    control(1.0, Kind::Down, Control::Right)};
    EXPECT_EQ(s.events(), expected);
}

struct BadLine {
    const char* script;
    int line;
    const char* badText;  // the line as reported
    const char* problem;  // part of the message
};

TEST(InputScriptTest, ABadLineIsAnErrorNamingTheFileAndLine) {
    // Near neighbours get different messages. "tap 10" has one word, so it is looked up as a
    // control, while "tap 10 north" has two and is read as a point. A time of nan or inf is
    // refused although common number parsers accept both, 1e99 does not fit a float coordinate,
    // and "1s" fails because the whole word must be a number.
    const BadLine cases[] = {
        {"soon down left", 1, "soon down left", "not a time"},
        {"0 down left\n-1 down left", 2, "-1 down left", "negative"},
        {"1", 1, "1", "expected down, up, tap, drag, focus, background or foreground"},
        {"1 hold left", 1, "1 hold left", "unknown action 'hold'"},
        {"1 drag 1 2 3 4", 1, "1 drag 1 2 3 4", "a drag needs five numbers"},
        {"1 drag 1 2 3 4 5 6", 1, "1 drag 1 2 3 4 5 6", "a drag needs five numbers"},
        {"1 drag 1 2 east 4 0.5", 1, "1 drag 1 2 east 4 0.5", "a drag needs five numbers"},
        {"\n1 drag 1 2 3 4 0", 2, "1 drag 1 2 3 4 0", "a time above 0"},
        {"1 drag 1 2 3 4 -1", 1, "1 drag 1 2 3 4 -1", "a time above 0"},
        {"1 drag 1 2 3 4 nan", 1, "1 drag 1 2 3 4 nan", "a drag needs five numbers"},
        {"1 focus", 1, "1 focus", "expected focus lost or focus gained"},
        {"1 focus away", 1, "1 focus away", "expected focus lost or focus gained"},
        {"1 focus lost now", 1, "1 focus lost now", "expected focus lost or focus gained"},
        {"1 lost focus", 1, "1 lost focus", "unknown action 'lost'"},
        {"1 background 2", 1, "1 background 2", "background takes nothing after it"},
        {"1 foreground left", 1, "1 foreground left", "foreground takes nothing after it"},
        {"-1 focus lost", 1, "-1 focus lost", "negative"},
        {"1 down", 1, "1 down", "expected down <control>"},
        {"\n\n1 down fly", 3, "1 down fly", "unknown control 'fly'"},
        {"1 down submit", 1, "1 down submit", "unknown control 'submit'"},
        {"1 up left right", 1, "1 up left right", "expected up <control>"},
        {"1 tap 10 north", 1, "1 tap 10 north", "two numbers"},
        {"1 tap 10", 1, "1 tap 10", "unknown control '10'"},
        {"nan tap jump", 1, "nan tap jump", "not a time"},
        {"inf tap jump", 1, "inf tap jump", "not a time"},
        {"1 tap 1e99 0", 1, "1 tap 1e99 0", "two numbers"},
        {"1s down left", 1, "1s down left", "not a time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Only the script's own error type is caught, so an exception of another type also fails
        // the test.
        try {
            InputScript::parse(c.script, "moves.txt");
            ADD_FAILURE() << "no error";
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.file(), "moves.txt");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.text(), c.badText);
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so the message
            // must open with the file and line, such as "moves.txt:2: ".
            EXPECT_EQ(what.rfind("moves.txt:" + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.problem), std::string::npos) << what;
        }
    }
}

// Times are written to the microsecond, which the player's tolerance covers.
TEST(InputScriptTest, SerialisedScriptsReadBackWithinAMicrosecond) {
    // Thirds and sixtieths have no short decimal form, so they show what rounding does. Event
    // times may shift by up to half a microsecond, but coordinates and durations must come back
    // equal.
    InputScript s;
    s.add(control(0.0, Kind::Down, Control::Right));
    s.add(control(1.0 / 3.0, Kind::Tap, Control::Jump));
    s.add(control(1.0 / 60.0 * 97.0, Kind::Up, Control::Right));
    s.add(pointer(2.5, 1919.9f, 1.0f / 3.0f));
    // Less than half a microsecond, so this time may come back as 0 and still be within the
    // tolerance.
    s.add(control(1e-7, Kind::Tap, Control::Camera));
    s.add(drag(2.75, {10.25f, 1.0f / 3.0f}, {1900, 5}, 1.0 / 3.0));
    // Rounded to the microsecond as times are, this duration would become 0, which the parser
    // refuses, and the script could not be read back.
    s.add(drag(2.8, {0, 0}, {1, 1}, 1e-9));
    for (AppEvent a :
         {AppEvent::FocusLost, AppEvent::FocusGained, AppEvent::Background, AppEvent::Foreground})
        s.add(appEvent(3.0, a));
    const InputScript back = InputScript::parse(s.serialise(), "again.txt");
    ASSERT_EQ(back.events().size(), s.events().size());
    for (std::size_t i = 0; i < s.events().size(); ++i) {
        InputScriptEvent expected = s.events()[i];
        InputScriptEvent got = back.events()[i];
        EXPECT_NEAR(got.seconds, expected.seconds, 5e-7) << "event " << i;
        // The time has been checked with its tolerance, so it is levelled here to let the equality
        // test cover every other field.
        got.seconds = expected.seconds;
        EXPECT_EQ(got, expected) << "event " << i;
    }
    EXPECT_EQ(InputScript::formatLine(pointer(5.0, 960.0f, 540.0f)), "5 tap 960 540");
    // Adding up frame times gives values like this one. Rounding to the microsecond and dropping
    // the trailing zeros turns it into a plain 0.2.
    EXPECT_EQ(InputScript::formatLine(control(0.19999999999999998, Kind::Down, Control::Left)),
              "0.2 down left");
    EXPECT_EQ(InputScript::formatLine(control(1.5, Kind::Down, Control::Left)), "1.5 down left");
    EXPECT_EQ(InputScript::formatLine(appEvent(2.0, AppEvent::FocusLost)), "2 focus lost");
    EXPECT_EQ(InputScript::formatLine(drag(1.0, {10, 20}, {30, 40.5f}, 0.25)),
              "1 drag 10 20 30 40.5 0.25");
}

TEST(InputScriptTest, LoadNamesTheFileInErrors) {
    const auto dir = std::filesystem::temp_directory_path() / "ink_input_script_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "bad.txt";
    {
        // The inner scope closes the stream, so the text is on disk before the load reads it.
        std::ofstream out(path);
        out << "# fine\n0.5 tap jump\n0.75 jump\n";
    }
    try {
        InputScript::load(path);
        ADD_FAILURE() << "no error";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.file(), path.string());
        // The comment on the first line counts as a line, so the faulty one is the third.
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.text(), "0.75 jump");
    }
    // A missing file must raise the same error type as a bad line, so a caller needs just one
    // handler, and the message must say which file could not be opened.
    try {
        InputScript::load(dir / "missing.txt");
        ADD_FAILURE() << "no error";
    } catch (const InputScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("cannot open"), std::string::npos);
    }
    // A folder would open as an empty script that does nothing.
    try {
        InputScript::load(dir);
        ADD_FAILURE() << "no error";
    } catch (const InputScriptError& e) {
        // The whole message is compared here: it has no line number, because no line was read.
        EXPECT_EQ(std::string(e.what()), dir.string() + ": a folder, not an input script");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
