/*
 * Fills a recycled entry for the index it is handed: a one-based number after the prefix, then the
 * background colour.
 */
#include "game/boot/ui_gallery_list_item.hpp"

#include <fmt/format.h>

#include "game/views/ui_palette.hpp"

namespace game {

void UiGalleryListItem::UpdateContent(int pIndex) {
    OptimizedScrollItem::UpdateContent(pIndex);
    if (engine::Text* t = txtLabel.tryGet())
        t->setText(fmt::format("{} {}", prefix, pIndex + 1));
    if (engine::Image* bg = imgBackground.tryGet()) {
        // Integer division gives the row: with three cells per row, indices 3 to 5 are row 1 and
        // tinted. cellsPerRow must not be zero.
        const bool odd = (pIndex / cellsPerRow) % 2 == 1;
        bg->setColor(odd ? engine::Color{0.86f, 0.88f, 0.93f, 1.0f} : engine::Color::white());
    }
}

}  // namespace game
