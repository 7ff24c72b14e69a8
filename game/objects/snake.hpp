#pragma once

#include "engine/physics/contact_listener2d.hpp"
#include "game/objects/enemy_walker.hpp"

namespace game {

// A walker that rests two seconds before turning, and strikes when the player comes near,
// standing still while it strikes. Each contact starts a strike of its own.
class Snake : public EnemyWalker, public engine::ContactListener2D {
public:
    static constexpr double kStrikeSeconds = 0.67;

    void onFirstFrame() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    bool attacking = false;

protected:
    double turnSeconds() const override { return 2.0; }
    bool holdsStill() const override { return attacking; }

private:
    engine::Routine IEAttack();
};

}  // namespace game
