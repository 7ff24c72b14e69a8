/*
 * Registers the platform component classes under their type names and, in the same call, hooks the
 * platform probe into the level probe.
 */
#include "game/objects/platform_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/objects/broken_platform.hpp"
#include "game/objects/hanging_platform.hpp"
#include "game/objects/item_moving_platform.hpp"
#include "game/objects/object_no_rotate.hpp"
#include "game/objects/objest_set_child.hpp"
#include "game/objects/platform_probe.hpp"
#include "game/objects/rope.hpp"
#include "game/objects/seesaw.hpp"
#include "game/objects/spinning_platform.hpp"

namespace game {

void registerPlatformTypes(engine::TypeRegistry& registry) {
    // Classes with a prefab of the same name are built by it; these names reach the fields.
    registry.add<BrokenPlatform>("BrokenPlatform");
    registry.add<ItemMovingPlatform>("ItemMovingPlatform");
    registry.add<SpinningPlatform>("SpinningPlatform");
    registry.add<HangingPlatform>("HangingPlatform");
    // PlatformPrefabs registers no builder for this class: a rope comes from its polyline.
    registry.add<Rope>("Rope");
    registry.add<Seesaw>("Seesaw");
    registry.add<ObjestSetChild>("ObjestSetChild");
    registry.add<ObjectNoRotate>("ObjectNoRotate");
    // Tied to type registration so the probe needs no set-up call of its own; repeating it adds no
    // second writer.
    PlatformProbe::Register();
}

}  // namespace game
