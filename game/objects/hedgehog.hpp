#pragma once

#include "game/objects/enemy_walker.hpp"

namespace game {

// A walker that rests a second before turning at a wall.
class Hedgehog : public EnemyWalker {
protected:
    double turnSeconds() const override { return 1.0; }
};

}  // namespace game
