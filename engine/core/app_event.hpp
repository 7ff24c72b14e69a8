#pragma once

namespace engine {

// What the system tells the game about its window and its place on the screen. Focus and the
// background are separate: a desktop window loses focus without going to the background, and a
// phone sends both when the player leaves.
enum class AppEvent { FocusLost, FocusGained, Background, Foreground };

}  // namespace engine
