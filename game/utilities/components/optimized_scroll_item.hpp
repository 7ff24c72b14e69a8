#pragma once

#include "engine/core/component.hpp"

namespace Utilities::Components {

// Base of the items of a recycling list: one object shows whichever entry the view hands it.
class OptimizedScrollItem : public engine::Component {
public:
    OptimizedScrollItem() = default;
    OptimizedScrollItem(const OptimizedScrollItem&) = default;

    // -1 until filled.
    int Index() const { return mIndex; }
    // Derived items show the data of pIndex; call this first.
    virtual void UpdateContent(int pIndex) { mIndex = pIndex; }

protected:
    int mIndex = -1;
};

}  // namespace Utilities::Components
