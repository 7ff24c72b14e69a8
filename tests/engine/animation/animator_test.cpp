/*
 * Drives the animator's state machine one frame at a time and checks states, times, blended values
 * and events. A test builds an object from JSON with animated(), sets parameters or calls play(),
 * and then runs step(), since neither changes the state before the animator's own step;
 * setController() and rebind() act at once. Frames of 0.125 s let normalised times be worked out
 * by hand: one frame of a 1 s clip is 0.125. Events that reach the puppet land in the shared
 * trace, and warnings in the captured log.
 */
#include "engine/animation/animator.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/time.hpp"
#include "tests/engine/animation/animation_fixture.hpp"

namespace engine::test {
namespace {

// The order of the transitions out of Idle matters, because the first one whose conditions hold is
// taken: Dir at -1 satisfies both Left and Turning and goes to Left. Jump lasts 0.25 s, two
// frames, and returns by exit time alone; the other states have no way out.
constexpr const char* kLocomotion = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Dir", "type": "int"},
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Jump", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base", "default": "Idle",
    "states": [
      {"name": "Idle", "clip": {"length": 1, "loop": true}},
      {"name": "Run"}, {"name": "Back"}, {"name": "Left"}, {"name": "Turning"},
      {"name": "Fall"}, {"name": "Jump", "clip": {"length": 0.25}}
    ],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.5}]},
      {"from": "Idle", "to": "Back", "conditions": [{"parameter": "Speed", "mode": "less", "value": -0.5}]},
      {"from": "Idle", "to": "Left", "conditions": [{"parameter": "Dir", "mode": "equals", "value": -1}]},
      {"from": "Idle", "to": "Turning", "conditions": [{"parameter": "Dir", "mode": "notEqual", "value": 0}]},
      {"from": "Idle", "to": "Fall", "conditions": [{"parameter": "Grounded", "mode": "ifNot"}]},
      {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
      {"from": "Jump", "to": "Idle", "exitTime": 1}
    ]
  }]
})";

class AnimatorTest : public AnimationFixture {};

// Sets the trigger in onUpdate and notes, in onLateUpdate, the state the animator is in.
class Driver : public Component {
public:
    Animator* animator = nullptr;
    std::vector<std::string> seen;
    void onUpdate() override { animator->setTrigger("Jump"); }
    void onLateUpdate() override { seen.push_back(animator->currentStateInfo().name); }
};

TEST_F(AnimatorTest, ConditionsPickTheTransition) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* state;
    };
    // Comparisons are strict: 0.5 is not greater than 0.5, so the animator stays in Idle.
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"float not above", [](Animator& a) { a.setFloat("Speed", 0.5f); }, "Idle"},
        {"float above", [](Animator& a) { a.setFloat("Speed", 0.75f); }, "Run"},
        {"float below", [](Animator& a) { a.setFloat("Speed", -0.75f); }, "Back"},
        {"int equal", [](Animator& a) { a.setInteger("Dir", -1); }, "Left"},
        {"int not equal", [](Animator& a) { a.setInteger("Dir", 1); }, "Turning"},
        {"bool still at its default", [](Animator& a) { a.setBool("Grounded", true); }, "Idle"},
        {"bool off", [](Animator& a) { a.setBool("Grounded", false); }, "Fall"},
        {"trigger", [](Animator& a) { a.setTrigger("Jump"); }, "Jump"},
        {"reset trigger",
         [](Animator& a) {
             a.setTrigger("Jump");
             a.resetTrigger("Jump");
         },
         "Idle"},
        {"by hash", [](Animator& a) { a.setFloat(Animator::stringToHash("Speed"), 2.0f); }, "Run"},
        {"first listed wins",
         [](Animator& a) {
             a.setFloat("Speed", 1.0f);
             a.setInteger("Dir", -1);
         },
         "Run"},
    };
    for (const Case& c : cases) {
        // A new animator per row, since Run, Back and others can't be left again once entered.
        Animator* a = animated(kLocomotion);
        c.set(*a);
        step();
        EXPECT_EQ(a->currentStateInfo().name, c.state) << c.what;
        GameObject::destroy(a->gameObject());
    }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheNormalisedTime) {
    Animator* a = animated(R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "layers": [{"states": [
          {"name": "Once", "clip": {"length": 1}},
          {"name": "Loop", "clip": {"length": 1, "loop": true}},
          {"name": "Out"}],
        "transitions": [
          {"from": "Once", "to": "Loop", "exitTime": 0.75},
          {"from": "Loop", "to": "Out", "exitTime": 0.5,
           "conditions": [{"parameter": "Go"}]}]}]
    })");
    // Five frames are 0.625, short of 0.75; the sixth reaches it exactly, and that is enough to
    // leave.
    step(5);
    EXPECT_EQ(a->currentStateInfo().name, "Once");
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.625f);
    step();
    EXPECT_EQ(a->currentStateInfo().name, "Loop");
    // Go arrives after the middle of the first cycle: the state is left in the middle of the
    // next one.
    step(6);
    a->setBool("Go", true);
    // Loop was entered at 0 and has run 6 + 5 frames after this, 11 x 0.125 = 1.375. The exit
    // point of 0.5 comes round in each cycle, so the next one is at 1.5, one frame further on.
    // Setting Go at 0.75 does not release the state at once.
    step(5);
    EXPECT_EQ(a->currentStateInfo().name, "Loop");
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 1.375f);
    step();
    EXPECT_EQ(a->currentStateInfo().name, "Out");
}

