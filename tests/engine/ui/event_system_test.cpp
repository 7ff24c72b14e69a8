/*
 * Sends pointer, navigation and submit events through the UI event system and checks which object
 * hears of them. Tests place buttons, toggles or recorders on the fixture's canvas, then either
 * call the event system directly or queue taps on an attached Input and run frames so that they
 * arrive the way a player's would. What happened is read back from counters, string traces or the
 * current selection. Hit testing and dragging are tables of cases run over one common scene each.
 * Points are screen pixels with y counted up from the bottom.
 */
#include "engine/ui/event_system.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/focus_frame.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

// Writes every pointer event it gets into a shared trace as "name:event".
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
public:
    // The trace belongs to the test; the component only keeps the pointer.
    explicit Recorder(std::vector<std::string>* trace) : trace_(trace) {}
    void onPointerDown(PointerEventData&) override { log("down"); }
    void onPointerUp(PointerEventData&) override { log("up"); }
    void onPointerClick(PointerEventData&) override { log("click"); }
    void onBeginDrag(PointerEventData&) override { log("begin"); }
    void onDrag(PointerEventData&) override { log("drag"); }
    void onEndDrag(PointerEventData&) override { log("end"); }
    void onPointerEnter(PointerEventData&) override { log("enter"); }
    void onPointerExit(PointerEventData&) override { log("exit"); }

private:
    // The object's name is part of the entry, so several recorders can share one trace and stay
    // apart.
    void log(const char* what) { trace_->push_back(gameObject()->name() + ":" + what); }
    std::vector<std::string>* trace_;
};

// Counts the submits it gets; a throwing one fails, one that grows its object adds a
// component while the selection's components are being gone through.
class SubmitCounter : public Component, public SubmitHandler {
public:
    // What onSubmit does once it has counted the call.
    enum class Then { Count, Throw, Grow };
    SubmitCounter(int* count, Then then) : count_(count), then_(then) {}
    void onSubmit() override {
        // Counted before the throw, so a handler that fails still shows that it was reached.
        ++*count_;
        if (then_ == Then::Throw)
            throw std::runtime_error("submit failed");
        if (then_ == Then::Grow) {
            // Sixteen additions in one call make it likely that a growing component list has to
            // move its storage while the event system is still working through it.
            for (int i = 0; i < 16; ++i)
                gameObject()->addComponent<Image>();
        }
    }

private:
    int* count_;
    Then then_;
};

class EventSystemTest : public test::UiFixture {
public:
    // Back (400 x 400) and Front (100 x 100) over it, both centred on (500, 500).
    void standardScene() {
        back = imageBox("Back", {500, 500}, {400, 400});
        front = imageBox("Front", {500, 500}, {100, 100});
    }
    // Gives the name of the object that was hit, or "none" when the ray finds nothing, so a table
    // row can state both outcomes as text.
    std::string hitName(Vector2 p) {
        auto hit = events->raycast(p);
        return hit ? hit->graphic->gameObject()->name() : "none";
    }
    // Builds a 160 x 80 image, which is what the pointer hits, and puts the button on the same
    // object. The counter is held by pointer and goes up once per click.
    Button* button(std::string name, Vector2 at, int* clicks, GameObject* parent = nullptr) {
        Image* img = imageBox(std::move(name), at, {160, 80}, parent);
        auto* b = img->gameObject()->addComponent<Button>();
        b->onClick().addListener([clicks] { ++*clicks; });
        return b;
    }

    Image* back = nullptr;
    Image* front = nullptr;
};

// One row of the hit table: setup changes the standard scene, then the object found at point must
// have the expected name.
struct HitCase {
    const char* name;
    std::function<void(EventSystemTest&)> setup;
    Vector2 point;
    const char* expected;
};

// Lets GoogleTest print a failing row by its name; the std::function inside has no readable form.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HitTable : public EventSystemTest, public ::testing::WithParamInterface<HitCase> {};

