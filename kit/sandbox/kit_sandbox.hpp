#pragma once

namespace engine {
class SceneManager;
}

namespace kit {

// Adds "Kit Sandbox" to the build list: a small level that exercises the kit's movers and
// base components together (walking, jumping, a block to push, a platform to ride, a spring
// pad and a kill zone), driven by the kit's input manager from keys, pads or the on-screen
// controls of its HUD. Debug builds list it in the
// launcher; the kit's tests run it headless from an input script.
void registerKitSandbox(engine::SceneManager& scenes);

// Names of the sandbox's objects, for tests and scripts.
struct KitSandbox {
    static constexpr const char* kSceneName = "Kit Sandbox";
    static constexpr const char* kCharacter = "Kit Character";
    static constexpr const char* kBlock = "Push Block";
    static constexpr const char* kPlatform = "Path Platform";
    static constexpr const char* kJumper = "Jump Pad";
    static constexpr const char* kKillZone = "Kill Zone";
    static constexpr const char* kInput = "Kit Input";
};

}  // namespace kit
