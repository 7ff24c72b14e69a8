// Outlines into convex pieces, tile outlines into chains, and shapes built from them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/edge_collider2d.hpp"
#include "engine/physics/polygon_collider2d.hpp"
#include "engine/physics/polygon_decomposer.hpp"
#include "engine/physics/tile_outline.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace engine {
namespace {

// signedArea2 gives twice the area, positive for counterclockwise points and negative for
// clockwise ones.
float area(const std::vector<Vector2>& p) {
    return PolygonDecomposer::signedArea2(p) * 0.5f;
}

// The cross product of each pair of neighbouring edges must not be negative beyond rounding. This
// accepts counterclockwise order only and allows straight corners; the modulo wraps the last
// corners round to the start.
bool isConvex(const std::vector<Vector2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        Vector2 e1 = b - a, e2 = c - b;
        if (e1.x * e2.y - e1.y * e2.x < -1e-5f)
            return false;
    }
    return true;
}

// Points run counterclockwise from (r, 0), since the angle grows by an equal share of a full turn.
std::vector<Vector2> regular(int n, float r) {
    std::vector<Vector2> p;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

TEST(PolygonDecomposerTest, SplitsOutlinesIntoSmallConvexPiecesOfTheSameArea) {
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        // 0 means the expected area is taken from the outline itself.
        float area;
        std::size_t minPieces;
    };
    // The L is a 2 by 2 square less one unit, so 3; the U is 3 by 2 less its notch, so 5. The
    // sixteen-sided circle is already convex but still has to be split, because one piece may have
    // at most kMaxVertices corners.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 1},
        {"clockwise square", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1.0f, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f, 2},
        {"U shape", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 5.0f, 3},
        {"sixteen-sided circle", regular(16, 1.0f), area(regular(16, 1.0f)), 3},
        {"welded near-duplicates and a closing point",
         {{0, 0}, {0.001f, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.0005f}},
         1.0f,
         1},
        {"straight-line points dropped", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 1},
        {"star",
         {{0, 3},
          {1, 1},
          {3, 1},
          {1.5f, -0.5f},
          {2, -3},
          {0, -1.5f},
          {-2, -3},
          {-1.5f, -0.5f},
          {-3, 1},
          {-1, 1}},
         0.0f,
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = PolygonDecomposer::decompose(c.outline);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_GE(r.pieces.size(), c.minPieces);
        float total = 0.0f;
        for (const auto& piece : r.pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), static_cast<std::size_t>(PolygonDecomposer::kMaxVertices));
            EXPECT_TRUE(isConvex(piece));
            EXPECT_GT(area(piece), 0.0f);
            // Summed because convex pieces alone would not show that part of the outline had been
            // lost.
            total += area(piece);
        }
        // The star is listed clockwise with a signed area of -14.5, so the absolute value is
        // needed to compare it with the positive piece areas.
        float expected = c.area > 0 ? c.area : std::fabs(area(c.outline));
        EXPECT_NEAR(total, expected, 1e-3f);
    }
}

