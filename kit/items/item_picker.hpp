#pragma once

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

// Optional, on a figure: whether pickable items may be picked by it right now (a figure
// carrying something, or in a cut-scene, says no).
class ItemPicker : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ItemPicker>& t);

    bool allowsPicking() const { return allowsPicking_; }
    void setAllowsPicking(bool on) { allowsPicking_ = on; }

private:
    bool allowsPicking_ = true;
};

}  // namespace kit
