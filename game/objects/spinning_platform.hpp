#pragma once

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// A platform turning about its point without end, a quarter turn every 1 / `speed` seconds,
// counter-clockwise unless `clockwise`. A speed of 0 or less leaves it still.
class SpinningPlatform : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SpinningPlatform>& t);

    void onFirstFrame() override { Rotate(); }
    void Rotate();
    bool spinning() const { return spinning_; }

    bool clockwise = false;
    // Quarter turns per second.
    float speed = 0.5f;

private:
    bool spinning_ = false;
};

}  // namespace game