TEST(PolygonDecomposerTest, RefusesOutlinesThatMakeNoShape) {
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        const char* error;
    };
    // Points closer than the weld distance count as one, so three points about 0.001 apart leave
    // too few for a shape. Point numbers in messages start at 0: the NAN is in the second point
    // and is reported as point 1.
    const Case cases[] = {
        {"empty", {}, "0 distinct points"},
        {"two points", {{0, 0}, {1, 0}}, "2 distinct points"},
        {"one point many times", {{1, 1}, {1, 1.001f}, {1.002f, 1}}, "distinct points"},
        {"a straight line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "distinct points"},
        {"a bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "crosses itself"},
        {"not a number", {{0, 0}, {NAN, 0}, {1, 1}}, "point 1 is not a finite number"},
        {"too thin to matter", {{0, 0}, {1, 0}, {1, 0.00001f}, {0, 0.00001f}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = PolygonDecomposer::decompose(c.outline);
        EXPECT_TRUE(r.pieces.empty());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // Needed for the last row, whose empty fragment would be found in any message, even an
        // empty one.
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(TileOutlineTest, MergesSolidCellsIntoOutlines) {
    struct Case {
        const char* what;
        int width;
        std::vector<std::string> rows;  // top row first, '#' solid
        // In ascending order, because the counts are sorted before comparison; the order in which
        // chains come back is not checked.
        std::vector<std::size_t> pointsPerChain;
        float area;  // signed, summed over the chains
    };
    // Edges between solid neighbours vanish and straight runs merge, so six tiles in a row leave 4
    // corners. In the ring, the outer chain counts 9 and the hole, wound the other way, counts -1,
    // which makes 8.
    const Case cases[] = {
        {"one run of tiles", 6, {"######"}, {4}, 6.0f},
        {"a step", 3, {"#..", "###"}, {6}, 4.0f},
        {"two islands", 5, {"##.##"}, {4, 4}, 4.0f},
        {"a ring around a hole", 3, {"###", "#.#", "###"}, {4, 4}, 8.0f},
        {"corner-touching cells stay apart", 2, {".#", "#."}, {4, 4}, 2.0f},
        {"nothing solid", 3, {"...", "..."}, {}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int h = static_cast<int>(c.rows.size());
        std::vector<bool> solid(static_cast<std::size_t>(c.width * h));
        for (int y = 0; y < h; ++y) {
            // Rows are written top first but the grid starts at the bottom, so the index is
            // flipped: in "a step", y 0 reads "###".
            const std::string& row = c.rows[static_cast<std::size_t>(h - 1 - y)];
            for (int x = 0; x < c.width; ++x)
                solid[static_cast<std::size_t>(y * c.width + x)] =
                    row[static_cast<std::size_t>(x)] == '#';
        }
        auto chains = TileOutline::fromGrid(c.width, h, solid);
        std::vector<std::size_t> counts;
        float total = 0.0f;
        for (const auto& chain : chains) {
            counts.push_back(chain.points.size());
            total += area(chain.points);
        }
        std::sort(counts.begin(), counts.end());
        EXPECT_EQ(counts, c.pointsPerChain);
        EXPECT_NEAR(total, c.area, 1e-4f);
    }
    // Placement and cell size carry into the points.
    auto placed = TileOutline::fromGrid(2, 1, {true, true}, {10, 5}, {0.5f, 2});
    ASSERT_EQ(placed.size(), 1u);
    Bounds b;
    // Starts from the first point so that the bounds cover the chain's points and nothing else.
    b.setMinMax(Vector3(placed[0].points[0]), Vector3(placed[0].points[0]));
    for (Vector2 p : placed[0].points)
        b.encapsulate(Vector3(p));
    EXPECT_EQ(b.min().xy(), (Vector2{10, 5}));
    // Two cells 0.5 wide and one cell 2 high, placed at (10, 5), end at (11, 7).
    EXPECT_EQ(b.max().xy(), (Vector2{11, 7}));
}

class ShapeTest : public test::PhysicsFixture {};

TEST_F(ShapeTest, ABoxSlidesAlongATileFloorWithoutCatchingOnSeams) {
    std::vector<bool> solid(80, true);
    GameObject* floor = GameObject::create("floor");
    // The strip of 80 unit cells starts at (-40, -1), so its walking surface is at y 0 from x -40
    // to 40.
    for (const auto& chain : TileOutline::fromGrid(80, 1, solid, {-40, -1})) {
        auto* edge = floor->addComponent<EdgeCollider2D>();
        edge->setMaterial({0.0f, 0.0f});
        edge->setClosed(true);
        edge->setOneSided(true);
        edge->setPoints(chain.points);
    }
    GameObject* b = dynamicBox("slider", {-30, 0.6f}, {1, 1});
    b->getComponent<Collider2D>()->setMaterial({0.0f, 0.0f});
    auto* rb = b->getComponent<Rigidbody2D>();
    // The box starts 0.1 above the floor. It settles first, so that the drop does not count in the
    // height range measured below.
    steps(20);
    rb->setVelocity({8, 0});
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        lowest = std::min(lowest, at(b).y);
        highest = std::max(highest, at(b).y);
        // With both materials at zero, the box should keep almost all of its speed of 8; a value
        // under 7.9 means it was caught.
        ASSERT_GT(rb->velocity().x, 7.9f) << "caught at x " << at(b).x;
    }
    EXPECT_GT(at(b).x, 0.0f);
    EXPECT_LT(highest - lowest, 0.02f);
    EXPECT_NEAR(rb->rotation(), 0.0f, 0.5f);
}

TEST_F(ShapeTest, TwoSidedEdgesHoldFromAboveAndBelow) {
    GameObject* line = GameObject::create("line");
    // The box below spans x 0.5 to 1.5, so it meets the right-hand segment, clear of the middle
    // point.
    line->addComponent<EdgeCollider2D>()->setPoints({{-5, 0}, {0, 0}, {5, 0}});
    struct Case {
        const char* what;
        float startY;
        float gravity;
        float restY;
    };
    // The box is 1 high, so its centre rests half a unit from the line: above it when gravity
    // pulls down, below it when gravity pushes up.
    const Case cases[] = {{"lands on top", 2, -10, 0.5f},
                          {"rises against the underside", -2, 10, -0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Physics2D::setGravity({0, c.gravity});
        GameObject* b = dynamicBox(c.what, {1, c.startY}, {1, 1});
        steps(80);
        EXPECT_NEAR(at(b).y, c.restY, 0.03f);
        // Removed so that the first box takes no part in the second case.
        GameObject::destroy(b);
    }
}

TEST_F(ShapeTest, AConcavePolygonHasItsNotchAndBadOutlinesAreReported) {
    GameObject* u = GameObject::create("cup");
    auto* poly = u->addComponent<PolygonCollider2D>();
    poly->setPoints({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(poly->error().empty());
    // This ray ends at y 1.5, inside the open notch. A shape that filled the notch would be hit at
    // y 2, after a distance of 1.
    EXPECT_FALSE(Physics2D::raycast({1.5f, 3}, {0, -1}, 1.5f));
    EXPECT_NEAR(Physics2D::raycast({1.5f, 3}, {0, -1}, 5).distance, 2.0f, 1e-3f);
    // Over the left arm the top is at y 2, so the hit comes at 1; over the notch the floor is at y
    // 1, so it comes at 2.
    EXPECT_NEAR(Physics2D::raycast({0.5f, 3}, {0, -1}, 5).distance, 1.0f, 1e-3f);

    GameObject* bad = GameObject::create("broken prop");
    auto* badPoly = bad->addComponent<PolygonCollider2D>();
    badPoly->setPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    EXPECT_FALSE(badPoly->isLive());
    EXPECT_NE(badPoly->error().find("crosses itself"), std::string::npos);
    // The refusal is logged once, with the object's name in the text.
    EXPECT_EQ(logs.count(LogLevel::Error, "broken prop"), 1);
    // Scaled to nothing, a good outline is refused too, without reaching the physics.
    u->transform().setLocalScale({0, 1, 1});
    // The step gives the collider a chance to take up the new scale.
    steps(1);
    EXPECT_FALSE(poly->isLive());
    u->transform().setLocalScale({1, 1, 1});
    steps(1);
    // The outline survives the refusal: restoring the scale brings the shape back without setting
    // its points again.
    EXPECT_TRUE(poly->isLive());
}

TEST_F(ShapeTest, ScaleAndOffsetShapeTheCollider) {
    GameObject* o = staticBox("scaled", {10, 0}, {1, 1});
    auto* box = o->getComponent<BoxCollider2D>();
    box->setOffset({1, 0});
    o->transform().setLocalScale({2, 3, 1});
    steps(1);
    Bounds b = box->bounds();
    // The offset is scaled along with the object: 10 + 1 * 2 = 12. The size becomes 1 * 2 by 1 *
    // 3.
    EXPECT_NEAR(b.center.x, 12.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
