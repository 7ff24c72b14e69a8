#pragma once

namespace game {

// How a value of the player's state is kept in the stored settings.
enum class StoredType { Int, Float, Text };

}  // namespace game
