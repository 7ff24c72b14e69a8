#pragma once

#include "engine/core/component.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

// Clips everything below it to its rectangle (drawing and touches alike). The object's own
// graphic shapes the touch area; with showMaskGraphic off that graphic is not drawn.
class Mask : public Component {
public:
    Mask() = default;
    Mask(const Mask&) = default;
    static void describe(TypeBuilder<Mask>& t);

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool s) { showMaskGraphic_ = s; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
