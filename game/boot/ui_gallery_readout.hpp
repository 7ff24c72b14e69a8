#pragma once

#include <functional>
#include <string>

#include "engine/core/component.hpp"

namespace game {

// A gallery text that shows what `read` says, every frame.
class UiGalleryReadout : public engine::Component {
public:
    std::function<std::string()> read;

    void onUpdate() override;
};

}  // namespace game
