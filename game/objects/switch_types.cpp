/*
 * Registers the component types of the props and switches under string names. Where SwitchPrefabs
 * also has a prefab for a class, both use the same spelling, so a rename has to be made in both
 * places.
 */
#include "game/objects/switch_types.hpp"

#include "engine/types/type_registry.hpp"
#include "game/objects/button_switch.hpp"
#include "game/objects/button_switch_touch.hpp"
#include "game/objects/double_button_switch.hpp"
#include "game/objects/fan.hpp"
#include "game/objects/fountain.hpp"
#include "game/objects/grass.hpp"
#include "game/objects/item_fan.hpp"
#include "game/objects/item_sling_shot.hpp"
#include "game/objects/lo_xo.hpp"
#include "game/objects/switch_platform.hpp"
#include "game/objects/toggle_fan_switch.hpp"
#include "game/objects/toggle_switch.hpp"
#include "kit/items/jumper.hpp"

namespace game {

void registerSwitchTypes(engine::TypeRegistry& registry) {
    // Classes with a prefab of the same name are built by it; these names reach the fields.
    registry.add<SwitchPlatform>("SwitchPlatform");
    registry.add<ItemSlingShot, kit::Jumper>("ItemSlingShot");
    registry.add<LoXo, kit::Jumper>("LoXo");
    registry.add<Fan>("Fan");
    registry.add<ItemFan>("ItemFan");
    registry.add<Fountain>("Fountain");
    registry.add<Grass>("Grass");
    registry.add<ButtonSwitch>("ButtonSwitch");
    // Has no prefab of its own name: BuildButtonSwitch adds it to the placed object, while the
    // ButtonSwitch it points to sits on the cap child. Fan is likewise added by BuildItemFan.
    registry.add<ButtonSwitchTouch>("ButtonSwitchTouch");
    registry.add<DoubleButtonSwitch>("DoubleButtonSwitch");
    registry.add<ToggleSwitch>("ToggleSwitch");
    registry.add<ToggleFanSwitch>("ToggleFanSwitch");
}

}  // namespace game
