#pragma once

#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/just_button.hpp"

namespace Utilities::Components {

// A JustButton whose label can change colour with the enabled state. The label is the text set
// in the scene or the first text below the button, looked up once through labelText(); the
// colour swap uses the stored label, so look it up (or set it) before disabling.
class SimpleTextButton : public JustButton {
public:
    SimpleTextButton() = default;
    SimpleTextButton(const SimpleTextButton&) = default;
    static void describe(engine::TypeBuilder<SimpleTextButton>& t);

    void SetEnable(bool value) override;
    engine::Text* labelText();

    engine::Ref<engine::Text> mLabelText;
    bool mFindLabel = false;
    bool mFontColorSwap = false;
    engine::Color mFontColorActive = engine::Color::white();
    engine::Color mFontColorInactive{0.6f, 0.6f, 0.6f, 1.0f};
};

}  // namespace Utilities::Components
