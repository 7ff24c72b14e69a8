#pragma once

#include <optional>

#include "engine/core/component.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

class TypeRegistry;
template <class T>
class TypeBuilder;

// Where positional sounds are heard from; the game puts one on the camera. With several
// enabled, the one enabled last is heard; with none, sounds play at their own volume.
class AudioListener : public Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Component(other) {}
    ~AudioListener() override;

    static void describe(TypeBuilder<AudioListener>& t);

    void onEnable() override;
    void onDisable() override;

    static AudioListener* active();
    static std::optional<Vector2> activePosition();
};

}  // namespace engine
