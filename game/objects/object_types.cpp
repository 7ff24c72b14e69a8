/*
 * Registers the traps and other level objects under the names by which their fields are reached.
 */
#include "game/objects/object_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/objects/arrow_trap.hpp"
#include "game/objects/bear_trap.hpp"
#include "game/objects/destroy_on_collision.hpp"
#include "game/objects/dragon_head_item.hpp"
#include "game/objects/drop_trap.hpp"
#include "game/objects/hammer.hpp"
#include "game/objects/log_spawner.hpp"
#include "game/objects/spike_trap.hpp"
#include "game/objects/trap.hpp"
#include "game/objects/wall_crack.hpp"

namespace game {

// The strings are the lookup keys, so renaming one breaks whatever still uses the old name. A new
// type needs its header included above and an entry here.
void registerObjectTypes(engine::TypeRegistry& registry) {
    // Classes with a prefab of the same name are built by it; these names reach the fields.
    registry.add<Trap>("Trap");
    registry.add<ArrowTrap>("ArrowTrap");
    registry.add<BearTrap>("BearTrap");
    registry.add<DropTrap>("DropTrap");
    registry.add<Spike>("Spike");
    registry.add<SpikeTrap>("SpikeTrap");
    registry.add<Hammer>("Hammer");
    // This is the rolling log, game::Log, not the logger engine::Log.
    registry.add<Log>("Log");
    registry.add<LogSpawner>("LogSpawner");
    registry.add<WallCrack>("WallCrack");
    registry.add<DestroyOnCollision>("DestroyOnCollision");
    registry.add<DragonHeadItem>("DragonHeadItem");
}

}  // namespace game
