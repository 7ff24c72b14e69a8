/*
 * Feeds controller JSON to the parser and checks both what it refuses and what it builds. Refused
 * text has to raise a JsonError that starts with the file name and gives the path of the bad
 * value, such as layers[0].default. Accepted text becomes layers, whose transitions refer to their
 * target states by index and hang on the state they leave. parse() throws, while load() turns a
 * failure into a null pointer and a logged error.
 */
#include "engine/animation/animator_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/json_error.hpp"
#include "tests/engine/animation/animation_fixture.hpp"

namespace engine::test {
namespace {

class AnimatorControllerTest : public AnimationFixture {};

// A bare member without the outer braces, to be pasted into a larger object. It has one parameter
// of each type, so each kind of condition has something to test.
constexpr const char* kParameters =
    R"("parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "bool"},
                      {"name": "Hit", "type": "trigger"}, {"name": "Dir", "type": "int"}])";

// The argument becomes the whole content of the transitions array, next to two plain states, A and
// B. The one transition it holds is therefore found at layers[0].transitions[0] in the expected
// messages.
std::string withLayer(const std::string& extra) {
    return std::string("{") + kParameters +
           R"(, "layers": [{"states": [{"name": "A"}, {"name": "B"}], "transitions": [)" + extra +
           "]}]}";
}

TEST_F(AnimatorControllerTest, ErrorsNameTheFileAndThePlace) {
    struct Case {
        // All the fragments have to appear in the message; the text between them is free.
        std::string text;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"{\"layers\": [}", {"ctl.json:1:13:"}},
        {"{}", {"ctl.json: layers: missing"}},
        {R"({"layers": []})", {"layers: a controller needs at least one layer"}},
        {R"({"parameters": [{"name": "X", "type": "double"}], "layers": []})",
         {"parameters[0].type", "\"double\""}},
        {R"({"parameters": [{"name": "X", "type": "bool"}, {"name": "X", "type": "int"}]})",
         {"parameters[1].name", "a second parameter"}},
        {R"({"parameters": [{"name": "X", "type": "trigger", "default": true}]})",
         {"parameters[0].default"}},
        {R"({"layers": [{"states": [{"name": "A"}], "default": "Z"}]})",
         {"layers[0].default", "no state named \"Z\""}},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Walk"}]}]})",
         {"layers[0].states[0].clip", "no clip named \"Walk\""}},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})",
         {"layers[0].states[1].name"}},
        {R"({"layers": [{"weight": 2, "states": [{"name": "A"}]}]})", {"layers[0].weight"}},
        {withLayer(R"({"from": "A", "to": "C", "exitTime": 1})"),
         {"layers[0].transitions[0].to", "no state named \"C\""}},
        {withLayer(R"({"from": "Q", "to": "B", "exitTime": 1})"),
         {"layers[0].transitions[0].from", "\"Q\""}},
        {withLayer(
             R"({"from": "A", "to": "B", "conditions": [{"parameter": "Sped", "mode": "greater", "value": 1}]})"),
         {"layers[0].transitions[0].conditions[0].parameter", "no parameter named \"Sped\""}},
        {withLayer(
             R"({"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "greater", "value": 1}]})"),
         {"conditions[0].mode", "bool parameter \"Go\""}},
        {withLayer(
             R"({"from": "A", "to": "B", "conditions": [{"parameter": "Hit", "mode": "ifNot"}]})"),
         {"conditions[0].mode", "trigger"}},
        {withLayer(
             R"({"from": "A", "to": "B", "conditions": [{"parameter": "Speed", "mode": "equals", "value": 1}]})"),
         {"conditions[0].mode"}},
        {withLayer(
             R"({"from": "A", "to": "B", "conditions": [{"parameter": "Dir", "mode": "greater"}]})"),
         {"conditions[0].value: missing"}},
        {withLayer(
             R"({"from": "A", "to": "B", "conditions": [{"parameter": "Dir", "mode": "above", "value": 1}]})"),
         {"conditions[0].mode", "\"above\""}},
        {withLayer(
             R"({"from": "A", "to": "B", "conditions": [{"parameter": "Speed", "value": 1}]})"),
         {"conditions[0]: a condition on the float parameter \"Speed\" needs a \"mode\""}},
        {withLayer(R"({"from": "*", "to": "B"})"),
         {"layers[0].transitions[0]: a transition needs conditions or an exit time"}},
        {withLayer(R"({"from": "A", "to": "B", "exitTime": 1, "duration": -1})"),
         {"layers[0].transitions[0].duration"}},
        {R"({"clips": {"Walk": {"curves": [{"property": "colour", "keys": [[0, 1]]}]}},
             "layers": [{"states": [{"name": "A"}]}]})",
         {"clips.Walk.curves[0].property", "\"colour\""}},
        {R"({"clips": {"Walk": {"curves": [{"property": "position.x", "keys": [[1, 1], [0.5, 2]]}]}},
             "layers": [{"states": [{"name": "A"}]}]})",
         {"clips.Walk.curves[0].keys[1]", "increasing time"}},
        {R"({"clips": {"Walk": {"curves": [{"property": "position.x", "keys": [[0, "x"]]}]}},
             "layers": [{"states": [{"name": "A"}]}]})",
         {"clips.Walk.curves[0].keys[0]", "numbers"}},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1,
             "events": [{"time": 2, "function": "Boom"}]}}]}]})",
         {"layers[0].states[0].clip", "\"Boom\"", "after the end"}},
        {R"({"layers": [{"states": [{"name": "A", "clip": {
             "events": [{"time": 0, "function": "Boom", "int": 1, "string": "x"}]}}]}]})",
         {"layers[0].states[0].clip.events[0]", "one argument"}},
        {R"({"clips": {"Walk": "animation/none.json"}, "layers": [{"states": [{"name": "A"}]}]})",
         {"clips.Walk", "animation/none.json"}},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::parse(c.text, "ctl.json");
            // Reached only when parse() lets bad text through. It records the failure and goes on,
            // so the remaining rows are still checked. An exception of another type isn't caught
            // here and ends the test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const JsonError& e) {
            const std::string what = e.what();
            EXPECT_TRUE(what.starts_with("ctl.json:")) << what;
            for (const std::string& f : c.fragments)
                EXPECT_NE(what.find(f), std::string::npos) << "'" << f << "' not in: " << what;
        }
    }
}

