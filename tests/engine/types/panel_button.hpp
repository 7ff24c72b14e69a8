#pragma once

#include "engine/core/component.hpp"
#include "engine/types/scene_event.hpp"
#include "engine/types/type_builder.hpp"

namespace engine::test {

// A UI button whose press is wired up by scene data.
class PanelButton : public Component {
public:
    static void describe(TypeBuilder<PanelButton>& t) {
        t.method("ClearPressed", &PanelButton::clearPressed);
    }

    void clearPressed() { pressed.clearBindings(); }

    SceneEvent<> pressed;
};

}  // namespace engine::test
