#pragma once

#include <filesystem>
#include <string_view>

namespace engine {
class SceneManager;
}

namespace game {

// Scenes for looking at one system on its own ("Skeleton Showcase", "UI Gallery", "Kit Sandbox",
// "Figure Gallery", "Trap Gallery"). They are not part of the game: one joins the build list,
// after the game's own scenes, only when a run asks for it by name, so the build list the game
// counts levels in stays as it is. The galleries are maps, read from contentDir.
class DebugScenes {
public:
    // True when `name` is a debug scene; it is then listed.
    static bool addIfNamed(engine::SceneManager& scenes, std::string_view name,
                           const std::filesystem::path& contentDir = {});
};

}  // namespace game
