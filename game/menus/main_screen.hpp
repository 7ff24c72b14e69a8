#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds the hub scene "Main": the backdrop, the hub's canvas with its info bar, buttons, skin
// preview and end-of-level area, the panels' canvas over it, the fly effects and the screen
// fader.
struct MainScreen {
    static void build(engine::Scene& scene);
};

}  // namespace game
