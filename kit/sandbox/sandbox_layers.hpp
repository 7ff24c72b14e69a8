#pragma once

namespace kit {

// Runs of the kit without the game (the sandbox on its own, the kit's tests) have no game to
// fill the layer table. This gives each name the kit looks for the first free layer from 8
// where the table has no layer of that name; a table the game filled is left as it is.
struct SandboxLayers {
    static constexpr int kFirst = 8;
    static void defineMissing();
};

}  // namespace kit
