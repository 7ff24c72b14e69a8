/*
 * Checks how a grid of solid cells is merged into rectangles and traced into outlines, and how
 * both are placed in the world. Most grids are drawn as text and turned into SolidRuns by grid;
 * one comes from a real tile layer through a predicate. Cell rectangles count rows down from the
 * top, whereas outline points count up from the bottom edge, with unitPlacement linking the two.
 * Since tracing may start at any corner, the table test puts loops through canonical and sorts
 * them before comparing.
 */
#include "engine/tilemap/solid_runs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/tilemap/tile_map_reader.hpp"
#include "tests/engine/tilemap/tile_map_test_data.hpp"

namespace engine {
namespace {

// Rows top first, '#' solid.
SolidRuns grid(const std::vector<std::string>& rows) {
    // The width comes from the first row, so the rows must be equally long; otherwise the cell
    // count does not match w * h. No rows at all gives a 0 by 0 grid.
    const int h = static_cast<int>(rows.size());
    const int w = h > 0 ? static_cast<int>(rows[0].size()) : 0;
    std::vector<bool> cells;
    for (const std::string& row : rows) {
        for (const char c : row)
            cells.push_back(c == '#');
    }
    return SolidRuns(w, h, std::move(cells));
}

// With this placement world coordinates are lattice corners counted up from the bottom edge.
GridPlacement unitPlacement(const SolidRuns& runs) {
    // The top-left corner sits at y = height, so row r covers y from height - r - 1 to height - r.
    // In a grid two rows high, the top row lies between 1 and 2.
    return {{0.0f, static_cast<float>(runs.height())}, {1.0f, 1.0f}};
}

using Loop = std::vector<std::pair<int, int>>;

// Direction matters: outer loops run counter-clockwise and holes clockwise, which keeps the solid
// side on the left.
struct ExpectedLoop {
    Loop points;  // starting anywhere, in the loop's own direction
    bool hole = false;
};

// Rotates a loop to start at its lowest, then leftmost corner, so loops compare whatever corner
// the tracing started from.
Loop canonical(Loop loop) {
    // Comparing (y, x) pairs finds the lowest corner and then the leftmost. Rotating keeps the
    // direction, so a loop traced the wrong way round still fails.
    const auto first = std::min_element(loop.begin(), loop.end(), [](auto a, auto b) {
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    std::rotate(loop.begin(), first, loop.end());
    return loop;
}

struct GridCase {
    const char* name;
    std::vector<std::string> rows;
    // Compared in the order cellRects returns them: by top row, then from left to right.
    std::vector<SolidRuns::CellRect> rects;
    std::vector<ExpectedLoop> loops;
};

const std::vector<GridCase>& gridCases() {
    // Runs in neighbouring rows stack only if they start and end at the same columns: the tall leg
    // gives {2, 0, 1, 2}, but the L shape's runs of 1 and 3 cells stay separate. Where solid cells
    // meet diagonally, no loop passes the same corner twice. Two touching cells thus give two
    // loops sharing (1, 1), and the hole that meets the outside at (2, 2) stays a loop of its own.
    static const std::vector<GridCase> cases{
        {"empty", {"...", "..."}, {}, {}},
        {"single cell",
         {"...", ".#.", "..."},
         {{1, 1, 1, 1}},
         {{{{1, 1}, {2, 1}, {2, 2}, {1, 2}}}}},
        {"row run keeps no inner corners",
         {"###"},
         {{0, 0, 3, 1}},
         {{{{0, 0}, {3, 0}, {3, 1}, {0, 1}}}}},
        {"block stacks its rows",
         {"##", "##"},
         {{0, 0, 2, 2}},
         {{{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}}},
        {"L shape",
         {"#..", "###"},
         {{0, 0, 1, 1}, {0, 1, 3, 1}},
         {{{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}}}}},
        {"mirrored L with a tall leg",
         {"..#", "..#", "###"},
         {{2, 0, 1, 2}, {0, 2, 3, 1}},
         {{{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {0, 1}}}}},
        {"ring around a hole",
         {"###", "#.#", "###"},
         {{0, 0, 3, 1}, {0, 1, 1, 1}, {2, 1, 1, 1}, {0, 2, 3, 1}},
         {{{{0, 0}, {3, 0}, {3, 3}, {0, 3}}}, {{{1, 1}, {1, 2}, {2, 2}, {2, 1}}, true}}},
        {"cells touching at a corner stay apart",
         {"#.", ".#"},
         {{0, 0, 1, 1}, {1, 1, 1, 1}},
         {{{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}, {{{0, 1}, {1, 1}, {1, 2}, {0, 2}}}}},
        {"hole meeting the outside at a corner",
         {"##.", "#.#", "###"},
         {{0, 0, 2, 1}, {0, 1, 1, 1}, {2, 1, 1, 1}, {0, 2, 3, 1}},
         {{{{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 3}, {0, 3}}},
          {{{1, 1}, {1, 2}, {2, 2}, {2, 1}}, true}}},
        {"two islands",
         {"#.#"},
         {{0, 0, 1, 1}, {2, 0, 1, 1}},
         {{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {{{2, 0}, {3, 0}, {3, 1}, {2, 1}}}}},
        {"runs that differ do not stack",
         {"##.", "###"},
         {{0, 0, 2, 1}, {0, 1, 3, 1}},
         {{{{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 2}, {0, 2}}}}},
    };
    return cases;
}

TEST(SolidRunsTest, MergesCellsIntoRectanglesAndOutlines) {
    for (const GridCase& c : gridCases()) {
        SCOPED_TRACE(c.name);
        const SolidRuns runs = grid(c.rows);
        EXPECT_EQ(runs.cellRects(), c.rects);

        // Every solid cell is covered by exactly one rectangle.
        std::vector<int> cover(static_cast<std::size_t>(runs.width() * runs.height()), 0);
        for (const SolidRuns::CellRect& r : runs.cellRects()) {
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x)
                    ++cover[static_cast<std::size_t>(y * runs.width() + x)];
            }
        }
        // Empty cells must have a count of 0, so this catches rectangles that spill over as well
        // as gaps and overlaps.
        for (int y = 0; y < runs.height(); ++y) {
            for (int x = 0; x < runs.width(); ++x)
                EXPECT_EQ(cover[static_cast<std::size_t>(y * runs.width() + x)],
                          runs.solid(x, y) ? 1 : 0)
                    << x << "," << y;
        }

        std::vector<std::pair<Loop, bool>> actual;
        for (const SolidOutline& o : runs.outlines(unitPlacement(runs))) {
            Loop loop;
            // The casts lose nothing, because unitPlacement puts the corners on small whole
            // numbers that a float holds exactly.
            for (const Vector2& p : o.points)
                loop.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
            actual.emplace_back(canonical(loop), o.hole);
        }
        std::vector<std::pair<Loop, bool>> expected;
        for (const ExpectedLoop& e : c.loops)
            expected.emplace_back(canonical(e.points), e.hole);
        // Sorting has to follow canonical, or the order would depend on where each loop happened
        // to start.
        std::sort(actual.begin(), actual.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(actual, expected);
    }
}

TEST(SolidRunsTest, WorldPlacementScalesAndMovesTheShapes) {
    const SolidRuns runs = grid({"#.", "##"});
    // The halves and quarters are exact in binary, so plain equality works here. The lower row
    // spans two cells, giving x from 10 to 10 + 2 * 0.5 = 11, and y from 5 - 2 * 0.25 = 4.5 to
    // 4.75.
    const GridPlacement at{{10.0f, 5.0f}, {0.5f, 0.25f}};
    const std::vector<WorldRect> rects = runs.rectangles(at);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (WorldRect{{10.0f, 4.75f}, {10.5f, 5.0f}}));
    EXPECT_EQ(rects[1], (WorldRect{{10.0f, 4.5f}, {11.0f, 4.75f}}));
    const std::vector<SolidOutline> loops = runs.outlines(at);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].points.size(), 6u);
    // Checked without canonical, so this fixes the actual starting corner: the bottom-left one for
    // this shape.
    EXPECT_EQ(loops[0].points[0], Vector2(10.0f, 4.5f));
}

TEST(SolidRunsTest, ReadsATileLayerWithItsOffset) {
    const TileMap map =
        TileMapReader(test::tileMapData()).read(test::tileMapData() / "levels" / "full.tmj");
    const MapLayer& platforms = *map.findLayer("Platforms");
    // Solid: the terrain tileset's tiles; the flip flags do not change that.
    std::vector<std::uint32_t> seen;
    // The predicate gets the whole gid and records its raw value before the lookup, so seen lists
    // the cells asked about whether or not they turn out solid.
    const SolidRuns runs = SolidRuns::fromLayer(platforms, [&](TileGid g) {
        seen.push_back(g.raw);
        const auto tile = map.lookup(g);
        return tile && tile->tileset->name == "terrain";
    });
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0u), 0);  // empty cells are never asked
    EXPECT_EQ(runs.cellRects(),
              (std::vector<SolidRuns::CellRect>{{3, 0, 1, 1}, {2, 1, 2, 1}, {3, 2, 1, 1}}));

    // A negative y offset raises the layer: with the map 96 px high, the top edge is at (96 + 8) /
    // 32 = 3.25 and the left edge at 16 / 32 = 0.5.
    const GridPlacement at = GridPlacement::of(map, platforms);
    EXPECT_EQ(at.topLeft, Vector2(0.5f, 3.25f));  // (16, -8) pixels at 32 a unit
    EXPECT_EQ(at.cellSize, Vector2(1.0f, 1.0f));
    const std::vector<SolidOutline> loops = runs.outlines(at);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_FALSE(loops[0].hole);
    // The cells form a column of three with one more beside its middle: four outer corners plus
    // four around the bump. Points along straight edges are left out.
    EXPECT_EQ(loops[0].points.size(), 8u);
}

TEST(SolidRunsTest, RefusesACellCountThatDoesNotFit) {
    // A 2 by 2 grid needs four cells and gets three, so the constructor itself must throw.
    EXPECT_THROW(SolidRuns(2, 2, std::vector<bool>(3, true)), std::invalid_argument);
}

}  // namespace
}  // namespace engine
