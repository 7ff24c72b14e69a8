/*
 * Applies the label colour after the base button has set its own active or inactive look, and
 * finds the label on request through the children.
 */
#include "game/utilities/components/simple_text_button.hpp"

#include "engine/core/game_object.hpp"

namespace Utilities::Components {

void SimpleTextButton::describe(engine::TypeBuilder<SimpleTextButton>& t) {
    t.field("mLabelText", &SimpleTextButton::mLabelText)
        .field("mFontColorSwap", &SimpleTextButton::mFontColorSwap)
        .field("mFontColorActive", &SimpleTextButton::mFontColorActive)
        .field("mFontColorInactive", &SimpleTextButton::mFontColorInactive);
}

engine::Text* SimpleTextButton::labelText() {
    if (engine::Text* t = mLabelText.tryGet())
        return t;
    if (!mFindLabel && gameObject()) {
        // The first child with a text wins; one on the button's own object is not considered.
        for (const auto& child : gameObject()->children()) {
            if (engine::Text* t = child->getComponentInChildren<engine::Text>(false)) {
                mLabelText = t;
                break;
            }
        }
        // Also set after a failed search, so a text added later must be assigned to mLabelText
        // directly.
        mFindLabel = true;
    }
    return mLabelText.tryGet();
}

void SimpleTextButton::SetEnable(bool value) {
    JustButton::SetEnable(value);
    if (!mFontColorSwap)
        return;
    if (engine::Text* t = mLabelText.tryGet())
        t->setColor(value ? mFontColorActive : mFontColorInactive);
}

}  // namespace Utilities::Components