// Back spans 300 to 700 on both axes and Front 450 to 550. So (650, 650) lies on Back alone, (900,
// 900) on neither, and (550, 550) exactly on Front's corner, which still counts as inside.
const HitCase kHitCases[] = {
    {"topmost wins", [](EventSystemTest&) {}, {500, 500}, "Front"},
    {"only the back there", [](EventSystemTest&) {}, {650, 650}, "Back"},
    {"nothing outside", [](EventSystemTest&) {}, {900, 900}, "none"},
    {"edges count", [](EventSystemTest&) {}, {550, 550}, "Front"},
    {"not a raycast target",
     [](EventSystemTest& t) { t.front->setRaycastTarget(false); },
     {500, 500},
     "Back"},
    {"graphic disabled",
     [](EventSystemTest& t) { t.front->setEnabled(false); },
     {500, 500},
     "Back"},
    {"object off",
     [](EventSystemTest& t) { t.front->gameObject()->setActive(false); },
     {500, 500},
     "Back"},
    {"group lets touches through",
     [](EventSystemTest& t) {
         t.front->gameObject()->addComponent<CanvasGroup>()->setBlocksRaycasts(false);
     },
     {500, 500},
     "Back"},
    {"a child group cannot undo its parent's pass-through",
     [](EventSystemTest& t) {
         GameObject* holder = t.box("Holder", {500, 500}, {100, 100});
         holder->addComponent<CanvasGroup>()->setBlocksRaycasts(false);
         t.front->transform().setParent(&holder->transform(), true);
         // This group keeps its default settings, so the pass-through can only come from Holder
         // above it.
         t.front->gameObject()->addComponent<CanvasGroup>();
     },
     {500, 500},
     "Back"},
    {"ignoring parent groups restores hits",
     [](EventSystemTest& t) {
         GameObject* holder = t.box("Holder", {500, 500}, {100, 100});
         holder->addComponent<CanvasGroup>()->setBlocksRaycasts(false);
         t.front->transform().setParent(&holder->transform(), true);
         // The same arrangement as the case before, but this group stops looking upwards, so
         // Holder's setting no longer reaches Front.
         t.front->gameObject()->addComponent<CanvasGroup>()->setIgnoreParentGroups(true);
     },
     {500, 500},
     "Front"},
    {"faded to zero still catches",
     [](EventSystemTest& t) { t.front->gameObject()->addComponent<CanvasGroup>()->setAlpha(0); },
     {500, 500},
     "Front"},
    {"cut away by a mask",
     [](EventSystemTest& t) {
         // The mask spans x 510 to 610. The point at x = 500 is within Front's own rectangle but
         // outside the mask, so the ray goes on to Back.
         GameObject* m = t.box("Mask", {560, 500}, {100, 100});
         m->addComponent<RectMask>();
         t.front->transform().setParent(&m->transform(), true);
     },
     {500, 500},
     "Back"},
    {"inside the mask",
     [](EventSystemTest& t) {
         // The same mask, now tried at x = 530, where Front and the mask overlap.
         GameObject* m = t.box("Mask", {560, 500}, {100, 100});
         m->addComponent<RectMask>();
         t.front->transform().setParent(&m->transform(), true);
     },
     {530, 500},
     "Front"},
    {"a disabled button still swallows the touch",
     [](EventSystemTest& t) {
         // The button refuses the click but its image is still a target, so nothing behind it is
         // pressed by mistake.
         t.front->gameObject()->addComponent<Button>()->setInteractable(false);
     },
     {500, 500},
     "Front"},
    {"sibling order decides",
     [](EventSystemTest& t) { t.front->transform().setAsFirstSibling(); },
     {500, 500},
     "Back"},
};

TEST_P(HitTable, RaycastFindsTheTopmostTarget) {
    // The scene has to exist first, because the setups reach for front.
    standardScene();
    GetParam().setup(*this);
    EXPECT_EQ(hitName(GetParam().point), GetParam().expected);
}

