#pragma once

#include <functional>

namespace engine {

// The game's drawing surface as game code sees it: always the logical resolution (1920 x 1080
// unless the launcher picks another), whatever the window's real size; the platform scales and
// letterboxes it. Screen points have their origin at the bottom-left.
class Screen {
public:
    static constexpr int kLogicalWidth = 1920;
    static constexpr int kLogicalHeight = 1080;

    static int width();
    static int height();
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    // Dots per inch of the display, 0 when unknown (headless).
    static float dpi();
    static bool fullScreen();
    // Asks the platform to switch; without a window it is only remembered.
    static void setFullScreen(bool on);

    // Set by the platform.
    static void setSize(int width, int height);
    static void setDpi(float dpi);
    static void setFullScreenHandler(std::function<void(bool)> handler);
    static void noteFullScreen(bool on);
};

}  // namespace engine
