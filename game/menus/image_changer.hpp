#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

// Cycles an image through pictures, one every 3 s, wrapping after the last; the first change
// shows the second picture. It starts when its object first comes on and never stops.
class ImageChanger : public engine::Component {
public:
    static constexpr double kIntervalSeconds = 3.0;

    engine::Ref<engine::Image> imgIcon;
    std::vector<std::shared_ptr<engine::Sprite>> imgSkins;

    void onFirstFrame() override;
    int index() const { return index_; }

private:
    engine::Routine Cycle();
    int index_ = 0;
};

}  // namespace game
