#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names. Games name the layers they use at start-up.
class Layers {
public:
    static constexpr int kCount = 32;
    static void define(int index, std::string name);
    // -1 for an unknown name.
    static int nameToLayer(std::string_view name);
    static const std::string& layerToName(int index);
    static std::uint32_t mask(std::initializer_list<std::string_view> names);
    static bool inMask(int layer, std::uint32_t mask) {
        return layer >= 0 && layer < kCount && (mask >> layer) & 1u;
    }
    // The layer that collides with nothing, whatever the collision matrix says; -1 for none.
    static void setNoCollisionLayer(int index);
    static int noCollisionLayer();
    // The built-in names and no layer that collides with nothing.
    static void resetToDefaults();
};

}  // namespace engine
