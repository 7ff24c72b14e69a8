#pragma once

#include "engine/types/type_builder.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

// A press-and-release control: a click (release over the pressed button, no drag between)
// or a submit while it is selected fires onClick, when the button is active and interactable.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Button() = default;
    Button(const Button& o) : Selectable(o), PointerClickHandler(o), SubmitHandler(o) {}
    static void describe(TypeBuilder<Button>& t);

    UiEvent<>& onClick() { return onClick_; }

    void onPointerClick(PointerEventData& data) override;
    void onSubmit() override;

private:
    void press();

    UiEvent<> onClick_;
};

}  // namespace engine
