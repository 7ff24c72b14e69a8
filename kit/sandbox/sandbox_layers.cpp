/*
 * Gives each kit layer name that the engine's table lacks the next free slot, and stops with an
 * error when none is left.
 */
#include "kit/sandbox/sandbox_layers.hpp"

#include "engine/core/layers.hpp"
#include "engine/util/log.hpp"
#include "kit/controller/kit_layers.hpp"

namespace kit {

void SandboxLayers::defineMissing() {
    int next = kFirst;
    for (const char* name : KitLayers::kAll) {
        if (engine::Layers::nameToLayer(name) >= 0)
            continue;
        // next is not reset between names, since the slots behind it are taken.
        while (next < engine::Layers::kCount && !engine::Layers::layerToName(next).empty())
            ++next;
        if (next == engine::Layers::kCount) {
            engine::Log::error("no free layer is left for \"{}\"", name);
            return;
        }
        engine::Layers::define(next, name);
    }
}

}  // namespace kit
