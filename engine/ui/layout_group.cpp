/*
 * Supplies what the layout groups share: reading and writing the padding, choosing which children
 * take part, and positioning one child on one axis. Groups work in distances from the parent's
 * top-left corner, growing right and down, and place converts these into anchors and pivot-based
 * positions. Each axis is handled separately, so a child is fully placed after two calls.
 */
#include "engine/ui/layout_group.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

std::string readFieldJson(const nlohmann::json& j, LayoutPadding& out) {
    if (!j.is_object())
        return "expected an object with left, right, top and bottom";
    // Sides are collected in a local copy, so out is untouched when an error is returned. Sides
    // not mentioned get the LayoutPadding default, not their earlier value.
    LayoutPadding p;
    for (auto& [key, value] : j.items()) {
        float* side = key == "left"     ? &p.left
                      : key == "right"  ? &p.right
                      : key == "top"    ? &p.top
                      : key == "bottom" ? &p.bottom
                                        : nullptr;
        if (!side)
            return "unknown side \"" + key + "\" (left, right, top, bottom)";
        if (!value.is_number())
            return "side \"" + key + "\" is not a number";
        *side = value.get<float>();
    }
    out = p;
    return {};
}

nlohmann::json writeFieldJson(const LayoutPadding& p) {
    return {{"left", p.left}, {"right", p.right}, {"top", p.top}, {"bottom", p.bottom}};
}

void LayoutGroup::describe(TypeBuilder<LayoutGroup>& t) {
    t.field("padding", &LayoutGroup::padding_, "left, right, top, bottom")
        .enumField("childAlignment", &LayoutGroup::childAlignment_,
                   {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    if (!gameObject())
        return out;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeInHierarchy())
            continue;
        auto* r = child->getComponent<RectTransform>();
        if (!r)
            continue;
        auto* le = child->getComponent<LayoutElement>();
        if (le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(r);
    }
    return out;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    // The nine alignments run row by row, so MiddleRight, number 5, gives 5 % 3 = 2, or 1.0
    // across, and 5 / 3 = 1, or 0.5 down.
    int a = static_cast<int>(childAlignment_);
    if (axis == 0)
        return static_cast<float>(a % 3) * 0.5f;
    return static_cast<float>(a / 3) * 0.5f;
}

void LayoutGroup::place(RectTransform& child, int axis, float pos, float size, bool setSize) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax();
    // Driven children hang from the parent's top-left corner.
    if (axis == 0) {
        amin.x = amax.x = 0.0f;
    } else {
        amin.y = amax.y = 1.0f;
    }
    // Here and below a setter is called only when the value differs, so repeating a settled layout
    // writes nothing.
    if (amin != child.anchorMin() || amax != child.anchorMax())
        child.setAnchors(amin, amax);
    Vector2 sd = child.sizeDelta();
    if (setSize) {
        if (axis == 0)
            sd.x = size;
        else
            sd.y = size;
        if (sd != child.sizeDelta())
            child.setSizeDelta(sd);
    }
    // Read after the resize above, since the pivot offset needs the final size. Going down is
    // negative: distance 10, height 40 and pivot 0.5 give -10 - 20 = -30.
    float s = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    Vector2 p = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    if (axis == 0)
        p.x = pos + pivot.x * s;
    else
        p.y = -pos - (1.0f - pivot.y) * s;
    if (p != child.anchoredPosition())
        child.setAnchoredPosition(p);
}

}  // namespace engine
