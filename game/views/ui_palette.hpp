#pragma once

#include "engine/math/color.hpp"

// The colours every screen of the game shares, so menus, the HUD and the overlays match.
namespace game::ui_palette {

inline constexpr engine::Color kInk{0.13f, 0.14f, 0.20f, 1.0f};
inline constexpr engine::Color kPaper{0.95f, 0.94f, 0.90f, 1.0f};
inline constexpr engine::Color kAccent{0.26f, 0.55f, 0.93f, 1.0f};
inline constexpr engine::Color kWarm{0.96f, 0.62f, 0.20f, 1.0f};
inline constexpr engine::Color kCard{0.16f, 0.18f, 0.25f, 1.0f};
inline constexpr engine::Color kGreen{0.30f, 0.72f, 0.42f, 1.0f};
inline constexpr engine::Color kRed{0.86f, 0.33f, 0.31f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.15f, 1.0f};

}  // namespace game::ui_palette
