#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector2.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Lays one drawn part of a marker out over the box collider of its parent, so that a marker a
// map stretches (a pool of water, a row of spikes) is drawn the size it kills. On the first
// frame, once the map has sized the box, it moves itself to `anchor` and stretches what it
// carries along the axes it fills: sliced or tiled sprites, a line drawn across, the emitting
// box or edge of particles, and a box collider.
class TriggerFit : public engine::Component {
public:
    static void describe(engine::TypeBuilder<TriggerFit>& t);

    void onFirstFrame() override { Fit(); }
    void Fit();

    // Where it sits, as a share of the box from its centre: (0, 0.5) is the middle of the top.
    engine::Vector2 anchor;
    bool fillWidth = true;
    bool fillHeight = false;
};

}  // namespace game
