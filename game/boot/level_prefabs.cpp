/*
 * Fills the table in which map class names are looked up, one build function per name. The Player
 * goes in directly, while each other family adds its own names through its registerAll, so a new
 * kind in an existing family needs no change here.
 */
#include "game/boot/level_prefabs.hpp"

#include "engine/tilemap/map_prefabs.hpp"
#include "game/characters/player_prefab.hpp"
#include "game/level/figure_prefabs.hpp"
#include "game/level/marker_prefabs.hpp"
#include "game/objects/beam_prefabs.hpp"
#include "game/objects/enemy_prefabs.hpp"
#include "game/objects/pickup_prefabs.hpp"
#include "game/objects/platform_prefabs.hpp"
#include "game/objects/switch_prefabs.hpp"
#include "game/objects/trap_prefabs.hpp"

namespace game {

void LevelPrefabs::registerAll(engine::MapPrefabs& prefabs) {
    prefabs.add("Player", &PlayerPrefab::build);
    MarkerPrefabs::registerAll(prefabs);
    FigurePrefabs::registerAll(prefabs);
    TrapPrefabs::registerAll(prefabs);
    PlatformPrefabs::registerAll(prefabs);
    SwitchPrefabs::registerAll(prefabs);
    PickupPrefabs::registerAll(prefabs);
    EnemyPrefabs::registerAll(prefabs);
    BeamPrefabs::registerAll(prefabs);
}

// Handed out as const, so holders can look builders up but not add any.
std::shared_ptr<const engine::MapPrefabs> LevelPrefabs::make() {
    auto prefabs = std::make_shared<engine::MapPrefabs>();
    registerAll(*prefabs);
    return prefabs;
}

}  // namespace game
