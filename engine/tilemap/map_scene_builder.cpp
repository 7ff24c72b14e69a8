/*
 * Turns a parsed Tiled map into game objects in a scene: tile and image layers become one object
 * each, and map objects become one each with the components, collider, sprite or text they call
 * for. A Build serves one map: run() counts what will be drawn, walks the layers bottom first,
 * then sets object references and checks the required classes. Sorting numbers, loaded pictures
 * and the result are shared by these passes. Problems in the map are collected as errors or
 * warnings in the result, so one bad object does not stop the rest.
 */
#include "engine/tilemap/map_scene_builder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/capsule_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/edge_collider2d.hpp"
#include "engine/physics/polygon_collider2d.hpp"
#include "engine/render/font_cache.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/tilemap/map_background.hpp"
#include "engine/tilemap/map_prefabs.hpp"
#include "engine/tilemap/map_to_world.hpp"
#include "engine/tilemap/parallax_background.hpp"
#include "engine/tilemap/solid_runs.hpp"
#include "engine/tilemap/tile_layer_renderer.hpp"
#include "engine/types/field_json.hpp"
#include "engine/types/type_registry.hpp"
#include "engine/util/json_error.hpp"
#include "engine/util/json_excerpt.hpp"
#include "engine/util/json_reader.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Names the builder reads off an object itself instead of handing them to a component.
constexpr std::string_view kTagProperty = "tag";
// On an object layer this property sets the physics layer of its objects; on a single object it is
// applied later, in properties(), and so overrides the layer's choice.
constexpr std::string_view kLayerProperty = "layer";
// Only a bool property of this name is the builder's own; propertiesOf() drops it for tile
// objects, so there it does not reach a component field.
constexpr std::string_view kSolidProperty = "solid";

// The generated look of tiles whose picture is missing: a few distinct, calm colours.
constexpr Color32 kPlainTiles[] = {
    {120, 104, 88, 255}, {96, 128, 92, 255},  {88, 108, 136, 255}, {140, 120, 72, 255},
    {112, 96, 128, 255}, {80, 124, 124, 255}, {136, 96, 96, 255},  {104, 112, 104, 255},
};

// Opacity scales alpha alone: a tint with alpha 0.5 on a layer of opacity 0.5 ends at alpha 0.25,
// while red, green and blue stay as they are.
Color32 tinted(Color tint, float opacity) {
    return Color32::from(Color{tint.r, tint.g, tint.b, tint.a * opacity});
}

