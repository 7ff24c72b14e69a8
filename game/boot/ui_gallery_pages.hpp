#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace game {

// The "UI Gallery" shows one page at a time; the tabs across the top switch them.
class UiGalleryPages : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> pages;

    void Show(int pIndex);
    int Current() const { return mCurrent; }

private:
    int mCurrent = 0;
};

}  // namespace game
