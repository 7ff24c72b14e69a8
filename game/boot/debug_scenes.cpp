#include "game/boot/debug_scenes.hpp"

#include "engine/core/scene_manager.hpp"
#include "game/boot/ui_gallery_scene.hpp"

namespace game {

void registerDebugScenes(engine::SceneManager& scenes) {
    scenes.addScene(UiGalleryScene::kName, UiGalleryScene::build);
}

}  // namespace game
