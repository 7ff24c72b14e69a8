// Ray casts, box casts, overlaps and closest points against a small fixed scene.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/physics/circle_collider2d.hpp"
#include "engine/util/debug_draw.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace engine {
namespace {

constexpr int kGround = 8;
constexpr int kWalls = 9;
constexpr int kMarkers = 10;
constexpr std::uint32_t kAll = Physics2D::kAllLayers;

// A hit converts to false when nothing was struck, so a miss becomes "" and the tables use "" for
// rows that expect none.
std::string nameOf(const RaycastHit2D& h) {
    return h ? h.gameObject()->name() : "";
}

// Keeps the order of the results, so comparing with a list checks the order as well as the names.
std::vector<std::string> namesOf(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs)
        out.push_back(c->gameObject()->name());
    return out;
}

// ground: top at y 0 from x -10 to 10; wall: x 4.5..5.5, y 0..4; marker (trigger): x -6..-4,
// y 0..2; ball: circle r 1 at (0, 5); off: a disabled collider at (-8, 1); asleep: an object
// that is switched off at (8, 1).
class QueryTest : public test::PhysicsFixture {
public:
    QueryTest() {
        staticBox("ground", {0, -0.5f}, {20, 1}, kGround);
        // Positions are centres and sizes are full extents: x 5 with width 1 gives 4.5..5.5.
        staticBox("wall", {5, 2}, {1, 4}, kWalls);
        staticBox("marker", {-5, 1}, {2, 2}, kMarkers)
            ->getComponent<Collider2D>()
            ->setTrigger(true);
        GameObject* ball = GameObject::create("ball");
        ball->setLayer(kWalls);
        ball->transform().setPosition({0, 5, 0});
        ball->addComponent<CircleCollider2D>()->setRadius(1.0f);
        // This box and the next stay on layer 0, which kAll includes, so the mask is not what
        // hides them from queries.
        staticBox("off", {-8, 1}, {1, 1})->getComponent<Collider2D>()->setEnabled(false);
        staticBox("asleep", {8, 1}, {1, 1})->setActive(false);
    }
};

