#pragma once

namespace engine {
class Scene;
}

namespace game {

// "Main" until the hub is built: the last level's record (level, how it ended, time, stars, new
// best, reward), the coin balance with that reward paid in once, and a button to the next
// level through the screen fader.
struct InterimMainScreen {
    static void build(engine::Scene& scene);
};

}  // namespace game
