/*
 * Turns a requested scene name into at most one extra entry in the build list. The name is first
 * looked up in the list itself, then compared with the name constant of one debug scene after
 * another; the first match registers that scene and ends the search. A name that matches none
 * leaves the list as it was.
 */
#include "game/boot/debug_scenes.hpp"

#include "engine/core/scene_manager.hpp"
#include "game/boot/figure_gallery_scene.hpp"
#include "game/boot/platform_gallery_scene.hpp"
#include "game/boot/trap_gallery_scene.hpp"
#include "game/boot/ui_gallery_scene.hpp"
#include "kit/sandbox/kit_sandbox.hpp"
#include "packages/skeleton/skeleton_showcase.hpp"

namespace game {

bool DebugScenes::addIfNamed(engine::SceneManager& scenes, std::string_view name,
                             const std::filesystem::path& contentDir) {
    // A name already listed, by the game or by an earlier call, gives false, so asking twice adds
    // the scene once.
    if (scenes.buildIndexOf(name) >= 0)
        return false;
    if (name == skeleton::SkeletonShowcase::kSceneName) {
        skeleton::SkeletonShowcase::addTo(scenes);
        return true;
    }
    if (name == kit::KitSandbox::kSceneName) {
        kit::registerKitSandbox(scenes);
        return true;
    }
    if (name == FigureGalleryScene::kName) {
        FigureGalleryScene::addTo(scenes, contentDir);
        return true;
    }
    if (name == UiGalleryScene::kName) {
        scenes.addScene(UiGalleryScene::kName, UiGalleryScene::build);
        return true;
    }
    if (name == TrapGalleryScene::kName) {
        TrapGalleryScene::addTo(scenes, contentDir);
        return true;
    }
    if (name == PlatformGalleryScene::kName) {
        PlatformGalleryScene::addTo(scenes, contentDir);
        return true;
    }
    return false;
}

}  // namespace game
