/*
 * Puts together emitters, mirrors, receivers and walls for beam tests and reads back what the
 * beams did to them. The builders set angle, danger and colour inside the callback passed to built
 * and return the component a test wants to watch. The readers judge by visible results: a line
 * whose ends differ is a drawn leg, and a platform's target point tells which way it is going. The
 * constructor gives the inherited player the layer and swap component that decide how a beam
 * treats it.
 */
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/data/game_layers.hpp"
#include "game/objects/beam_color.hpp"
#include "game/objects/beam_prefabs.hpp"
#include "game/objects/ice_laser_beam.hpp"
#include "game/objects/laser_beam.hpp"
#include "game/objects/light_reciever.hpp"
#include "game/objects/mirror.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_swap.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "tests/game/objects/trap_fixture.hpp"

namespace game::test {

// Small beam scenes high above the fixture's other objects: emitters, mirrors turned by hand,
// receivers each with a platform, walls, and the player as a beam meets it (on the "Player"
// layer, with a swap order).
class BeamFixture : public TrapFixture {
public:
    static constexpr float kY = 50.0f;

    BeamFixture() {
        player->gameObject()->setLayer(GameLayers::kPlayer);
        swap = player->gameObject()->addComponent<kit::CharacterSwap>();
    }

    // Sets the rotation outright and does not add to it: a mirror at 45 degrees turned by -45 ends
    // at -45, not at 0.
    static void turn(engine::GameObject* o, float degrees) {
        o->transform().setRotation(engine::Quaternion::euler(0.0f, 0.0f, degrees));
    }

    // At 0 degrees the beam runs along +x. Danger and colour are set after BuildLaserBeam because
    // the component does not exist before it.
    LaserBeam* emitter(engine::Vector2 at, float degrees = 0.0f, bool danger = false,
                       BeamColor color = BeamColor::Red) {
        engine::GameObject* o = built("Emitter", at, [&](engine::GameObject& g) {
            turn(&g, degrees);
            BeamPrefabs::BuildLaserBeam(g);
            g.getComponent<LaserBeam>()->danger = danger;
            g.getComponent<LaserBeam>()->beamColor = color;
        });
        return o->getComponent<LaserBeam>();
    }
    IceLaserBeam* iceEmitter(engine::Vector2 at, float degrees = 0.0f) {
        engine::GameObject* o = built("Ice", at, [&](engine::GameObject& g) {
            turn(&g, degrees);
            BeamPrefabs::BuildIceLaserBeam(g);
        });
        return o->getComponent<IceLaserBeam>();
    }
    // A beam leaves at twice the mirror's angle less its own: one travelling at 0 degrees goes to
    // 90 off a mirror at 45, and to 120 off one at 60.
    Mirror* mirror(engine::Vector2 at, float degrees) {
        engine::GameObject* o = built("Mirror", at, [&](engine::GameObject& g) {
            turn(&g, degrees);
            BeamPrefabs::BuildMirror(g);
        });
        return o->getComponent<Mirror>();
    }
    // The platform is built first, so that the receiver can be linked to it during its own build.
    // It sits 30 units lower, away from the beams' paths.
    LightReciever* reciever(engine::Vector2 at) {
        engine::GameObject* platform =
            built("Platform", at + engine::Vector2{0.0f, -30.0f}, &BeamPrefabs::BuildBeamPlatform);
        engine::GameObject* o = built("Reciever", at, [&](engine::GameObject& g) {
            BeamPrefabs::BuildLightReciever(g);
            g.getComponent<LightReciever>()->movingPlatform =
                platform->getComponent<kit::PathMovingPlatform>();
        });
        return o->getComponent<LightReciever>();
    }
    // The position is the centre of a box half a unit thick, so a wall at x 12.25 has its near
    // face at 12.
    engine::GameObject* wall(engine::Vector2 at) {
        return staticBox("Wall", at, {0.5f, 6.0f}, GameLayers::kPlatforms);
    }

    // A leg that has been let go has both ends on the same point, and a mirror without a line
    // counts as undrawn.
    static bool drawn(const Mirror* m) {
        const engine::LineRenderer* line = m->laserLine.tryGet();
        return line && line->getPosition(0) != line->getPosition(1);
    }
    // Point 1 is the far end of the path and point 0 the start. Without a platform the answer is
    // false for either direction.
    static bool heading(const LightReciever* r, bool toEnd) {
        const kit::PathMovingPlatform* p = r->movingPlatform.tryGet();
        return p && p->targetPoint() == (toEnd ? 1 : 0);
    }

    kit::CharacterSwap* swap = nullptr;
};

}  // namespace game::test
