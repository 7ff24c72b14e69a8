/*
 * Builds a layer bit mask from names, looking each one up again on every call.
 */
#include "kit/controller/kit_layers.hpp"

#include "engine/core/layers.hpp"

namespace kit {

std::uint32_t KitLayers::maskOf(const std::vector<std::string>& names) {
    std::uint32_t mask = 0;
    for (const std::string& n : names) {
        const int layer = engine::Layers::nameToLayer(n);
        // A negative number means no such layer; layers 0 and 3 together give 1 | 8 = 9.
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return mask;
}

}  // namespace kit
