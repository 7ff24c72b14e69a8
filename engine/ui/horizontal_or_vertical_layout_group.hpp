#pragma once

#include "engine/types/type_builder.hpp"
#include "engine/ui/layout_group.hpp"

namespace engine {

// Children in a row (horizontal) or a column (vertical), in sibling order, `spacing` apart,
// inside the padding. With childControl on an axis the group sets the children's sizes
// there (their preferred sizes, the spare room shared by their flexible sizes, or equally with
// childForceExpand); without it they keep their own sizes and force-expand spreads them out.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    static void describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void calculateLayout() override;
    void setLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
    void childSizes(RectTransform& child, int axis, float& min, float& pref, float& flex) const;

    bool vertical_;
};

}  // namespace engine
