#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/optimized_scroll_item.hpp"

namespace game {

// An entry of the gallery's long lists: its number on a stripe that alternates by row.
class UiGalleryListItem : public Utilities::Components::OptimizedScrollItem {
public:
    UiGalleryListItem() = default;
    UiGalleryListItem(const UiGalleryListItem&) = default;

    engine::Ref<engine::Text> txtLabel;
    engine::Ref<engine::Image> imgBackground;
    const char* prefix = "Entry";
    int cellsPerRow = 1;

    void UpdateContent(int pIndex) override;
};

}  // namespace game