// GoogleTest accepts only letters, digits and underscores in a case name, so the readable row
// names, which hold spaces and apostrophes, are converted first.
std::string hitCaseName(const ::testing::TestParamInfo<HitCase>& p) {
    return test::identifier(p.param.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTable, ::testing::ValuesIn(kHitCases), hitCaseName);

TEST_F(EventSystemTest, ClicksBubbleToTheNearestEnabledHandler) {
    int outer = 0, inner = 0;
    Button* outerButton = button("Outer", {500, 500}, &outer);
    // A child of Outer at the same spot, so a click that Inner does not take can climb to Outer.
    Button* innerButton = button("Inner", {500, 500}, &inner, outerButton->gameObject());
    // The label on top has no handler: its button gets the click.
    imageBox("Label", {500, 500}, {50, 20}, innerButton->gameObject());
    tap({500, 500});
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 0);
    // Inner's image is still there to be hit; only its handler is off, so the search goes on up to
    // Outer.
    innerButton->setEnabled(false);
    tap({500, 500});
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhenInteractableAndListenersCanBeCleared) {
    int clicks = 0;
    Button* b = button("Play", {500, 500}, &clicks);
    tap({500, 500});
    EXPECT_EQ(clicks, 1);
    b->setInteractable(false);
    tap({500, 500});
    EXPECT_EQ(clicks, 1);
    b->setInteractable(true);
    // The button itself is interactable again here, so only the group can be what blocks this tap.
    b->gameObject()->addComponent<CanvasGroup>()->setInteractable(false);
    tap({500, 500});
    EXPECT_EQ(clicks, 1);
    // Everything that blocked a click is undone before the listeners go, so the last tap shows
    // that clearing them is enough to stop the count.
    b->gameObject()->getComponent<CanvasGroup>()->setInteractable(true);
    b->onClick().removeAllListeners();
    tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

struct DragCase {
    const char* name;
    Vector2 releaseAt;
    std::vector<std::string> trace;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

// The press is at (500, 500), so moving 9 pixels is still a click and moving 12 is a drag. The
// move that starts a drag also delivers its first drag event, and on release the up comes before
// the end.
const DragCase kDragCases[] = {
    {"still", {500, 500}, {"Pad:down", "Pad:up", "Pad:click"}},
    {"under the threshold", {509, 500}, {"Pad:down", "Pad:up", "Pad:click"}},
    {"past the threshold", {512, 500}, {"Pad:down", "Pad:begin", "Pad:drag", "Pad:up", "Pad:end"}},
    // Captured: the drag goes on off the object, and there is no click.
    {"dragged off the pad", {800, 500}, {"Pad:down", "Pad:begin", "Pad:drag", "Pad:up", "Pad:end"}},
};

class DragTable : public EventSystemTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTable, ADragCancelsTheClick) {
    GameObject* pad = imageBox("Pad", {500, 500}, {200, 200})->gameObject();
    std::vector<std::string> log;
    pad->addComponent<Recorder>(&log);
    events->pointerPress(1, {500, 500});
    events->pointerMove(1, GetParam().releaseAt);
    events->pointerRelease(1, GetParam().releaseAt);
    // Enter and exit depend on where the pointer is, not on press or drag, and have a test of
    // their own, so they are dropped before comparing.
    std::erase_if(
        log, [](const std::string& s) { return s.ends_with(":enter") || s.ends_with(":exit"); });
    EXPECT_EQ(log, GetParam().trace);
}

std::string dragCaseName(const ::testing::TestParamInfo<DragCase>& p) {
    return test::identifier(p.param.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragTable, ::testing::ValuesIn(kDragCases), dragCaseName);

TEST_F(EventSystemTest, ReleasingOverAnotherObjectIsNoClick) {
    int a = 0, b = 0;
    button("A", {300, 500}, &a);
    button("B", {700, 500}, &b);
    // The pointer travels 400 pixels, well below this limit, so the missing click is due to the
    // release point and not to a drag.
    events->setDragThreshold(1000);  // keep it a press, not a drag
    events->pointerPress(1, {300, 500});
    events->pointerRelease(1, {700, 500});
    EXPECT_EQ(a + b, 0);
}

TEST_F(EventSystemTest, SeveralFingersPressSeveralButtons) {
    int a = 0, b = 0;
    button("A", {300, 500}, &a);
    button("B", {700, 500}, &b);
    events->pointerPress(1, {300, 500});
    events->pointerPress(2, {700, 500});
    // The second finger lifts first, so each release has to be matched to its press by id and not
    // by order.
    events->pointerRelease(2, {700, 500});
    events->pointerRelease(1, {300, 500});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointer) {
    GameObject* pad = imageBox("Pad", {500, 500}, {200, 200})->gameObject();
    std::vector<std::string> log;
    pad->addComponent<Recorder>(&log);
    events->pointerMove(Input::kMouseTouchId, {500, 500});
    // Still on the pad, which spans 400 to 600, so this move must not add a second enter.
    events->pointerMove(Input::kMouseTouchId, {510, 500});
    events->pointerMove(Input::kMouseTouchId, {900, 900});
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:enter", "Pad:exit"}));
}

TEST_F(EventSystemTest, InputTapsReachButtonsThroughTheFrame) {
    Input input;
    input.attach(app);
    int clicks = 0;
    button("Play", {400, 300}, &clicks);  // screen y up: 300 from the bottom
    // The two conventions meet here: 1080 - 300 = 780 down from the top is the same place as 300
    // up from the bottom.
    input.tapPointer({400, 1080 - 300});  // Input counts y down from the top
    frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NavigationMovesTheFocusAndSubmitPresses) {
    int left = 0, middle = 0, right = 0;
    button("Left", {300, 500}, &left);
    Button* m = button("Middle", {700, 500}, &middle);
    button("Right", {1100, 500}, &right);
    // Up and to the right of Middle, so a move to the right has two candidates and must prefer the
    // one straight ahead. It shares Right's counter, which no check reads.
    button("Far", {1100, 900}, &right);
    events->navigate(MoveDirection::Right);  // first move picks a starting point
    ASSERT_NE(events->selectedGameObject(), nullptr);
    // The starting point picked above is left open by the test, so the moves that follow begin
    // from a known control.
    events->setSelectedGameObject(m->gameObject());
    events->navigate(MoveDirection::Right);
    EXPECT_EQ(events->selectedGameObject()->name(), "Right");
    EXPECT_TRUE(events->navigationFocus());
    // Two steps: from Right back to Middle, then on to Left.
    events->navigate(MoveDirection::Left);
    events->navigate(MoveDirection::Left);
    EXPECT_EQ(events->selectedGameObject()->name(), "Left");
    events->submit();
    EXPECT_EQ(left, 1);

    // The focus is visible: the frame draws around the selected control.
    DrawList list;
    events->gameObject()->getComponent<FocusFrame>()->draw(list);
    EXPECT_GT(list.triangleCount(), 0u);
    // A tap elsewhere hides it.
    tap({1500, 100});
    // The list is emptied so that the count below belongs to the second draw alone.
    list.clear();
    events->gameObject()->getComponent<FocusFrame>()->draw(list);
    EXPECT_EQ(list.triangleCount(), 0u);
}

// A control taken out of navigation (an invisible tap catcher) is never focused by keys, but
// a click still reaches it.
TEST_F(EventSystemTest, NavigationPassesOverAControlThatIsNotNavigable) {
    int left = 0, catcher = 0, right = 0;
    button("Left", {300, 500}, &left);
    Button* hidden = button("Catcher", {700, 500}, &catcher);
    hidden->setNavigable(false);
    Button* r = button("Right", {1100, 500}, &right);
    // Catcher lies between Right and Left, so one step to the left has to pass over it.
    events->setSelectedGameObject(r->gameObject());
    events->navigate(MoveDirection::Left);
    EXPECT_EQ(events->selectedGameObject()->name(), "Left");
    // With nothing selected, the next move picks a starting point, and that choice must leave
    // Catcher out as well.
    events->setSelectedGameObject(nullptr);
    events->navigate(MoveDirection::Right);
    ASSERT_NE(events->selectedGameObject(), nullptr);
    EXPECT_NE(events->selectedGameObject()->name(), "Catcher");
    tap({700, 500});
    EXPECT_EQ(catcher, 1);
}

TEST_F(EventSystemTest, ASubmitReachesTheSelectionsEnabledHandlersOnlyAndSurvivesThem) {
    // The first handler varies from row to row, while the second is a plain counter that must be
    // reached each time. The last number is how many error lines the submit may log.
    struct Case {
        const char* what;
        SubmitCounter::Then first;
        bool firstEnabled;
        int firstCount, secondCount, errors;
    };
    const Case cases[] = {
        {"both take it", SubmitCounter::Then::Count, true, 1, 1, 0},
        {"a disabled one is skipped, like for a click", SubmitCounter::Then::Count, false, 0, 1, 0},
        {"one that fails is logged, the next still gets it", SubmitCounter::Then::Throw, true, 1, 1,
         1},
        {"one that adds components does not upset the rest", SubmitCounter::Then::Grow, true, 1, 1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = imageBox("Selected", {500, 500}, {100, 100})->gameObject();
        GameObject* child = box("Child", {500, 500}, {50, 50}, o);
        int first = 0, second = 0, childCount = 0;
        o->addComponent<SubmitCounter>(&first, c.first)->setEnabled(c.firstEnabled);
        o->addComponent<SubmitCounter>(&second, SubmitCounter::Then::Count);
        child->addComponent<SubmitCounter>(&childCount, SubmitCounter::Then::Count);
        // The log counter runs on across the rows, so each row compares against its own starting
        // value.
        const int errorsBefore = logs.errors();
        events->setSelectedGameObject(o);
        events->submit();
        EXPECT_EQ(first, c.firstCount);
        EXPECT_EQ(second, c.secondCount);
        EXPECT_EQ(childCount, 0) << "only the selected object itself";
        EXPECT_EQ(logs.errors() - errorsBefore, c.errors);
        // The frame after the destroy lets the removal finish, so the next row starts without this
        // object.
        GameObject::destroy(o);
        frame();
    }
    events->submit();  // the selection is gone: nothing to do
}

TEST_F(EventSystemTest, PadAndKeyboardControlsNavigateThroughTheFrame) {
    Input input;
    input.attach(app);
    int a = 0, b = 0;
    Button* first = button("A", {300, 500}, &a);
    button("B", {700, 500}, &b);
    // The control that the first navigation input will land on, so the starting point is known
    // here.
    events->setFirstSelectedGameObject(first->gameObject());
    input.tapControl(Control::Right);  // shows the focus on the first control
    frames(2);
    EXPECT_EQ(events->selectedGameObject(), first->gameObject());
    // A is already selected, so this press really moves, from A at x = 300 to B at x = 700.
    input.tapControl(Control::Right);
    frames(2);
    EXPECT_EQ(events->selectedGameObject()->name(), "B");
    input.tapControl(Control::Submit);
    frames(2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    // Navigation can be switched off (levels that read the same keys for play).
    events->setSendNavigationEvents(false);
    // With navigation on, this would go back to A, so staying on B shows that the input was
    // ignored.
    input.tapControl(Control::Left);
    frames(2);
    EXPECT_EQ(events->selectedGameObject()->name(), "B");
}

class ToggleTest : public EventSystemTest {
protected:
    // Builds an 80 x 80 toggle, which joins a group only when one is given.
    Toggle* toggle(std::string name, Vector2 at, ToggleGroup* group = nullptr) {
        auto* t = imageBox(std::move(name), at, {80, 80})->gameObject()->addComponent<Toggle>();
        if (group)
            t->setGroup(group);
        return t;
    }
};

TEST_F(ToggleTest, ValueChangedReachesOnlyListenersAttachedAtThatMoment) {
    Toggle* t = toggle("Sound", {500, 500});
    std::vector<bool> seen;
    t->setIsOn(true);  // nobody listens yet
    t->onValueChanged().addListener([&](bool v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty());
    t->setIsOn(true);  // no change, no event
    // Changes the value silently, so the toggle is off again and the tap below has something to
    // switch on.
    t->setIsOnWithoutNotify(false);
    EXPECT_TRUE(seen.empty());
    tap({500, 500});
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    // A listener added during the call waits for the next one.
    t->onValueChanged().addListener(
        [&](bool) { t->onValueChanged().addListener([&](bool v) { seen.push_back(!v); }); });
    // The first listener records false. The second only adds a third, which would record !false =
    // true if it were already called in this round.
    t->setIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, AGroupKeepsOneOnAndRefusesSwitchingItOff) {
    // The group sits on a small box without a graphic, so it plays no part in the taps.
    auto* group = box("Tabs", {960, 540}, {10, 10})->addComponent<ToggleGroup>();
    Toggle* a = toggle("A", {300, 500}, group);
    Toggle* b = toggle("B", {700, 500}, group);
    std::vector<std::string> changes;
    a->onValueChanged().addListener([&](bool v) { changes.push_back(v ? "A on" : "A off"); });
    b->onValueChanged().addListener([&](bool v) { changes.push_back(v ? "B on" : "B off"); });
    a->setIsOn(true);
    tap({700, 500});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    // Turning B on switches A off first, and A's listener hears of it before B's does.
    EXPECT_EQ(changes, (std::vector<std::string>{"A on", "A off", "B on"}));
    // Clicking the one that is on does nothing.
    tap({700, 500});
    EXPECT_TRUE(b->isOn());
    // Only with this set may a tap on the last active toggle leave the group with none on.
    group->setAllowSwitchOff(true);
    tap({700, 500});
    EXPECT_FALSE(b->isOn());
    EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(ToggleTest, TheCheckMarkShowsWhileOn) {
    Toggle* t = toggle("Music", {500, 500});
    Image* check = imageBox("Check", {500, 500}, {40, 40}, t->gameObject());
    // Handing over the graphic applies the current state at once: the toggle is off, so the mark
    // is invisible before any change.
    t->setGraphic(check);
    EXPECT_FLOAT_EQ(check->shownColor().a, 0.0f);
    t->setIsOn(true);
    EXPECT_FLOAT_EQ(check->shownColor().a, 1.0f);
}

}  // namespace
}  // namespace engine
