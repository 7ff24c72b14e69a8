#pragma once

#include <string>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/ui/text.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// Small builders for the views made in code: rectangles, labels and panels on an overlay canvas.
namespace view_nodes {

// A root overlay canvas under `owner`, on top of every canvas with a lower order. Its units
// follow the 1920 x 1080 logical screen.
engine::GameObject* OverlayCanvas(engine::GameObject* owner, const char* name, int sortingOrder);

// A rectangle under `parent`, anchored at `anchor` of the parent's rectangle and placed
// `offset` units away from it (its centre, unless `pivot` says otherwise).
engine::GameObject* Node(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size,
                         engine::Vector2 pivot = {0.5f, 0.5f});

// Fills the whole parent rectangle.
engine::GameObject* Stretch(const char* name, engine::GameObject* parent);

// Text that never catches touches.
engine::Text* Label(engine::GameObject* parent, const char* name, std::string text,
                    engine::Vector2 offset, engine::Vector2 size, float fontSize,
                    engine::Color colour, bool bold = false,
                    engine::Text::Anchor align = engine::Text::Anchor::MiddleCenter);

// A tinted sprite centred `offset` away from the parent's centre; sliced for "panel".
engine::Image* Panel(engine::GameObject* parent, const char* name, engine::Vector2 offset,
                     engine::Vector2 size, engine::Color colour, const char* sprite = "panel");

}  // namespace view_nodes
}  // namespace game