// Multiplies channel by channel, with 255 standing for 1. Adding 127 before the division rounds to
// the nearest value instead of down: 104 times 200 is 20800, which would give 81, and 20927 / 255
// gives 82.
Color32 times(Color32 a, Color32 b) {
    auto mul = [](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>((static_cast<int>(x) * static_cast<int>(y) + 127) / 255);
    };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

// For the corners of a box this is its centre. An empty list returns the untouched sum, which
// avoids a division by zero.
Vector2 average(const std::vector<Vector2>& points) {
    Vector2 sum;
    for (Vector2 p : points)
        sum = sum + p;
    return points.empty() ? sum : sum * (1.0f / static_cast<float>(points.size()));
}

// Needs at least one point, because it starts from front(); addShape() turns empty lists away
// before calling it.
WorldRect boxOf(const std::vector<Vector2>& points) {
    WorldRect r{points.front(), points.front()};
    for (Vector2 p : points) {
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}

std::string_view shapeName(ObjectShape shape) {
    switch (shape) {
        case ObjectShape::Rectangle:
            return "rectangle";
        case ObjectShape::Ellipse:
            return "ellipse";
        case ObjectShape::Point:
            return "point";
        case ObjectShape::Polygon:
            return "polygon";
        case ObjectShape::Polyline:
            return "polyline";
        case ObjectShape::Text:
            return "text";
        case ObjectShape::Tile:
            return "tile";
    }
    return "shape";
}

bool isPointList(const FieldInfo& f) {
    return f.type == FieldType::List && f.elementType == FieldType::Vector2;
}

// A property value a field of `field`'s type can take, in the JSON form setField reads; an
// error text when the Tiled type does not fit. Object references are handled by the caller.
std::variant<Json, std::string> valueFor(const CustomProperty& prop, const FieldInfo& field,
                                         const fs::path& contentRoot) {
    // The caller tells the two results apart by the variant's alternative: Json is a value for
    // setField, a string is an error to report. The property's type picks the branch, and each
    // branch first checks that the field can take it.
    const FieldType want = field.type;
    auto wrong = [&] {
        return fmt::format("wrong type: {}.{} is a {} field, the property is a {}",
                           field.declaredBy, field.name, fieldTypeName(want),
                           propertyTypeName(prop.type));
    };
    switch (prop.type) {
        case PropertyType::Bool:
            if (want != FieldType::Bool)
                return wrong();
            return Json(std::get<bool>(prop.value));
        case PropertyType::Int:
            // Whole numbers also fit a Float field, and an Enum field, since Tiled can store an
            // enum as a number.
            if (want != FieldType::Int && want != FieldType::Float && want != FieldType::Enum)
                return wrong();
            return Json(std::get<std::int64_t>(prop.value));
        case PropertyType::Float:
            // The other way round is refused: a Float property does not go into an Int field, not
            // even 2.0.
            if (want != FieldType::Float)
                return wrong();
            return Json(std::get<double>(prop.value));
        case PropertyType::String: {
            // The text has to be wrapped in Json when it is returned; as a bare std::string it
            // would select the variant's error alternative.
            const auto& text = std::get<std::string>(prop.value);
            if (want == FieldType::String || want == FieldType::Enum)
                return Json(text);
            // Values Tiled has no type for are written as JSON text: "[1.5, 2]".
            if (want == FieldType::Vector2 || want == FieldType::Vector3 ||
                want == FieldType::List || want == FieldType::Json) {
                // A parse error becomes a message that quotes an excerpt of the text, so a typing
                // mistake in one property does not end the build.
                try {
                    return json::parseText(text, "the value");
                } catch (const JsonError& e) {
                    return fmt::format("{}.{} is a {} field: write its value as JSON, not {} ({})",
                                       field.declaredBy, field.name, fieldTypeName(want),
                                       json::excerpt(Json(text)), e.what());
                }
            }
            return wrong();
        }
        case PropertyType::Color:
            if (want != FieldType::Color)
                return wrong();
            // An unset colour has empty text while its value still holds some Color; without this
            // check that Color would reach the field as if it had been picked.
            if (prop.colorText.empty())
                return std::string("the colour is not set: pick one in Tiled");
            return field_json::writeColor(std::get<Color>(prop.value));
        case PropertyType::File: {
            if (want != FieldType::File)
                return wrong();
            const auto& written = std::get<std::string>(prop.value);
            // With no content root there is nothing to be relative to, and an empty text names no
            // file, so both pass the text on as written.
            if (contentRoot.empty() || written.empty())
                return Json(written);
            // Both paths are made absolute and normalised without following links, then the root
            // is cut off: root /game/content and file /game/content/maps/../sounds/a.ogg give
            // sounds/a.ogg. A file beside the root comes out with leading .. parts.
            // generic_string() writes forward slashes on Windows too.
            const fs::path root = fs::absolute(contentRoot).lexically_normal();
            const fs::path file = fs::absolute(prop.resolvedFile).lexically_normal();
            return Json(file.lexically_relative(root).generic_string());
        }
        case PropertyType::Class: {
            if (want != FieldType::Vector2 && want != FieldType::Vector3 && want != FieldType::Json)
                return wrong();
            // Members become the keys of one JSON object, so x = 1 and y = 2 give {"x": 1, "y":
            // 2}. Whether these keys suit the field is left to setField.
            Json out = Json::object();
            for (const CustomProperty& m : prop.members) {
                std::visit(
                    [&](const auto& v) {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<V, ObjectRef>) {
                            // A reference inside such a class is stored as its bare id and takes
                            // no part in resolveReferences().
                            out[m.name] = v.id;
                        } else if constexpr (std::is_same_v<V, Color>) {
                            out[m.name] = field_json::writeColor(v);
                        } else {
                            out[m.name] = v;
                        }
                    },
                    m.value);
            }
            return out;
        }
        case PropertyType::Object:
            return wrong();
    }
    return wrong();
}

// One map build: the state shared by the passes over layers and objects.
class Build {
public:
    // Holds its arguments by reference, so they must outlive the build. toWorld_ is made from
    // map_, and members are initialised in the order they are declared, so map_ has to stay
    // declared above it.
    Build(const TypeRegistry& types, const MapPrefabs& prefabs, const MapBuildOptions& options,
          const TileMap& map, Scene& scene)
        : types_(types),
          prefabs_(prefabs),
          options_(options),
          map_(map),
          scene_(scene),
          toWorld_(map) {}

    // Good for one call, as the result is moved out at the end. Counting comes first because
    // sorting orders are measured from the total; the background precedes the layers to take the
    // lowest order; references wait until the layers are done, since an object may point at one in
    // a later layer.
    MapBuildResult run() {
        // The bounds start at the world origin and y runs up: a map of 320 by 160 pixels, at 16
        // pixels a unit, spans (0, 0) to (20, 10).
        result_.bounds = {{0.0f, 0.0f},
                          {toWorld_.length(static_cast<float>(map_.pixelWidth())),
                           toWorld_.length(static_cast<float>(map_.pixelHeight()))}};
        // A name that is not defined gives a negative index. It is not reported here but by the
        // tile layers and tile objects that need the solid layer.
        solidLayer_ = Layers::nameToLayer(options_.solidLayer);
        if (map_.backgroundColor)
            ++drawnLayers_;
        countDrawnLayers(map_.layers);
        background();
        layers(map_.layers);
        resolveReferences();
        checkRequired();
        return std::move(result_);
    }

private:
    // A reference to be set in resolveReferences(). The component is held through Ref and looked
    // up again then, so one that has gone in the meantime is skipped.
    struct PendingRef {
        Ref<Component> component;
        std::string field;
        // An object id, or for a list of references the JSON list of ids.
        Json value;
        // Points into the map and is not owned; it lets a late error name the property's own
        // place.
        const CustomProperty* property = nullptr;
    };

    // Must count exactly what later advances drawnIndex_: one for each tile or image layer, hidden
    // ones included, and one for each tile or text object. If the total is too small, the top of
    // the map reaches order 0 and mixes with the game's own sprites. A background, two tile layers
    // and three text objects make 6.
    void countDrawnLayers(const std::vector<MapLayer>& list) {
        for (const MapLayer& layer : list) {
            if (layer.kind == LayerKind::Group)
                countDrawnLayers(layer.children);
            else if (layer.kind == LayerKind::Objects)
                drawnLayers_ += static_cast<int>(std::ranges::count_if(layer.objects, drawn));
            else
                ++drawnLayers_;
        }
    }

    // Objects that draw something of their own: tiles and text.
    static bool drawn(const MapObject& o) {
        return o.shape == ObjectShape::Tile || o.shape == ObjectShape::Text;
    }

    // Runs while drawnIndex_ is still 0, so its order is minus the total: with 6 drawn things it
    // gets -6 and the first layer above it starts at -5. A map without a background colour takes
    // no number, here or in run().
    void background() {
        if (!map_.backgroundColor)
            return;
        GameObject* go = GameObject::create("Background Colour", &scene_);
        auto* renderer = go->addComponent<MapBackground>();
        renderer->setColor(*map_.backgroundColor);
        renderer->setSortingOrder(drawnIndex_ - drawnLayers_);
        ++drawnIndex_;
    }

    // A group makes no object of its own. Its children are walked in place, because its offset,
    // opacity, tint and parallax are already folded into their total fields.
    void layers(const std::vector<MapLayer>& list) {
        for (const MapLayer& layer : list) {
            switch (layer.kind) {
                case LayerKind::Group:
                    layers(layer.children);
                    break;
                case LayerKind::Tiles:
                    tileLayer(layer);
                    break;
                case LayerKind::Image:
                    imageLayer(layer);
                    break;
                case LayerKind::Objects:
                    objectLayer(layer);
                    break;
            }
        }
    }

    // A tileset with a file of its own is named by that file, such as ground.tsx, any other by its
    // name.
    static TileMapPlace setPlace(const Tileset& set) {
        TileMapPlace p;
        p.tileset = set.source.empty() ? set.name : set.source.filename().string();
        return p;
    }

    TileMapPlace placeOf(const MapLayer& layer) const {
        TileMapPlace p;
        p.layer = layer.name;
        p.layerId = layer.id;
        return p;
    }

    // Reports against the map's own file. Errors about one property go through its error()
    // instead, which carries the file and place the property was read from.
    void fail(TileMapPlace place, std::string message) {
        result_.errors.emplace_back(map_.file, std::move(place), std::move(message));
    }

    // Map layers draw below everything at order 0 and up, bottom layer first, unless the layer
    // sets its own sortingLayer / sortingOrder.
    void sortLike(Renderer& r, const MapLayer& layer) {
        // With a total of 6 and an index of 2 the layer gets order -4. The index moves on even
        // when the layer sets its own order, so the layers above it keep their numbers.
        r.setSortingOrder(sortingValue(layer, "sortingOrder", drawnIndex_ - drawnLayers_));
        r.setSortingLayer(sortingValue(layer, "sortingLayer", 0));
        ++drawnIndex_;
    }

    // An int property is 64 bits wide; a sorting value must fit an int.
    int sortingValue(const MapLayer& layer, const char* name, int fallback) {
        const auto v = layer.properties.getInt(name);
        if (!v)
            return fallback;
        // A cast alone would turn 3000000000 into a negative order and move the layer to the back,
        // so a value outside int is reported and the fallback used.
        if (!std::in_range<int>(*v)) {
            fail(placeOf(layer).withProperty(name),
                 fmt::format("{} is {}; it must be {} to {}", name, *v,
                             std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            return fallback;
        }
        return static_cast<int>(*v);
    }

    // Tile and image layers pass through here and are listed in result_.layers, bottom first. An
    // object layer has no object of its own; its objects stand in the scene by themselves.
    GameObject* layerObject(const MapLayer& layer) {
        GameObject* go = GameObject::create(layer.name.empty() ? "Layer" : layer.name, &scene_);
        result_.layers.emplace_back(go);
        return go;
    }

    // The picture of a file, read once per build; null when it is missing or unreadable.
    std::shared_ptr<Texture> picture(const fs::path& file, const TileMapPlace& place) {
        // An empty path means that no picture was named, which gives no warning.
        if (file.empty())
            return nullptr;
        if (auto it = pictures_.find(file.string()); it != pictures_.end())
            return it->second;
        std::shared_ptr<Texture> texture;
        std::error_code ec;
        // With the error code argument a failing file query does not throw; a file that cannot be
        // examined counts as missing.
        if (!fs::is_regular_file(file, ec)) {
            result_.warnings.emplace_back(
                map_.file, place,
                fmt::format("the picture {} is missing; drawn plain", file.string()));
        } else {
            try {
                texture = ImageFile::load(file);
            } catch (const std::exception& e) {
                result_.warnings.emplace_back(map_.file, place, e.what());
            }
        }
        // A null is cached as well, so a picture that is missing or fails to load is warned about
        // once, at the first place that asked for it, however many tiles use it.
        pictures_.emplace(file.string(), texture);
        return texture;
    }

    // A tileset's tiles must lie inside its picture as read, whatever the tileset says of its
    // size; checked once for each set.
    void checkPicture(const Tileset& set, const Texture& texture, const TileMapPlace& place) {
        // Sets are told apart by address, which works because the map does not change during the
        // build. insert() says whether the address is new, so a large layer does not repeat one
        // error for each of its cells.
        if (!checkedSets_.insert(&set).second)
            return;
        if (std::string problem = set.gridProblem(texture.width(), texture.height());
            !problem.empty())
            fail(place, fmt::format("{}: {}", set.image.filename().string(), problem));
    }

    // ---- tile layers ----

    struct CellTile {
        const Tileset* set = nullptr;
        std::uint32_t localId = 0;
        // Null for a tile that has no entry of its own in the tileset.
        const TilesetTile* tile = nullptr;
    };

    // A layer with collision = true overrides the rest; then the tile's own solid decides, even
    // when it is false; then the tileset's. So in a tileset marked solid, a flower tile with solid
    // = false can be walked through, unless its layer collides as a whole.
    bool solid(const CellTile& c, const MapLayer& layer) const {
        if (layer.properties.getBool("collision").value_or(false))
            return true;
        if (c.tile != nullptr)
            if (auto own = c.tile->properties.getBool("solid"))
                return *own;
        return c.set->properties.getBool("solid").value_or(false);
    }

    // Drawing and colliding are separate here: a hidden layer draws nothing, but it still gets its
    // colliders and still uses up its sorting number, so the layers above it do not shift.
    void tileLayer(const MapLayer& layer) {
        GameObject* go = layerObject(layer);
        if (layer.shown)
            drawTiles(*go, layer);
        else
            ++drawnIndex_;
        // The comparison is with a filled optional, so only a written false ends here. An absent
        // property goes on and lets the tiles decide.
        if (layer.properties.getBool("collision") == std::optional<bool>(false))
            return;
        if (solidLayer_ < 0) {
            fail(placeOf(layer),
                 fmt::format("the physics layer '{}' is not defined", options_.solidLayer));
            return;
        }

        auto cell = [&](TileGid gid) -> std::optional<CellTile> {
            const auto found = map_.lookup(gid);
            if (!found)
                return std::nullopt;
            return CellTile{found->tileset, found->localId, found->tile()};
        };
        // Tiles with shapes of their own keep them; plain solid tiles merge.
        const SolidRuns runs = SolidRuns::fromLayer(layer, [&](TileGid gid) {
            // A tile with collision shapes is left out of the merge and handled cell by cell
            // below; taking it in both would cover its cell twice.
            const auto c = cell(gid);
            return c && (c->tile == nullptr || c->tile->collision.empty()) && solid(*c, layer);
        });
        bool any = false;
        // The merged tiles become closed, one-sided edge chains, one component for each outline,
        // in place of a collider for every cell.
        for (const SolidOutline& outline : runs.outlines(GridPlacement::of(map_, layer))) {
            auto* edge = go->addComponent<EdgeCollider2D>();
            edge->setPoints(outline.points);
            edge->setClosed(true);
            edge->setOneSided(true);
            any = true;
        }
        for (int y = 0; y < layer.height; ++y) {
            for (int x = 0; x < layer.width; ++x) {
                const auto c = cell(layer.tileAt(x, y));
                if (!c || c->tile == nullptr)
                    continue;
                // These shapes collide whether or not a solid property is set; of the properties,
                // only collision = false on the layer turns them off.
                for (const MapObject& shape : c->tile->collision) {
                    const auto points = toWorld_.tileShape(map_, layer, x, y, shape);
                    // The call stands on the left so that it runs for every shape; with any first,
                    // the short circuit would skip the shapes after the first success.
                    any = addShape(*go, shape.shape, points) || any;
                }
            }
        }
        if (any)
            go->setLayer(solidLayer_);
    }

    // A tile's collision shape, given in world points; false for shapes that collide with
    // nothing (points, text).
    bool addShape(GameObject& go, ObjectShape shape, const std::vector<Vector2>& points) {
        if (points.empty())
            return false;
        switch (shape) {
            case ObjectShape::Rectangle:
            case ObjectShape::Polygon:
            case ObjectShape::Tile:
                // Rectangles go in as their corner points, so a turned one needs no angle of its
                // own.
                go.addComponent<PolygonCollider2D>()->setPoints(points);
                return true;
            case ObjectShape::Ellipse: {
                // Only the box around the points is used. Sides equal to within 0.0001 make a
                // circle, so rounding in the unit conversion does not turn it into a capsule;
                // other ellipses are approximated by a capsule along the longer side, so 2 by 1
                // gives a horizontal one.
                const WorldRect box = boxOf(points);
                const Vector2 size = box.size();
                if (std::abs(size.x - size.y) < 1e-4f) {
                    auto* circle = go.addComponent<CircleCollider2D>();
                    circle->setRadius(size.x * 0.5f);
                    circle->setOffset(box.center());
                } else {
                    auto* capsule = go.addComponent<CapsuleCollider2D>();
                    capsule->setSize(size);
                    capsule->setDirection(size.x > size.y ? CapsuleDirection2D::Horizontal
                                                          : CapsuleDirection2D::Vertical);
                    capsule->setOffset(box.center());
                }
                return true;
            }
            case ObjectShape::Polyline:
                go.addComponent<EdgeCollider2D>()->setPoints(points);
                return true;
            case ObjectShape::Point:
            case ObjectShape::Text:
                return false;
        }
        return false;
    }

    // The pictures one renderer draws from; a missing picture is the plain look (null).
    class Slots {
    public:
        // A slot is a position in textures, which the caller finally moves into its renderer. Ask
        // for slots before that move, and use one Slots for one renderer only.
        explicit Slots(Build& build) : build_(build) {}
        std::uint32_t of(const fs::path& file, const TileMapPlace& place) {
            std::shared_ptr<Texture> texture = build_.picture(file, place);
            // Missing pictures share the empty key and with it one null slot: for a present, a
            // missing, another present and another missing file, the slots are 0, 1, 2 and 1.
            const std::string key = texture ? file.string() : std::string();
            if (auto it = slots_.find(key); it != slots_.end())
                return it->second;
            const auto slot = static_cast<std::uint32_t>(textures.size());
            textures.push_back(std::move(texture));
            slots_.emplace(key, slot);
            return slot;
        }
        std::vector<std::shared_ptr<Texture>> textures;

    private:
        Build& build_;
        std::unordered_map<std::string, std::uint32_t> slots_;
    };

    // What one tile of a set shows: its picture, where in it, and its size in pixels.
    struct Look {
        std::uint32_t texture = 0;
        Vector2 uv0;
        Vector2 uv1;
        int widthPx = 0;
        int heightPx = 0;
        // Set when there is no picture. The caller then colours the tile from kPlainTiles, and the
        // uv corners keep their defaults.
        bool plain = false;
    };

    // Serves both kinds of tileset: a sheet cuts the tile out of one shared picture, a collection
    // shows the tile's own picture whole. The size starts as the tileset's tile size and is
    // replaced by that of the rectangle shown once a picture is there.
    Look look(const Tileset& set, std::uint32_t localId, Slots& slots) {
        const TilesetTile* extra = set.tile(localId);
        TileMapPlace place;
        place.tileset = set.name;
        place.tileId = static_cast<int>(localId);
        const bool collection = set.isImageCollection();
        Look l;
        l.texture = slots.of(collection && extra ? extra->image : set.image, place);
        const Texture* texture = slots.textures[l.texture].get();
        l.widthPx = set.tileWidth;
        l.heightPx = set.tileHeight;
        if (texture == nullptr) {
            l.plain = true;
            // Tiles of a collection differ in size, so the size noted in the tileset keeps a plain
            // tile as large as its picture would be.
            if (collection && extra && extra->imageWidth > 0) {
                l.widthPx = extra->imageWidth;
                l.heightPx = extra->imageHeight;
            }
            return l;
        }
        PixelRect r{0, 0, texture->width(), texture->height()};
        if (!collection) {
            // A set that does not fit its picture is reported here, and the tile is still built
            // from its rectangle.
            checkPicture(set, *texture, setPlace(set));
            const auto s = set.sourceRect(localId);
            r = {s.x, s.y, s.width, s.height};
        }
        l.widthPx = r.width;
        l.heightPx = r.height;
        const auto w = static_cast<float>(texture->width());
        const auto h = static_cast<float>(texture->height());
        // Texture coordinates are fractions of the picture: in one of 64 by 32 pixels, the 16 by
        // 16 rectangle at (16, 0) runs from (0.25, 0) to (0.5, 0.5).
        l.uv0 = {static_cast<float>(r.x) / w, static_cast<float>(r.y) / h};
        l.uv1 = {static_cast<float>(r.x + r.width) / w, static_cast<float>(r.y + r.height) / h};
        return l;
    }

    // The tile's animation added to `animations` (once per tile and renderer); kNoAnimation
    // for tiles that do not move.
    std::uint32_t animationOf(const Tileset& set, const TilesetTile* extra, Slots& slots,
                              std::vector<TileLayerRenderer::Animation>& animations,
                              std::unordered_map<const TilesetTile*, std::uint32_t>& made) {
        if (extra == nullptr || extra->animation.empty())
            return TileLayerRenderer::kNoAnimation;
        // Keyed by the tile's address, so a hundred water cells in one layer share a single
        // animation.
        if (auto it = made.find(extra); it != made.end())
            return it->second;
        TileLayerRenderer::Animation animation;
        for (const TileFrame& f : extra->animation) {
            // Frames go through look() with the same slots, so a frame from a picture not used yet
            // gets its slot in this renderer. The frame's size is not taken over; the tile keeps
            // the size of its resting look.
            const Look l = look(set, f.tileId, slots);
            animation.frames.push_back({l.uv0, l.uv1, l.texture, f.durationMs});
        }
        const auto index = static_cast<std::uint32_t>(animations.size());
        animations.push_back(std::move(animation));
        made.emplace(extra, index);
        return index;
    }

    // Builds one renderer for the whole layer. Tiles, animations and pictures are gathered first
    // and handed over together at the end, because each tile refers to the other two by index.
    void drawTiles(GameObject& go, const MapLayer& layer) {
        Slots slots(*this);
        std::vector<TileLayerRenderer::Animation> animations;
        std::unordered_map<const TilesetTile*, std::uint32_t> animated;
        const Color32 color = tinted(layer.totalTint, layer.totalOpacity);
        const GridPlacement grid = GridPlacement::of(map_, layer);
        std::vector<TileLayerRenderer::Tile> tiles;
        // Cells are drawn in the map's render order: rows up or down, each left or right.
        const bool up = map_.renderOrder.ends_with("-up");
        // Tiled's names are such as right-down and left-up: the start gives the column direction
        // and the end the row direction. In a layer 10 wide and 5 high, left-up visits cell (9, 4)
        // first and (0, 0) last.
        const bool left = map_.renderOrder.starts_with("left");
        for (int row = 0; row < layer.height; ++row) {
            for (int column = 0; column < layer.width; ++column) {
                const int y = up ? layer.height - 1 - row : row;
                const int x = left ? layer.width - 1 - column : column;
                const TileGid gid = layer.tileAt(x, y);
                const auto found = map_.lookup(gid);
                if (!found)
                    continue;
                const Tileset& set = *found->tileset;
                const Look l = look(set, found->localId, slots);
                TileLayerRenderer::Tile t;
                t.texture = l.texture;
                t.uv0 = l.uv0;
                t.uv1 = l.uv1;
                // The plain colour follows from the tile's id, so a tile looks the same in every
                // cell: id 10 takes entry 10 % 8 = 2. It is still multiplied by the layer's
                // colour, so tint and opacity show.
                t.color = l.plain
                              ? times(kPlainTiles[found->localId % std::size(kPlainTiles)], color)
                              : color;
                t.animation = animationOf(set, found->tile(), slots, animations, animated);
                int widthPx = l.widthPx;
                int heightPx = l.heightPx;
                // A diagonal flip swaps the axes, so a 16 by 32 picture covers 32 by 16.
                if (gid.flippedDiagonally())
                    std::swap(widthPx, heightPx);
                // Larger tiles stand on their cell's bottom-left corner, as Tiled draws them.
                const Vector2 bottomLeft{grid.topLeft.x + grid.cellSize.x * static_cast<float>(x) +
                                             toWorld_.length(set.tileOffset.x),
                                         grid.topLeft.y -
                                             grid.cellSize.y * static_cast<float>(y + 1) -
                                             toWorld_.length(set.tileOffset.y)};
                // In the corner just computed, y + 1 picks the cell's lower edge, because rows
                // count down while world y runs up. With unit cells and the grid's top-left at (0,
                // 10), cell (2, 3) starts at (2, 6), and a tile two units tall reaches up to y =
                // 8. The tileset's offset is in pixels with y down, hence its minus.
                t.min = bottomLeft;
                t.max = bottomLeft + Vector2{toWorld_.length(static_cast<float>(widthPx)),
                                             toWorld_.length(static_cast<float>(heightPx))};
                t.flipHorizontal = gid.flippedHorizontally();
                t.flipVertical = gid.flippedVertically();
                t.flipDiagonal = gid.flippedDiagonally();
                tiles.push_back(t);
            }
        }
        auto* renderer = go.addComponent<TileLayerRenderer>();
        renderer->setTiles(std::move(slots.textures), std::move(tiles), std::move(animations));
        sortLike(*renderer, layer);
        followParallax(go, layer, false, false);
    }

    // Layers whose parallax factor is not 1 (their own or a group's) follow the camera.
    void followParallax(GameObject& go, const MapLayer& layer, bool repeatX, bool repeatY) {
        if (layer.totalParallax == Vector2{1.0f, 1.0f} && !repeatX && !repeatY)
            return;
        // A repeating layer needs this component even when its factor is 1, because the component
        // also does the repeating. The factor is the folded one, with the groups' factors
        // multiplied in.
        auto* parallax = go.addComponent<ParallaxBackground>();
        parallax->factor = layer.totalParallax;
        parallax->origin = toWorld_.point(map_.parallaxOrigin);
        parallax->repeatX = repeatX;
        parallax->repeatY = repeatY;
    }

    // ---- image layers ----

    void imageLayer(const MapLayer& layer) {
        GameObject* go = layerObject(layer);
        // Drawn through the tile renderer as one big tile, so it follows the camera and
        // repeats the way tile layers do.
        auto* renderer = go->addComponent<TileLayerRenderer>();
        sortLike(*renderer, layer);
        // A hidden image layer still gets its renderer with the picture in it, only switched off,
        // so enabling the renderer is enough to show it.
        if (!layer.shown)
            renderer->setEnabled(false);
        const Vector2 topLeft = toWorld_.point({0.0f, 0.0f}, layer.totalOffset);
        go->transform().setPosition(Vector3(topLeft));
        Slots slots(*this);
        const std::uint32_t slot = slots.of(layer.image, placeOf(layer));
        if (const Texture* texture = slots.textures[slot].get()) {
            TileLayerRenderer::Tile t;
            const Vector2 size{toWorld_.length(static_cast<float>(texture->width())),
                               toWorld_.length(static_cast<float>(texture->height()))};
            // The object stands at the picture's top-left corner and y runs up, so the tile hangs
            // below it: a picture of 20 by 10 units covers (0, -10) to (20, 0).
            t.min = {0.0f, -size.y};
            t.max = {size.x, 0.0f};
            t.uv0 = {0.0f, 0.0f};
            t.uv1 = {1.0f, 1.0f};
            t.texture = slot;
            t.color = tinted(layer.totalTint, layer.totalOpacity);
            renderer->setTiles(std::move(slots.textures), {t});
        }
        followParallax(*go, layer, layer.repeatX, layer.repeatY);
    }

    // ---- objects ----

    // Where a drawn object of a layer sorts: Tiled draws a layer's objects in its draw order,
    // top-down by y unless the layer says "index".
    struct DrawSlot {
        int sortingLayer = 0;
        int sortingOrder = 0;
    };

    // Gives each tile or text object an order by its place in the drawing sequence, while the
    // objects themselves are created in file order.
    void objectLayer(const MapLayer& layer) {
        std::optional<int> physicsLayer;
        if (auto name = layer.properties.getString(kLayerProperty)) {
            const int index = Layers::nameToLayer(*name);
            // An unknown name is reported once for the layer, and its objects are then built as if
            // the layer had named none.
            if (index < 0)
                fail(placeOf(layer).withProperty(std::string(kLayerProperty)),
                     fmt::format("no physics layer is named '{}'", *name));
            else
                physicsLayer = index;
        }
        std::vector<const MapObject*> order;
        for (const MapObject& object : layer.objects) {
            if (drawn(object))
                order.push_back(&object);
        }
        // Map y runs down, so objects lower on the map are drawn later and stand in front. The
        // stable sort keeps the file order of objects with equal y.
        if (layer.drawOrder != "index")
            std::stable_sort(order.begin(), order.end(),
                             [](const MapObject* a, const MapObject* b) {
                                 return a->position.y < b->position.y;
                             });
        // Keyed by address in layer.objects. Objects that draw nothing have no entry.
        std::unordered_map<const MapObject*, int> rank;
        for (std::size_t i = 0; i < order.size(); ++i)
            rank.emplace(order[i], static_cast<int>(i));
        // Reserves one order for each drawn object. With a total of 6, an index of 3 and three
        // objects, they get -3, -2 and -1. The index advances by three even when the layer fixes
        // its own order, to stay in step with countDrawnLayers().
        const int first = drawnIndex_ - drawnLayers_;
        drawnIndex_ += static_cast<int>(order.size());
        const bool ownOrder = layer.properties.has("sortingOrder");
        // When the layer sets its own sortingOrder, its objects all share that number and their
        // rank goes unused.
        const int fixedOrder = ownOrder ? sortingValue(layer, "sortingOrder", first) : first;
        const int sortingLayer = sortingValue(layer, "sortingLayer", 0);
        for (const MapObject& object : layer.objects) {
            DrawSlot slot{sortingLayer, fixedOrder};
            if (auto it = rank.find(&object); it != rank.end() && !ownOrder)
                slot.sortingOrder = first + it->second;
            mapObject(object, layer, physicsLayer, slot);
        }
    }

    std::string nameOf(const MapObject& object, const std::string& cls) const {
        if (!object.name.empty())
            return object.name;
        if (!cls.empty())
            return cls;
        return fmt::format("Object {}", object.id);
    }

    // The steps build on each other: the object is placed before its prefab runs, components exist
    // before the shape sizes them, and properties come last, so that a value set in the map wins
    // over one taken from the shape.
    void mapObject(const MapObject& object, const MapLayer& layer, std::optional<int> physicsLayer,
                   DrawSlot slot) {
        const std::string cls = map_.classOf(object);
        GameObject* go = GameObject::create(nameOf(object, cls), &scene_);
        // Entered before the steps that can refuse the object, so references to a refused one
        // still resolve. If two objects shared an id, the later one would take the entry.
        result_.objects[object.id] = Ref<GameObject>(go);
        if (physicsLayer)
            go->setLayer(*physicsLayer);
        // A hidden object is built in full and only made inactive, so others can refer to it and
        // the game can switch it on.
        if (!object.visible || !layer.shown)
            go->setActive(false);

        // Boxes sit at their centre, so a prefab placed as a box stands where it is drawn;
        // points and paths sit at their origin.
        Vector2 at = toWorld_.point(object.position, layer.totalOffset);
        const bool boxed = object.shape == ObjectShape::Rectangle ||
                           object.shape == ObjectShape::Ellipse ||
                           object.shape == ObjectShape::Tile || object.shape == ObjectShape::Text;
        // The average of the outline's points is the centre of the box, and the colliders, sprite
        // and text lines made below are laid out around it.
        if (boxed)
            at = average(toWorld_.outline(object, layer));
        go->transform().setPosition(Vector3(at));
        if (object.rotation != 0.0f)
            go->transform().setEulerAngles({0.0f, 0.0f, MapToWorld::rotationDegrees(object)});

        if (!cls.empty()) {
            // Prefabs are asked first, so a prefab hides a component type of the same name.
            if (const MapPrefabs::Builder* prefab = prefabs_.find(cls)) {
                try {
                    (*prefab)(*go);
                } catch (const std::exception& e) {
                    // Components the builder added before it threw stay on the object, and the
                    // steps below go on with them.
                    fail(object.place, fmt::format("prefab '{}' failed: {}", cls, e.what()));
                }
            } else if (const TypeInfo* type = types_.find(cls); type && type->create) {
                type->create(*go);
            } else {
                fail(object.place,
                     fmt::format("unknown class '{}': no prefab or component type has that name",
                                 cls));
                // Its properties would only repeat that the fields are unknown.
                return;
            }
        }
        // Comes after the class, so that a component the prefab already made is not added a second
        // time.
        addNamedComponents(*go, object);
        // A refused object stays in the scene with the components it has by now, but gets no
        // shape, sprite, text or properties.
        if (!parallaxObject(*go, object, layer, cls))
            return;
        shapeObject(*go, object, cls.empty());
        if (object.shape == ObjectShape::Tile) {
            tileSprite(*go, object, layer, slot);
            solidTile(*go, object, physicsLayer);
        } else if (object.shape == ObjectShape::Text) {
            textObject(*go, object, layer, slot);
        }
        properties(*go, object);
    }

    // On a layer with parallax, only plain decoration can drift with the camera: the things of
    // a level (classes, colliders, text) stay with the world. False when the object is refused.
    bool parallaxObject(GameObject& go, const MapObject& object, const MapLayer& layer,
                        const std::string& cls) {
        // The folded factor counts, so parallax set on an enclosing group is treated like the
        // layer's own.
        if (layer.totalParallax == Vector2{1.0f, 1.0f})
            return true;
        if (object.shape == ObjectShape::Tile && cls.empty() && !solidObject(object)) {
            followParallax(go, layer, false, false);
            return true;
        }
        // When the layer's own factor is 1, the parallax comes from a group around it, and the
        // message then says to look there as well.
        fail(object.place,
             fmt::format("the layer's parallax ({} x {}) is not built for this object: only tile "
                         "objects with no class that are not solid drift with the camera; move "
                         "it to a layer whose Parallax Factor{} is 1",
                         layer.totalParallax.x, layer.totalParallax.y,
                         layer.parallax == Vector2{1.0f, 1.0f} ? " (and its group's)" : ""));
        return false;
    }

    // The object's own outline in its space: y up, unrotated, centred for boxes.
    std::vector<Vector2> localPoints(const MapObject& object) const {
        // Points are relative to the object's position, where a path object stands, so only the
        // scale and the direction of y change: (16, 8) at 16 pixels a unit becomes (1, -0.5).
        std::vector<Vector2> out;
        out.reserve(object.points.size());
        for (Vector2 p : object.points)
            out.push_back({toWorld_.length(p.x), -toWorld_.length(p.y)});
        return out;
    }

    // Works in two parts: a drawn path is offered to each component with a path field, then one
    // collider is found or made and sized. Neither excludes the other, so a component can follow
    // the same line that an EdgeCollider2D uses.
    void shapeObject(GameObject& go, const MapObject& object, bool plain) {
        const Vector2 size{toWorld_.length(object.width), toWorld_.length(object.height)};
        const std::vector<Vector2> points = localPoints(object);
        const bool path =
            object.shape == ObjectShape::Polyline || object.shape == ObjectShape::Polygon;
        // A component with a point-list field named "path" takes a polyline or polygon.
        if (path) {
            for (const auto& c : go.components()) {
                const TypeInfo* info = types_.find(*c);
                const FieldInfo* f = info ? info->field("path") : nullptr;
                if (f && isPointList(*f)) {
                    Json list = Json::array();
                    for (Vector2 p : points)
                        list.push_back(field_json::writeVector2(p));
                    if (std::string e = f->set(*f, *c, list, {}); !e.empty())
                        fail(object.place, e);
                }
            }
        }
        Collider2D* collider = go.getComponent<Collider2D>();
        if (collider == nullptr) {
            // An object with a class but no collider is left without one, so a class can stand for
            // something that does not collide. An object without a class counts as bare level
            // geometry and gets the collider that matches its shape; unlike a solid tile, it is
            // not moved to the solid layer.
            if (!plain)
                return;
            switch (object.shape) {
                case ObjectShape::Rectangle:
                    collider = go.addComponent<BoxCollider2D>();
                    break;
                case ObjectShape::Ellipse:
                    // The same tolerance as in addShape(), so an ellipse is treated alike on a
                    // tile and as an object.
                    if (std::abs(size.x - size.y) < 1e-4f)
                        collider = go.addComponent<CircleCollider2D>();
                    else
                        collider = go.addComponent<CapsuleCollider2D>();
                    break;
                case ObjectShape::Polygon:
                    collider = go.addComponent<PolygonCollider2D>();
                    break;
                case ObjectShape::Polyline:
                    collider = go.addComponent<EdgeCollider2D>();
                    break;
                case ObjectShape::Point:
                case ObjectShape::Text:
                case ObjectShape::Tile:
                    return;
            }
        }
        // Points, tiles and text place an object; they do not size its collider.
        if (object.shape == ObjectShape::Point || object.shape == ObjectShape::Tile ||
            object.shape == ObjectShape::Text)
            return;
        const bool box = object.shape == ObjectShape::Rectangle;
        const bool round = object.shape == ObjectShape::Ellipse;
        // Each branch pairs a collider type with the shapes it can take. A pair that is not
        // listed, such as an ellipse on a PolygonCollider2D or a rectangle on an EdgeCollider2D,
        // falls through to the error at the end.
        if (auto* b = dynamic_cast<BoxCollider2D*>(collider); b && (box || round)) {
            b->setSize(size);
        } else if (auto* c = dynamic_cast<CircleCollider2D*>(collider); c && (box || round)) {
            // The longer side sets the size: a box of 2 by 3 gives radius 1.5.
            c->setRadius(std::max(size.x, size.y) * 0.5f);
        } else if (auto* k = dynamic_cast<CapsuleCollider2D*>(collider); k && (box || round)) {
            k->setSize(size);
            k->setDirection(size.x > size.y ? CapsuleDirection2D::Horizontal
                                            : CapsuleDirection2D::Vertical);
        } else if (auto* p = dynamic_cast<PolygonCollider2D*>(collider); p && (box || path)) {
            if (box) {
                // The corners lie around (0, 0) because a box object stands at its centre: 2 by 1
                // gives (-1, -0.5), (1, -0.5), (1, 0.5) and (-1, 0.5).
                const Vector2 h = size * 0.5f;
                p->setPoints({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
            } else if (object.shape == ObjectShape::Polygon) {
                p->setPoints(points);
            } else {
                fail(object.place, "a polyline is open: draw a polygon for a PolygonCollider2D");
            }
        } else if (auto* e = dynamic_cast<EdgeCollider2D*>(collider); e && path) {
            e->setPoints(points);
            // Set for both shapes, so a chain that a prefab had closed is opened again for a
            // polyline.
            e->setClosed(object.shape == ObjectShape::Polygon);
        } else {
            // A collider whose type is not registered has no TypeInfo, so its own typeName() goes
            // into the message.
            const TypeInfo* info = types_.find(*collider);
            fail(object.place, fmt::format("a {} cannot shape a {}", shapeName(object.shape),
                                           info ? info->name : collider->typeName()));
        }
    }

    // A tile object draws its tile stretched over the object's own size, tinted and faded
    // with its layer, turning with the object.
    void tileSprite(GameObject& go, const MapObject& object, const MapLayer& layer, DrawSlot slot) {
        // A renderer brought by the class or by a named component takes the place of the tile's
        // picture.
        if (go.getComponent<Renderer>() != nullptr)
            return;
        const auto found = map_.lookup(object.gid);
        if (!found)
            return;
        const Tileset& set = *found->tileset;
        // Slots belong to one renderer, but the pictures behind them come from the build's cache,
        // so many objects share one loaded texture.
        Slots slots(*this);
        std::vector<TileLayerRenderer::Animation> animations;
        std::unordered_map<const TilesetTile*, std::uint32_t> animated;
        const Look l = look(set, found->localId, slots);
        const Color32 color = tinted(layer.totalTint, layer.totalOpacity);
        TileLayerRenderer::Tile t;
        t.texture = l.texture;
        t.uv0 = l.uv0;
        t.uv1 = l.uv1;
        t.color =
            l.plain ? times(kPlainTiles[found->localId % std::size(kPlainTiles)], color) : color;
        t.animation = animationOf(set, found->tile(), slots, animations, animated);
        // Each side falls back by itself: an object 32 pixels wide with no height takes 32 and the
        // height of its picture.
        const Vector2 size{
            toWorld_.length(object.width > 0.0f ? object.width : static_cast<float>(l.widthPx)),
            toWorld_.length(object.height > 0.0f ? object.height : static_cast<float>(l.heightPx))};
        const Vector2 offset{toWorld_.length(set.tileOffset.x), -toWorld_.length(set.tileOffset.y)};
        // Centred on the object, which mapObject() placed at the middle of its box. The tileset's
        // offset moves only the picture, with y negated because Tiled's y runs down.
        t.min = offset - size * 0.5f;
        t.max = offset + size * 0.5f;
        t.flipHorizontal = object.gid.flippedHorizontally();
        t.flipVertical = object.gid.flippedVertically();
        auto* renderer = go.addComponent<TileLayerRenderer>();
        renderer->setTiles(std::move(slots.textures), {t}, std::move(animations));
        renderer->setSortingLayer(slot.sortingLayer);
        renderer->setSortingOrder(slot.sortingOrder);
    }

    // Whether a tile object stands for solid ground: its own `solid`, else its tile's, else its
    // tileset's.
    bool solidObject(const MapObject& object) const {
        // The most specific answer wins, be it true or false: a crate with solid = false does not
        // count as solid even when its tile and tileset do.
        if (auto own = object.properties.getBool("solid"))
            return *own;
        const auto found = map_.lookup(object.gid);
        if (!found)
            return false;
        if (const TilesetTile* tile = found->tile())
            if (auto t = tile->properties.getBool("solid"))
                return *t;
        return found->tileset->properties.getBool("solid").value_or(false);
    }

    // A tile placed as an object collides as it does on a tile layer: with the collision shapes
    // of its tile, stretched over the object, or when it is solid, as a box of the object's size;
    // on the solid layer, unless its class brought a collider of its own.
    void solidTile(GameObject& go, const MapObject& object, std::optional<int> physicsLayer) {
        // shapeObject() adds no collider to a tile object, so one found here came from the class
        // or a named component. A written solid = false on the object also turns off its tile's
        // collision shapes, which a false on the tile itself does not do.
        if (go.getComponent<Collider2D>() != nullptr ||
            object.properties.getBool("solid") == std::optional<bool>(false))
            return;
        const auto found = map_.lookup(object.gid);
        const TilesetTile* tile = found ? found->tile() : nullptr;
        bool any = false;
        if (tile != nullptr) {
            // As in tileLayer(), the call comes before any so that each shape is added.
            for (const MapObject& shape : tile->collision)
                any =
                    addShape(go, shape.shape, toWorld_.tileObjectShape(map_, object, shape)) || any;
        }
        // The box is the fallback for a solid tile without usable shapes; a tile whose shapes are
        // only points or text adds nothing above and gets the box too.
        if (!any && solidObject(object)) {
            go.addComponent<BoxCollider2D>()->setSize(
                {toWorld_.length(object.width), toWorld_.length(object.height)});
            any = true;
        }
        // A physics layer named by the object layer is kept. A missing solid layer is reported
        // only for an object that collides, and a layer property of the object itself is applied
        // after this and has the last word.
        if (!any || physicsLayer)
            return;
        if (solidLayer_ < 0)
            fail(object.place,
                 fmt::format("the physics layer '{}' is not defined", options_.solidLayer));
        else
            go.setLayer(solidLayer_);
    }

    // The lines a text object shows: its own line breaks, and with wrap on, words carried over
    // where a line would pass the box.
    static std::vector<std::string> textLines(const MapText& text, float boxWidthPx) {
        std::vector<std::string> lines;
        std::size_t from = 0;
        // With <= the loop runs once more after a final line break, so "a" and a break give two
        // lines, the second empty, and an empty text gives one empty line. Setting from to one
        // past the end is what stops it.
        while (from <= text.text.size()) {
            std::size_t to = text.text.find('\n', from);
            if (to == std::string::npos)
                to = text.text.size();
            const std::string paragraph = text.text.substr(from, to - from);
            from = to + 1;
            if (!text.wrap || boxWidthPx <= 0.0f) {
                lines.push_back(paragraph);
                continue;
            }
            std::string line;
            std::size_t at = 0;
            while (at < paragraph.size()) {
                std::size_t end = paragraph.find(' ', at);
                if (end == std::string::npos)
                    end = paragraph.size();
                const std::string word = paragraph.substr(at, end - at);
                at = end + 1;
                // Words are added as long as the whole line, measured in pixels, still fits. In a
                // box of 50, if "to the" measures 40 and "to the cave" 62, the lines are "to the"
                // and "cave". The first word of a line is taken unmeasured, so a word wider than
                // the box stands on a line of its own and sticks out.
                const std::string longer = line.empty() ? word : line + " " + word;
                if (!line.empty() && static_cast<float>(FontCache::measure(
                                         longer, text.pixelSize, text.bold)) > boxWidthPx) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = longer;
                }
            }
            // Adds what is left of the paragraph; for an empty paragraph that is an empty line,
            // which keeps the gap in the text.
            lines.push_back(line);
        }
        return lines;
    }

    // A text object draws its text in its box, aligned as Tiled aligns it.
    void textObject(GameObject& go, const MapObject& object, const MapLayer& layer, DrawSlot slot) {
        if (go.getComponent<Renderer>() != nullptr)
            return;
        const MapText& text = object.text;
        const Vector2 half{toWorld_.length(object.width) * 0.5f,
                           toWorld_.length(object.height) * 0.5f};
        const float fontSize = toWorld_.length(static_cast<float>(text.pixelSize));
        const float lineHeight =
            toWorld_.length(static_cast<float>(FontCache::lineHeight(text.pixelSize, text.bold)));
        // Wrapping works in map pixels, the unit of both the box width and the font size; only the
        // results are converted to world units.
        const std::vector<std::string> lines = textLines(text, object.width);
        const float block = lineHeight * static_cast<float>(lines.size());
        float x = 0.0f;
        TextRenderer::Alignment alignment = TextRenderer::Alignment::Center;
        // x is the point the line is aligned to: an edge of the box for left and right, the middle
        // for other values.
        if (text.halign == "left") {
            x = -half.x;
            alignment = TextRenderer::Alignment::Left;
        } else if (text.halign == "right") {
            x = half.x;
            alignment = TextRenderer::Alignment::Right;
        }
        // The middle of the first line.
        float y = block * 0.5f - lineHeight * 0.5f;
        // In a box 4 high with three lines of height 1, the first line's middle is at 1.5 for top,
        // 1 for center and 0.5 for bottom; in the last case the third line ends at -2, the lower
        // edge of the box.
        if (text.valign == "top")
            y = half.y - lineHeight * 0.5f;
        else if (text.valign == "bottom")
            y = -half.y + block - lineHeight * 0.5f;
        const Color c = text.color;
        const Color& tint = layer.totalTint;
        // The tint multiplies each channel and the opacity fades alpha only, as tinted() does for
        // tiles, with the text's own colour as the base.
        const Color color{c.r * tint.r, c.g * tint.g, c.b * tint.b,
                          c.a * tint.a * layer.totalOpacity};
        for (const std::string& line : lines) {
            // Each line is a child of its own, so the lines move and turn together with the text
            // object.
            GameObject* child = GameObject::create("Text", &scene_);
            child->transform().setParent(&go.transform(), false);
            child->transform().setLocalPosition({x, y, 0.0f});
            y -= lineHeight;
            auto* renderer = child->addComponent<TextRenderer>();
            renderer->setText(line);
            renderer->setFontSize(fontSize);
            renderer->setBold(text.bold);
            renderer->setAlignment(alignment);
            renderer->setColor(color);
            renderer->setSortingLayer(slot.sortingLayer);
            renderer->setSortingOrder(slot.sortingOrder);
        }
    }

    // Tile objects take their tile's properties unless they set their own.
    std::vector<const CustomProperty*> propertiesOf(const MapObject& object) const {
        // The pointers lead into the map, which outlives the build. The object's own properties
        // come first in the list, then those of its tile.
        std::vector<const CustomProperty*> out;
        for (const CustomProperty& p : object.properties)
            out.push_back(&p);
        if (object.shape == ObjectShape::Tile) {
            const auto found = map_.lookup(object.gid);
            const TilesetTile* tile = found ? found->tile() : nullptr;
            if (tile != nullptr) {
                for (const CustomProperty& p : tile->properties) {
                    if (!object.properties.has(p.name))
                        out.push_back(&p);
                }
            }
            // `solid` is the builder's own (solidTile), as it is on tile layers.
            std::erase_if(out, [](const CustomProperty* p) {
                // Only the bool form is dropped; a solid of another type stays in the list and is
                // handled as a component field.
                return p->name == kSolidProperty && p->type == PropertyType::Bool;
            });
        }
        return out;
    }

    // Components that properties name by type ("Type.field", or a class property named after
    // the type) join the object before its shape is applied, so the shape can size them too.
    void addNamedComponents(GameObject& go, const MapObject& object) {
        // A name that is no component type passes silently here, because target() reports it when
        // the property itself is applied.
        for (const CustomProperty* prop : propertiesOf(object)) {
            std::string typeName;
            if (prop->type == PropertyType::Class)
                typeName = prop->name;
            else if (const auto dot = prop->name.find('.'); dot != std::string::npos)
                typeName = prop->name.substr(0, dot);
            const TypeInfo* type = typeName.empty() ? nullptr : types_.find(typeName);
            // A type the object already has is skipped, so "Mover.speed" and "Mover.range" lead to
            // a single Mover. Types that cannot be created are skipped too.
            if (type == nullptr || !type->create || componentOf(go, *type) != nullptr)
                continue;
            type->create(go);
        }
    }

    // Compares the exact dynamic type, so a component of a derived type does not count as the base
    // type named in the map.
    static Component* componentOf(const GameObject& go, const TypeInfo& type) {
        for (const auto& c : go.components()) {
            const Component& component = *c;
            if (std::type_index(typeid(component)) == type.type)
                return c.get();
        }
        return nullptr;
    }

    // The names tag and layer are taken before any component is asked, so a component's field of
    // that name is reached only together with its type, as in "Type.layer".
    void properties(GameObject& go, const MapObject& object) {
        for (const CustomProperty* prop : propertiesOf(object)) {
            if (prop->name == kTagProperty) {
                if (prop->type != PropertyType::String)
                    result_.errors.push_back(prop->error("wrong type: 'tag' is a string"));
                else
                    go.setTag(std::get<std::string>(prop->value));
                continue;
            }
            if (prop->name == kLayerProperty) {
                const auto* name = std::get_if<std::string>(&prop->value);
                // The type is checked besides the variant because a File property holds a string
                // too. A wrong type and an unknown name both end as -1 and share one message.
                const int index = name != nullptr && prop->type == PropertyType::String
                                      ? Layers::nameToLayer(*name)
                                      : -1;
                if (index < 0)
                    result_.errors.push_back(
                        prop->error("'layer' names a physics layer, and no layer has that name"));
                else
                    go.setLayer(index);
                continue;
            }
            // A class property named after a component type sets several of its fields.
            if (prop->type == PropertyType::Class && types_.find(prop->name) != nullptr) {
                // A member speed of a class property Mover is handled as if it were written
                // "Mover.speed", and an error names the member's own place.
                for (const CustomProperty& member : prop->members)
                    property(go, member, prop->name + "." + member.name);
                continue;
            }
            property(go, *prop, prop->name);
        }
    }

    // The component and field `name` addresses on the object, or an error text.
    std::variant<std::pair<Component*, const FieldInfo*>, std::string> target(
        GameObject& go, const std::string& name) {
        // Only the first dot splits the name, and a dotted name addresses exactly that component
        // type.
        const auto dot = name.find('.');
        if (dot != std::string::npos) {
            const std::string typeName = name.substr(0, dot);
            const std::string fieldName = name.substr(dot + 1);
            const TypeInfo* type = types_.find(typeName);
            if (type == nullptr)
                return fmt::format("unknown property: there is no component type '{}'", typeName);
            const FieldInfo* f = type->field(fieldName);
            if (f == nullptr)
                return fmt::format("unknown property: {} has no field '{}'", typeName, fieldName);
            if (Component* c = componentOf(go, *type))
                return std::pair{c, f};
            if (!type->create)
                return fmt::format("{} cannot be added to an object", typeName);
            // addNamedComponents() has normally added the component by now, so creating it here is
            // the fallback.
            return std::pair{type->create(go), f};
        }
        std::string have;
        for (const auto& c : go.components()) {
            const TypeInfo* info = types_.find(*c);
            if (info == nullptr)
                continue;
            // A bare name goes to the first component that has such a field; a later component
            // with the same field is not touched.
            if (const FieldInfo* f = info->field(name))
                return std::pair{c.get(), f};
            have += (have.empty() ? "" : ", ") + info->name;
        }
        if (have.empty())
            return fmt::format("unknown property: the object has no component with a field '{}'",
                               name);
        return fmt::format("unknown property: none of {} has a field '{}'", have, name);
    }

    // Finds the field, then goes one of two ways: object references and lists of them are queued
    // for resolveReferences(), other values are converted and set at once. Each failure is
    // recorded at the property's own place and ends only this property.
    void property(GameObject& go, const CustomProperty& prop, const std::string& name) {
        auto found = target(go, name);
        if (auto* error = std::get_if<std::string>(&found)) {
            result_.errors.push_back(prop.error(*error));
            return;
        }
        auto [component, field] = std::get<std::pair<Component*, const FieldInfo*>>(found);
        if (prop.type == PropertyType::Object || field->type == FieldType::ObjectRef) {
            // If either side is a reference, both must be; an Int property cannot pass for an
            // object's id.
            if (prop.type != PropertyType::Object || field->type != FieldType::ObjectRef) {
                result_.errors.push_back(prop.error(fmt::format(
                    "wrong type: {}.{} is a {} field, the property is a {}", field->declaredBy,
                    field->name, fieldTypeName(field->type), propertyTypeName(prop.type))));
                return;
            }
            refs_.push_back({Ref<Component>(component), field->name,
                             Json(std::get<ObjectRef>(prop.value).id), &prop});
            return;
        }
        // Tiled has no list of objects: such a list is written as JSON text of object ids.
        if (field->type == FieldType::List && field->elementType == FieldType::ObjectRef &&
            prop.type == PropertyType::String) {
            // The text is only parsed here, so "[3, 7]" is queued as a JSON list; its ids are
            // looked up once the layers are built.
            auto ids = valueFor(prop, *field, options_.contentRoot);
            if (auto* error = std::get_if<std::string>(&ids)) {
                result_.errors.push_back(prop.error(*error));
                return;
            }
            refs_.push_back({Ref<Component>(component), field->name, std::get<Json>(ids), &prop});
            return;
        }
        auto value = valueFor(prop, *field, options_.contentRoot);
        if (auto* error = std::get_if<std::string>(&value)) {
            result_.errors.push_back(prop.error(*error));
            return;
        }
        if (std::string e = types_.setField(*component, field->name, std::get<Json>(value));
            !e.empty())
            result_.errors.push_back(prop.error(e));
    }

    void resolveReferences() {
        // Turns an id from the map into the object built for it, or null when the value is not a
        // whole number, no such object was built or it has gone since.
        const RefResolver resolve = [this](const Json& id) -> GameObject* {
            if (!id.is_number_integer())
                return nullptr;
            const auto it = result_.objects.find(id.get<int>());
            return it == result_.objects.end() ? nullptr : it->second.tryGet();
        };
        for (const PendingRef& ref : refs_) {
            Component* component = ref.component.tryGet();
            // An object property's id the map does not have is the reader's to report, naming the
            // same place; ids in a list are only checked here.
            if (component == nullptr)
                continue;
            // Id 0 is let through to setField, because pointing at nothing is a valid reference
            // and not a missing object.
            if (ref.value.is_number_integer() && ref.value.get<int>() != 0 &&
                map_.findObject(ref.value.get<int>()) == nullptr)
                continue;
            if (std::string e = types_.setField(*component, ref.field, ref.value, resolve);
                !e.empty())
                result_.errors.push_back(ref.property->error(e));
        }
    }

    // Goes by the map and not by what was built, so an object whose prefab failed still counts and
    // is not reported as absent as well.
    void checkRequired() {
        for (const std::string& cls : options_.requiredOnce) {
            const MapObject* first = nullptr;
            for (const MapObject* object : map_.allObjects()) {
                if (map_.classOf(*object) != cls)
                    continue;
                // The first object found is accepted and each further one is reported at its own
                // place with the first one's id, so three of them give two errors.
                if (first == nullptr) {
                    first = object;
                    continue;
                }
                result_.errors.push_back(object->error(
                    fmt::format("a second object of class '{}' (the first is object {}): the map "
                                "needs exactly one",
                                cls, first->id)));
            }
            // There is no object to point at, so the place is left empty and the error names just
            // the map's file.
            if (first == nullptr)
                fail({}, fmt::format("no object of class '{}': the map needs exactly one", cls));
        }
        for (const std::string& cls : options_.requiredSome) {
            const auto objects = map_.allObjects();
            if (std::none_of(objects.begin(), objects.end(),
                             [&](const MapObject* o) { return map_.classOf(*o) == cls; }))
                fail({}, fmt::format("no object of class '{}': the map needs at least one", cls));
        }
    }

    const TypeRegistry& types_;
    const MapPrefabs& prefabs_;
    const MapBuildOptions& options_;
    const TileMap& map_;
    Scene& scene_;
    MapToWorld toWorld_;
    MapBuildResult result_;
    // Negative until run() has looked the name up, and afterwards when no such layer is defined.
    int solidLayer_ = -1;
    // The number of things that draw, complete before the first order is handed out.
    int drawnLayers_ = 0;
    // How many of them have their place so far. As long as both counts agree, index minus total
    // stays below 0 for each thing drawn.
    int drawnIndex_ = 0;
    // Pictures by file path, with null for one that could not be read.
    std::unordered_map<std::string, std::shared_ptr<Texture>> pictures_;
    std::unordered_set<const Tileset*> checkedSets_;
    // Filled while the layers are built and worked through once at the end.
    std::vector<PendingRef> refs_;
};

}  // namespace

MapSceneBuilder::MapSceneBuilder(const TypeRegistry& types, const MapPrefabs& prefabs,
                                 MapBuildOptions options)
    : types_(types), prefabs_(prefabs), options_(std::move(options)) {}

// Each call has a Build of its own, so pictures, sorting numbers and pending references do not
// carry over from one map to the next. The scene keeps the objects even when the result holds
// errors, so the caller has to look at those.
MapBuildResult MapSceneBuilder::build(const TileMap& map, Scene& scene) const {
    return Build(types_, prefabs_, options_, map, scene).run();
}

}  // namespace engine
