#pragma once

#include "engine/math/color.hpp"
#include "engine/render/renderer.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

// Draws a frame around the control that keyboard or pad navigation selected, over all UI, so
// players can see where the focus is. The event system adds one to its object.
class FocusFrame : public Renderer {
public:
    FocusFrame();
    FocusFrame(const FocusFrame&) = default;
    static void describe(TypeBuilder<FocusFrame>& t);

    Color color{1.0f, 0.82f, 0.2f, 1.0f};
    float thickness = 6.0f;  // screen pixels
    float margin = 6.0f;

    void draw(DrawList& list) override;
};

}  // namespace engine
