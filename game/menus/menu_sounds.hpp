#pragma once

#include <string_view>

#include "engine/math/vector3.hpp"

namespace game::menu_sounds {

// Plays a clip by name once through the kit's sound manager; nothing without one, with sound
// effects off or for an empty name.
void Play(std::string_view clip, engine::Vector3 position = {});

}  // namespace game::menu_sounds
