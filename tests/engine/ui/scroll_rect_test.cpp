/*
 * Drives a vertical scroll view through pointer drags, wheel turns, a linked scrollbar and direct
 * calls, and checks where its content ends up. The fixture puts a 1200-tall column in a 400-tall
 * view, so the content's anchored y runs from 0 with the top showing to 800 with the bottom
 * showing. Dragging leaves the pointer down, and a separate release ends the gesture with the same
 * pointer id. Frames advance by a fixed step, which makes inertia and spring-back repeatable.
 */
#include "engine/ui/scroll_rect.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scrollbar.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

class ScrollRectTest : public test::UiFixture {
protected:
    // An exact binary fraction, so 64 frames add up to one second without rounding error.
    static constexpr double kStep = 1.0 / 64.0;

    // A 400 x 400 view over a 400 x 1200 column, top edges together to start with.
    void SetUp() override {
        view = imageBox("View", {960, 540}, {400, 400})->gameObject();
        view->addComponent<RectMask>();
        GameObject* c = box("Content", {960, 540}, {0, 1200}, view);
        content = &RectTransform::of(*c);
        // The box helper places its child by centred anchors. Anchors and pivot move to the top
        // edge first, and the position is then zeroed so that it means "top edges together". The x
        // stretch turns the width of 0 into the view's 400.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setAnchoredPosition({0, 0});
        scroll = view->addComponent<ScrollRect>();
        scroll->setContent(content);
        scroll->horizontal = false;
    }
    // A press in the view dragged by `dy` screen pixels over a few frames.
    void drag(float dy, int steps = 8) {
        Vector2 p{960, 540};
        events->pointerPress(7, p);
        for (int i = 1; i <= steps; ++i) {
            // Moves in equal parts with a frame after each: 200 pixels in 8 steps is 25 per frame.
            // The pointer is still down on return, so callers can look at the content in mid-drag.
            events->pointerMove(7, {p.x, p.y + dy * static_cast<float>(i) / steps});
            frame(kStep);
        }
    }
    void release(float dy) { events->pointerRelease(7, {960, 540 + dy}); }

    GameObject* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointer) {
    scroll->inertia = false;
    drag(200);
    // The content follows from where the drag began (past the threshold).
    float moved = content->anchoredPosition().y;
    // The drag starts at the first move past the threshold, so up to one 25-pixel step can be lost
    // as well; the 30 allows for that.
    EXPECT_GT(moved, 200.0f - events->scaledDragThreshold() - 30.0f);
    EXPECT_LE(moved, 200.0f);
    release(200);
    frames(10, kStep);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, moved);
}

struct ClampCase {
    const char* name;
    float dy;
    // Real resting places lie between 0 and 1200 - 400 = 800, which leaves negative values free to
    // mean "no fixed place".
    float restsAt;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

const ClampCase kClampCases[] = {
    {"past the top", -500, 0},
    {"past the bottom", 5000, 800},
    {"inside", 300, -1},  // -1: wherever the drag left it
};

class ClampTable : public ScrollRectTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTable, MovementTypesKeepOrReturnTheContent) {
    for (auto type : {ScrollRect::MovementType::Clamped, ScrollRect::MovementType::Elastic}) {
        // Both movement types run on the same view, so the position and any leftover velocity are
        // reset before the second round.
        content->setAnchoredPosition({0, 0});
        scroll->stopMovement();
        scroll->movementType = type;
        scroll->inertia = false;
        drag(GetParam().dy);
        float during = content->anchoredPosition().y;
        if (type == ScrollRect::MovementType::Clamped) {
            EXPECT_GE(during, -1e-3f);
            EXPECT_LE(during, 800.0f + 1e-3f);
        }
        release(GetParam().dy);
        // Gives elastic content 120 / 64 = 1.875 seconds to spring back after the release. Clamped
        // content was already held within the range during the drag.
        frames(120, kStep);
        float rest = content->anchoredPosition().y;
        if (GetParam().restsAt >= 0)
            EXPECT_NEAR(rest, GetParam().restsAt, 0.5f) << static_cast<int>(type);
        else
            EXPECT_NEAR(rest, during, 1e-3f);
    }
}

