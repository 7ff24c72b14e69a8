/*
 * Switches pages by activating the chosen one and deactivating the others, then logs its name.
 */
#include "game/boot/ui_gallery_pages.hpp"

#include "engine/util/log.hpp"

namespace game {

void UiGalleryPages::Show(int pIndex) {
    // A rejected index leaves both the visible page and mCurrent as they were.
    if (pIndex < 0 || pIndex >= static_cast<int>(pages.size()))
        return;
    mCurrent = pIndex;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (engine::GameObject* p = pages[i].tryGet())
            p->setActive(static_cast<int>(i) == pIndex);
    }
    if (engine::GameObject* p = pages[static_cast<std::size_t>(pIndex)].tryGet())
        engine::Log::info("UI Gallery: {}", p->name());
}

}  // namespace game
