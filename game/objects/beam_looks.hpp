#pragma once

#include <memory>

#include "engine/math/color.hpp"
#include "game/objects/beam_color.hpp"

namespace engine {
class Material;
}

namespace game {

// The beams' materials: a scrolling pattern on the line material, tinted by kind. Each danger
// colour has a pattern of its own (red solid, blue dashed, green dotted) so it reads without
// telling the colours apart; the figures wear the matching mark. Every call makes a material of
// its own, so beams of different speeds scroll apart.
class BeamLooks {
public:
    static constexpr float kWidth = 0.14f;

    static std::shared_ptr<engine::Material> Light();
    static std::shared_ptr<engine::Material> Danger(BeamColor color);
    static std::shared_ptr<engine::Material> Ice();
    static engine::Color Tint(BeamColor color);
    static engine::Color LightTint();
    static engine::Color IceTint();
};

}  // namespace game
