#pragma once

#include "engine/types/type_builder.hpp"
#include "game/utilities/components/vertical_alignment.hpp"

namespace Utilities::Components {

// The column of VerticalAlignment on UI children: it moves their anchored positions.
class VerticalAlignmentUI : public VerticalAlignment {
public:
    VerticalAlignmentUI() = default;
    VerticalAlignmentUI(const VerticalAlignmentUI&) = default;
    static void describe(engine::TypeBuilder<VerticalAlignmentUI>&) {}

protected:
    bool UI() const override { return true; }
};

}  // namespace Utilities::Components
