#pragma once

#include <string_view>

#include "engine/core/ref.hpp"
#include "engine/math/vector3.hpp"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// How traps sound: every clip goes through the kit's sound manager, by its name. Nothing plays
// without a manager, with sound effects off or for an empty name; an unknown name is logged
// once by Resources.
class TrapSound {
public:
    // Heard only within maxDistance of the listener, volume 1.
    static engine::Ref<engine::AudioSource> Play3D(std::string_view clip, engine::Vector3 position,
                                                   float maxDistance, bool loop = false);
    // Flat, not looping.
    static void Play2D(std::string_view clip, engine::Vector3 position);
};

}  // namespace game