TEST_F(AnimatorTest, TriggersAreUsedUpOnlyByTheTransitionTheyPass) {
    Animator* a = animated(kLocomotion);
    a->setTrigger("Jump");
    EXPECT_TRUE(a->getBool("Jump"));
    step();
    EXPECT_EQ(a->currentStateInfo().name, "Jump");
    EXPECT_FALSE(a->getBool("Jump"));
    // Jump has no transition that tests the trigger: it waits for the way back to Idle.
    a->setTrigger("Jump");
    step();
    EXPECT_EQ(a->currentStateInfo().name, "Jump");
    EXPECT_TRUE(a->getBool("Jump"));
    // The second frame ends Jump and enters Idle, but Idle's own transition waits for the next
    // step even though the trigger is already set: one step takes one transition here.
    step();
    EXPECT_EQ(a->currentStateInfo().name, "Idle");
    step();
    EXPECT_EQ(a->currentStateInfo().name, "Jump");
    EXPECT_FALSE(a->getBool("Jump"));
}

TEST_F(AnimatorTest, StateInfoRightAfterATriggerIsTheStateBefore) {
    Animator* a = animated(kLocomotion);
    step(2);
    // Setting a trigger only records it. Two frames of the 1 s Idle clip give the 0.25 expected
    // here, and the new state shows only after the step, at time 0.
    a->setTrigger("Jump");
    const AnimatorStateInfo before = a->currentStateInfo();
    EXPECT_EQ(before.name, "Idle");
    EXPECT_FLOAT_EQ(before.length, 1.0f);
    EXPECT_FLOAT_EQ(before.normalizedTime, 0.25f);
    step();
    const AnimatorStateInfo after = a->currentStateInfo();
    EXPECT_TRUE(after.isName("Jump"));
    EXPECT_EQ(after.nameHash, Animator::stringToHash("Jump"));
    EXPECT_FLOAT_EQ(after.length, 0.25f);
    EXPECT_FLOAT_EQ(after.normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ControllerSwapRestartsTheDefaultStateWithDefaultParameters) {
    Animator* a = animated(kLocomotion);
    a->setFloat("Speed", 3.0f);
    a->setBool("Grounded", false);
    step(3);
    ASSERT_EQ(a->currentStateInfo().name, "Run");

    // The default state is listed second, so wrongly starting the first one would show.
    const auto other = controller(R"({
      "parameters": [{"name": "Speed", "type": "float", "default": 0.25},
                     {"name": "Grounded", "type": "bool", "default": true}],
      "layers": [{"default": "Stand", "states": [{"name": "Walk"}, {"name": "Stand"}]}]
    })");
    // Takes effect without a step: state, time and parameters are the new controller's right away.
    // The 3.0 set before is gone, and so is Dir.
    a->setController(other);
    EXPECT_EQ(a->controller(), other.get());
    EXPECT_EQ(a->currentStateInfo().name, "Stand");
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 0.25f);
    EXPECT_TRUE(a->getBool("Grounded"));
    EXPECT_FALSE(a->hasParameter("Dir"));

    // Swapping to the same controller, or a rebind, restarts too.
    a->setFloat("Speed", 9.0f);
    step(2);
    // The parameters go back to the controller's defaults too, so the 9.0 is lost and a caller who
    // needs it has to set it again.
    a->rebind();
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 0.25f);
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, PlayStartsAStateOnTheLayerThatHoldsItFromANormalisedTime) {
    // State names are looked up across the layers, so neither play() call says which layer it
    // means. Bow has weight 0 and still runs its states.
    Animator* a = animated(R"({
      "layers": [
        {"name": "Body", "states": [
          {"name": "Idle"},
          {"name": "Slide", "clip": {"length": 2, "curves": [
            {"property": "position.x", "keys": [[0, 0], [2, 10]]}]}}]},
        {"name": "Bow", "weight": 0, "states": [{"name": "Rest"}, {"name": "FireArrow"}]}]
    })");
    a->play("Slide", 0.5f);
    a->play("FireArrow", 0.25f);
    // Nothing changes before the animator's own step.
    EXPECT_EQ(a->currentStateInfo(0).name, "Idle");
    EXPECT_EQ(a->currentStateInfo(1).name, "Rest");
    // Both requests are applied here, one per layer, and the start times are sampled as given:
    // half of a line up to 10 is 5.
    step();
    EXPECT_EQ(a->currentStateInfo(0).name, "Slide");
    EXPECT_FLOAT_EQ(a->currentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 5.0f);
    EXPECT_EQ(a->currentStateInfo(1).name, "FireArrow");
    EXPECT_FLOAT_EQ(a->currentStateInfo(1).normalizedTime, 0.25f);
    step();
    EXPECT_FLOAT_EQ(a->currentStateInfo(0).normalizedTime, 0.5625f);

    a->play("Nowhere");
    a->play("Nowhere");
    EXPECT_EQ(logs.count(LogLevel::Warning, "Nowhere"), 1);
}

