#pragma once

namespace Utilities::Components {

// The side of its target a pointer or a message is put on.
enum class PointerAlignment {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BotLeft = 6,
    Bot = 7,
    BotRight = 8,
};

}  // namespace Utilities::Components
