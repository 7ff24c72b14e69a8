#pragma once

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace kit {

// Hit points of a character on the same object. Reaching 0 kills it (condition Dead); revive
// brings it back with full health.
class Health : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Health>& t);

    int maximumHealth() const { return maximum_; }
    void setMaximumHealth(int h);
    int currentHealth() const { return current_; }
    bool invulnerable() const { return invulnerable_; }
    void setInvulnerable(bool on) { invulnerable_ = on; }
    bool isDead() const { return current_ <= 0; }

    // Ignored while invulnerable or dead.
    void damage(int amount);
    void kill();
    void resetHealthToMaxHealth() { current_ = maximum_; }
    void revive();

    void onCreate() override;

private:
    int maximum_ = 1;
    int initial_ = 1;
    bool invulnerable_ = false;
    int current_ = 1;
};

}  // namespace kit
