#pragma once

#include <filesystem>
#include <string_view>

namespace engine {
class SceneManager;
}

namespace game {

// "Switch Gallery": every prop and switch at work, one after another along a walk: springs,
// floor buttons under a crate, levers with their platform and fan. It is a level map
// (content/levels/debug/switch_gallery.tmj) built the way levels are, with the same figure,
// rig, HUD and session, so they behave there exactly as in a level.
class SwitchGalleryScene {
public:
    static constexpr std::string_view kName = "Switch Gallery";

    static std::filesystem::path mapPath(const std::filesystem::path& contentDir);
    static void addTo(engine::SceneManager& scenes, const std::filesystem::path& contentDir);
};

}  // namespace game