std::string clampCaseName(const ::testing::TestParamInfo<ClampCase>& p) {
    return test::identifier(p.param.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClampTable, ::testing::ValuesIn(kClampCases), clampCaseName);

TEST_F(ScrollRectTest, ElasticDragStretchesLessThanThePointerMoves) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    drag(-300);
    float y = content->anchoredPosition().y;
    // Read while the pointer is still down, before any spring-back. The content has passed its
    // end, but by less than the pointer's travel beyond the threshold.
    EXPECT_LT(y, 0.0f);
    EXPECT_GT(y, -300.0f + events->scaledDragThreshold());
}

TEST_F(ScrollRectTest, InertiaSlowsByTheDecelerationRatePerSecondThenStops) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->setVelocity({0, 1000});
    std::vector<float> positions;
    for (int i = 0; i < 64; ++i) {
        frame(kStep);
        positions.push_back(content->anchoredPosition().y);
    }
    // Still moving up, each step shorter than the one before.
    for (std::size_t i = 2; i < positions.size(); ++i) {
        // Compares two successive moves, which takes three positions; hence the start at index 2.
        float a = positions[i - 1] - positions[i - 2], b = positions[i] - positions[i - 1];
        EXPECT_GT(b, 0.0f);
        EXPECT_LT(b, a);
    }
    // The 64 frames make one second, so the speed should have been multiplied by the deceleration
    // rate once. The tolerance of 15 is in units per second.
    EXPECT_NEAR(scroll->velocity().y, 1000.0f * scroll->decelerationRate, 15.0f);
    frames(64 * 5, kStep);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollRectTest, ReleaseAfterAFlingKeepsGoing) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    // Four steps of 40 pixels at 64 frames a second move the pointer at 2560 pixels a second. The
    // release follows without a pause, so that speed carries over into inertia.
    drag(160, 4);
    release(160);
    float atRelease = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    frames(10, kStep);
    EXPECT_GT(content->anchoredPosition().y, atRelease);
}

TEST_F(ScrollRectTest, NormalisedPositionReadsAndMovesTheContent) {
    std::vector<Vector2> seen;
    frame(kStep);
    // Added after the first frame, so nothing raised by that frame is counted in `seen`.
    scroll->onValueChanged().addListener([&](Vector2 v) { seen.push_back(v); });
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top edge shown
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-3f);
    ASSERT_EQ(seen.size(), 1u);  // at once, for code
    EXPECT_FLOAT_EQ(seen[0].y, 0.0f);
    scroll->setVerticalNormalizedPosition(0.25f);
    // Position 1 is the top and 0 the bottom, so the offset is (1 - 0.25) * 800 = 600.
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);

    // Content no taller than the view: position 0 and nothing to scroll.
    content->setSizeDelta({0, 300});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    scroll->setVerticalNormalizedPosition(1.0f);
    frames(60, kStep);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, ScrollbarsFollowAndDriveThePosition) {
    GameObject* track = box("Track", {1200, 540}, {20, 400});
    GameObject* handle = box("Handle", {1200, 540}, {0, 0}, track);
    auto* bar = track->addComponent<Scrollbar>();
    bar->setHandleRect(&RectTransform::of(*handle));
    bar->setDirection(Scrollbar::Direction::BottomToTop);
    scroll->setVerticalScrollbar(bar);
    frame(kStep);
    // The bar's size is the visible share of the content. The link works both ways: the scroll
    // view moves the bar, and setting the bar to 0 moves the content to 800, without a frame in
    // between.
    EXPECT_NEAR(bar->size(), 400.0f / 1200.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->setValue(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-3f);
    // The handle sits at the bottom of the track with its share of the length.
    EXPECT_NEAR(RectTransform::of(*handle).size().y, 400.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(RectTransform::of(*handle).anchorMin().y, 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, TheWheelScrollsWithSensitivity) {
    scroll->scrollSensitivity = 10;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    events->scroll({960, 540}, {0, -3});  // wheel down: later content comes up
    // Three notches at sensitivity 10 move the content by 30. The next turn asks for 100 back, and
    // clamping stops it at 0 instead of -70.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30.0f);
    events->scroll({960, 540}, {0, 10});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, AMouseWheelOverTheViewScrollsIt) {
    Input input;
    input.attach(app);
    scroll->scrollSensitivity = 10;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    input.mouseMoved({960, 540});
    // Goes through the input layer, so the pointer has to be over the view first and the turn
    // takes effect in the next frame: 2 * 10 = 20.
    input.mouseWheel({0, -2});
    frame(kStep);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 20.0f);
    frame(kStep);  // a turn counts once
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 20.0f);
}

}  // namespace
}  // namespace engine
