/*
 * Checks the rectangle arithmetic of TransformExtension and the image sizing of ComponentExtension
 * against numbers worked out by hand. The fixture adds a rectangle with an off-centre pivot to the
 * UI fixture, so a result that ignores the pivot comes out wrong. The sizing cases run as a table
 * over one 2:1 sprite, and the last test covers an image without a sprite and a null image.
 */
#include "game/utilities/common/transform_extension.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "game/utilities/common/component_extension.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using Common::ComponentExtension;
using Common::TransformExtension;
using engine::Vector2;

class TransformExtensionTest : public engine::test::UiFixture {
protected:
    TransformExtensionTest() : UiFixture(&game::test::resetProcessState) {}

    // 200 x 100 at anchored (10, 20) with pivot (0.25, 0.75).
    engine::RectTransform& rect() {
        engine::RectTransform& r = engine::RectTransform::of(*box("R", {960, 540}, {200, 100}));
        r.setPivot({0.25f, 0.75f});
        r.setAnchoredPosition({10, 20});
        return r;
    }
};

TEST_F(TransformExtensionTest, CornersAndCentreFromPivotAndSize) {
    engine::RectTransform& r = rect();
    // The pivot splits the 200 x 100 size: 0.25 leaves 50 to the left and 150 to the right, 0.75
    // leaves 75 below and 25 above. Around (10, 20) that gives x from -40 to 160 and y from -55 to
    // 45.
    EXPECT_EQ(TransformExtension::TopRight(r), (Vector2{10 + 150, 20 + 25}));
    EXPECT_EQ(TransformExtension::BotLeft(r), (Vector2{10 - 50, 20 - 75}));
    EXPECT_EQ(TransformExtension::Center(r), (Vector2{10 - 50 + 100, 20 - 75 + 50}));
    engine::Bounds b = TransformExtension::Bounds(r);
    EXPECT_EQ(b.center, (engine::Vector3{60, -5, 0}));
    // Extents are half the size, measured from the centre.
    EXPECT_EQ(b.extents, (engine::Vector3{100, 50, 0}));
    TransformExtension::SetX(r, -7);
    EXPECT_EQ(r.anchoredPosition(), (Vector2{-7, 20}));
}

TEST_F(TransformExtensionTest, AnchoredPositionThatCentresAnItem) {
    engine::GameObject* content = box("Content", {960, 540}, {1000, 400});
    engine::RectTransform& c = engine::RectTransform::of(*content);
    c.setPivot({0, 1});
    engine::RectTransform& item =
        engine::RectTransform::of(*box("Item", {0, 0}, {100, 100}, content));
    item.setAnchors({0, 1}, {0, 1});
    item.setAnchoredPosition({350, -150});
    Vector2 p = TransformExtension::CovertAnchoredPosFromChildToParent(item, c);
    // The two half-size terms cancel, because the content's pivot and the item's anchors are the
    // same corner. What remains is the item's position negated: (-350, 150).
    EXPECT_FLOAT_EQ(p.x, 1000 * (0 - 0.5f) - 350 - 1000 * (0 - 0.5f));
    EXPECT_FLOAT_EQ(p.y, 400 * (1 - 0.5f) + 150 - 400 * (1 - 0.5f));
}

struct SketchCase {
    bool byHeight;
    float fixed;
    Vector2 size;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SketchCase.
void PrintTo(const SketchCase& c, std::ostream* os) {
    *os << (c.byHeight ? "fixed height " : "fixed width ") << c.fixed;
}

// For the 200 x 100 sprite, height 50 gives width 50 * 200 / 100 = 100, and width 50 gives height
// 50 * 100 / 200 = 25. The last row goes past the native size and is not capped.
const SketchCase kSketchCases[] = {
    {true, 50, {100, 50}},
    {false, 50, {50, 25}},
    {true, 300, {600, 300}},
};

class SketchTable : public TransformExtensionTest,
                    public ::testing::WithParamInterface<SketchCase> {};

TEST_P(SketchTable, SizesFollowTheSpriteProportions) {
    engine::Image* img = imageBox("Img", {500, 500}, {10, 10});
    img->setSprite(engine::Sprite::create(engine::Texture::create(200, 100, "wide"),
                                          engine::PixelRect{0, 0, 200, 100}));
    EXPECT_EQ(ComponentExtension::NativeSize(*img->sprite()), (Vector2{200, 100}));
    const SketchCase& c = GetParam();
    Vector2 got = c.byHeight ? ComponentExtension::SketchByFixedHeight(img, c.fixed)
                             : ComponentExtension::SketchByFixedWidth(img, c.fixed);
    EXPECT_EQ(got, c.size);
    EXPECT_EQ(img->rectTransform().size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(Cases, SketchTable, ::testing::ValuesIn(kSketchCases));

TEST_F(TransformExtensionTest, SketchWithoutASpriteLeavesTheRectangle) {
    engine::Image* img = imageBox("Img", {500, 500}, {10, 20});
    // Without a sprite there are no proportions to follow: the fixed length comes back for both
    // sides and the rectangle is not resized.
    EXPECT_EQ(ComponentExtension::SketchByFixedHeight(img, 50), (Vector2{50, 50}));
    EXPECT_EQ(ComponentExtension::SketchByFixedWidth(img, 40), (Vector2{40, 40}));
    EXPECT_EQ(img->rectTransform().size(), (Vector2{10, 20}));
    EXPECT_THROW(ComponentExtension::SketchByFixedHeight(nullptr, 50), std::invalid_argument);
}

}  // namespace
}  // namespace Utilities::testing
