/*
 * Fills the type registry with the kit's components, each under a text name. Concrete abilities
 * also name CharacterAbility as a second type, and that base is added ahead of them. The function
 * keeps no state of its own; everything goes into the registry passed in.
 */
#include "kit/kit_types.hpp"

#include "engine/types/type_registry.hpp"
#include "kit/characters/ai_brain.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/character_ability.hpp"
#include "kit/characters/character_horizontal_movement.hpp"
#include "kit/characters/character_jump.hpp"
#include "kit/characters/character_swap.hpp"
#include "kit/characters/character_swap_manager.hpp"
#include "kit/characters/fed_character_controller.hpp"
#include "kit/characters/health.hpp"
#include "kit/controller/raycast_controller.hpp"
#include "kit/fader/screen_fader.hpp"
#include "kit/fader/screen_fader_renderer.hpp"
#include "kit/feedback/feedback_player.hpp"
#include "kit/hud/hud.hpp"
#include "kit/input/input_manager.hpp"
#include "kit/input/joystick.hpp"
#include "kit/input/touch_button.hpp"
#include "kit/items/item_picker.hpp"
#include "kit/items/jumper.hpp"
#include "kit/items/kill_on_touch.hpp"
#include "kit/items/magnetic_item.hpp"
#include "kit/items/pickable_item.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "kit/platforms/pushable.hpp"
#include "kit/sound/sound_manager.hpp"

namespace kit {

// A new component needs its header included above and a line here. The text name is written out
// separately from the class, so renaming a class does not change the name it is registered under;
// the two have to be kept in step by hand.
void registerKitTypes(engine::TypeRegistry& registry) {
    registry.add<ScreenFader>("ScreenFader");
    registry.add<SoundManager>("SoundManager");
    registry.add<InputManager>("InputManager");
    registry.add<Character>("Character");
    registry.add<Health>("Health");
    registry.add<AIBrain>("AIBrain");
    registry.add<FedCharacterController>("FedCharacterController");
    registry.add<CharacterAbility>("CharacterAbility");
    // The second type ties this ability to CharacterAbility. The swap and jump abilities do the
    // same, while CharacterSwapManager between them is added without a base.
    registry.add<CharacterHorizontalMovement, CharacterAbility>("CharacterHorizontalMovement");
    registry.add<CharacterSwap, CharacterAbility>("CharacterSwap");
    registry.add<CharacterSwapManager>("CharacterSwapManager");
    registry.add<CharacterJump, CharacterAbility>("CharacterJump");
    registry.add<RaycastController>("RaycastController");
    registry.add<ScreenFaderRenderer>("ScreenFaderRenderer");
    registry.add<FeedbackPlayer>("FeedbackPlayer");
    registry.add<ItemPicker>("ItemPicker");
    registry.add<PickableItem>("PickableItem");
    registry.add<Jumper>("Jumper");
    registry.add<KillOnTouch>("KillOnTouch");
    registry.add<MagneticItem>("MagneticItem");
    registry.add<Pushable>("Pushable");
    registry.add<PathMovingPlatform>("PathMovingPlatform");
    registry.add<Hud>("Hud");
    registry.add<TouchButton>("TouchButton");
    registry.add<Joystick>("Joystick");
}

}  // namespace kit
