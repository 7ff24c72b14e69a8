#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/text.hpp"

namespace engine {

class RectTransform;

// Padding in canvas units.
struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    constexpr bool operator==(const LayoutPadding&) const = default;
};

// JSON form: {"left": 10, "right": 10, "top": 5, "bottom": 5}; missing sides are 0.
std::string readFieldJson(const nlohmann::json& j, LayoutPadding& out);
nlohmann::json writeFieldJson(const LayoutPadding& p);

// Base of the components that place their children. The layout pass (after the late updates)
// first asks every group, deepest first, for its sizes (calculateLayout), then lets every
// group, top first, place its children (setLayout). Children that are off, have no
// RectTransform or ignore layout are skipped; the others keep their sibling order.
class LayoutGroup : public Component {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    static void describe(TypeBuilder<LayoutGroup>& t);

    LayoutPadding padding() const { return padding_; }
    void setPadding(LayoutPadding p) { padding_ = p; }
    Text::Anchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(Text::Anchor a) { childAlignment_ = a; }

    // Axis 0 is horizontal, 1 vertical. Valid after calculateLayout.
    float minSize(int axis) const { return min_[axis]; }
    float preferredSize(int axis) const { return preferred_[axis]; }
    float flexibleSize(int axis) const { return flexible_[axis]; }

    // The children this group arranges, in sibling order.
    std::vector<RectTransform*> rectChildren() const;

    virtual void calculateLayout() = 0;
    virtual void setLayout() = 0;

protected:
    // Fraction of the free room placed before the children along an axis (0, 0.5 or 1).
    float alignmentOnAxis(int axis) const;
    // Puts a child's rectangle at `pos` (from the parent's top-left corner, y down) with size.
    static void place(RectTransform& child, int axis, float pos, float size, bool setSize);

    LayoutPadding padding_;
    Text::Anchor childAlignment_ = Text::Anchor::UpperLeft;
    float min_[2] = {0, 0};
    float preferred_[2] = {0, 0};
    float flexible_[2] = {0, 0};
};

}  // namespace engine
