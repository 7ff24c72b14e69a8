/*
 * Turns lists of layer names into bit masks and moves them to and from JSON. Reading checks each
 * name against the layer table at that moment, so layers must be defined first; mask() looks the
 * names up again on every call and so follows later renames.
 */
#include "engine/core/layer_names.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/util/json_excerpt.hpp"
#include "engine/util/log.hpp"

namespace engine {

LayerNames& LayerNames::operator=(const LayerNames& other) {
    names_ = other.names_;
    // Forgets which names were already reported, so an unknown one in the assigned list is logged
    // again.
    warned_.clear();
    return *this;
}

std::uint32_t LayerNames::mask(const Component& owner, std::string_view field) const {
    std::uint32_t m = 0;
    for (const std::string& n : names_) {
        if (const int layer = Layers::nameToLayer(n); layer >= 0) {
            // Layers 0 and 4 give 1 | 16 = 17; a repeated name sets the same bit again.
            m |= 1u << layer;
            continue;
        }
        if (std::find(warned_.begin(), warned_.end(), n) != warned_.end())
            continue;
        warned_.push_back(n);
        const GameObject* o = owner.gameObject();
        Log::warning("{} on '{}': {} names the layer \"{}\", which is not defined; it is left out",
                     owner.typeName(), o ? o->name() : std::string("(none)"), field, n);
    }
    return m;
}

std::string readFieldJson(const nlohmann::json& j, LayerNames& out) {
    if (!j.is_array())
        return fmt::format("expected a list of layer names, got {}", json::excerpt(j));
    std::vector<std::string> names;
    names.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string())
            return fmt::format("element {}: expected a layer name, got {}", i, json::excerpt(j[i]));
        std::string name = j[i].get<std::string>();
        if (Layers::nameToLayer(name) < 0)
            return fmt::format("element {}: no layer is named \"{}\"", i, name);
        names.push_back(std::move(name));
    }
    // Reached only when every element passed, so a failed read leaves out unchanged; the empty
    // string returned next means success.
    out = LayerNames(std::move(names));
    return {};
}

nlohmann::json writeFieldJson(const LayerNames& names) {
    return names.names();
}

}  // namespace engine
