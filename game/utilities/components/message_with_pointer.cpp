/*
 * Puts a pointer and a message box beside a target on screen. PointToTarget and MessageToTarget
 * each show their rectangle, place it through PlaceBeside and switch the component on. With
 * pPostValidate they also give Repeat a call to themselves, so the placement keeps up if the
 * target moves or changes size during the next five frames.
 */
#include "game/utilities/components/message_with_pointer.hpp"

#include <optional>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/quaternion.hpp"
#include "game/utilities/common/coroutine_util.hpp"
#include "game/utilities/common/transform_extension.hpp"

namespace Utilities::Components {
namespace {

// `again` is taken by value, so the coroutine frame owns it across the waits. The wait comes
// first, as the caller has already placed things once in the current frame.
engine::Routine repeatFiveFrames(std::function<void()> again) {
    for (int i = 0; i < 5; ++i) {
        co_await engine::nextFrame();
        again();
    }
}

}  // namespace

void MessageWithPointer::describe(engine::TypeBuilder<MessageWithPointer>& t) {
    t.field("mRectMessage", &MessageWithPointer::mRectMessage)
        .field("mTxtMessage", &MessageWithPointer::mTxtMessage)
        .field("mRectPointer", &MessageWithPointer::mRectPointer)
        .field("id", &MessageWithPointer::id);
}

std::optional<float> MessageWithPointer::PointerRotation(PointerAlignment pAlignment) {
    switch (pAlignment) {
        case PointerAlignment::TopLeft:
            return 45.0f;
        case PointerAlignment::Top:
            return 0.0f;
        case PointerAlignment::TopRight:
            return -45.0f;
        case PointerAlignment::Left:
            return 90.0f;
        case PointerAlignment::Center:
            // No value is different from 0, the turn for Top: PointToTarget then leaves the
            // pointer's rotation as it is.
            return std::nullopt;
        case PointerAlignment::Right:
            return -90.0f;
        case PointerAlignment::BotLeft:
            return -235.0f;
        case PointerAlignment::Bot:
            return 180.0f;
        case PointerAlignment::BotRight:
            return 235.0f;
    }
    return std::nullopt;
}

void MessageWithPointer::PlaceBeside(engine::RectTransform& what, engine::RectTransform& pTarget,
                                     PointerAlignment pAlignment, float pOffset) {
    // Going through the world position gives the target's place in the anchored coordinates of
    // `what`, even under another parent.
    what.gameObject()->transform().setPosition(pTarget.position());
    const engine::Vector2 t = Common::TransformExtension::Bounds(pTarget).size().xy();
    const engine::Vector2 p = Common::TransformExtension::Bounds(what).size().xy();
    const engine::Vector2 size = pTarget.size();
    const engine::Vector2 pivot = pTarget.pivot();
    engine::Vector2 at = what.anchoredPosition();
    // Moves from the target's pivot to its centre: at 200 wide with pivot 0, x grows by 100; with
    // pivot 0.5 it stays.
    at = {at.x - size.x * pivot.x + size.x / 2.0f, at.y - size.y * pivot.y + size.y / 2.0f};
    // Half of each width plus the gap: a target 200 wide, a box 80 wide and offset 10 give 150,
    // which leaves 10 between the facing edges when the box's pivot is centred.
    const float dx = t.x / 2.0f + p.x / 2.0f + pOffset;
    const float dy = t.y / 2.0f + p.y / 2.0f + pOffset;
    // Each sign picks a side, with y upwards; Center keeps both at 0, so pOffset has no effect
    // there.
    int sx = 0, sy = 0;
    switch (pAlignment) {
        case PointerAlignment::TopLeft:
            sx = -1, sy = 1;
            break;
        case PointerAlignment::Top:
            sy = 1;
            break;
        case PointerAlignment::TopRight:
            sx = 1, sy = 1;
            break;
        case PointerAlignment::Left:
            sx = -1;
            break;
        case PointerAlignment::Center:
            break;
        case PointerAlignment::Right:
            sx = 1;
            break;
        case PointerAlignment::BotLeft:
            sx = -1, sy = -1;
            break;
        case PointerAlignment::Bot:
            sy = -1;
            break;
        case PointerAlignment::BotRight:
            sx = 1, sy = -1;
            break;
    }
    what.setAnchoredPosition(
        {at.x + dx * static_cast<float>(sx), at.y + dy * static_cast<float>(sy)});
}

void MessageWithPointer::Repeat(std::function<void()> again) {
    // Through the hidden routine host, so switching this off does not cut the repeats short.
    Common::CoroutineUtil::StartCoroutine(repeatFiveFrames(std::move(again)));
}

void MessageWithPointer::PointToTarget(engine::RectTransform* pTarget, PointerAlignment pAlignment,
                                       float pOffset, bool pPostValidate) {
    engine::RectTransform* pointer = mRectPointer.tryGet();
    if (!pointer || !pTarget)
        return;
    pointer->gameObject()->setActive(true);
    PlaceBeside(*pointer, *pTarget, pAlignment, pOffset);
    if (std::optional<float> deg = PointerRotation(pAlignment))
        pointer->gameObject()->transform().setLocalEulerAngles({0, 0, *deg});
    setEnabled(true);
    if (pPostValidate) {
        // Refs, because either object may be destroyed within the five frames; a lost target comes
        // back as null and the call returns at its first check.
        engine::Ref<MessageWithPointer> self(this);
        engine::Ref<engine::RectTransform> target(pTarget);
        Repeat([self, target, pAlignment, pOffset] {
            // Passing false keeps the repeats from starting repeats of their own.
            if (MessageWithPointer* m = self.tryGet())
                m->PointToTarget(target.tryGet(), pAlignment, pOffset, false);
        });
    }
}

void MessageWithPointer::MessageToTarget(engine::RectTransform* pTarget,
                                         const std::string& pMessage, PointerAlignment pAlignment,
                                         engine::Vector2 pSize, float pOffset, bool pPostValidate) {
    engine::RectTransform* box = mRectMessage.tryGet();
    if (!box)
        return;
    box->gameObject()->setActive(true);
    if (engine::Text* text = mTxtMessage.tryGet())
        text->setText(pMessage);
    // Sized before PlaceBeside, which reads the box's bounds.
    box->setSizeDelta(pSize);
    // Without a target the box goes to its anchor point.
    if (pTarget)
        PlaceBeside(*box, *pTarget, pAlignment, pOffset);
    else
        box->setAnchoredPosition({0, 0});
    setEnabled(true);
    if (pPostValidate) {
        engine::Ref<MessageWithPointer> self(this);
        engine::Ref<engine::RectTransform> target(pTarget);
        const bool hadTarget = pTarget != nullptr;
        // pMessage is a reference parameter, but the lambda captures a copy, so the caller's
        // string may be gone by the time it runs.
        Repeat([self, target, hadTarget, pMessage, pAlignment, pSize, pOffset] {
            MessageWithPointer* m = self.tryGet();
            // A target gone meanwhile leaves the box where it was rather than centring it.
            if (m && (!hadTarget || target.tryGet()))
                m->MessageToTarget(target.tryGet(), pMessage, pAlignment, pSize, pOffset, false);
        });
    }
}

}  // namespace Utilities::Components
