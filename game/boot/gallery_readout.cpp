/*
 * On each update, copies the text that `read` returns into the Text component beside it.
 */
#include "game/boot/gallery_readout.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"

namespace game {

void GalleryReadout::onUpdate() {
    auto* t = gameObject()->getComponent<engine::Text>();
    if (t && read)
        t->setText(read());
}

}  // namespace game
