#pragma once

#include <functional>

#include "engine/core/component.hpp"

namespace game {

// Runs `show` on the first frame its gallery page is shown, once the page has been laid out.
class UiGalleryOnShow : public engine::Component {
public:
    std::function<void()> show;

    void onFirstFrame() override;
};

}  // namespace game
