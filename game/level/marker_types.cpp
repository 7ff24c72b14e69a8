/*
 * Registers the marker components, the transition manager and the fitting helper under the names
 * that data uses for them.
 */
#include "game/level/marker_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/finish.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "game/level/start_board.hpp"
#include "game/level/stickman_killzone.hpp"
#include "game/level/stickman_water.hpp"
#include "game/level/trigger_fit.hpp"

namespace game {

void registerMarkerTypes(engine::TypeRegistry& registry) {
    registry.add<StartBoard>("StartBoard");
    registry.add<Checkpoint>("Checkpoint");
    // Their kit base is registered by the kit, before the game's types.
    registry.add<StickmanKillzone, kit::KillOnTouch>("StickmanKillzone");
    // Naming kit::KillOnTouch as the base links the type to the kit's registration, so the base
    // has to be known to the registry when this runs.
    registry.add<StickmanWater, kit::KillOnTouch>("StickmanWater");
    registry.add<Finish>("Finish");
    registry.add<SceneTransitionManager>("SceneTransitionManager");
    registry.add<TriggerFit>("TriggerFit");
}

}  // namespace game
