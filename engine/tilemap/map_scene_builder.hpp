#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/tilemap/tile_map.hpp"
#include "engine/tilemap/tile_map_error.hpp"
#include "engine/tilemap/world_rect.hpp"

namespace engine {

class GameObject;
class MapPrefabs;
class Scene;
class TypeRegistry;

// What kind of map is being built: the rules that differ between levels and other maps.
struct MapBuildOptions {
    // The physics layer of tile collision (merged chains and per-tile shapes).
    std::string solidLayer = "Platforms";
    // Object classes that must appear exactly once (a level's player and start, say).
    std::vector<std::string> requiredOnce;
    // Object classes that must appear at least once (a level's finish).
    std::vector<std::string> requiredSome;
    // File properties reach fields as paths relative to this folder, the way content paths are
    // written elsewhere; empty keeps them as written in the map.
    std::filesystem::path contentRoot;
};

// What a build made and everything wrong with the map. Objects are made even when errors are
// found, so one pass reports them all; a caller that gets errors should drop the scene.
struct MapBuildResult {
    std::vector<TileMapError> errors;
    // Not fatal: a missing picture, drawn with the generated look instead.
    std::vector<TileMapError> warnings;
    // The object made for each map object, by Tiled object id.
    std::map<int, Ref<GameObject>> objects;
    // One object per tile and image layer, in drawing order.
    std::vector<Ref<GameObject>> layers;
    // The whole map, world units.
    WorldRect bounds;

    bool ok() const { return errors.empty(); }
};

// Turns a map into scene objects. Knows nothing of any game: object classes are looked up in a
// MapPrefabs and the TypeRegistry, and properties are set through the registered field tables.
//  - Tile layers draw through one TileLayerRenderer each (the tileset picture, or a plain colour
//    per tile when the picture is missing). Solid cells (layer property `collision` true, or tile
//    or tileset property `solid` true) merge into closed one-sided EdgeCollider2D chains; tiles
//    with collision shapes of their own get those shapes instead. `collision` false switches a
//    layer's collision off.
//  - Image layers draw their picture through a TileLayerRenderer too. Layers whose parallax
//    factor is not 1, and repeating image layers, get a ParallaxBackground the renderer follows.
//  - The map's background colour fills the view under every layer (MapBackground).
//  - Each object becomes a GameObject named after it, placed in world units (y up), rotated.
//    Tile and text objects draw in their layer's place; tile objects collide as their tile.
//    Its class names a prefab or a component type; its shape sizes its collider; its
//    properties set fields ("field" on the first component that has it, "Type.field" on a
//    component of that type, added when missing). Object properties resolve once every object
//    exists; a field holding a list of references takes a string property of object ids written
//    as JSON ("[12, 14]"), resolved the same way.
class MapSceneBuilder {
public:
    MapSceneBuilder(const TypeRegistry& types, const MapPrefabs& prefabs,
                    MapBuildOptions options = {});

    MapBuildResult build(const TileMap& map, Scene& scene) const;

    const MapBuildOptions& options() const { return options_; }

private:
    const TypeRegistry& types_;
    const MapPrefabs& prefabs_;
    MapBuildOptions options_;
};

}  // namespace engine
