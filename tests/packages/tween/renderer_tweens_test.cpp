#include <gtest/gtest.h>

#include "engine/render/polygon_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "packages/tween/tweens.hpp"
#include "tests/packages/tween/tween_fixture.hpp"

namespace tween::test {
namespace {

using engine::Ease;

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

// Menus fade panels through their canvas group, toasts through image and text colour, and
// slide rectangles by their anchored position.
TEST_F(RendererTweensTest, MenuTweensReachCanvasGroupsImagesTextsAndRectangles) {
    engine::GameObject* canvas = engine::GameObject::create("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::create("Panel");
    panel->transform().setParent(&canvas->transform());
    auto& rect = engine::RectTransform::of(*panel);
    auto* group = panel->addComponent<engine::CanvasGroup>();
    auto* image = panel->addComponent<engine::Image>();
    engine::GameObject* label = engine::GameObject::create("Label");
    label->transform().setParent(&panel->transform());
    auto* text = label->addComponent<engine::Text>();
    rect.setAnchoredPosition({0.0f, 0.0f});
    rect.setSizeDelta({100.0f, 50.0f});

    fade(*group, 0.0f, 1.0f).setEase(Ease::Linear);
    fade(*image, 0.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
    fade(*text, 0.0f, 1.0f).setEase(Ease::Linear).setRealTime();
    anchorPos(rect, {200.0f, -40.0f}, 1.0f).setEase(Ease::Linear);
    sizeDelta(rect, {300.0f, 150.0f}, 1.0f).setEase(Ease::Linear);
    engine::Time::setTimeScale(0.5f);
    step(2);  // a quarter second of game time, half a second of real time
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-4f);
    EXPECT_NEAR(image->color().a, 1.0f, 1e-4f);  // still in its delay
    EXPECT_NEAR(text->color().a, 0.5f, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rect.sizeDelta().y, 75.0f, 1e-3f);
    engine::Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace tween::test
