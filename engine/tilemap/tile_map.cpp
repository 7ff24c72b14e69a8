/*
 * Answers questions about a loaded map: which tileset a gid belongs to, and which layers and
 * objects the map holds. The layer and object searches share one depth-first walk, and classOf()
 * and propertyOf() go through lookup() to fall back from a tile object to its tile. The pointers
 * handed out lead into the map's own vectors, so they last only while those stay unchanged.
 */
#include "engine/tilemap/tile_map.hpp"

namespace engine {
namespace {

void visitLayers(const std::vector<MapLayer>& layers,
                 const std::function<void(const MapLayer&)>& visit) {
    for (const MapLayer& layer : layers) {
        visit(layer);
        visitLayers(layer.children, visit);
    }
}

}  // namespace

std::optional<TileLookup> TileMap::lookup(TileGid gid) const {
    const std::uint32_t id = gid.id();
    if (id == 0)
        return std::nullopt;
    const Tileset* owner = nullptr;
    // The owner is the tileset with the highest firstGid not above the id: with sets starting at 1
    // and 101, id 105 belongs to the second as local id 4. The scan compares them all, so it does
    // not depend on their order.
    for (const Tileset& set : tilesets) {
        if (set.firstGid <= id && (owner == nullptr || set.firstGid > owner->firstGid))
            owner = &set;
    }
    if (owner == nullptr || !owner->contains(id - owner->firstGid))
        return std::nullopt;
    return TileLookup{owner, id - owner->firstGid, gid};
}

void TileMap::forEachLayer(const std::function<void(const MapLayer&)>& visit) const {
    visitLayers(layers, visit);
}

const MapLayer* TileMap::findLayer(std::string_view name) const {
    const MapLayer* found = nullptr;
    // The walk has no early exit, so the null check is what keeps the first match from being
    // replaced by a later one.
    forEachLayer([&](const MapLayer& layer) {
        if (found == nullptr && layer.name == name)
            found = &layer;
    });
    return found;
}

const MapObject* TileMap::findObject(int id) const {
    const MapObject* found = nullptr;
    forEachLayer([&](const MapLayer& layer) {
        for (const MapObject& object : layer.objects) {
            if (found == nullptr && object.id == id)
                found = &object;
        }
    });
    return found;
}

std::vector<const MapObject*> TileMap::allObjects() const {
    std::vector<const MapObject*> out;
    forEachLayer([&](const MapLayer& layer) {
        for (const MapObject& object : layer.objects)
            out.push_back(&object);
    });
    return out;
}

std::string TileMap::classOf(const MapObject& object) const {
    if (!object.className.empty() || object.shape != ObjectShape::Tile)
        return object.className;
    const auto found = lookup(object.gid);
    const TilesetTile* tile = found ? found->tile() : nullptr;
    return tile != nullptr ? tile->className : std::string();
}

const CustomProperty* TileMap::propertyOf(const MapObject& object, std::string_view name) const {
    if (const CustomProperty* own = object.properties.find(name))
        return own;
    if (object.shape != ObjectShape::Tile)
        return nullptr;
    const auto found = lookup(object.gid);
    const TilesetTile* tile = found ? found->tile() : nullptr;
    return tile != nullptr ? tile->properties.find(name) : nullptr;
}

}  // namespace engine
