#pragma once

#include <functional>

#include "engine/core/component.hpp"

namespace game {

// Runs `show` on the first frame its gallery page is shown, once the page has been laid out;
// `enter` and `leave` each time the page is shown and hidden.
class UiGalleryOnShow : public engine::Component {
public:
    std::function<void()> show;
    std::function<void()> enter;
    std::function<void()> leave;

    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
