/*
 * Keeps an on-screen panel in step with the Toast on the same object. onCreate looks up that
 * Toast, builds the hidden panel, syncs once and then hooks Refresh into the end of every frame.
 * Refresh shows or hides the panel, measures again only when the message has changed, and copies
 * the alpha. The widgets are held as Refs, and Refresh and Fit give up when the panel is gone.
 */
#include "game/views/toast_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/views/toast.hpp"
#include "game/views/view_nodes.hpp"

namespace game {
namespace {

constexpr engine::Color kPanel{0.10f, 0.11f, 0.14f, 0.92f};
constexpr float kFontSize = 38.0f;
constexpr engine::Vector2 kPadding{56.0f, 30.0f};
constexpr float kBottomGap = 150.0f;

}  // namespace

void ToastView::onCreate() {
    toast_ = gameObject()->getComponent<Toast>();
    Build();
    Refresh();
    // The hook captures a Ref instead of the raw pointer, so a call that comes after the view is
    // destroyed finds nothing and does nothing.
    engine::Ref<ToastView> self(this);
    hook_ = engine::FrameHook(engine::Application::current(), engine::AppPhase::PostLate, [self] {
        if (ToastView* v = self.tryGet())
            v->Refresh();
    });
}

void ToastView::Build() {
    engine::GameObject* canvas =
        view_nodes::OverlayCanvas(gameObject(), "ToastCanvas", kSortingOrder);
    // Anchor and pivot both sit at the bottom centre, so the bottom edge stays 150 units up and a
    // taller message grows upward. The 200 x 90 size lasts only until the first Fit.
    engine::GameObject* panel =
        view_nodes::Node("ToastPanel", canvas, {0.5f, 0}, {0, kBottomGap}, {200, 90}, {0.5f, 0});
    auto* bg = panel->addComponent<engine::Image>();
    bg->setSpriteName("panel");
    bg->setType(engine::Image::Type::Sliced);
    bg->setColor(kPanel);
    // A notice must never swallow the tap meant for the button under it.
    bg->setRaycastTarget(false);
    background_ = bg;
    // One group alpha fades the panel and its label together, without touching their own colours.
    auto* group = panel->addComponent<engine::CanvasGroup>();
    group->setBlocksRaycasts(false);
    group->setInteractable(false);
    group_ = group;
    text_ = view_nodes::Label(panel, "ToastMessage", "", {0, 0}, {kMaxTextWidth, 60}, kFontSize,
                              engine::Color::white(), false, engine::Text::Anchor::MiddleCenter);
    panel->setActive(false);
}

engine::GameObject* ToastView::panel() const {
    engine::Image* bg = background_.tryGet();
    return bg ? bg->gameObject() : nullptr;
}

engine::Text* ToastView::messageText() const {
    return text_.tryGet();
}

engine::CanvasGroup* ToastView::group() const {
    return group_.tryGet();
}

void ToastView::Fit() {
    engine::Text* t = text_.tryGet();
    engine::GameObject* p = panel();
    if (!t || !p)
        return;
    // Short notices get a snug panel, long ones wrap at the limit.
    engine::RectTransform& tr = t->rectTransform();
    // Rounding up plus 2 units of slack keeps a short line from wrapping. A preferred width of
    // 300.4 gives 303, and 1500 is cut to 1100 and wraps.
    const float width = std::clamp(std::ceil(t->preferredWidth()) + 2.0f, 1.0f, kMaxTextWidth);
    // The width has to be set before the height is read, because it decides how many lines the
    // text wraps into. The 1000 is only a roomy height for measuring.
    tr.setSizeDelta({width, 1000.0f});
    const float height = std::ceil(std::max(t->preferredHeight(), kFontSize));
    tr.setSizeDelta({width, height});
    // Padding counts on both sides: a 303 x 38 text gets a 415 x 98 panel.
    engine::RectTransform::of(*p).setSizeDelta({width + 2 * kPadding.x, height + 2 * kPadding.y});
}

void ToastView::Refresh() {
    Toast* toast = toast_.tryGet();
    engine::GameObject* p = panel();
    if (!toast || !p)
        return;
    const float alpha = toast->backgroundAlpha();
    // Toast keeps its shown flag set after the fade, so it is the alpha reaching 0 that hides the
    // panel.
    const bool show = toast->backgroundShown() && alpha > 0.0f;
    p->setActive(show);
    if (!show)
        return;
    // Showing the same text again skips the measuring; the panel still returns to opaque through
    // the alpha below.
    if (toast->message() != shownMessage_) {
        shownMessage_ = toast->message();
        text_->setText(shownMessage_);
        Fit();
    }
    // The background and the text fade together.
    group_->setAlpha(alpha);
}

}  // namespace game
