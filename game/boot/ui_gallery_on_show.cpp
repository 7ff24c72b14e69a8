#include "game/boot/ui_gallery_on_show.hpp"

namespace game {

void UiGalleryOnShow::onFirstFrame() {
    if (show)
        show();
}

}  // namespace game
