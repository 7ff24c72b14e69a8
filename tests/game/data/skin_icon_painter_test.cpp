/*
 * Checks which part of a figure ends up on a skin icon and how much of the icon it fills. Two
 * small skeletons are written as JSON with a red pole and a blue head, so counting pixels by
 * colour shows which parts were painted. The number of rows with paint shows the scale. No stored
 * reference image is needed, and small changes in edge smoothing do not matter.
 */
#include "game/data/skin_icon_painter.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "packages/skeleton/skeleton_data.hpp"

namespace game {
namespace {

// A tall red pole under a small blue head; the head bone carries a hat that sticks out.
constexpr const char* kFigure = R"({"name": "figure",
  "bones": [{"name": "root"}, {"name": "pole", "parent": "root", "rotation": 90, "length": 4},
            {"name": "head", "parent": "pole", "x": 4}],
  "slots": [{"name": "pole", "bone": "pole", "attachment": "pole", "color": "#ff0000"},
            {"name": "head", "bone": "head", "attachment": "head", "color": "#0000ff"},
            {"name": "hat", "bone": "head", "attachment": "hat"}],
  "skins": {"default": {"attachments": {
              "pole": {"pole": {"type": "line", "width": 0.5, "outline": false}},
              "head": {"head": {"type": "circle", "radius": 0.5, "outline": false}}}},
            "tall": {"attachments": {"hat": {"hat": {"type": "polygon", "outline": false,
              "points": [[3.5, -0.3], [3.5, 0.3], [0.4, 0.3], [0.4, -0.3]]}}}}}})";

// The same figure without a head bone.
constexpr const char* kHeadless = R"({"name": "headless",
  "bones": [{"name": "root"}, {"name": "pole", "parent": "root", "rotation": 90, "length": 4}],
  "slots": [{"name": "pole", "bone": "pole", "attachment": "pole", "color": "#ff0000"}],
  "skins": {"default": {"attachments": {
              "pole": {"pole": {"type": "line", "width": 0.5, "outline": false}}}}}})";

// Colours tell which parts are visible, rows how far the picture reaches from top to bottom.
struct Coverage {
    int red = 0;
    int blue = 0;
    int rowsTouched = 0;  // rows with any paint
};

Coverage Measure(const engine::Sprite& icon) {
    const engine::Texture& t = *icon.texture();
    Coverage c;
    for (int y = 0; y < t.height(); ++y) {
        bool touched = false;
        for (int x = 0; x < t.width(); ++x) {
            const engine::Color32 p = t.pixel(x, y);
            // Any paint counts for the row, even a faint edge. The colour counts below take only
            // fully opaque pixels, so blended edges are not mistaken for a part.
            touched = touched || p.a > 0;
            // The comparison adds 1 or 0 to the count.
            c.red += p.a == 255 && p.r > 200 && p.b < 50;
            c.blue += p.a == 255 && p.b > 200 && p.r < 50;
        }
        c.rowsTouched += touched;
    }
    return c;
}

TEST(SkinIconPainterTest, PaintsTheHeadWithWhatItCarries) {
    const auto figure = skeleton::SkeletonData::parse(kFigure, "figure.json");
    const auto headless = skeleton::SkeletonData::parse(kHeadless, "headless.json");
    struct Case {
        const char* name;
        std::shared_ptr<const skeleton::SkeletonData> data;
        const char* skin;
        bool red;           // the pole shows
        bool blue;          // the head shows
        bool fillsTheIcon;  // something spans nearly the whole height
    };
    // The head bone inherits the pole's 90 degree turn, so its x axis points up. The hat reaches
    // 3.5 along it while the head's radius is 0.5, and the icon must shrink the head to fit both.
    // The hat's slot names no colour, so its effect is seen in the rows. The pole must stay out
    // whenever there is a head bone.
    const Case cases[] = {
        {"the head alone keeps a margin", figure, "default", false, true, false},
        {"a tall hat gets the room it needs", figure, "tall", false, true, true},
        {"a body without a head is painted whole", headless, "default", true, false, true},
    };
    for (const Case& c : cases) {
        const auto icon = SkinIconPainter::Paint(c.data, c.skin, 64);
        // Stops the test here on null, since the lines below dereference the icon.
        ASSERT_NE(icon, nullptr) << c.name;
        EXPECT_EQ(icon->texture()->width(), 64);
        const Coverage got = Measure(*icon);
        EXPECT_EQ(got.red > 0, c.red) << c.name;
        EXPECT_EQ(got.blue > 0, c.blue) << c.name;
        // At a height of 64, more than 52 touched rows count as filling the icon. A head alone has
        // to leave at least 12 rows empty.
        EXPECT_EQ(got.rowsTouched > 52, c.fillsTheIcon) << c.name << ": " << got.rowsTouched;
    }
    // An unknown skin and missing skeleton data both give null instead of an empty icon.
    EXPECT_EQ(SkinIconPainter::Paint(figure, "no such skin"), nullptr);
    EXPECT_EQ(SkinIconPainter::Paint(nullptr, "default"), nullptr);
}

}  // namespace
}  // namespace game