TEST_F(AnimatorTest, MissingParametersWarnOncePerNameAndChangeNothing) {
    Animator* a = animated(kLocomotion);
    for (int i = 0; i < 3; ++i) {
        // setFloat and setBool share the missing name, so six calls give one warning: it goes by
        // the name, not by the method.
        a->setFloat("Sped", 1.0f);
        a->setBool("Sped", true);
        a->setTrigger("Jmp");
        a->setInteger(Animator::stringToHash("Nope"), 2);
        // A value of the wrong type is refused, not converted. Were Dir set to 1, the animator
        // would move to Turning at the step below.
        a->setFloat("Dir", 1.0f);  // an int parameter
    }
    EXPECT_EQ(logs.count(LogLevel::Warning, "\"Sped\""), 1);
    EXPECT_EQ(logs.count(LogLevel::Warning, "\"Jmp\""), 1);
    EXPECT_EQ(
        logs.count(LogLevel::Warning, "hash " + std::to_string(Animator::stringToHash("Nope"))), 1);
    EXPECT_EQ(logs.count(LogLevel::Warning, "\"Dir\" is of type int"), 1);
    EXPECT_EQ(a->getInteger("Dir"), 0);
    EXPECT_FLOAT_EQ(a->getFloat("Sped"), 0.0f);
    step();
    EXPECT_EQ(a->currentStateInfo().name, "Idle");
}

