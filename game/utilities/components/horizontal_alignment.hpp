#pragma once

#include "engine/types/type_builder.hpp"
#include "game/utilities/components/my_alignment.hpp"

namespace Utilities::Components {

// A world row of the active children, `cellDistance` apart, each column `yOffset` higher. A row
// wider than `maxContainerWidth` (when above 0) squeezes `cellDistance` to fit, and it keeps the
// squeezed value. Aligns once on the first frame.
class HorizontalAlignment : public MyAlignment {
public:
    enum class Alignment { Left = 0, Right = 1, Center = 2 };

    HorizontalAlignment() = default;
    HorizontalAlignment(const HorizontalAlignment&) = default;
    static void describe(engine::TypeBuilder<HorizontalAlignment>& t);

    float maxContainerWidth = 0.0f;
    Alignment alignmentType = Alignment::Left;
    float cellDistance = 0.0f;
    float yOffset = 0.0f;

    void Align() override;
    void AlignByTweener(std::function<void()> onFinish) override;

    void onFirstFrame() override { Align(); }

private:
    std::vector<engine::Vector2> Targets(std::size_t n);
};

}  // namespace Utilities::Components
