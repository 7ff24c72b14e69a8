#pragma once

namespace engine {

// The UI's place in the frame: layouts are rebuilt after the late updates (phase 8), before
// drawing. Canvases install it when they come on; it lives as long as the Application.
class UiSystem {
public:
    UiSystem() = delete;
    static void ensureInstalled();
    // Runs the post-late pass now (tests, and code that needs a layout at once).
    static void runPostLate();
};

}  // namespace engine
