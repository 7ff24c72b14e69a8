#pragma once

#include <filesystem>
#include <string_view>

namespace engine {
class SceneManager;
}

namespace game {

// "Trap Gallery": every trap at work, one after another along a walk, each behind a
// checkpoint. It is a level map (content/levels/debug/trap_gallery.tmj) built the way levels
// are, with the same figure, rig, HUD and session, so traps behave there exactly as in a level.
class TrapGalleryScene {
public:
    static constexpr std::string_view kName = "Trap Gallery";

    static std::filesystem::path mapPath(const std::filesystem::path& contentDir);
    static void addTo(engine::SceneManager& scenes, const std::filesystem::path& contentDir);
};

}  // namespace game