TEST_F(AnimatorControllerTest, ReadsStatesTransitionsAndClipFiles) {
    // The clip file has to exist before parse(), which reads it for the "Swing" entry.
    write(
        "animation/clips/swing.json",
        R"({"length": 0.5, "skeleton": "swing", "events": [{"time": 0.25, "function": "PlaySFX"}]})");
    const auto c = AnimatorController::parse(std::string("{") + kParameters + R"(,
      "clips": {"Swing": "animation/clips/swing.json"},
      "layers": [{"name": "Base", "default": "B", "states": [
          {"name": "A", "clip": "Swing", "speed": 2},
          {"name": "B", "loop": true}],
        "transitions": [
          {"from": "*", "to": "A", "duration": 0.1, "conditions": [{"parameter": "Hit"}]},
          {"from": "B", "to": "A", "exitTime": 0.5, "offset": 0.25,
           "conditions": [{"parameter": "Dir", "mode": "notEqual", "value": 0},
                          {"parameter": "Go", "mode": "ifNot"}]}]}]})",
                                             "ctl.json");
    ASSERT_EQ(c->layers().size(), 1u);
    const AnimatorLayer& layer = c->layers()[0];
    // defaultState is an index into states: B is 1 here, though A is listed first.
    EXPECT_EQ(layer.states[static_cast<std::size_t>(layer.defaultState)].name, "B");
    const AnimatorState& a = layer.states[0];
    ASSERT_NE(a.clip, nullptr);
    EXPECT_EQ(a.clip->skeletonAnimation, "swing");
    // The length is the clip's own 0.5 s; the state's speed of 2 does not shorten it.
    EXPECT_FLOAT_EQ(a.length(), 0.5f);
    EXPECT_FLOAT_EQ(a.speed, 2.0f);
    EXPECT_FALSE(a.loop);
    EXPECT_TRUE(layer.states[1].loop);
    EXPECT_FLOAT_EQ(layer.states[1].length(), 1.0f);  // an empty state lasts a second
    // A transition from "*" goes to the layer's list, and one with a named source to that state's
    // own, so B holds one and not two.
    ASSERT_EQ(layer.anyStateTransitions.size(), 1u);
    EXPECT_FLOAT_EQ(layer.anyStateTransitions[0].duration, 0.1f);
    ASSERT_EQ(layer.states[1].transitions.size(), 1u);
    const AnimatorTransition& t = layer.states[1].transitions[0];
    EXPECT_EQ(t.to, 0);
    EXPECT_FLOAT_EQ(*t.exitTime, 0.5f);
    EXPECT_FLOAT_EQ(t.offset, 0.25f);
    ASSERT_EQ(t.conditions.size(), 2u);
    EXPECT_EQ(t.conditions[1].mode, AnimatorCondition::Mode::IfNot);
}

TEST_F(AnimatorControllerTest, ABadFileIsOneErrorNamingItAndThePlace) {
    write("animation/broken.json", R"({"layers": [{"states": [{"name": "A"}], "default": "Q"}]})");
    EXPECT_EQ(AnimatorController::load("animation/broken.json"), nullptr);
    // Asked for twice and refused twice, but the count below stays at one error.
    EXPECT_EQ(AnimatorController::load("animation/broken.json"), nullptr);
    EXPECT_EQ(logs.errors("broken.json: layers[0].default: no state named \"Q\""), 1);
    EXPECT_EQ(AnimatorController::load("animation/absent.json"), nullptr);
    EXPECT_EQ(logs.errors("absent.json"), 1);
}

}  // namespace
}  // namespace engine::test
