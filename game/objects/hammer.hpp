#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A swinging hammer: the swing is its animator's, played `speed` times as fast; the swing's
// clip calls PlaySFX where the head passes the bottom.
class Hammer : public engine::Component {
public:
    static constexpr float kHeardWithin = 20.0f;

    static void describe(engine::TypeBuilder<Hammer>& t);

    void onFirstFrame() override;
    void PlaySFX();

    float speed = 1.0f;
    std::string smashSFX = "sfx_smash";
};

}  // namespace game
