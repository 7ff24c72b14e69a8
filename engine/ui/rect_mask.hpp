#pragma once

#include "engine/core/component.hpp"
#include "engine/types/type_builder.hpp"

namespace engine {

// Clips everything below it to its rectangle, without needing a graphic; cheaper than Mask
// and what scroll views use.
class RectMask : public Component {
public:
    RectMask() = default;
    RectMask(const RectMask&) = default;
    static void describe(TypeBuilder<RectMask>& t);
};

}  // namespace engine
