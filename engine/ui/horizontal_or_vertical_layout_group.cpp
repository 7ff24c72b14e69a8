/*
 * Measures and places children along one line, with one code path for rows and columns: axis 0 is
 * width, axis 1 is height, and vertical_ picks which is the main one. childSizes gives the
 * minimum, preferred and flexible size of a child, and both passes rely on it. calculateLayout
 * combines these into the group's own sizes, and setLayout then shares the real rectangle out from
 * those totals.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void HorizontalOrVerticalLayoutGroup::describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, int axis, float& min,
                                                 float& pref, float& flex) const {
    if (controls(axis)) {
        min = LayoutRebuilder::minSize(*child.gameObject(), axis);
        pref = LayoutRebuilder::preferredSize(*child.gameObject(), axis);
        flex = LayoutRebuilder::flexibleSize(*child.gameObject(), axis);
    } else {
        // A child the group does not resize counts with its present size as both minimum and
        // preferred, so it can neither shrink nor grow.
        min = pref = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        flex = 0.0f;
    }
    // Force-expand is a flexible weight of at least 1, so children without a weight share equally,
    // while a larger weight still counts for more.
    if (expands(axis))
        flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calculateLayout() {
    const std::vector<RectTransform*> children = rectChildren();
    const int main = vertical_ ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis) {
        float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
        float totalMin = 0, totalPref = 0, totalFlex = 0;
        for (RectTransform* c : children) {
            float mn, pf, fx;
            childSizes(*c, axis, mn, pf, fx);
            // Along the line the sizes add up; across it the largest child decides.
            if (axis == main) {
                totalMin += mn;
                totalPref += pf;
                totalFlex += fx;
            } else {
                totalMin = std::max(totalMin, mn);
                totalPref = std::max(totalPref, pf);
                totalFlex = std::max(totalFlex, fx);
            }
        }
        float gaps = axis == main && children.size() > 1
                         ? spacing * static_cast<float>(children.size() - 1)
                         : 0.0f;
        min_[axis] = totalMin + gaps + pad;
        preferred_[axis] = std::max(totalPref, totalMin) + gaps + pad;
        flexible_[axis] = totalFlex;
    }
}

void HorizontalOrVerticalLayoutGroup::setLayout() {
    const std::vector<RectTransform*> children = rectChildren();
    if (children.empty())
        return;
    GameObject* o = gameObject();
    const Vector2 size = RectTransform::of(*o).size();
    const int main = vertical_ ? 1 : 0;
    // Refreshes min_, preferred_ and flexible_ so that the totals used below match the present
    // children.
    calculateLayout();
    for (int axis = 0; axis < 2; ++axis) {
        const float length = axis == 0 ? size.x : size.y;
        const float start = axis == 0 ? padding_.left : padding_.top;
        const float inner =
            length - (axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom);
        const float align = alignmentOnAxis(axis);
        if (axis != main) {
            for (RectTransform* c : children) {
                float mn, pf, fx;
                childSizes(*c, axis, mn, pf, fx);
                // Across the line a flexible child fills the inner length and others stop at their
                // preferred size, but the minimum wins even when it sticks out.
                float s = controls(axis) ? std::max(mn, fx > 0 ? inner : std::min(pf, inner))
                                         : (axis == 0 ? c->sizeDelta().x : c->sizeDelta().y);
                place(*c, axis, start + (inner - s) * align, s, controls(axis));
            }
            continue;
        }
        // Along the row: preferred sizes, then the spare room by flexible weight.
        float totalPref = preferred_[axis] - (axis == 0 ? padding_.left + padding_.right
                                                        : padding_.top + padding_.bottom);
        // totalPref still includes the gaps between children, so spare is what remains after sizes
        // and spacing.
        float spare = inner - totalPref;
        float totalFlex = flexible_[axis];
        float pos = start;
        // The whole line is shifted by the alignment only when neither flexible children nor
        // force-expand use up the spare room.
        if (spare > 0 && (totalFlex <= 0 || !controls(axis)) && !expands(axis))
            pos += spare * align;
        // Children that do not resize still spread out when force-expanded.
        float extraGap = 0.0f;
        if (!controls(axis) && expands(axis) && spare > 0)
            extraGap = spare / static_cast<float>(children.size());
        for (RectTransform* c : children) {
            float mn, pf, fx;
            childSizes(*c, axis, mn, pf, fx);
            float s = pf;
            // With 90 to spare and weights 1 and 2, the children gain 30 and 60.
            if (controls(axis) && spare > 0 && totalFlex > 0)
                s += spare * fx / totalFlex;
            if (controls(axis) && spare < 0) {
                // Each child gives up the same share of the distance from preferred to minimum.
                // Preferred 100 and 60, minimum 40 and 60, with 30 too little room: shrinkable is
                // 60, the share 0.5, and the children become 70 and 60. The share stops at 1,
                // where each child is at its minimum and the line overflows.
                float shrinkable =
                    totalPref - (min_[axis] - (axis == 0 ? padding_.left + padding_.right
                                                         : padding_.top + padding_.bottom));
                if (shrinkable > 0)
                    s -= (pf - mn) * std::min(1.0f, -spare / shrinkable);
            }
            // When spread out, a child keeps its size and is aligned inside a wider slot;
            // otherwise the slot equals the child.
            float slot = s + extraGap;
            // In a column, pos counts down from the top.
            place(*c, axis, pos + (slot - s) * align, s, controls(axis));
            pos += slot + spacing;
        }
    }
}

}  // namespace engine
