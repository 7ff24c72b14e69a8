/*
 * Fills one type registry by handing it to the registration function of one module after another:
 * the engine and its UI, then the kit, the camera and the skeleton, then the game's own services,
 * data, characters, level parts and objects. The registry is filled in place and is all that these
 * calls share here.
 */
#include "game/boot/game_types.hpp"

#include "engine/platform/engine_types.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/characters/character_types.hpp"
#include "game/data/data_types.hpp"
#include "game/level/level_types.hpp"
#include "game/level/marker_types.hpp"
#include "game/objects/beam_types.hpp"
#include "game/objects/enemy_types.hpp"
#include "game/objects/object_types.hpp"
#include "game/objects/pickup_types.hpp"
#include "game/objects/platform_types.hpp"
#include "game/objects/switch_types.hpp"
#include "game/services/service_types.hpp"
#include "game/utilities/components/utility_component_types.hpp"
#include "kit/kit_types.hpp"
#include "packages/camera/camera_types.hpp"
#include "packages/skeleton/skeleton_types.hpp"

namespace game {

// A new group of component types needs its own call in this list; including its header is not
// enough to register it here.
void GameTypes::registerAll(engine::TypeRegistry& registry) {
    engine::registerEngineTypes(registry);
    engine::registerUiTypes(registry);
    kit::registerKitTypes(registry);
    vcam::registerCameraTypes(registry);
    skeleton::registerSkeletonTypes(registry);
    registerServiceTypes(registry);
    registerUtilityComponentTypes(registry);
    registerDataTypes(registry);
    registerCharacterTypes(registry);
    registerMarkerTypes(registry);
    registerLevelTypes(registry);
    registerObjectTypes(registry);
    registerPlatformTypes(registry);
    registerSwitchTypes(registry);
    registerPickupTypes(registry);
    registerEnemyTypes(registry);
    registerBeamTypes(registry);
}

}  // namespace game
