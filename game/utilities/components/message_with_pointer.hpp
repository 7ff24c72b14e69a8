#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/pointer_alignment.hpp"

namespace Utilities::Components {

// An arrow-like pointer and a text box put next to a target on one of nine sides. The pointer
// graphic points at the target when it sits above it at rotation 0; on the other sides it is
// turned to face the target (bottom-left and bottom-right turn by -235 and 235 degrees).
class MessageWithPointer : public engine::Component {
public:
    MessageWithPointer() = default;
    MessageWithPointer(const MessageWithPointer&) = default;
    static void describe(engine::TypeBuilder<MessageWithPointer>& t);

    engine::Ref<engine::RectTransform> mRectMessage;
    engine::Ref<engine::Text> mTxtMessage;
    engine::Ref<engine::RectTransform> mRectPointer;
    // For the scene's own use.
    int id = 0;

    engine::RectTransform* RectMessage() const { return mRectMessage.tryGet(); }
    engine::RectTransform* RectPointer() const { return mRectPointer.tryGet(); }

    // With pPostValidate the placement is repeated on each of the next five frames, for
    // targets still being laid out; that survives this component being switched off.
    void PointToTarget(engine::RectTransform* pTarget, PointerAlignment pAlignment, float pOffset,
                       bool pPostValidate);
    // Without a target the box is centred.
    void MessageToTarget(engine::RectTransform* pTarget, const std::string& pMessage,
                         PointerAlignment pAlignment, engine::Vector2 pSize, float pOffset,
                         bool pPostValidate);

    // Degrees about z a pointer on that side is turned by; none for Center.
    static std::optional<float> PointerRotation(PointerAlignment pAlignment);

private:
    // Moves `what` from the target's centre to the given side of it.
    static void PlaceBeside(engine::RectTransform& what, engine::RectTransform& pTarget,
                            PointerAlignment pAlignment, float pOffset);
    void Repeat(std::function<void()> again);
};

}  // namespace Utilities::Components
