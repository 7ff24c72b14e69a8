/*
 * Registers the creatures' component types under the names by which they are looked up.
 */
#include "game/objects/enemy_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/objects/enemy_follow_waypoint.hpp"
#include "game/objects/enemy_walker.hpp"
#include "game/objects/hedgehog.hpp"
#include "game/objects/plant.hpp"
#include "game/objects/snake.hpp"
#include "game/objects/spider.hpp"

namespace game {

void registerEnemyTypes(engine::TypeRegistry& registry) {
    registry.add<EnemyFollowWaypoint>("EnemyFollowWaypoint");
    // EnemyWalker is abstract, as turnSeconds is pure virtual; Hedgehog and Snake name it as their
    // second type argument.
    registry.add<EnemyWalker>("EnemyWalker");
    registry.add<Hedgehog, EnemyWalker>("Hedgehog");
    registry.add<Snake, EnemyWalker>("Snake");
    registry.add<Plant>("Plant");
    registry.add<Spider>("Spider");
}

}  // namespace game
