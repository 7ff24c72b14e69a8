#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace Utilities::Components {
class SimpleTextButton;
}

namespace game {

// A pointing hand over a hub button, shown only on the visit at which the highest level won is
// `level`, and gone at the first press of the button it points at.
class TutHand : public engine::Component {
public:
    engine::Ref<Utilities::Components::SimpleTextButton> btnFocus;
    int level = 0;

    void onFirstFrame() override;
};

}  // namespace game
