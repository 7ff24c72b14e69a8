/*
 * Passes the component's first-frame, enable and disable callbacks on to whichever functions were
 * set; empty ones are skipped.
 */
#include "game/boot/ui_gallery_on_show.hpp"

namespace game {

void UiGalleryOnShow::onFirstFrame() {
    if (show)
        show();
}

void UiGalleryOnShow::onEnable() {
    if (enter)
        enter();
}

void UiGalleryOnShow::onDisable() {
    if (leave)
        leave();
}

}  // namespace game
