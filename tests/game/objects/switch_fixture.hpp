#pragma once

#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/data/game_layers.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_horizontal_movement.hpp"
#include "kit/characters/fed_character_controller.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "tests/game/objects/trap_fixture.hpp"

namespace game::test {

// The trap fixture with what switches look for: a walker (a kit character on the Player layer
// whose grounding and walk the test sets) and a path platform to drive.
class SwitchFixture : public TrapFixture {
public:
    struct Walker {
        engine::GameObject* object = nullptr;
        kit::FedCharacterController* feed = nullptr;

        // Where it is and how it walks from the next frame on.
        void set(engine::Vector2 at, float speed, bool grounded = true) const {
            object->transform().setPosition(engine::Vector3(at));
            kit::FeedFrame f;
            f.grounded = grounded;
            f.normalizedHorizontalSpeed = speed;
            feed->apply(f);
        }
    };

    // Made before the switches, so it has taken its walk by the time they look each frame.
    Walker makeWalker() {
        engine::GameObject* o = dynamicBox("Walker", kAway, {0.6f, 1.6f}, GameLayers::kPlayer);
        o->setActive(false);
        o->getComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        o->addComponent<kit::Character>();
        auto* feed = o->addComponent<kit::FedCharacterController>();
        o->addComponent<kit::CharacterHorizontalMovement>()->setReadInput(false);
        o->setActive(true);
        return {o, feed};
    }

    // Waiting at (x, y) for a request, two units of path straight up at 2 units a second.
    kit::PathMovingPlatform* makeLift(engine::Vector2 at) {
        engine::GameObject* o = engine::GameObject::create("Lift");
        o->setActive(false);
        o->setLayer(GameLayers::kMovingPlatforms);
        o->transform().setPosition(engine::Vector3(at));
        auto* p = o->addComponent<kit::PathMovingPlatform>();
        p->setPathPoints({{0.0f, 0.0f}, {0.0f, 2.0f}});
        p->setMovementSpeed(2.0f);
        p->setMoveOnStart(false);
        o->setActive(true);
        return p;
    }
};

}  // namespace game::test
