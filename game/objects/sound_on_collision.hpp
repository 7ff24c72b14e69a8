#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/contact_listener2d.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A noise where something touches it: one of its clips at random, heard within 15 units.
class SoundOnCollision : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr float kHeardWithin = 15.0f;

    static void describe(engine::TypeBuilder<SoundOnCollision>& t);

    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    std::vector<std::string> collisionSound{"sfx_pop"};

private:
    void PlayAt(engine::Vector3 position) const;
};

}  // namespace game
