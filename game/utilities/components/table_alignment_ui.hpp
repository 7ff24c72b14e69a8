#pragma once

#include "engine/types/type_builder.hpp"
#include "game/utilities/components/my_alignment.hpp"

namespace Utilities::Components {

// A UI table of the active children: rows of `maxColumn` (Horizontal) or columns of `maxRow`
// (Vertical), centred on the object, rows counted down from the top when `reverseY`. Centred,
// a short last row (or column) lines up under the full ones instead of centring on itself.
// Aligns only when asked; a new slide stops the one under way.
class TableAlignmentUI : public MyAlignment {
public:
    enum class TableLayoutType { Horizontal = 0, Vertical = 1 };
    enum class Alignment { Top = 0, Bottom = 1, Left = 2, Right = 3, Center = 4 };

    TableAlignmentUI() = default;
    TableAlignmentUI(const TableAlignmentUI&) = default;
    static void describe(engine::TypeBuilder<TableAlignmentUI>& t);

    TableLayoutType tableLayoutType = TableLayoutType::Horizontal;
    Alignment alignmentType = Alignment::Center;
    int maxRow = 0;
    int maxColumn = 0;
    float columnDistance = 0.0f;
    float rowDistance = 0.0f;
    bool reverseY = true;
    float tweenTime = 0.25f;

    void Align() override;
    void AlignByTweener(std::function<void()> onFinish) override;

    float Width() const { return mWidth; }
    float Height() const { return mHeight; }
    int FirstGroupIndex() const { return mFirstGroupIndex; }
    // -1 with no children.
    int LastGroupIndex() const { return mLastGroupIndex; }

private:
    std::vector<engine::Vector2> Targets(const std::vector<engine::Transform*>& children);

    float mWidth = 0.0f;
    float mHeight = 0.0f;
    int mFirstGroupIndex = 0;
    int mLastGroupIndex = -1;
};

}  // namespace Utilities::Components
