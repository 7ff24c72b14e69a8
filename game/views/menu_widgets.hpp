#pragma once

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"

namespace engine {
class GameObject;
}

namespace Utilities::Components {
class CustomToggleSlider;
class SimpleTextButton;
}  // namespace Utilities::Components

namespace game {

// The buttons and switches every menu is built from, so the pause screen, the hub and its
// panels look and press alike.
namespace menu_widgets {

// A captioned button on a rounded panel; with `adIcon` a play badge sits left of the caption,
// the mark of a button that shows a video first.
Utilities::Components::SimpleTextButton* TextButton(engine::GameObject* parent, const char* name,
                                                    const char* caption, engine::Vector2 offset,
                                                    engine::Vector2 size, engine::Color colour,
                                                    bool adIcon = false);

// A round button with an icon, anchored at `anchor` of the parent; the icon is the first child.
Utilities::Components::SimpleTextButton* IconButton(engine::GameObject* parent, const char* name,
                                                    const char* sprite, engine::Vector2 anchor,
                                                    engine::Vector2 offset, float size,
                                                    engine::Color face, engine::Color icon);

// A captioned on/off switch, on at first; the caption sits left of `offset`.
Utilities::Components::CustomToggleSlider* Switch(engine::GameObject* parent, const char* name,
                                                  const char* caption, engine::Vector2 offset);

}  // namespace menu_widgets
}  // namespace game
