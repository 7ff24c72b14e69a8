#pragma once

#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/just_button.hpp"

namespace Utilities::Components {

// A JustButton that knows its label: the text set in the scene, or else the first text below
// the button, looked up once.
class SimpleButton : public JustButton {
public:
    SimpleButton() = default;
    SimpleButton(const SimpleButton&) = default;
    static void describe(engine::TypeBuilder<SimpleButton>& t);

    engine::Text* label();

    engine::Ref<engine::Text> mLabel;
    bool mFindLabel = false;
};

}  // namespace Utilities::Components