TEST_F(AnimatorTest, ParametersCanBeListedAndReachedByHash) {
    Animator* a = animated(kLocomotion);
    std::vector<std::pair<std::string, AnimatorParameterType>> listed;
    // Parameters come in the order of the JSON, and each carries the hash that setters and getters
    // accept in place of its name.
    for (const AnimatorParameter& p : a->parameters()) {
        listed.emplace_back(p.name, p.type);
        EXPECT_EQ(p.hash, Animator::stringToHash(p.name));
        EXPECT_TRUE(a->hasParameter(p.hash));
    }
    const std::vector<std::pair<std::string, AnimatorParameterType>> expected = {
        {"Speed", AnimatorParameterType::Float},
        {"Dir", AnimatorParameterType::Int},
        {"Grounded", AnimatorParameterType::Bool},
        {"Jump", AnimatorParameterType::Trigger}};
    EXPECT_EQ(listed, expected);
    EXPECT_NE(Animator::stringToHash("Speed"), Animator::stringToHash("speed"));
    a->setInteger(Animator::stringToHash("Dir"), -1);
    EXPECT_EQ(a->getInteger("Dir"), -1);
    EXPECT_TRUE(a->getBool(Animator::stringToHash("Grounded")));
}

TEST_F(AnimatorTest, DisabledOrAtTimeScaleZeroTheAnimatorIsFrozen) {
    Animator* a = animated(kLocomotion);
    step(2);
    a->setEnabled(false);
    // The trigger is accepted while the animator is off and stays pending until it steps again.
    a->setTrigger("Jump");
    step(3);
    EXPECT_EQ(a->currentStateInfo().name, "Idle");
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.25f);
    a->setEnabled(true);
    // Enabled, but with no time passing: even a transition that needs no time, like the trigger's,
    // has to wait. Idle is still at 0.25, so enabling did not restart it.
    Time::setTimeScale(0.0f);
    step(3);
    EXPECT_EQ(a->currentStateInfo().name, "Idle");
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.25f);
    Time::setTimeScale(1.0f);
    step();
    EXPECT_EQ(a->currentStateInfo().name, "Jump");
}

TEST_F(AnimatorTest, SpeedScalesAnimatorAndStateTime) {
    Animator* a = animated(R"({"layers": [{"states": [
        {"name": "Fast", "speed": 2, "clip": {"length": 4, "loop": true}}]}]})");
    a->setSpeed(1.5f);
    step(2);
    // 0.25 s x 1.5 x 2 of a 4 s clip.
    EXPECT_FLOAT_EQ(a->currentStateInfo().normalizedTime, 0.1875f);
    // The info gives the state's own speed, without the animator's 1.5.
    EXPECT_FLOAT_EQ(a->currentStateInfo().speed, 2.0f);
    EXPECT_TRUE(a->currentStateInfo().loop);
}

