#pragma once

#include <string_view>

#include "engine/core/ref.hpp"

namespace kit {

class Character;

// The kit's own flow events. Nothing in the kit broadcasts Respawn or FocusThenBack: the level
// code does, right after a respawn and when content asks for a focus.
enum class EngineEventType {
    LevelEnd,
    Pause,
    UnPause,
    TogglePause,
    LoadNextScene,
    SwitchPressed,
    Respawn,
    CharacterSwitch,
    CharacterSwap,
    FocusThenBack,
};

std::string_view engineEventTypeName(EngineEventType type);

struct EngineEvent {
    EngineEventType type = EngineEventType::LevelEnd;
    // The character the event is about, when there is one.
    engine::Ref<Character> originator;

    // Takes the handle rather than a pointer, so the bus needs nothing of the character itself.
    static void trigger(EngineEventType type, engine::Ref<Character> originator = {});
};

}  // namespace kit
