#pragma once

#include <string_view>

#include "engine/math/vector3.hpp"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// What the level markers share: who touched them and how they sound.

// The object behind a contact when it, or the body it moves with, carries `tag`; null otherwise.
// The player's colliders may sit on children of its body.
engine::GameObject* TaggedToucher(engine::Collider2D& other, std::string_view tag);

// A one-shot through the kit's sound manager at `position`, flat and not looping. Nothing plays
// without a manager, with sound effects off or for an empty name; an unknown clip is logged.
void PlayMarkerSound(std::string_view clip, engine::Vector3 position, float volume = 1.0f);

}  // namespace game