TEST_F(AnimatorTest, CrossFadesBlendCurvesAndMixSkeletons) {
    Animator* a = animated(R"({
      "parameters": [{"name": "Speed", "type": "float"}],
      "clips": {
        "Idle": {"skeleton": "idle", "loop": true, "length": 1,
                 "curves": [{"property": "position.x", "keys": [[0, 0]]},
                            {"component": "Puppet", "field": "sprite", "keys": [[0, "stand"]]}]},
        "Run": {"skeleton": "run", "loop": true, "length": 1,
                "curves": [{"property": "position.x", "keys": [[0, 8]]},
                           {"component": "Puppet", "field": "sprite", "keys": [[0, "dash"]]}]}
      },
      "layers": [{"states": [{"name": "Idle", "clip": "Idle"},
                             {"name": "Run", "clip": "Run", "speed": 2}],
        "transitions": [{"from": "Idle", "to": "Run", "duration": 0.25,
                         "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.1}]}]}]
    })");
    // Added after the controller is set; the first step still finds it and plays "idle" on it.
    auto* skeleton = a->gameObject()->addComponent<FakeSkeleton>();
    step();
    ASSERT_EQ(skeleton->played.size(), 1u);
    EXPECT_EQ(skeleton->played[0].name, "idle");
    EXPECT_TRUE(skeleton->played[0].loop);
    EXPECT_FLOAT_EQ(skeleton->played[0].mix, 0.0f);

    a->setFloat("Speed", 1.0f);
    // The fade starts in this step: Idle is still the current state and writes the sprite, and Run
    // is the next one. The skeleton is switched at once, gets the 0.25 s as its mix time and runs
    // at Run's speed of 2.
    step();
    EXPECT_TRUE(a->isInTransition());
    EXPECT_EQ(a->currentStateInfo().name, "Idle");
    EXPECT_EQ(a->nextStateInfo().name, "Run");
    ASSERT_EQ(skeleton->played.size(), 2u);
    EXPECT_EQ(skeleton->played[1].name, "run");
    EXPECT_FLOAT_EQ(skeleton->played[1].mix, 0.25f);
    EXPECT_FLOAT_EQ(skeleton->speed, 2.0f);
    EXPECT_EQ(puppet->sprite, "stand");
    // The fade is at 0.125 / 0.25 = 0.5, so x is 0 + 0.5 x 8 = 4.
    step();
    // Halfway: numbers are mixed, held values are the new state's.
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 4.0f);
    EXPECT_EQ(puppet->sprite, "dash");
    step();
    EXPECT_FALSE(a->isInTransition());
    EXPECT_EQ(a->currentStateInfo().name, "Run");
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 8.0f);

    a->setEnabled(false);
    EXPECT_FLOAT_EQ(skeleton->speed, 0.0f);
}

TEST_F(AnimatorTest, UpperLayersBlendOverLowerOnesByWeight) {
    Animator* a = animated(R"({"layers": [
        {"states": [{"name": "Base", "clip": {"curves": [
            {"property": "position.x", "keys": [[0, 0]]},
            {"property": "position.y", "keys": [[0, 3]]}]}}]},
        {"weight": 0.5, "states": [{"name": "Lean", "clip": {"curves": [
            {"property": "position.x", "keys": [[0, 10]]}]}}]}]})");
    step();
    // The upper layer pulls x from 0 towards 10 by its weight: 0.5 gives 5, and 1 replaces the
    // lower value. Lean has no curve for y, so the lower layer's 3 is untouched.
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 3.0f);
    a->setLayerWeight(1, 1.0f);
    step();
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(a->layerWeight(1), 1.0f);
}

TEST_F(AnimatorTest, EventsFireOncePerCycleIncludingAtTheWrap) {
    // The last row plays 0.25 x 6 = 1.5 s per step, more than a whole cycle, and still no event
    // may be skipped: over 3 s the start falls at 0, 1, 2 and 3, the middle at 0.5, 1.5 and 2.5,
    // the end at 1, 2 and 3. An event at the very time a step ends on belongs to that step.
    struct Case {
        double frame;
        float speed;
        int frames;
        int starts;   // the event at 0 s
        int middles;  // the event at 0.5 s
        int ends;     // the event at the clip's end, 1 s
    };
    // 1 s looping clip; total played time is frame x speed x frames.
    const Case cases[] = {
        {0.125, 1.0f, 1, 1, 0, 0},   // the start fires on the first step
        {0.125, 1.0f, 4, 1, 1, 0},   // 0.5 s: the middle, once
        {0.125, 1.0f, 8, 2, 1, 1},   // 1 s: the end and the next start, at the wrap
        {0.125, 1.0f, 20, 3, 3, 2},  // 2.5 s
        {0.25, 6.0f, 2, 4, 3, 3},    // 3 s in two big steps
    };
    for (const Case& c : cases) {
        trace.clear();
        Animator* a = animated(R"({"layers": [{"states": [{"name": "Swing", "clip": {
            "length": 1, "loop": true,
            "events": [{"time": 0, "function": "Say", "string": "start"},
                       {"time": 0.5, "function": "PlaySFX"},
                       {"time": 1, "function": "SetFire", "int": 3}]}}]}]})");
        a->setSpeed(c.speed);
        frames(c.frames, c.frame);
        const auto count = [&](const std::string& what) {
            return static_cast<int>(std::count(trace.begin(), trace.end(), what));
        };
        EXPECT_EQ(count("Say(start)"), c.starts) << c.frame * c.speed * c.frames << " s";
        EXPECT_EQ(count("PlaySFX"), c.middles) << c.frame * c.speed * c.frames << " s";
        EXPECT_EQ(count("SetFire(3)"), c.ends) << c.frame * c.speed * c.frames << " s";
        // An animator left alive would go on adding events to the shared trace during the next
        // row.
        GameObject::destroy(a->gameObject());
    }
}

