/*
 * Lays the active children out in a column, either at once or by a timed slide. Both ways take one
 * position per child from Targets, in child order, so a finished slide ends where Align would have
 * put them. The virtual UI() chooses which kind of position gets moved, which lets the UI subclass
 * reuse everything here.
 */
#include "game/utilities/components/vertical_alignment.hpp"

#include <utility>

namespace Utilities::Components {

void VerticalAlignment::describe(engine::TypeBuilder<VerticalAlignment>& t) {
    t.enumField("alignmentType", &VerticalAlignment::alignmentType, {"Top", "Bottom", "Center"})
        .field("rowDistance", &VerticalAlignment::rowDistance)
        .field("xOffset", &VerticalAlignment::xOffset)
        .method("Align", &VerticalAlignment::Align);
}

// Three rows 100 apart get y 0, 100, 200 for Top and -200, -100, 0 for Bottom, which leaves the
// last child at y 0.
std::vector<engine::Vector2> VerticalAlignment::Targets(std::size_t count) const {
    std::vector<engine::Vector2> out;
    const float n = static_cast<float>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float fi = static_cast<float>(i);
        const float k = n - 1.0f - fi;
        if (alignmentType == Alignment::Bottom)
            out.push_back({-xOffset * k, -rowDistance * k});
        else
            out.push_back({xOffset * fi, rowDistance * fi});
    }
    // Taking half of the last row's y off each row centres the column: 0, 100, 200 becomes -100,
    // 0, 100. The emptiness test must come first, since back() needs an element.
    if (alignmentType == Alignment::Center && !out.empty()) {
        const float half = out.back().y / 2.0f;
        for (engine::Vector2& p : out)
            p = {p.x + xOffset, p.y - half};
    }
    return out;
}

void VerticalAlignment::Align() {
    const auto children = ActiveChildren();
    PlaceAll(children, Targets(children.size()), UI());
}

void VerticalAlignment::AlignByTweener(std::function<void()> onFinish) {
    const auto children = ActiveChildren();
    Slide(children, Targets(children.size()), UI(), kSlideTime, std::move(onFinish));
}

}  // namespace Utilities::Components
