/*
 * Finds the nearest hole ahead of the figure on the first frame, then compares the figure's x with
 * that span on later frames to raise or drop the tutorial overlay. Three flags carry the state: a
 * hole was found, the hint is up, the jump was learnt. Once the last is set, or if no hole was
 * found, the update does nothing more.
 */
#include "game/level/jump_hint.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/ui/image.hpp"
#include "engine/util/log.hpp"
#include "game/characters/player_controller.hpp"
#include "game/level/stickman_killzone.hpp"
#include "game/level/stickman_manager.hpp"
#include "game/views/tutorial_view.hpp"
#include "kit/input/input_manager.hpp"

namespace game {

using Utilities::Components::PointerAlignment;

JumpHint* JumpHint::addIfTutorialLevel(engine::Scene& scene, engine::GameObject& hudCanvas,
                                       engine::RectTransform& jumpButton) {
    // The whole name is compared, so "Level 1" matches and "Level 10" does not. Other levels get
    // null and no overlay is built.
    if (scene.name() != "Level " + std::to_string(kLevel))
        return nullptr;
    const TutorialView view = TutorialView::build(&hudCanvas);
    // The component goes on the mask's parent rather than on the mask, so hiding the mask does not
    // stop the updates that have to bring it back.
    auto* hint = view.mask->gameObject()->parent()->addComponent<JumpHint>();
    hint->mask = view.mask;
    hint->message = view.message;
    hint->jumpButton = &jumpButton;
    return hint;
}

// With no figure tagged Player at this point, mHasHole stays false and the hint never comes up.
void JumpHint::onFirstFrame() {
    engine::GameObject* figure = engine::GameObject::findWithTag("Player");
    if (!figure)
        return;
    const engine::Vector3 at = figure->transform().position();
    // A hole is a kill zone under the ground the figure starts on, ahead of it.
    float best = std::numeric_limits<float>::infinity();
    for (const auto& root : gameObject()->scene()->roots()) {
        for (StickmanKillzone* zone : root->getComponentsInChildren<StickmanKillzone>(false)) {
            auto* collider = zone->gameObject()->getComponent<engine::Collider2D>();
            if (!collider)
                continue;
            const engine::Bounds b = collider->bounds();
            // Keeps the smallest left edge that lies ahead. For a figure at x 0, y 1 and zones
            // topped at y -3 that start at x 30 and x 12, the first sets best to 30 and the second
            // replaces it with 12. Zones reaching up to the figure's height, or starting at or
            // behind it, are passed over.
            if (b.max().y < at.y && b.min().x > at.x && b.min().x < best) {
                best = b.min().x;
                mHoleStart = b.min().x;
                mHoleEnd = b.max().x;
                mHasHole = true;
            }
        }
    }
}

void JumpHint::onUpdate() {
    if (!mHasHole || mLearnt)
        return;
    engine::GameObject* figure = engine::GameObject::findWithTag("Player");
    if (!figure)
        return;
    const float x = figure->transform().position().x;
    const StickmanManager* session = StickmanManager::Instance().tryGet();
    // Without a session nothing counts as held, so the hint then depends on position alone.
    const bool held =
        session && (session->paused || session->isWaitToRevive || session->levelFinished);
    // For a hole from x 20 to 24 this is true from 13 up to, but not including, 24.
    const bool near = x >= mHoleStart - kLead && x < mHoleEnd;
    // The button is read only while the hint is up, so a jump made earlier does not count as
    // learnt. This comes before the position test, so a press still counts on the frame the figure
    // leaves the span.
    if (mShowing) {
        const kit::InputManager* input = kit::InputManager::forPlayer(PlayerController::kPlayerId);
        if (input && input->jumpButton().isDown()) {
            mLearnt = true;
            engine::Log::info("tutorial: jump hint learnt at x {:.1f}", x);
            Hide();
            return;
        }
    }
    if (near && !held && !mShowing)
        Show();
    else if ((!near || held) && mShowing)
        Hide();
}

void JumpHint::Show() {
    using Utilities::Components::HoledLayerMask;
    engine::RectTransform* target = jumpButton.tryGet();
    HoledLayerMask* m = mask.tryGet();
    Utilities::Components::MessageWithPointer* pointer = message.tryGet();
    // Returning before mShowing is set means onUpdate tries again on the next frame.
    if (!target || !m || !pointer)
        return;
    mShowing = true;
    engine::Log::info("tutorial: jump hint shown before the hole at x {:.1f}", mHoleStart);
    m->FocusToTargetImmediately(target, true);
    // The button is round: so is the hole.
    if (auto* image = target->gameObject()->getComponent<engine::Image>(); image && image->sprite())
        m->CreateHoleFromSprite(image->sprite().get());
    pointer->gameObject()->setActive(true);
    pointer->PointToTarget(target, PointerAlignment::Top, 12, true);
    pointer->MessageToTarget(target, kMessage, PointerAlignment::TopLeft, {440, 100}, 0, true);
}

// Each reference is tested on its own, so losing one still hides the other.
void JumpHint::Hide() {
    mShowing = false;
    if (auto* m = mask.tryGet())
        m->Active(false);
    if (auto* pointer = message.tryGet())
        pointer->gameObject()->setActive(false);
}

}  // namespace game
