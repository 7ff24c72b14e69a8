/*
 * Keeps named builders in an ordered map; add() refuses empty ones, so a non-null result from
 * find() points to a builder that can be called.
 */
#include "engine/tilemap/map_prefabs.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {

void MapPrefabs::add(std::string name, Builder builder) {
    if (!builder)
        throw std::logic_error(fmt::format("prefab \"{}\" has no builder", name));
    // Checked before inserting because emplace() would silently keep the first builder and report
    // nothing to the caller.
    if (builders_.count(name))
        throw std::logic_error(fmt::format("a prefab named \"{}\" is already registered", name));
    builders_.emplace(std::move(name), std::move(builder));
}

const MapPrefabs::Builder* MapPrefabs::find(std::string_view name) const {
    const auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> MapPrefabs::names() const {
    std::vector<std::string> out;
    out.reserve(builders_.size());
    for (const auto& [name, builder] : builders_)
        out.push_back(name);
    return out;
}

}  // namespace engine
