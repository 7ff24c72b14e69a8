#pragma once

#include <filesystem>
#include <string_view>

namespace engine {
class SceneManager;
}

namespace game {

// "Platform Gallery": every platform at work, one after another along a walk, each behind a
// checkpoint. It is a level map (content/levels/debug/platform_gallery.tmj) built the way levels
// are, with the same figure, rig, HUD and session, so platforms behave there exactly as in a level.
class PlatformGalleryScene {
public:
    static constexpr std::string_view kName = "Platform Gallery";

    static std::filesystem::path mapPath(const std::filesystem::path& contentDir);
    static void addTo(engine::SceneManager& scenes, const std::filesystem::path& contentDir);
};

}  // namespace game