TEST_F(AnimatorTest, AnEventOnNoComponentWarnsOnce) {
    animated(R"({"layers": [{"states": [{"name": "S", "clip": {"length": 0.25, "loop": true,
        "events": [{"time": 0.125, "function": "Evaporate"}]}}]}]})");
    // Eight frames are four cycles, so the event comes up four times for a single warning.
    step(8);
    EXPECT_EQ(logs.count(LogLevel::Warning, "\"Evaporate\""), 1);
}

TEST_F(AnimatorTest, StepsBetweenUpdateAndLateUpdate) {
    Animator* a = animated(kLocomotion);
    auto* driver = a->gameObject()->addComponent<Driver>();
    driver->animator = a;
    // The trigger set in onUpdate has already been acted on when onLateUpdate looks in the same
    // frame. An animator that stepped before onUpdate would put Idle in the list.
    step();
    EXPECT_EQ(driver->seen, std::vector<std::string>{"Jump"});
}

TEST_F(AnimatorTest, AnEventThatDestroysItsObjectEndsThatAnimatorsStep) {
    // Both events fall due in the first step, in this order, and Vanish destroys the object, so
    // Say must not run.
    Animator* doomed = animated(R"({"layers": [{"states": [{"name": "S", "clip": {"length": 1,
        "events": [{"time": 0.125, "function": "Vanish"},
                   {"time": 0.125, "function": "Say", "string": "after"}]}}]}]})",
                                "Doomed");
    // The raw pointer can't be used once the object is gone; the Ref turns empty instead.
    const Ref<GameObject> gone = doomed->gameObject();
    Animator* other = animated(R"({"layers": [{"states": [{"name": "S", "clip": {
        "curves": [{"property": "position.x", "keys": [[0, 0], [1, 1]]}]}}]}]})",
                               "Other");
    step();
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(trace, std::vector<std::string>{"Vanish"});
    // The second animator still steps in that frame: its one-second curve is at 0.125.
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, 0.125f);
    step(2);
    EXPECT_EQ(logs.errors(), 0);
}

TEST_F(AnimatorTest, ControllerFileIsLoadedThroughResources) {
    write("animation/door.json", R"({
      "parameters": [{"name": "Open", "type": "bool"}],
      "layers": [{"states": [{"name": "Shut"}, {"name": "Wide"}],
        "transitions": [{"from": "Shut", "to": "Wide", "conditions": [{"parameter": "Open"}]}]}]
    })");
    GameObject* door = GameObject::create("Door");
    // The object stays inactive until the "controller" field is set, so that the animator has its
    // file when it starts.
    door->setActive(false);
    Component* c = registry.create("Animator", *door);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(registry.setField(*c, "controller", "animation/door.json"), "");
    door->setActive(true);
    auto* a = static_cast<Animator*>(c);
    ASSERT_NE(a->controller(), nullptr);
    a->setBool("Open", true);
    step();
    EXPECT_EQ(a->currentStateInfo().name, "Wide");
    // The call by name goes through; the missing trigger shows up as a warning, not as a failure
    // of the call.
    EXPECT_EQ(registry.call(*c, "SetTrigger", std::string("Nothing")), "");
    EXPECT_EQ(logs.count(LogLevel::Warning, "\"Nothing\""), 1);
}

TEST_F(AnimatorTest, InstantiatedCopiesAnimateTheirOwnObject) {
    auto original = GameObject::createDetached("Template");
    auto* a = original->addComponent<Animator>();
    a->setController(controller(R"({"layers": [{"states": [{"name": "Bob", "clip": {
        "curves": [{"property": "position.y", "keys": [[0, 2]]}]}}]}]})"));
    // The copy takes over the controller but has to bind to its own transform: it moves to 2 while
    // the detached template stays at 0.
    GameObject* copy = GameObject::instantiate(*original);
    step();
    EXPECT_FLOAT_EQ(copy->transform().localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(original->transform().localPosition().y, 0.0f);
}

}  // namespace
}  // namespace engine::test
