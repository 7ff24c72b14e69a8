/*
 * Pulls fresh text from the callback on each update; without a Text or a callback it does nothing.
 */
#include "game/boot/ui_gallery_readout.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"

namespace game {

void UiGalleryReadout::onUpdate() {
    auto* t = gameObject()->getComponent<engine::Text>();
    if (t && read)
        t->setText(read());
}

}  // namespace game
