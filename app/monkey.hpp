#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "engine/math/vector2.hpp"
#include "game/services/service_flags.hpp"

namespace app {

// A seeded random player. From a seed and a run length it writes an input script in the
// --input form (holds, overlapping presses, taps on the HUD, the pause screen, the revive offer,
// the ad cover and the hub, random points, focus and background changes) and draws the
// simulated services' faults. The script and the flags are all there is to a run, so a run
// written out replays exactly with --input and the same flags.
class Monkey {
public:
    // A place the monkey taps, in logical pixels (y down), named for tests and findings.
    struct Target {
        const char* name;
        engine::Vector2 point;
    };

    struct Run {
        std::uint64_t seed = 0;
        double seconds = 0.0;
        engine::InputScript script;
        // The services' faults as flags (--ads-fill 0.5 ...), and what they read as.
        std::vector<std::string> flagArgs;
        game::ServiceFlags flags;

        // The script with a header naming the seed and the flags to replay it with.
        std::string scriptText() const;
        // The flags as one shell-quoted line.
        std::string flagLine() const;
    };

    // The same seed and length always give the same run.
    static Run generate(std::uint64_t seed, double seconds);

    // Every place the monkey aims at on purpose.
    static std::span<const Target> targets();
};

}  // namespace app
