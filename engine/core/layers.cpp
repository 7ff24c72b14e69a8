/*
 * Keeps one process-wide table of layer names and the index of the layer that collides with
 * nothing. Both live in function-local statics, built on first use and shared by the Layers
 * methods. Setters log an out-of-range index and change nothing, while lookups answer with -1 or
 * an empty name.
 */
#include "engine/core/layers.hpp"

#include "engine/util/log.hpp"

namespace engine {
namespace {

std::array<std::string, Layers::kCount> defaults() {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

std::array<std::string, Layers::kCount>& table() {
    static std::array<std::string, Layers::kCount> names = defaults();
    return names;
}

int& noCollision() {
    static int layer = -1;
    return layer;
}

}  // namespace

void Layers::define(int index, std::string name) {
    if (index < 0 || index >= kCount) {
        Log::error("layer index {} out of range for '{}'", index, name);
        return;
    }
    table()[static_cast<std::size_t>(index)] = std::move(name);
}

int Layers::nameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them, index 3 in the default table.
    if (name.empty())
        return -1;
    const auto& t = table();
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The lowest index wins when two layers share a name.
        if (t[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

const std::string& Layers::layerToName(int index) {
    static const std::string kNone;
    if (index < 0 || index >= kCount)
        return kNone;
    // The reference is to the table slot itself, so a later define() or reset shows through it.
    return table()[static_cast<std::size_t>(index)];
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    for (auto n : names) {
        int l = nameToLayer(n);
        // Unknown names are skipped without a log line.
        if (l >= 0)
            m |= 1u << l;
    }
    return m;
}

void Layers::setNoCollisionLayer(int index) {
    if (index < -1 || index >= kCount) {
        Log::error("layer index {} out of range for the layer that collides with nothing", index);
        return;
    }
    noCollision() = index;
}

int Layers::noCollisionLayer() {
    return noCollision();
}

void Layers::resetToDefaults() {
    // Renamed built-in layers get their names back too.
    table() = defaults();
    noCollision() = -1;
}

}  // namespace engine
