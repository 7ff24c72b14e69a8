/*
 * Concrete Hazard whose constructor raises the inherited damage to 5.
 */
#pragma once

#include "tests/engine/types/hazard.hpp"

namespace engine::test {

class Spikes : public Hazard {
public:
    Spikes() { damage = 5; }
    int hit() override { return damage; }
};

}  // namespace engine::test
