/*
 * Enters the five beam component types in the registry, each under a string that matches its class
 * name, LightReciever's spelling included; renaming a class does not change its string.
 */
#include "game/objects/beam_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/objects/ice_laser_beam.hpp"
#include "game/objects/laser_beam.hpp"
#include "game/objects/light_reciever.hpp"
#include "game/objects/mirror.hpp"
#include "game/objects/mirror_rotation.hpp"

namespace game {

void registerBeamTypes(engine::TypeRegistry& registry) {
    registry.add<LaserBeam>("LaserBeam");
    registry.add<IceLaserBeam>("IceLaserBeam");
    registry.add<Mirror>("Mirror");
    registry.add<MirrorRotation>("MirrorRotation");
    registry.add<LightReciever>("LightReciever");
}

}  // namespace game
