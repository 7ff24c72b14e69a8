/*
 * Checks how a rectangle's size and position follow from its anchors, pivot, size delta and the
 * size of its parent. A table covers fixed and stretched anchors, and separate tests cover parent
 * resizes, direct transform moves, the size setters, world corners and edge offsets. The child
 * helper hangs a new rectangle under one shared parent centred on the origin. Tests read results
 * straight after the setters, with no frame or layout pass between, so the values have to be
 * current at once.
 */
#include "engine/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

class RectTransformTest : public test::EngineFixture {
protected:
    // A 400 x 200 parent with its pivot at the centre, at the origin.
    RectTransform& parent() {
        // Created on first use and then reused, so a test that resizes the parent after calling
        // child() changes the same object the child hangs from.
        if (!parent_) {
            GameObject* p = GameObject::create("Parent");
            parent_ = &RectTransform::of(*p);
            parent_->setSizeDelta({400, 200});
        }
        return *parent_;
    }
    RectTransform& child() {
        GameObject* c = GameObject::create("Child");
        c->transform().setParent(&parent().transform(), false);
        return RectTransform::of(*c);
    }

    RectTransform* parent_ = nullptr;
};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The size is the anchor span times the parent's size, plus sizeDelta, and the rectangle
    // begins at minus pivot times size. "stretched with inset" gives 400 - 20 = 380 by 200 - 40 =
    // 160, starting at (-190, -80).
    Rect rect;              // expected, local to the pivot
    // The point between the anchors picked out by the pivot, plus anchoredPosition. For "right
    // half" the anchors span x 0 to 200 in the parent's space, and a pivot of 0.5 gives 100.
    Vector2 localPosition;  // expected, in the parent's space (origin at its pivot)
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// The parent spans x -200..200 and y -100..100.
const LayoutCase kLayoutCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {-50, -25, 100, 50},
     {0, 0}},
    {"centred, offset",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {30, -10},
     {100, 50},
     {-50, -25, 100, 50},
     {30, -10}},
    {"bottom-left anchor and pivot",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {0, 0, 100, 50},
     {-190, -80}},
    {"top-right anchor and pivot",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     {-100, -50, 100, 50},
     {190, 80}},
    {"top-left anchor, centre pivot",
     {0, 1},
     {0, 1},
     {0.5f, 0.5f},
     {50, -25},
     {100, 50},
     {-50, -25, 100, 50},
     {-150, 75}},
    {"stretched both ways",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {-200, -100, 400, 200},
     {0, 0}},
    {"stretched with inset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {-190, -80, 380, 160},
     {0, 0}},
    {"stretched, pivot at the corner",
     {0, 0},
     {1, 1},
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0, 400, 200},
     {-200, -100}},
    {"horizontal band at the top",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 0},
     {0, 60},
     {-200, -60, 400, 60},
     {0, 100}},
    {"right half",
     {0.5f, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {-100, -100, 200, 200},
     {100, 0}},
};

class RectLayoutTable : public RectTransformTest,
                        public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTable, RectAndLocalPositionFollowAnchorsAndPivot) {
    const LayoutCase& c = GetParam();
    RectTransform& r = child();
    r.setAnchors(c.anchorMin, c.anchorMax);
    r.setPivot(c.pivot);
    r.setSizeDelta(c.sizeDelta);
    r.setAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(r.rect(), c.rect);
    Vector3 local = r.localPosition();
    EXPECT_FLOAT_EQ(local.x, c.localPosition.x);
    EXPECT_FLOAT_EQ(local.y, c.localPosition.y);
}

// Punctuation and spaces turn into underscores, so "centred, offset" becomes "centred__offset".
// The results have to stay unique within the suite.
std::string caseName(const ::testing::TestParamInfo<LayoutCase>& p) {
    return test::identifier(p.param.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTable, ::testing::ValuesIn(kLayoutCases), caseName);

TEST_F(RectTransformTest, ParentResizeMovesAnchoredChildren) {
    RectTransform& r = child();
    r.setAnchors({1, 1}, {1, 1});
    r.setAnchoredPosition({-10, -10});
    parent().setSizeDelta({800, 200});
    // The right edge moves from 200 to 400, and the child keeps its distance of 10 from it: 400 -
    // 10 = 390. The stored anchored position does not change.
    EXPECT_FLOAT_EQ(r.localPosition().x, 390.0f);
    EXPECT_FLOAT_EQ(r.anchoredPosition().x, -10.0f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& r = child();
    r.setAnchoredPosition({5, 5});
    r.transform().setLocalPosition({25, -15, 3});
    // The default anchors meet at the parent's centre, which is also its pivot, so the anchored
    // position equals the local one. Growing the parent does not move that point.
    EXPECT_EQ(r.anchoredPosition(), (Vector2{25, -15}));
    EXPECT_FLOAT_EQ(r.anchoredPosition3D().z, 3.0f);
    // And it sticks through a later re-layout.
    parent().setSizeDelta({600, 300});
    EXPECT_EQ(r.anchoredPosition(), (Vector2{25, -15}));
}

TEST_F(RectTransformTest, SetSizeKeepsStretchedAxes) {
    RectTransform& r = child();
    r.setAnchors({0, 0.5f}, {1, 0.5f});  // stretched on x only
    r.setSizeDelta({-40, 30});
    r.setSize({999, 80});
    // The stretched width stays at 400 - 40 = 360 and the requested 999 is ignored, while the
    // unstretched height becomes 80. The next setter does override the stretch; reaching 100 takes
    // a sizeDelta.x of 100 - 400 = -300.
    EXPECT_EQ(r.size(), (Vector2{360, 80}));
    r.setSizeWithCurrentAnchors({100, 80});
    EXPECT_EQ(r.size(), (Vector2{100, 80}));
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndRotation) {
    RectTransform& r = child();
    r.setSizeDelta({100, 50});
    r.setLocalScale({2, 2, 1});
    auto c = r.worldCorners();
    // The parent sits unrotated at the origin, so these are also parent-space values: -50 * 2 and
    // 25 * 2.
    EXPECT_FLOAT_EQ(c[0].x, -100.0f);
    EXPECT_FLOAT_EQ(c[2].y, 50.0f);
    r.setLocalRotation(Quaternion::euler({0, 0, 90}));
    c = r.worldCorners();
    // Bottom-left (-50, -25) scaled by 2 and turned a quarter left lands at (50, -100).
    EXPECT_NEAR(c[0].x, 50.0f, 1e-3f);
    EXPECT_NEAR(c[0].y, -100.0f, 1e-3f);
}

TEST_F(RectTransformTest, OffsetsDescribeTheEdgesFromTheAnchors) {
    RectTransform& r = child();
    r.setAnchors({0, 0}, {1, 1});
    r.setOffsets({10, 20}, {-30, -40});
    // Offsets are measured inwards from the parent's corners here: 400 - 10 - 30 = 360 wide and
    // 200 - 20 - 40 = 140 high.
    EXPECT_EQ(r.rect().size(), (Vector2{360, 140}));
    EXPECT_EQ(r.offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(r.offsetMax(), (Vector2{-30, -40}));
}

}  // namespace
}  // namespace engine
