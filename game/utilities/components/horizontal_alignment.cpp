/*
 * Lays the active children out in a single row, either at once or by sliding them there. Both
 * entry points take the child list once and size Targets from it, so point i belongs to child i in
 * the base class's PlaceAll or Slide.
 */
#include "game/utilities/components/horizontal_alignment.hpp"

#include <cmath>
#include <utility>

namespace Utilities::Components {

void HorizontalAlignment::describe(engine::TypeBuilder<HorizontalAlignment>& t) {
    t.field("maxContainerWidth", &HorizontalAlignment::maxContainerWidth)
        .enumField("alignmentType", &HorizontalAlignment::alignmentType,
                   {"Left", "Right", "Center"})
        .field("cellDistance", &HorizontalAlignment::cellDistance)
        .field("yOffset", &HorizontalAlignment::yOffset)
        .method("Align", &HorizontalAlignment::Align);
}

std::vector<engine::Vector2> HorizontalAlignment::Targets(std::size_t count) {
    const float n = static_cast<float>(count);
    std::vector<engine::Vector2> out;
    if (count == 0)
        return out;
    // The width counts one cell per child, not the gaps: 4 children at 100 measure 400, so a limit
    // of 300 leaves cellDistance at 75.
    const float wide = std::abs(cellDistance * n);
    if (maxContainerWidth > 0.0f && wide > maxContainerWidth)
        cellDistance *= maxContainerWidth / wide;
    for (std::size_t i = 0; i < count; ++i) {
        const float fi = static_cast<float>(i);
        // Steps back from the last child, which sits at 0 when aligned right: 3 children at 100
        // give -200, -100, 0.
        const float k = n - 1.0f - fi;
        if (alignmentType == Alignment::Right)
            out.push_back({-cellDistance * k, -yOffset * k});
        else
            out.push_back({cellDistance * fi, yOffset * fi});
    }
    if (alignmentType == Alignment::Center) {
        // Centring starts from the left layout: 0, 100, 200 has half 100 and becomes -100, 0, 100.
        const float half = out.back().x / 2.0f;
        for (engine::Vector2& p : out)
            p = {p.x - half, p.y + yOffset};
    }
    return out;
}

void HorizontalAlignment::Align() {
    const auto children = ActiveChildren();
    PlaceAll(children, Targets(children.size()), false);
}

void HorizontalAlignment::AlignByTweener(std::function<void()> onFinish) {
    const auto children = ActiveChildren();
    Slide(children, Targets(children.size()), false, kSlideTime, std::move(onFinish));
}

}  // namespace Utilities::Components
