/*
 * Checks the vertices and indices that renderers put into a DrawList, with no device or camera
 * involved. Sprites, lines and meshes are drawn by calling draw directly; the table tests clear
 * the shared list before each draw so that one row's geometry does not count for the next. The
 * quads helper turns indices back into boxes in drawing order, and these are compared with edges
 * worked out by hand. Polygon triangulation is tested by itself, through the area its triangles
 * cover.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine {
namespace {

// Corners of each quad a renderer added (two triangles a-b-c, a-c-d), as min/max in world units.
struct Box {
    float x0, y0, x1, y1;
};

// Reads six indices as one quad, so it fits only lists made of whole quads; a remainder of fewer
// than six is ignored. The result is an axis-aligned box, which hides any rotation or corner
// order.
std::vector<Box> quads(const DrawList& list) {
    std::vector<Box> out;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (std::size_t k = 0; k + 5 < idx.size(); k += 6) {
        // The limits start inside out, so the first corner replaces all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (std::size_t j = 0; j < 6; ++j) {
            const DrawVertex& p = v[idx[k + j]];
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        out.push_back({x0, y0, x1, y1});
    }
    return out;
}

class RendererGeometryTest : public test::EngineFixture {
protected:
    // A 100 x 100 pixel sprite at 100 pixels per unit with a 25 pixel border, pivot bottom-left.
    std::shared_ptr<Sprite> bordered() {
        auto tex = Texture::create(100, 100);
        // 100 pixels at 100 per unit make a 1 x 1 unit sprite with borders 0.25 wide. With the
        // pivot at the bottom left, the expected edges start at 0.
        return Sprite::create(tex, {0, 0, 100, 100}, {0, 0}, 100.0f, {25, 25, 25, 25}, "b");
    }
    SpriteRenderer* spriteRenderer() {
        auto* r = GameObject::create("s")->addComponent<SpriteRenderer>();
        r->setSprite(bordered());
        return r;
    }
    DrawList list;
};

TEST_F(RendererGeometryTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    struct Case {
        const char* what;
        Vector2 size;
        std::vector<float> xs;  // column edges
        std::vector<float> ys;  // row edges
    };
    // At width 3 the borders keep 0.25 each and the middle runs from 0.25 to 2.75. A width of 0.25
    // is less than the two borders together (0.5), so each shrinks to 0.125 and the middle column
    // disappears.
    const Case cases[] = {
        {"wider and taller", {3, 2}, {0, 0.25f, 2.75f, 3}, {0, 0.25f, 1.75f, 2}},
        {"exactly the sprite", {1, 1}, {0, 0.25f, 0.75f, 1}, {0, 0.25f, 0.75f, 1}},
        {"thinner than its borders", {0.25f, 1}, {0, 0.125f, 0.25f}, {0, 0.25f, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        SpriteRenderer* r = spriteRenderer();
        r->setDrawMode(SpriteRenderer::DrawMode::Sliced);
        r->setSize(c.size);
        list.clear();
        r->draw(list);
        std::vector<Box> q = quads(list);
        // n edges bound n - 1 cells: four by four edges give 9 quads, the thin case 2 x 3 = 6. The
        // count is asserted first because the loops index q by it.
        std::size_t cols = c.xs.size() - 1, rows = c.ys.size() - 1;
        ASSERT_EQ(q.size(), cols * rows) << c.what;
        for (std::size_t j = 0; j < rows; ++j) {
            for (std::size_t i = 0; i < cols; ++i) {
                // Quads come row by row from the bottom, left to right within a row.
                const Box& b = q[j * cols + i];
                EXPECT_NEAR(b.x0, c.xs[i], 1e-5f) << c.what;
                EXPECT_NEAR(b.x1, c.xs[i + 1], 1e-5f) << c.what;
                EXPECT_NEAR(b.y0, c.ys[j], 1e-5f) << c.what;
                EXPECT_NEAR(b.y1, c.ys[j + 1], 1e-5f) << c.what;
            }
        }
    }
}

TEST_F(RendererGeometryTest, TiledRepeatsAndCutsTheLastTile) {
    struct Case {
        Vector2 size;
        std::size_t tiles;
        float lastWidth;
        float lastU;  // texture u at the cut edge of the last tile
    };
    // A width of 2.5 gives tiles of 1, 1 and 0.5, the last showing the texture up to u 0.5. At 1 x
    // 4.25 the fifth tile is cut in height, so its width and u stay whole. A zero width gives no
    // tiles at all.
    const Case cases[] = {
        {{2.5f, 1}, 3, 0.5f, 0.5f},    {{3, 1}, 3, 1.0f, 1.0f}, {{1, 4.25f}, 5, 1.0f, 1.0f},
        {{0.3f, 0.3f}, 1, 0.3f, 0.3f}, {{0, 1}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SpriteRenderer* r = spriteRenderer();
        r->setDrawMode(SpriteRenderer::DrawMode::Tiled);
        r->setSize(c.size);
        list.clear();
        r->draw(list);
        std::vector<Box> q = quads(list);
        ASSERT_EQ(q.size(), c.tiles) << c.size.x << "x" << c.size.y;
        // With no tiles there is no last quad, and back() on an empty vector is undefined.
        if (q.empty())
            continue;
        EXPECT_NEAR(q.back().x1 - q.back().x0, c.lastWidth, 1e-5f);
        float maxU = 0;
        // The last four vertices are the last tile's corners, and their largest u lies on its
        // right, possibly cut, edge.
        for (std::size_t k = list.vertices().size() - 4; k < list.vertices().size(); ++k)
            maxU = std::max(maxU, list.vertices()[k].u);
        EXPECT_NEAR(maxU, c.lastU, 1e-5f);
    }
}

TEST_F(RendererGeometryTest, SimpleFollowsPivotScaleAndFlip) {
    SpriteRenderer* r = spriteRenderer();
    r->transform().setPosition({10, 20, 0});
    r->transform().setLocalScale({2, 3, 1});
    // The flip swaps texture coordinates and leaves the corners in place. Mirroring the shape
    // around its left-edge pivot would have put it at x 8 to 10 instead of 10 to 12.
    r->setFlipX(true);
    r->draw(list);
    std::vector<Box> q = quads(list);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].x0, 10, 1e-5f);
    EXPECT_NEAR(q[0].x1, 12, 1e-5f);
    EXPECT_NEAR(q[0].y1, 23, 1e-5f);
    EXPECT_FLOAT_EQ(list.vertices()[0].u, 1.0f);  // flipped: the left corner shows the right edge
    Bounds b = r->worldBounds();
    EXPECT_NEAR(b.min().x, 10, 1e-5f);
    EXPECT_NEAR(b.max().y, 23, 1e-5f);
}

TEST(PolygonTriangulation, CoversTheAreaInEitherWinding) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        float area;
    };
    // The L is a 3 x 1 foot plus a 1 x 2 upright, 5 in all. Two points enclose nothing and must
    // give an empty index list.
    const Case cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
        {"triangle", {{0, 0}, {4, 0}, {0, 3}}, 6},
        {"too few points", {{0, 0}, {1, 1}}, 0},
    };
    for (const Case& c : cases) {
        auto tris = PolygonRenderer::triangulate(c.points);
        ASSERT_EQ(tris.size() % 3, 0u);
        float area = 0;
        for (std::size_t k = 0; k < tris.size(); k += 3) {
            Vector2 a = c.points[tris[k]], b = c.points[tris[k + 1]], d = c.points[tris[k + 2]];
            // The cross product is twice the signed area, positive for counter-clockwise corners.
            // For (0,0), (4,0), (0,3) it is 4 x 3 = 12, so the area is 6. The clockwise square
            // must come out counter-clockwise too.
            float cr = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
            EXPECT_GT(cr, 0.0f) << c.what << ": triangles face one way";
            area += cr * 0.5f;
        }
        EXPECT_NEAR(area, c.area, 1e-4f) << c.what;
    }
}

TEST_F(RendererGeometryTest, LinePointsInWorldOrLocalSpace) {
    auto* line = GameObject::create("line")->addComponent<LineRenderer>();
    line->transform().setPosition({5, 0, 0});
    // The count is set first so that index 1 exists; point 0 is never written.
    line->setPositionCount(2);
    line->setPosition(1, {1, 2, 4});
    EXPECT_EQ(line->getPosition(1), (Vector3{1, 2, 4}));
    EXPECT_EQ(line->getPosition(7), Vector3{});  // out of range reads the origin
    EXPECT_EQ(line->worldPositions()[1], (Vector3{1, 2, 4}));
    // The switch leaves the stored point alone and changes how it is read: local x 1 plus the
    // transform's 5 gives 6.
    line->setUseWorldSpace(false);
    EXPECT_EQ(line->worldPositions()[1], (Vector3{6, 2, 4}));
    // Growing the line adds points at the origin.
    line->setPositionCount(4);
    EXPECT_EQ(line->positionCount(), 4);
    EXPECT_EQ(line->getPosition(3), Vector3{});
}

TEST_F(RendererGeometryTest, TexturedLineScrollsWithItsSharedMaterial) {
    auto mat = Material::create("beam");
    mat->setMainTexture(Texture::create(8, 8));
    auto makeLine = [&] {
        auto* l = GameObject::create("line")->addComponent<LineRenderer>();
        l->setPositions({{0, 0, 0}, {2.5f, 0, 0}});
        l->setWidth(1.0f);
        l->setMaterial(mat);
        return l;
    };
    LineRenderer* a = makeLine();
    LineRenderer* b = makeLine();
    // Set after both lines received the material: b sees the new offset because it holds the same
    // object, not a copy.
    mat->setTextureOffset(Material::kMainTex, {0.25f, 0});
    EXPECT_EQ(b->material()->textureOffset(), (Vector2{0.25f, 0}));
    a->draw(list);
    // 2.5 repeats moved by a quarter: pieces cut at every whole repeat, uvs inside [0, 1].
    std::vector<Box> q = quads(list);
    // The line is 2.5 long and the texture repeats once per unit here. Starting at u 0.25, it
    // reaches whole repeats at x 0.75 and 1.75, which makes three pieces.
    ASSERT_EQ(q.size(), 3u);
    EXPECT_NEAR(q[0].x1, 0.75f, 1e-4f);
    EXPECT_NEAR(q[1].x1, 1.75f, 1e-4f);
    EXPECT_NEAR(q[2].x1, 2.5f, 1e-4f);
    for (const DrawVertex& v : list.vertices()) {
        EXPECT_GE(v.u, 0.0f);
        EXPECT_LE(v.u, 1.0f);
    }
    EXPECT_NEAR(list.vertices()[0].u, 0.25f, 1e-4f);
}

TEST_F(RendererGeometryTest, MeshTrianglesMoveWithTheirTransform) {
    auto* m = GameObject::create("mesh")->addComponent<MeshRenderer>();
    m->transform().setPosition({1, 1, 0});
    m->mesh().positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m->mesh().uvs = {{0, 1}, {1, 1}, {0, 0}};
    // There are only three positions, so index 9 is out of range. That triangle is left out whole
    // and the valid one is still drawn, hence a count of 1.
    m->mesh().triangles = {0, 1, 2, 0, 1, 9};  // the second names a missing vertex
    m->setTexture(Texture::create(4, 4));
    m->draw(list);
    ASSERT_EQ(list.triangleCount(), 1u);
    EXPECT_FLOAT_EQ(list.vertices()[1].x, 2.0f);
    EXPECT_EQ(m->worldBounds().max(), (Vector3{2, 2, 0}));
}

}  // namespace
}  // namespace engine
