#pragma once

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.hpp"

namespace engine {

class SpriteAtlas;

// Sprites by name. The game's own pictures are painted into one atlas when it is first drawn
// or read (looking a sprite up paints nothing):
//   white (a small white square for plain fills), square, circle, triangle (pointing up),
//   triangle_left, triangle_right, panel (rounded,
//   with a border for sliced drawing), soft_circle (particles, glows), coin, heart, star,
//   star_empty, spike, flag, icon_play, icon_pause, icon_home, icon_lock, icon_restart,
//   icon_close, icon_check, icon_sound.
// Any other name is a PNG under content/ loaded through Resources ("sprites/player" finds
// sprites/player.png). Unknown names give null and one logged error.
class Sprites {
public:
    static std::shared_ptr<Sprite> get(std::string_view name);
    static std::vector<std::string> generatedNames();
    static const SpriteAtlas& atlas();
    // Paints the atlas on a thread of its own from now, so that the first frame to draw it
    // finds it ready (a draw meanwhile waits for it). Keep the future until it is done: its
    // end waits for the painting.
    static std::future<void> paintInBackground();
    // Lets Resources::load<Sprite> read PNG files; idempotent.
    static void installLoader();
    // The atlas's white square, for plain-colour geometry that should batch with sprites: the
    // texture and a texture coordinate in its middle.
    static const Texture* plainTexture();
    static Vector2 plainUv();
};

}  // namespace engine
