/*
 * Arranges the active children in wrapped rows, instantly or by a slide. Each alignment first runs
 * Init to refresh the cached rectangles and ids. Children and Targets then both work from that
 * cache, so Init has to come before them. Targets also records the row length that PerRow reports.
 */
#include "game/utilities/components/horizontal_alignment_ui.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace Utilities::Components {

void HorizontalAlignmentUI::describe(engine::TypeBuilder<HorizontalAlignmentUI>& t) {
    t.field("maxContainerWidth", &HorizontalAlignmentUI::maxContainerWidth)
        .enumField("alignmentType", &HorizontalAlignmentUI::alignmentType,
                   {"Left", "Right", "Center"})
        .field("cellDistance", &HorizontalAlignmentUI::cellDistance)
        .field("yOffset", &HorizontalAlignmentUI::yOffset)
        .field("tweenTime", &HorizontalAlignmentUI::tweenTime, "seconds")
        .field("autoWhenStart", &HorizontalAlignmentUI::autoWhenStart)
        .method("Align", &HorizontalAlignmentUI::Align);
}

void HorizontalAlignmentUI::Init() {
    const std::vector<engine::Transform*> children = ActiveChildren();
    const std::size_t n = children.size();
    // Resizing keeps the old entries, so the loop can compare each slot with its previous id.
    // Slots are matched by position: if A leaves A, B, C, then B and C both land in slots holding
    // other ids and are looked up again.
    mChildren.resize(n);
    mChildrenId.resize(n, 0);
    mIndexesChanged.assign(n, false);
    mLookedUp = 0;
    for (std::size_t i = 0; i < n; ++i) {
        engine::GameObject* o = children[i]->gameObject();
        const bool changed = mChildrenId[i] != o->instanceId();
        mIndexesChanged[i] = changed;
        // An unchanged id is not enough: a reference that has become empty is also renewed.
        if (changed || !mChildren[i]) {
            mChildrenId[i] = o->instanceId();
            mChildren[i] = &engine::RectTransform::of(*o);
            ++mLookedUp;
        }
    }
}

std::vector<engine::Transform*> HorizontalAlignmentUI::Children() const {
    std::vector<engine::Transform*> out;
    for (const auto& r : mChildren) {
        if (engine::RectTransform* rect = r.tryGet())
            out.push_back(&rect->gameObject()->transform());
    }
    return out;
}

std::vector<engine::Vector2> HorizontalAlignmentUI::Targets(bool rowCentred) {
    const int n = static_cast<int>(mChildren.size());
    std::vector<engine::Vector2> out;
    if (n == 0)
        return out;
    int a = 10;
    // The test measures all n children: 8 at 100 in a width of 350 need 800, so a row takes 3. A
    // cellDistance of 0 cannot reach the division, as 0 is never above a positive limit.
    if (std::abs(cellDistance * static_cast<float>(n)) > maxContainerWidth &&
        maxContainerWidth > 0.0f)
        a = std::max(1, static_cast<int>(maxContainerWidth / cellDistance));
    mPerRow = a;
    for (int i = 0; i < n; ++i) {
        const int r = i / a;
        const float c = static_cast<float>(i - a * r);
        const float row = static_cast<float>(r);
        switch (alignmentType) {
            case Alignment::Left:
                out.push_back({-maxContainerWidth / 2.0f + cellDistance * c,
                               yOffset * c - cellDistance * row});
                break;
            case Alignment::Center:
                out.push_back({cellDistance * c, yOffset * c - cellDistance * row});
                break;
            case Alignment::Right: {
                // A short last row starts at the same left slot as a full one.
                const float s = static_cast<float>(a * (r + 1) - 1 - i);
                // Here s counts slots back from the right edge: with 3 per row, child 4 is in row
                // 1 and has s = 1.
                out.push_back({maxContainerWidth / 2.0f - cellDistance * s,
                               -yOffset * s - cellDistance * row});
                break;
            }
        }
    }
    if (alignmentType == Alignment::Center) {
        for (int i = 0; i < n; ++i) {
            // For 5 children at 100, 3 per row, the x values start as 0, 100, 200, 0, 100. Per row
            // they become -100, 0, 100 and -50, 50; with the overall last child they become -50,
            // 50, 150 and -50, 50. Going upwards matters: out[last] must still be unshifted when
            // the earlier children read it.
            const int last = rowCentred ? std::min(n - 1, (i / a + 1) * a - 1) : n - 1;
            out[i] = {out[i].x - out[last].x / 2.0f, out[i].y + yOffset};
        }
    }
    return out;
}

void HorizontalAlignmentUI::Align() {
    Init();
    PlaceAll(Children(), Targets(false), true);
}

void HorizontalAlignmentUI::AlignByTweener(std::function<void()> onFinish) {
    Init();
    Slide(Children(), Targets(true), true, tweenTime, std::move(onFinish));
}

}  // namespace Utilities::Components
