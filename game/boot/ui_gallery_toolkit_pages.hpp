#pragma once

namespace engine {
class GameObject;
}

namespace game {
class UiGalleryPages;
}

namespace game::ui_gallery {

// The pages of the toolkit's layouts, tutorial mask and pointer, dragging and joystick, and
// effects, with tabs of their own at the top left.
void addToolkitPages(engine::GameObject* canvas, UiGalleryPages& pages);

}  // namespace game::ui_gallery
