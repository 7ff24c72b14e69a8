/*
 * Checks the geometry that images and texts produce, mostly by filling a mesh and measuring its
 * area, edges or triangle count instead of comparing pixels. Image tests cover partial fills,
 * bordered panels, tiling, aspect and the grey material; text tests cover wrapping, fitting,
 * alignment and the reuse of letter pictures. Mesh positions are relative to the centre of the
 * object's rectangle, so a width of 100 runs from -50 to 50. Two tests feed huge and not-a-number
 * sizes, where the point is that the work stays bounded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/render/font_cache.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprites.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_mesh.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

// Adds up half the cross product of two edges for each triangle: (0,0), (100,0), (0,100) gives 100
// * 100 / 2 = 5000. The absolute value makes winding irrelevant. Overlapping triangles count
// twice, so a matching total also speaks against overlaps.
double meshArea(const UiMesh& mesh) {
    double area = 0;
    for (const UiMesh::Batch& b : mesh.batches) {
        // Testing k + 2 against the size avoids a subtraction that would wrap round for an empty
        // index list.
        for (std::size_t k = 0; k + 2 < b.indices.size(); k += 3) {
            Vector2 p = b.vertices[b.indices[k]].position;
            Vector2 q = b.vertices[b.indices[k + 1]].position;
            Vector2 r = b.vertices[b.indices[k + 2]].position;
            area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
        }
    }
    return area;
}

class ImageTest : public test::UiFixture {
protected:
    UiMesh populate(Image& image) {
        UiMesh mesh;
        image.populate(mesh, UiDrawContext{});
        return mesh;
    }
};

// One row: fill method, starting side, amount, and the share of the full rectangle that must be
// covered.
struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    double areaFraction;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << "fill method " << static_cast<int>(c.method) << " from origin " << c.origin << " to "
        << c.amount;
}

// A square, so radial sectors cover exactly their share of the area.
const FillCase kFillCases[] = {
    {Image::FillMethod::Horizontal, 0, 0.25f, 0.25},
    {Image::FillMethod::Horizontal, 1, 0.6f, 0.6},
    {Image::FillMethod::Vertical, 0, 0.5f, 0.5},
    {Image::FillMethod::Radial360, 0, 0.125f, 0.125},
    {Image::FillMethod::Radial360, 2, 0.25f, 0.25},
    {Image::FillMethod::Radial360, 1, 0.5f, 0.5},
    {Image::FillMethod::Radial360, 3, 0.75f, 0.75},
    {Image::FillMethod::Radial360, 0, 1.0f, 1.0},
    {Image::FillMethod::Radial360, 0, 0.0f, 0.0},
};

class FillTable : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTable, FilledImagesCoverTheirShare) {
    const FillCase& c = GetParam();
    Image* img = imageBox("Fill", {500, 500}, {100, 100});
    img->setType(Image::Type::Filled);
    img->setFillMethod(c.method);
    img->setFillOrigin(c.origin);
    img->setFillAmount(c.amount);
    // The image is 100 x 100, so a fraction of 0.125 must cover 1250: one eighth of a turn cuts a
    // triangle with two sides of 50 from the square.
    EXPECT_NEAR(meshArea(populate(*img)), c.areaFraction * 10000.0, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Cases, FillTable, ::testing::ValuesIn(kFillCases));

TEST_F(ImageTest, HorizontalFillFromTheRightKeepsTheRightEdge) {
    Image* img = imageBox("Fill", {500, 500}, {100, 40});
    img->setType(Image::Type::Filled);
    img->setFillMethod(Image::FillMethod::Horizontal);
    img->setFillOrigin(1);
    img->setFillAmount(0.3f);
    UiMesh m = populate(*img);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : m.batches[0].vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    // Origin 1 fills from the right. 0.3 of 100 is 30, so the fill runs from 50 back to 20.
    EXPECT_FLOAT_EQ(maxX, 50.0f);
    EXPECT_NEAR(minX, 20.0f, 1e-4f);
}

TEST_F(ImageTest, SlicedKeepsBordersAndCanSkipTheMiddle) {
    Image* img = imageBox("Panel", {500, 500}, {400, 200});
    img->setSpriteName("panel");
    ASSERT_TRUE(img->sprite());
    // Without a border there would be nothing to slice, and the counts below would not apply.
    ASSERT_GT(img->sprite()->border().left, 0.0f);
    img->setType(Image::Type::Sliced);
    UiMesh m = populate(*img);
    // Three columns by three rows give 9 cells of two triangles each. Leaving out the centre below
    // makes it 8 cells, so 16.
    EXPECT_EQ(m.triangleCount(), 18u);
    EXPECT_NEAR(meshArea(m), 400.0 * 200.0, 1e-1);
    // The left border column is exactly the border's width.
    float border = img->sprite()->border().left;
    bool found = false;
    for (const auto& v : m.batches[0].vertices)
        found = found || std::fabs(v.position.x - (-200.0f + border)) < 1e-3f;
    EXPECT_TRUE(found);
    img->setFillCenter(false);
    EXPECT_EQ(populate(*img).triangleCount(), 16u);
}

TEST_F(ImageTest, TiledRepeatsAndCutsTheLastTile) {
    Image* img = imageBox("Tiles", {500, 500}, {100, 100});
    img->setSpriteName("square");
    ASSERT_TRUE(img->sprite());
    Vector2 n = img->nativeSize();
    // Two and a half tiles wide and exactly one high, so only the last column needs cutting.
    img->rectTransform().setSizeDelta({n.x * 2.5f, n.y});
    img->setType(Image::Type::Tiled);
    UiMesh m = populate(*img);
    EXPECT_EQ(m.triangleCount(), 6u);  // two whole tiles and a half one
    // A third tile left uncut would give 3 * n.x * n.y instead.
    EXPECT_NEAR(meshArea(m), n.x * 2.5 * n.y, 1e-1);
}

// Sizes as content or a runaway layout may give them: drawn with a bounded tile count, never an
// overflowing cast or a count that wraps round.
TEST_F(ImageTest, TiledWithRunawaySizesStaysBounded) {
    Image* img = imageBox("Tiles", {500, 500}, {100, 100});
    img->setSpriteName("square");
    ASSERT_TRUE(img->sprite());
    img->setType(Image::Type::Tiled);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The sizes cover values near the float maximum, one very long row, a width that is not a
    // number and a negative width.
    for (const Vector2 size : {Vector2{3e38f, 3e38f}, Vector2{1e12f, 10.0f}, Vector2{nan, 100.0f},
                               Vector2{-1e30f, 1e30f}}) {
        SCOPED_TRACE(::testing::PrintToString(size.x) + " x " + ::testing::PrintToString(size.y));
        img->rectTransform().setSizeDelta(size);
        // At most 4096 tiles of two triangles each, whatever size was asked for.
        EXPECT_LE(populate(*img).triangleCount(), 2u * 4096u);
    }
}

TEST_F(ImageTest, NativeSizeAndPreserveAspect) {
    Image* img = imageBox("Coin", {500, 500}, {10, 10});
    img->setSpriteName("coin");
    ASSERT_TRUE(img->sprite());
    img->setNativeSize();
    EXPECT_EQ(img->rectTransform().size(), img->nativeSize());

    // Three times too wide but the right height, so the height sets the limit and the picture
    // keeps its native size. Stretched, it would cover three times the area.
    img->rectTransform().setSizeDelta({img->nativeSize().x * 3, img->nativeSize().y});
    img->setPreserveAspect(true);
    UiMesh m = populate(*img);
    EXPECT_NEAR(meshArea(m), img->nativeSize().x * img->nativeSize().y, 1e-1);
}

TEST_F(ImageTest, GreyscaleMaterialDrawsAGreyCopyAndClearingRestoresTheSprite) {
    Image* img = imageBox("Icon", {500, 500}, {100, 100});
    img->setSpriteName("star");
    DrawList list;
    list.setPixelSize(1.0f);
    canvas->draw(list);
    // The icon is the only graphic this test adds, so the last run is taken to be its own. The
    // pointer is kept to show at the end that the very same texture comes back.
    const Texture* normal = list.runs().back().texture;
    img->setMaterial(Material::shared("Greyscale"));
    list.clear();
    canvas->draw(list);
    EXPECT_NE(list.runs().back().texture, normal);
    // The tint greys too: a blue image shows grey.
    img->setColor({0.2f, 0.4f, 0.9f, 1.0f});
    list.clear();
    canvas->draw(list);
    // Vertex colours carry the tint, so equal red, green and blue here mean that the tint was
    // greyed as well as the picture.
    const DrawVertex& v = list.vertices().back();
    EXPECT_EQ(v.color.r, v.color.g);
    EXPECT_EQ(v.color.g, v.color.b);
    img->setMaterial(nullptr);
    list.clear();
    canvas->draw(list);
    EXPECT_EQ(list.runs().back().texture, normal);
}

class TextTest : public test::UiFixture {
protected:
    // Font size 40 is fixed here because the tests measure their lines at that size.
    Text* text(Vector2 size, std::string s) {
        Text* t = box("Text", {960, 540}, size)->addComponent<Text>();
        t->setText(std::move(s));
        t->setFontSize(40);
        return t;
    }
};

TEST_F(TextTest, WrapsAtWordsKeepsLineBreaksAndCutsLongWords) {
    Text* t = text({300, 1000}, "one two three four five\nsix");
    std::vector<std::string> lines = t->lines();
    ASSERT_GE(lines.size(), 3u);
    // The line break in the string must hold, so "six" stands alone whatever happens before it.
    EXPECT_EQ(lines.back(), "six");
    for (const std::string& l : lines)
        EXPECT_LE(FontCache::measure(l, 40, false), 300);
    // No line starts or ends with the space it was broken at.
    for (const std::string& l : lines) {
        if (!l.empty()) {
            EXPECT_NE(l.front(), ' ');
            EXPECT_NE(l.back(), ' ');
        }
    }
    t->setText("Supercalifragilistic");
    // Too narrow for the word, which has no space to break at, so it has to be cut between
    // letters.
    t->rectTransform().setSizeDelta({120, 1000});
    for (const std::string& l : t->lines())
        EXPECT_LE(FontCache::measure(l, 40, false), 120);
    t->setHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(t->lines().size(), 1u);
}

TEST_F(TextTest, TruncateDropsLinesBelowTheRectangle) {
    Text* t = text({1000, 60}, "first\nsecond\nthird");
    UiMesh mesh;
    t->populate(mesh, UiDrawContext{});
    // At size 40 a height of 60 has room for one line only, and that line makes one batch.
    EXPECT_EQ(mesh.batches.size(), 1u);
    t->setVerticalOverflow(Text::VerticalOverflow::Overflow);
    mesh.clear();
    t->populate(mesh, UiDrawContext{});
    // All three lines are drawn now, two triangles each.
    EXPECT_EQ(mesh.triangleCount(), 6u);
}

TEST_F(TextTest, RunawaySizesNeitherOverflowNorHang) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float fontSize;
        Vector2 rect;
    };
    for (const Case c :
         {Case{3e38f, {300, 100}}, Case{2.4e12f, {1e30f, 1e30f}}, Case{40.0f, {3e38f, 3e38f}},
          Case{40.0f, {nan, nan}}, Case{nan, {300, 100}}}) {
        SCOPED_TRACE(::testing::PrintToString(c.fontSize));
        Text* t = text(c.rect, "one two three");
        t->setFontSize(c.fontSize);
        UiMesh mesh;
        t->populate(mesh, UiDrawContext{});
        // "one two three" has 13 characters, so even one letter per line, each with a quad of its
        // own, stays within 13 lines and 26 triangles.
        EXPECT_LE(mesh.triangleCount(), 2u * 13u);
        EXPECT_LE(t->lines().size(), 13u);
        // The results of these calls don't matter; they only have to return for such sizes.
        t->preferredHeight();
        t->setBestFit(true);
        t->lines();
        GameObject::destroy(t->gameObject());
    }
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* t = text({400, 60}, "Play again");
    t->setBestFit(true);
    t->setBestFitRange(10, 200);
    float small = t->shownFontSize();
    EXPECT_GE(small, 10.0f);
    // Staying under the top of the range shows that the rectangle, not the range, set the size.
    EXPECT_LT(small, 200.0f);
    EXPECT_LE(FontCache::measure("Play again", static_cast<int>(small), false), 400);
    // Twice the room in both directions must allow a larger size than before.
    t->rectTransform().setSizeDelta({800, 120});
    EXPECT_GT(t->shownFontSize(), small);
}

TEST_F(TextTest, AlignmentPlacesTheLine) {
    Text* t = text({1000, 200}, "Hi");
    auto minX = [&] {
        UiMesh m;
        t->populate(m, UiDrawContext{});
        // Reads the first vertex as the line's left edge. The at() calls throw if nothing was
        // drawn, so an empty mesh fails the test instead of reading out of range.
        return m.batches.at(0).vertices.at(0).position.x;
    };
    t->setAlignment(Text::Anchor::UpperLeft);
    EXPECT_NEAR(minX(), -500.0f, 1.0f);
    t->setAlignment(Text::Anchor::MiddleRight);
    float w = static_cast<float>(FontCache::measure("Hi", 40, false));
    // The rectangle ends at 500, so a line of width w flush with the right side starts at 500 - w.
    EXPECT_NEAR(minX(), 500.0f - w, 1.5f);
}

TEST_F(TextTest, ACounterThatChangesEveryFrameReusesLetterPictures) {
    Text* t = text({600, 100}, "00:00:00");
    UiMesh mesh;
    // The cache is reached through static calls and not owned by this test, so it is emptied to
    // make the size below count only what this text adds.
    FontCache::clear();
    for (int i = 0; i < 200; ++i) {
        // Shows a new value on each pass, up to 00:03:19 for i = 199.
        t->setText(fmt::format("00:{:02}:{:02}", i / 60, i % 60));
        mesh.clear();
        t->populate(mesh, UiDrawContext{});
    }
    EXPECT_TRUE(t->drawsByLetter());
    // Digits and the colon, not one picture per value.
    EXPECT_LT(FontCache::size(), 20u);
    // A text that settles goes back to whole-string pictures.
    for (int i = 0; i < 100; ++i) {
        // The text is no longer set, only drawn again, which is what lets it count as settled.
        mesh.clear();
        t->populate(mesh, UiDrawContext{});
    }
    EXPECT_FALSE(t->drawsByLetter());
}

}  // namespace
}  // namespace engine
