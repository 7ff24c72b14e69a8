#include <gtest/gtest.h>

#include "engine/render/polygon_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "packages/tween/tweens.hpp"
#include "tests/packages/tween/tween_fixture.hpp"

namespace tween::test {
namespace {

class RendererTweensTest : public TweenFixture {};

// The game fades ice, unlit receivers and hidden-room covers: colour and alpha tweens on the
// engine's renderers, keeping the colour while only the alpha moves.
TEST_F(RendererTweensTest, ColourAndAlphaTweensReachEveryRenderer) {
    auto* sprite = object->addComponent<engine::SpriteRenderer>();
    auto* cover = engine::GameObject::create("cover")->addComponent<engine::PolygonRenderer>();
    auto* label = engine::GameObject::create("label")->addComponent<engine::TextRenderer>();
    sprite->setColor({1.0f, 0.5f, 0.25f, 1.0f});
    cover->setColor({0.2f, 0.2f, 0.2f, 1.0f});
    label->setColor({1.0f, 1.0f, 1.0f, 0.0f});

    fade(*sprite, 0.0f, 1.0f).setEase(Ease::Linear);
    fade(*cover, 0.0f, 1.0f).setEase(Ease::Linear);
    color(*label, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f).setEase(Ease::Linear);
    step(2);
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4f);
    EXPECT_NEAR(sprite->color().g, 0.5f, 1e-4f);
    EXPECT_NEAR(cover->color().a, 0.5f, 1e-4f);
    EXPECT_NEAR(label->color().r, 0.5f, 1e-4f);
    EXPECT_NEAR(label->color().a, 0.5f, 1e-4f);
    step(2);
    EXPECT_EQ(sprite->color().a, 0.0f);
    EXPECT_EQ(cover->color().a, 0.0f);
    EXPECT_EQ(label->color().a, 1.0f);
}

}  // namespace
}  // namespace tween::test