// Distances are in world units along the normalised direction. With an empty hit name, hitDistance
// and normal are not checked.
struct RayCase {
    const char* what;
    Vector2 origin;
    Vector2 direction;
    float distance;
    std::uint32_t mask;
    const char* hit;
    float hitDistance;
    Vector2 normal;
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderByTheRules) {
    // A start inside a collider gives distance 0 and a normal against the ray, so direction (0, 3)
    // gives (0, -1). For the circle, the ray starts at y 8 and meets the top at 5 + 1 = 6, a
    // distance of 2. A zero direction from open space hits nothing.
    const RayCase cases[] = {
        {"straight down", {0, 2}, {0, -1}, 5, kAll, "ground", 2, {0, 1}},
        {"unnormalised direction", {0, 2}, {0, -10}, 5, kAll, "ground", 2, {0, 1}},
        {"too short", {0, 2}, {0, -1}, 1.5f, kAll, "", 0, {}},
        {"masked out", {0, 2}, {0, -1}, 5, 1u << kWalls, "", 0, {}},
        {"sideways to the wall", {0, 2}, {1, 0}, 10, kAll, "wall", 4.5f, {-1, 0}},
        {"triggers are hit", {-2, 1}, {-1, 0}, 10, kAll, "marker", 2, {1, 0}},
        {"starts inside", {5, 2}, {1, 0}, 10, kAll, "wall", 0, {-1, 0}},
        {"starts inside a trigger", {-5, 1}, {0, 3}, 10, 1u << kMarkers, "marker", 0, {0, -1}},
        {"disabled collider skipped", {-7, 1}, {-1, 0}, 3, kAll, "", 0, {}},
        {"switched-off object skipped", {7, 1}, {1, 0}, 3, kAll, "", 0, {}},
        {"circle from above", {0, 8}, {0, -1}, 10, kAll, "ball", 2, {0, 1}},
        {"zero direction outside", {0, 2}, {0, 0}, 10, kAll, "", 0, {}},
        {"no limit", {-9.5f, 30}, {0, -1}, Physics2D::kMaxDistance, kAll, "ground", 30, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit2D h = Physics2D::raycast(c.origin, c.direction, c.distance, c.mask);
        EXPECT_EQ(nameOf(h), c.hit);
        // A miss ends the row here, after the name check has confirmed that it was expected.
        if (!h)
            continue;
        EXPECT_NEAR(h.distance, c.hitDistance, 1e-3f);
        EXPECT_NEAR(h.normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(h.normal.y, c.normal.y, 1e-3f);
        // The direction must be normalised first: with (0, -10) and distance 2, the raw product
        // would put the point at y -18 instead of 0.
        Vector2 expected = c.origin + c.direction.normalized() * c.hitDistance;
        EXPECT_NEAR(h.point.x, expected.x, 1e-3f);
        EXPECT_NEAR(h.point.y, expected.y, 1e-3f);
        // The fraction is the share of the cast length used, so a hit at 2 of 5 gives 0.4. The row
        // cast at kMaxDistance is left out of this check.
        if (c.distance < Physics2D::kMaxDistance) {
            EXPECT_NEAR(h.fraction, c.hitDistance / c.distance, 1e-3f);
        }
    }
}

TEST_F(QueryTest, AllHitsComeNearestFirstAndTheBufferTakesTheNearest) {
    // From y 10 the ball's top at 6 is 4 away and the ground is 10 away, so both lie within 20.
    auto all = Physics2D::raycastAll({0, 10}, {0, -1}, 20);
    std::vector<std::string> names;
    for (const auto& h : all)
        names.push_back(nameOf(h));
    EXPECT_EQ(names, (std::vector<std::string>{"ball", "ground"}));

    // The mirror case: a start on a surface reports it first at 0; the caller skips it.
    std::array<RaycastHit2D, 4> buffer{};
    int n = Physics2D::raycast({4.5f, 2}, {-1, 0}, buffer, 20);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(nameOf(buffer[0]), "wall");
    EXPECT_FLOAT_EQ(buffer[0].distance, 0.0f);
    EXPECT_EQ(nameOf(buffer[1]), "marker");
    // The marker's right side is at x -4, and from 4.5 that is 8.5. The ray runs exactly along its
    // top edge at y 2, which counts as a hit.
    EXPECT_NEAR(buffer[1].distance, 8.5f, 1e-3f);

    // Two colliders lie on this ray but the buffer holds one: the count returned is what was
    // stored, and the nearest hit is the one kept.
    std::array<RaycastHit2D, 1> one{};
    EXPECT_EQ(Physics2D::raycast({0, 10}, {0, -1}, one, 20), 1);
    EXPECT_EQ(nameOf(one[0]), "ball");
}

// Size is the full extent, angle is in degrees, and distance is how far the box centre travels
// before contact.
struct BoxCase {
    const char* what;
    Vector2 origin;
    Vector2 size;
    float angle;
    Vector2 direction;
    float distance;
    std::uint32_t mask;
    const char* hit;
    float hitDistance;
    Vector2 normal;
};

TEST_F(QueryTest, BoxCastSweepsTheBox) {
    // The box's half extent comes off the distance: from x 0 to the wall at 4.5, a box 1 wide
    // travels 4.0, so a limit of 3.5 misses. Turned by 45 degrees, its corner reaches 0.7071 below
    // the centre, leaving 0.2929 to the ground from y 1. Unturned it would need 0.5, more than
    // that row's limit of 0.4. With distance 0, the box at 4.2 reaches 4.6 and already overlaps
    // the wall.
    const BoxCase cases[] = {
        {"down to the ground", {0, 2}, {1, 1}, 0, {0, -1}, 5, kAll, "ground", 1.5f, {0, 1}},
        {"sideways to the wall", {0, 2}, {1, 1}, 0, {2, 0}, 10, kAll, "wall", 4.0f, {-1, 0}},
        {"stops short", {0, 2}, {1, 1}, 0, {1, 0}, 3.5f, kAll, "", 0, {}},
        {"masked out", {0, 2}, {1, 1}, 0, {1, 0}, 10, 1u << kGround, "", 0, {}},
        {"starts overlapping",
         {0, 0.2f},
         {1, 1},
         0,
         {0, 1},
         3,
         1u << kGround,
         "ground",
         0,
         {0, -1}},
        {"rotated box reaches lower",
         {0, 1},
         {1, 1},
         45,
         {0, -1},
         0.4f,
         kAll,
         "ground",
         0.2929f,
         {0, 1}},
        {"distance 0 is an overlap",
         {4.2f, 2},
         {0.8f, 0.5f},
         0,
         {1, 0},
         0,
         kAll,
         "wall",
         0,
         {-1, 0}},
        {"finds the trigger", {-2, 1}, {0.5f, 0.5f}, 0, {-1, 0}, 5, kAll, "marker", 1.75f, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit2D h =
            Physics2D::boxCast(c.origin, c.size, c.angle, c.direction, c.distance, c.mask);
        EXPECT_EQ(nameOf(h), c.hit);
        if (!h)
            continue;
        EXPECT_NEAR(h.distance, c.hitDistance, 0.01f);
        EXPECT_NEAR(h.normal.x, c.normal.x, 1e-2f);
        EXPECT_NEAR(h.normal.y, c.normal.y, 1e-2f);
    }
}

// The queries run while the table is being built, so the loop only compares stored results.
TEST_F(QueryTest, OverlapsReturnEveryColliderTouched) {
    struct Case {
        const char* what;
        std::vector<Collider2D*> found;
        std::vector<std::string> expected;
    };
    // The turned box at y 0.7 reaches just below 0, while an unturned one would stop at 0.2. The
    // circle at (1.5, 6.5) is about 2.12 from the ball's centre, more than the radii's sum of 1.5,
    // so it misses although the two bounding squares meet at (1, 6).
    const Case cases[] = {
        {"box on the ground", Physics2D::overlapBox({0, 0}, {1, 1}, 0), {"ground"}},
        {"box over ground and wall", Physics2D::overlapBox({4, 0}, {2, 2}, 0), {"ground", "wall"}},
        {"box in the air", Physics2D::overlapBox({0, 2}, {1, 1}, 0), {}},
        {"rotated box reaching down", Physics2D::overlapBox({0, 0.7f}, {1, 1}, 45), {"ground"}},
        {"masked", Physics2D::overlapBox({4, 0}, {2, 2}, 0, 1u << kWalls), {"wall"}},
        {"circle touching the ball", Physics2D::overlapCircle({0, 6.4f}, 0.5f), {"ball"}},
        {"circle beside the ball", Physics2D::overlapCircle({1.5f, 6.5f}, 0.5f), {}},
        {"point in the trigger", Physics2D::overlapPoint({-5, 1}), {"marker"}},
        {"point in the disabled collider", Physics2D::overlapPoint({-8, 1}), {}},
        {"point in the switched-off object", Physics2D::overlapPoint({8, 1}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(namesOf(c.found), c.expected);
    }
}

TEST_F(QueryTest, ClosestPointAndBoundsDescribeTheShape) {
    Collider2D* wall = GameObject::find("wall")->getComponent<Collider2D>();
    Collider2D* ball = GameObject::find("ball")->getComponent<Collider2D>();
    struct Case {
        const Collider2D* collider;
        Vector2 from;
        Vector2 expected;
    };
    // A point outside moves to the nearest spot on the surface, so (0, 10) goes to the ball's top
    // at (0, 6). A point inside, such as (5, 2) in the wall, comes back unchanged.
    const Case cases[] = {
        {wall, {0, 2}, {4.5f, 2}}, {wall, {5, 10}, {5, 4}}, {wall, {5, 2}, {5, 2}},
        {ball, {0, 10}, {0, 6}},   {ball, {3, 5}, {1, 5}},  {ball, {0.2f, 5}, {0.2f, 5}},
    };
    for (const auto& c : cases) {
        Vector2 p = Physics2D::closestPoint(c.from, *c.collider);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.from.x << "," << c.from.y;
    }
    Bounds b = wall->bounds();
    EXPECT_NEAR(b.min().x, 4.5f, 1e-4f);
    EXPECT_NEAR(b.max().y, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-4f);
    EXPECT_NEAR(ball->bounds().center.y, 5.0f, 1e-4f);
    EXPECT_TRUE(wall->overlapPoint({5, 3}));
    // The wall ends at x 5.5, so 6 is outside.
    EXPECT_FALSE(wall->overlapPoint({6, 3}));
}

TEST_F(QueryTest, EnablingAColliderAgainMakesItFoundAtOnce) {
    Collider2D* off = GameObject::find("off")->getComponent<Collider2D>();
    EXPECT_FALSE(Physics2D::raycast({-7, 1}, {-1, 0}, 3));
    off->setEnabled(true);
    // No step runs between enabling and this cast, so the change must reach queries immediately.
    // The box's near side at -7.5 is 0.5 away.
    EXPECT_EQ(nameOf(Physics2D::raycast({-7, 1}, {-1, 0}, 3)), "off");
}

TEST_F(QueryTest, DebugDrawShowsShapesAndCastsOnlyWhenOn) {
    std::vector<DebugDraw::Line> lines;
    frame();
    Physics2D::raycast({0, 2}, {0, -1}, 5);
    EXPECT_TRUE(lines.empty());
    // The sink holds a reference to the local vector, so it has to be cleared before the test
    // returns.
    DebugDraw::setSink([&](const DebugDraw::Line& l) { lines.push_back(l); });
    Physics2D::raycast({0, 2}, {0, -1}, 5);
    ASSERT_EQ(lines.size(), 1u);
    // The drawn line stops at the hit on the ground, not at the full cast length, which would end
    // at y -3.
    EXPECT_FLOAT_EQ(lines[0].to.y, 0.0f);
    Physics2D::boxCast({0, 2}, {1, 1}, 0, {0, -1}, 5);
    // The box cast adds eight lines to the one from the ray.
    EXPECT_EQ(lines.size(), 9u);
    lines.clear();
    frame();
    // Every live shape's outline: boxes four lines each, the ball a ring.
    EXPECT_GE(lines.size(), 4u * 3u + 16u);
    DebugDraw::setSink(nullptr);
}

}  // namespace
}  // namespace engine
