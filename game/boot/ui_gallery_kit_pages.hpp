#pragma once

namespace engine {
class GameObject;
}

namespace game::ui_gallery {

// The pages of the in-house toolkit (a 1,000-entry recycling list and grid, snapping
// carousels, progress bars and a flexible grid) and the tabs that switch between them and
// `widgetsPage`.
void addKitPages(engine::GameObject* canvas, engine::GameObject* widgetsPage);

}  // namespace game::ui_gallery
