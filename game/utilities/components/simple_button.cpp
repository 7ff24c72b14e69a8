/*
 * Resolves the label on request: a stored reference wins, otherwise one search through the
 * children, leaving out the button's own object, fills mLabel.
 */
#include "game/utilities/components/simple_button.hpp"

#include "engine/core/game_object.hpp"

namespace Utilities::Components {

namespace {

engine::Text* firstTextBelow(const engine::GameObject& o) {
    for (const auto& child : o.children()) {
        if (engine::Text* t = child->getComponentInChildren<engine::Text>(false))
            return t;
    }
    return nullptr;
}

}  // namespace

void SimpleButton::describe(engine::TypeBuilder<SimpleButton>& t) {
    t.field("mLabel", &SimpleButton::mLabel);
}

engine::Text* SimpleButton::label() {
    if (engine::Text* t = mLabel.tryGet())
        return t;
    if (!mFindLabel && gameObject()) {
        mLabel = firstTextBelow(*gameObject());
        // Set even when nothing was found, so a button without text is not searched again.
        mFindLabel = true;
    }
    return mLabel.tryGet();
}

}  // namespace Utilities::Components
