/*
 * Input is fed in by hand or from a script, written out by a recorder as script text, then parsed
 * and compared, or played into a second engine. Each stepped frame lasts 0.1 s, and an event sent
 * between two frames belongs to the later one, which is why the expected times are one frame after
 * the last step. The replay tests compare what a game would see in each frame, not only the text.
 */
#include "engine/input/input_recorder.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "tests/engine/input/input_fixture.hpp"

namespace engine {
namespace {

using Kind = InputScriptEvent::Kind;

class InputRecorderTest : public test::InputFixture {};

TEST_F(InputRecorderTest, WhatIsPlayedReadsBackAsTheSameScript) {
    std::ostringstream out;
    input.setRecorder(std::make_unique<InputRecorder>(out));
    step();  // 0.1
    input.keyEvent(SDL_SCANCODE_RIGHT, true);
    step();  // 0.2
    // Pressed and released between the same two frames. The press is recorded at 0.3 and the
    // release one frame later, at 0.4, so the game gets to see the key down.
    input.keyEvent(SDL_SCANCODE_SPACE, true);
    input.keyEvent(SDL_SCANCODE_SPACE, false);
    input.mouseButton(true, {300.0f, 200.0f});
    step();  // 0.3
    input.mouseButton(false, {300.0f, 200.0f});
    input.keyEvent(SDL_SCANCODE_RIGHT, false);
    input.keyEvent(SDL_SCANCODE_DOWN, true);  // menus only: not recorded
    step();                                   // 0.4
    step();                                   // 0.5

    const InputScript s = InputScript::parse(out.str(), "recording");
    ASSERT_EQ(s.events().size(), 5u) << out.str();
    // Times are checked with a tolerance first, then reused in the expected events, so the whole
    // events can be compared for equality without tripping over rounding.
    const double t2 = s.events()[0].seconds;
    const double t3 = s.events()[1].seconds;
    const double t4 = s.events()[3].seconds;
    EXPECT_NEAR(t2, 0.2, 1e-9);
    EXPECT_NEAR(t3, 0.3, 1e-9);
    EXPECT_NEAR(t4, 0.4, 1e-9);
    InputScriptEvent e;
    // Clears the shared event on each call, so fields that the kind does not use keep their
    // defaults and nothing leaks from the call before.
    const auto at = [&](double t, Kind k, Control c) {
        e = {};
        e.seconds = t;
        e.kind = k;
        e.control = c;
        return e;
    };
    EXPECT_EQ(s.events()[0], at(t2, Kind::Down, Control::Right));
    EXPECT_EQ(s.events()[1], at(t3, Kind::Down, Control::Jump));
    EXPECT_EQ(s.events()[2].kind, Kind::PointerTap);
    EXPECT_EQ(s.events()[2].point, Vector2(300.0f, 200.0f));
    EXPECT_EQ(s.events()[3], at(t4, Kind::Up, Control::Right));
    EXPECT_EQ(s.events()[4], at(t4, Kind::Up, Control::Jump));
    EXPECT_EQ(input.recorder()->linesWritten(), 5);
}

// Per frame: which script controls are held, and whether the pointer went down.
std::vector<std::string> trace(test::InputRig& rig, int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
        rig.step();
        std::string s;
        // One letter per control, in the order of the list. Down is asked before held, so a
        // control that is both in its first frame shows as D.
        for (Control c : kScriptControls)
            s += rig.input.down(c) ? 'D' : rig.input.held(c) ? 'h' : rig.input.up(c) ? 'u' : '.';
        s += rig.input.pointerDown() ? 'P' : '.';
        out.push_back(s);
    }
    return out;
}

TEST(InputRecordReplayTest, ARecordingReplaysFrameForFrame) {
    const char* script =
        "0.2 down right\n0.3 tap jump\n0.3 tap 10 20\n0.5 down camera\n0.6 up right\n"
        "0.7 up camera\n0.7 tap pause\n0.8 tap swap\n0.9 down left\n";
    const auto dir = std::filesystem::temp_directory_path() / "ink_input_record_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "run.txt";

    std::vector<std::string> original;
    {
        // The rig's scope ends before the file is loaded, so the recorder it owns is gone by the
        // time the recording is read.
        test::InputRig rig;
        rig.play(script);
        rig.input.setRecorder(std::make_unique<InputRecorder>(path));
        original = trace(rig, 12);
    }
    std::vector<std::string> replayed;
    {
        test::InputRig rig;
        rig.input.setScriptPlayer(std::make_unique<InputScriptPlayer>(InputScript::load(path)));
        replayed = trace(rig, 12);
    }
    EXPECT_EQ(replayed, original);
    // Index 2 is the third frame, at 0.3 s: right has been held since 0.2, and jump and the
    // pointer tap both land here. This also guards against two traces that match only because both
    // are empty.
    EXPECT_EQ(original[2], ".hD...P") << "right held, jump down, a tap";
    std::filesystem::remove_all(dir);
}

// The press lands at 0.2, the moves at 0.3, 0.4 and 0.5, and the release at 0.6, so the drag lasts
// 0.4 s. Only its two ends are written, not the points between.
TEST_F(InputRecorderTest, APressThatMovesIsWrittenAsADragThatReplaysAlongItsLine) {
    std::ostringstream out;
    input.setRecorder(std::make_unique<InputRecorder>(out));
    step();  // 0.1
    input.mouseButton(true, {100.0f, 500.0f});
    step();  // 0.2: down
    for (float x : {200.0f, 300.0f, 400.0f}) {
        input.mouseMoved({x, 500.0f});
        step();
    }
    input.mouseButton(false, {400.0f, 500.0f});
    step();  // 0.6: up
    // A press that strays less than the drag threshold is still a tap.
    input.mouseButton(true, {50.0f, 50.0f});
    step();
    input.mouseMoved({55.0f, 52.0f});
    step();
    input.mouseButton(false, {55.0f, 52.0f});
    step();

    const InputScript s = InputScript::parse(out.str(), "recording");
    ASSERT_EQ(s.events().size(), 2u) << out.str();
    const InputScriptEvent& drag = s.events()[0];
    EXPECT_EQ(drag.kind, Kind::PointerDrag);
    EXPECT_NEAR(drag.seconds, 0.2, 1e-9);
    EXPECT_EQ(drag.point, Vector2(100.0f, 500.0f));
    EXPECT_EQ(drag.to, Vector2(400.0f, 500.0f));
    EXPECT_NEAR(drag.duration, 0.4, 1e-6);
    EXPECT_EQ(s.events()[1].kind, Kind::PointerTap);
    // The tap is placed where the press began, not at the release point of 55, 52.
    EXPECT_EQ(s.events()[1].point, Vector2(50.0f, 50.0f));

    // Played back, the finger goes down where the press began and lifts where it ended.
    test::InputRig rig;
    rig.play(out.str());
    std::vector<Vector2> path;
    // Seven frames reach 0.7 s, past the drag's end at 0.6. Frames without the drag's touch give
    // null and add nothing to the path.
    for (int i = 0; i < 7; ++i) {
        rig.step();
        if (const Touch* t = rig.input.touch(Input::kScriptDragTouchId))
            path.push_back(t->position);
    }
    // Stops the test on a short path, since reading the front or back of an empty vector is
    // undefined.
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.front(), Vector2(100.0f, 500.0f));
    EXPECT_EQ(path.back(), Vector2(400.0f, 500.0f));
}

// The parent folders do not exist, so opening the file fails, and the constructor must throw
// instead of leaving a recorder that writes nowhere.
TEST(InputRecorderFileTest, AFileThatCannotBeCreatedIsNamed) {
    const auto path = std::filesystem::temp_directory_path() / "ink_no_such_dir" / "x" / "rec.txt";
    try {
        InputRecorder r(path);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
