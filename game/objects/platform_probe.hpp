#pragma once

namespace game {

// What the level probe shows of the platforms, by object name: whether a breaking one is
// solid, where movers and hung planks are, how far spinners and seesaws have turned.
class PlatformProbe {
public:
    // Adds the writer to the level probe, once per run however often it is called.
    static void Register();
};

}  // namespace game
