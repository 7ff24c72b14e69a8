#pragma once

namespace engine {
class Scene;
}

namespace vcam {
class VirtualCamera;
}

namespace game {

class StickmanManager;

// The whole level UI on the kit's HUD canvas: the top bar (level title, timer box, magnet box,
// pause button), the pause screen's settings and buttons, the hidden revive offer, and the
// session object wired to all of it. Adds Player1's input manager when the scene has none.
// The camera may be null: the camera button then zooms nothing. The swap button shows only in a
// level with two figures.
struct LevelHud {
    static StickmanManager* build(engine::Scene& scene, vcam::VirtualCamera* camera,
                                  bool swapButton = false);
};

}  // namespace game
