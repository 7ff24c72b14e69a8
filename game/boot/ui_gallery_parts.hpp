#pragma once

#include <string>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/ui/text.hpp"
#include "game/views/ui_palette.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Utilities::Components {
class SimpleTextButton;
}

// Building blocks of the "UI Gallery" pages. Under the canvas or a page, centres count in
// canvas units from the bottom-left corner; under anything else, from the parent's centre.
namespace game::ui_gallery {

inline constexpr const char* kPageTag = "GalleryPage";

engine::GameObject* node(const char* name, engine::GameObject* parent, engine::Vector2 centre,
                         engine::Vector2 size);
// A page over the whole canvas; its children place themselves like the canvas's.
engine::GameObject* page(engine::GameObject* canvas, const char* name);
engine::Text* label(engine::GameObject* parent, const char* name, std::string s,
                    engine::Vector2 centre, engine::Vector2 size, float fontSize,
                    engine::Color colour = ui_palette::kInk, bool bold = false,
                    engine::Text::Anchor align = engine::Text::Anchor::MiddleCenter);
engine::Image* panel(engine::GameObject* parent, const char* name, engine::Vector2 centre,
                     engine::Vector2 size, engine::Color colour, const char* sprite = "panel");
Utilities::Components::SimpleTextButton* button(engine::GameObject* parent, const char* name,
                                                const char* caption, engine::Vector2 centre,
                                                engine::Vector2 size = {360, 100},
                                                float fontSize = 40);

}  // namespace game::ui_gallery
