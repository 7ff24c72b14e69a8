/*
 * Clamps a grid's cell size to percentages of this object's own size, each axis on its own switch.
 * The grid is looked up on the same object and remembered; without one, Scale does nothing.
 */
#include "game/utilities/components/ui_grid_scaler.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Utilities::Components {

void UIGridScaler::describe(engine::TypeBuilder<UIGridScaler>& t) {
    t.field("autoScaleWidth", &UIGridScaler::autoScaleWidth)
        .field("autoScaleHeight", &UIGridScaler::autoScaleHeight)
        .field("cellMinWidth", &UIGridScaler::cellMinWidth, "% of the width")
        .field("cellMaxWidth", &UIGridScaler::cellMaxWidth, "% of the width")
        .field("cellMinHeight", &UIGridScaler::cellMinHeight, "% of the height")
        .field("cellMaxHeight", &UIGridScaler::cellMaxHeight, "% of the height");
}

// Works from the grid's present cell size and writes over it, so a cell shrunk in a small
// rectangle does not grow back when the rectangle does.
void UIGridScaler::Scale() {
    if (!mGridLayoutGroup)
        mGridLayoutGroup = gameObject()->getComponent<engine::GridLayoutGroup>();
    engine::GridLayoutGroup* grid = mGridLayoutGroup.tryGet();
    if (!grid)
        return;
    const engine::Vector2 size = engine::RectTransform::of(*gameObject()).size();
    // At width 400 with limits of 10 and 25 percent, cells stay within 40 to 100: 150 becomes 100
    // and 20 becomes 40. The minimum is applied last, so it wins if the two limits cross.
    if (autoScaleWidth)
        grid->cellSize.x = std::max(size.x * cellMinWidth / 100.0f,
                                    std::min(size.x * cellMaxWidth / 100.0f, grid->cellSize.x));
    if (autoScaleHeight)
        grid->cellSize.y = std::max(size.y * cellMinHeight / 100.0f,
                                    std::min(size.y * cellMaxHeight / 100.0f, grid->cellSize.y));
}

}  // namespace Utilities::Components
