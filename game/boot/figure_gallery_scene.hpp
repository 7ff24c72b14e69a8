#pragma once

#include <filesystem>

namespace engine {
class SceneManager;
}

namespace game {

// "Figure Gallery": a small level, content/debug/figure_gallery.tmj, built like the shipped
// levels (the same map loader, rig, HUD and session) that shows the figure's kit pieces side by
// side: a partner to swap to, a sound source, a magnet switch with two magnetic coins, a crate
// to push, a hidden room and a plank that goes after a few seconds.
class FigureGalleryScene {
public:
    static constexpr const char* kName = "Figure Gallery";

    static std::filesystem::path MapPath(const std::filesystem::path& contentDir);
    static void addTo(engine::SceneManager& scenes, const std::filesystem::path& contentDir);
};

}  // namespace game
