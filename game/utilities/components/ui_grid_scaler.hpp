#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/grid_layout_group.hpp"

namespace Utilities::Components {

// Keeps the cells of the grid beside it within limits set as percentages of its own size,
// when it is enabled.
class UIGridScaler : public engine::Component {
public:
    UIGridScaler() = default;
    UIGridScaler(const UIGridScaler&) = default;
    static void describe(engine::TypeBuilder<UIGridScaler>& t);

    bool autoScaleWidth = false;
    bool autoScaleHeight = false;
    float cellMinWidth = 0.0f;
    float cellMaxWidth = 100.0f;
    float cellMinHeight = 0.0f;
    float cellMaxHeight = 100.0f;

    void onEnable() override { Scale(); }
    void Scale();

private:
    engine::Ref<engine::GridLayoutGroup> mGridLayoutGroup;
};

}  // namespace Utilities::Components
