#pragma once

namespace engine {
class Scene;
}

namespace game {

// Every UI widget on one 1920x1080 screen, for eyeballing looks and for pointer-script tests:
// buttons in normal, pressed and disabled looks, a switch in both states, tabs, a masked scroll
// view with a grid and a scrollbar, a slider driving a radial fill, texts in several sizes and
// a running counter. "Taps: N" counts clicks on the Normal button. Tabs at the top right switch
// to the toolkit's pages: a recycling list and grid, snapping carousels, progress bars and a
// flexible grid (ui_gallery_kit_pages.hpp). Page changes and the carousels' focus are logged.
class UiGalleryScene {
public:
    static constexpr const char* kName = "UI Gallery";
    static void build(engine::Scene& scene);
};

}  // namespace game
