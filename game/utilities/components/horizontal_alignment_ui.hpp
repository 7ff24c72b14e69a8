#pragma once

#include <cstdint>

#include "engine/core/ref.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/utilities/components/my_alignment.hpp"

namespace Utilities::Components {

// UI rows of the active children, `cellDistance` apart, wrapping after 10 (or after as many as
// fit in `maxContainerWidth` when the row would be wider); rows run down by `cellDistance` and
// each column sits `yOffset` higher. The child rectangles are looked up again only for
// children that changed since the last alignment.
class HorizontalAlignmentUI : public MyAlignment {
public:
    enum class Alignment { Left = 0, Right = 1, Center = 2 };

    HorizontalAlignmentUI() = default;
    HorizontalAlignmentUI(const HorizontalAlignmentUI& other)
        : MyAlignment(other),
          maxContainerWidth(other.maxContainerWidth),
          alignmentType(other.alignmentType),
          cellDistance(other.cellDistance),
          yOffset(other.yOffset),
          tweenTime(other.tweenTime),
          autoWhenStart(other.autoWhenStart) {}
    static void describe(engine::TypeBuilder<HorizontalAlignmentUI>& t);

    float maxContainerWidth = 0.0f;
    Alignment alignmentType = Alignment::Left;
    float cellDistance = 0.0f;
    float yOffset = 0.0f;
    float tweenTime = 0.25f;
    bool autoWhenStart = false;

    void Align() override;
    // Each row is centred on its own last child rather than on the last child overall.
    void AlignByTweener(std::function<void()> onFinish) override;

    // Children per row of the last alignment.
    int PerRow() const { return mPerRow; }
    // Rectangles looked up by the last Init (tests read it).
    int LookedUp() const { return mLookedUp; }

    void onFirstFrame() override {
        if (autoWhenStart)
            Align();
    }

private:
    void Init();
    std::vector<engine::Vector2> Targets(bool rowCentred);
    std::vector<engine::Transform*> Children() const;

    std::vector<engine::Ref<engine::RectTransform>> mChildren;
    std::vector<std::uint64_t> mChildrenId;
    std::vector<bool> mIndexesChanged;
    int mPerRow = 10;
    int mLookedUp = 0;
};

}  // namespace Utilities::Components
