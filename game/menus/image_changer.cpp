/*
 * A coroutine swaps the picture and resizes the image to fit it; the wait comes before the empty
 * check, so an empty list cannot spin the loop.
 */
#include "game/menus/image_changer.hpp"

#include "engine/ui/image.hpp"

namespace game {

void ImageChanger::onFirstFrame() {
    startRoutine(Cycle());
}

engine::Routine ImageChanger::Cycle() {
    for (;;) {
        co_await engine::waitSeconds(kIntervalSeconds);
        if (imgSkins.empty())
            continue;
        index_ = (index_ + 1) % static_cast<int>(imgSkins.size());
        if (engine::Image* img = imgIcon.tryGet()) {
            img->setSprite(imgSkins[static_cast<std::size_t>(index_)]);
            img->setNativeSize();
        }
    }
}

}  // namespace game
