#pragma once

#include "engine/types/type_builder.hpp"
#include "game/utilities/components/my_alignment.hpp"

namespace Utilities::Components {

// A world table of the active children: rows of `maxColumn` (Horizontal) or columns of
// `maxRow` (Vertical), `columnDistance` and `rowDistance` apart, centred on the object; each
// row (or column) is centred on its own extent. Aligns only when asked.
class TableAlignment : public MyAlignment {
public:
    enum class TableLayoutType { Horizontal = 0, Vertical = 1 };
    enum class Alignment { Top = 0, Bottom = 1, Left = 2, Right = 3, Center = 4 };

    TableAlignment() = default;
    TableAlignment(const TableAlignment&) = default;
    static void describe(engine::TypeBuilder<TableAlignment>& t);

    TableLayoutType tableLayoutType = TableLayoutType::Horizontal;
    Alignment alignmentType = Alignment::Center;
    int maxRow = 0;
    int maxColumn = 0;
    float columnDistance = 0.0f;
    float rowDistance = 0.0f;
    // Extent of the last alignment's table.
    float width = 0.0f;
    float height = 0.0f;

    void Align() override;
    void AlignByTweener(std::function<void()> onFinish) override;

private:
    std::vector<engine::Vector2> Targets(const std::vector<engine::Transform*>& children);
};

}  // namespace Utilities::Components
