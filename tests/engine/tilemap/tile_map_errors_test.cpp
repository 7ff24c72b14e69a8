/*
 * Checks how the tile map reader refuses bad maps: the message, place and file each error carries,
 * and the order in which several errors come back. The table-driven test takes a fresh valid map,
 * lets one row change it, dumps it to text and hands that text to both the throwing and the
 * collecting read, under a path in the levels folder. The remaining tests cover what a row cannot
 * express, such as syntax errors, nesting too deep to build, several problems at once, and wrong
 * JSON kinds throughout a larger map. Rows and helpers reach into the base map by index and rely
 * on its exact numbers, so changing that map can change the expected texts.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/tilemap/tile_map_error.hpp"
#include "engine/tilemap/tile_map_reader.hpp"
#include "engine/util/json_reader.hpp"
#include "tests/engine/tilemap/tile_map_test_data.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A small valid map in the form Tiled 1.10 saves; each case breaks one thing in it.
Json baseMap() {
    // The numbers are tight on purpose for the rows below. Firstgid 1 with 8 tiles gives ids 1 to
    // 8, so 9 is the first that no tileset has. Four columns and two rows of 16 pixels fill the 64
    // x 32 picture exactly, so any spacing runs past its edge.
    return Json::parse(R"({
 "type":"map", "version":"1.10", "tiledversion":"1.10.2", "orientation":"orthogonal",
 "renderorder":"right-down", "infinite":false, "width":3, "height":3,
 "tilewidth":16, "tileheight":16, "nextlayerid":3, "nextobjectid":3,
 "tilesets":[{"firstgid":1, "name":"blocks", "columns":4, "tilecount":8, "tilewidth":16,
              "tileheight":16, "image":"blocks.png", "imagewidth":64, "imageheight":32,
              "margin":0, "spacing":0}],
 "layers":[
  {"type":"tilelayer", "id":1, "name":"Ground", "width":3, "height":3, "x":0, "y":0,
   "opacity":1, "visible":true, "data":[0,0,0, 0,1,0, 1,1,1]},
  {"type":"objectgroup", "id":2, "name":"Things", "draworder":"topdown", "opacity":1,
   "visible":true, "x":0, "y":0,
   "objects":[{"id":1, "name":"Start", "type":"Start", "x":8, "y":8, "width":0, "height":0,
               "rotation":0, "visible":true, "point":true},
              {"id":2, "name":"", "type":"Lever", "x":16, "y":16, "width":16, "height":16,
               "rotation":0, "visible":true}]}]
})");
}

// The text under test is handed over in memory, and this path is what errors name and relative
// references start from. From levels, one ".." reaches the data folder and a second one leaves it.
fs::path mapPath() {
    return test::tileMapData() / "levels" / "broken.tmj";
}

// Returns a reference into m, so edits land in the map itself. It relies on the tile layer coming
// first in "layers".
Json& groundLayer(Json& m) {
    return m["layers"][0];
}
// The second object of the second layer. Its id is 2, which is why the expected places read "layer
// 'Things' (id 2), object 2".
Json& lever(Json& m) {
    return m["layers"][1]["objects"][1];
}
// Replaces the owner's whole property list with this one entry, so a second call on the same owner
// drops the first property.
void setProperty(Json& owner, Json property) {
    owner["properties"] = Json::array({std::move(property)});
}

// Depth 3 gives "[[[]]]". It builds text and no tree, so it can go far beyond the depth the parser
// takes.
std::string nestedText(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Goes through the engine's own parser, so the depth must stay within the 256 levels that parser
// allows.
Json deep(std::size_t depth) {
    return json::parseText(nestedText(depth), "deep");
}

// One row of the table: how to damage the base map and what the reader must then say. The texts
// are plain pointers, which works because the rows use string literals.
struct ErrorCase {
    const char* name;
    // Edits a fresh base map in place. The result must still be something dump can write, so
    // syntax errors need their own tests.
    std::function<void(Json&)> breakIt;
    const char* message;         // a part of the message
    const char* place;           // the whole of place().describe()
    const char* file = nullptr;  // relative to the data folder; null: the map
};

// Built once on the first call and shared after that. Rows don't depend on each other, because the
// test gives each one a new base map.
const std::vector<ErrorCase>& errorCases() {
    static const std::vector<ErrorCase> cases{
        {"infinite", [](Json& m) { m["infinite"] = true; },
         "infinite maps are not supported: untick Map > Map Properties > Infinite", ""},
        {"chunks without the infinite flag",
         [](Json& m) { groundLayer(m)["chunks"] = Json::array(); },
         "infinite maps are not supported", "layer 'Ground' (id 1)"},
        {"italic text",
         [](Json& m) {
             // A braced list in which each item is a pair starting with a string becomes a JSON
             // object, so this is {"text":"Go","italic":true}. The lever's other members stay as
             // they are.
             lever(m)["text"] = {{"text", "Go"}, {"italic", true}};
         },
         "text objects with italic type are not drawn: untick Italic",
         "layer 'Things' (id 2), object 2"},
        {"underlined text",
         [](Json& m) {
             lever(m)["text"] = {{"text", "Go"}, {"underline", true}};
         },
         "text objects with underlined type are not drawn: untick Underline",
         "layer 'Things' (id 2), object 2"},
        {"struck-out text",
         [](Json& m) {
             lever(m)["text"] = {{"text", "Go"}, {"strikeout", true}};
         },
         "text objects with struck-out type are not drawn: untick Strikethrough",
         "layer 'Things' (id 2), object 2"},
        {"justified text",
         [](Json& m) {
             lever(m)["text"] = {{"text", "Go"}, {"halign", "justify"}};
         },
         "text objects with horizontal alignment 'justify' are not drawn",
         "layer 'Things' (id 2), object 2"},
        {"tiles drawn at the grid size",
         [](Json& m) { m["tilesets"][0]["tilerendersize"] = "grid"; },
         "tile render size 'grid' is not built: set the tileset's Tile Render Size to Tile Size",
         "tileset 'blocks'"},
        {"tiles fitted keeping their shape",
         [](Json& m) { m["tilesets"][0]["fillmode"] = "preserve-aspect-fit"; },
         "fill mode 'preserve-aspect-fit' is not built: set the tileset's Fill Mode to Stretch",
         "tileset 'blocks'"},
        {"a tileset's transparent colour",
         [](Json& m) { m["tilesets"][0]["transparentcolor"] = "#ff00ff"; },
         "a transparent colour (#ff00ff) is not built: clear Transparent Color",
         "tileset 'blocks'"},
        {"an image layer's transparent colour",
         [](Json& m) {
             // Appended at the end, so the indexes that groundLayer and lever use still hold. Id 3
             // is the base map's nextlayerid and clashes with neither existing layer.
             m["layers"].push_back({{"type", "imagelayer"},
                                    {"id", 3},
                                    {"name", "Sky"},
                                    {"image", ""},
                                    {"transparentcolor", "#000000"}});
         },
         "a transparent colour (#000000) is not built", "layer 'Sky' (id 3)"},
        {"an unknown render order", [](Json& m) { m["renderorder"] = "spiral"; },
         "unknown render order 'spiral': set Map > Map Properties > Tile Render Order", ""},
        {"isometric", [](Json& m) { m["orientation"] = "isometric"; },
         "orientation isometric is not supported: set Map > Map Properties > Orientation to "
         "Orthogonal",
         ""},
        {"hexagonal", [](Json& m) { m["orientation"] = "hexagonal"; },
         "orientation hexagonal is not supported", ""},
        {"not a map", [](Json& m) { m["type"] = "tileset"; }, "not a Tiled map", ""},
        {"zstd",
         [](Json& m) {
             // The base layer stores its cells as a JSON array, so encoding, compression and data
             // have to change together. The expected refusal is about the compression's name, not
             // about the payload.
             groundLayer(m)["encoding"] = "base64";
             groundLayer(m)["compression"] = "zstd";
             groundLayer(m)["data"] = "KLUv/SAk";
         },
         "tile layer compression zstd is not supported: set Map > Map Properties > Tile Layer "
         "Format to CSV or Base64 (zlib compressed)",
         "layer 'Ground' (id 1)"},
        {"xml layer data", [](Json& m) { groundLayer(m)["encoding"] = "xml"; },
         "tile layer encoding 'xml' is not supported", "layer 'Ground' (id 1)"},
        {"not base64",
         [](Json& m) {
             groundLayer(m)["encoding"] = "base64";
             // Eight characters is a proper base64 length, so only the '*', which is not in the
             // alphabet, can be at fault.
             groundLayer(m)["data"] = "AQAA*AAA";
         },
         "not valid base64", "layer 'Ground' (id 1)"},
        {"damaged zlib",
         [](Json& m) {
             groundLayer(m)["encoding"] = "base64";
             groundLayer(m)["compression"] = "zlib";
             // The text itself is well-formed base64, 24 characters including its padding, so the
             // refusal has to come from the decompression step after it.
             groundLayer(m)["data"] = "eJxjZGBgYAJiZgaGBiDFwMg=";
         },
         "the zlib tile data cannot be decompressed", "layer 'Ground' (id 1)"},
        {"gzip data that is not compressed",
         [](Json& m) {
             groundLayer(m)["encoding"] = "base64";
             groundLayer(m)["compression"] = "gzip";
             // These 48 base64 characters give 36 bytes, just what 9 cells of 4 bytes need. A
             // reader that ignored the compression name would find the size right, so the
             // decompression itself has to fail.
             groundLayer(m)["data"] = "AQAAAAIAAAADAACAAAAAAAEAAEAFAAAAAAAAAAIAAOAEAAAQ";
         },
         "the gzip tile data cannot be decompressed", "layer 'Ground' (id 1)"},
        {"base64 cut inside a tile id",
         [](Json& m) {
             groundLayer(m)["encoding"] = "base64";
             // The text of the gzip row without its last four characters: 44 characters give 33
             // bytes, which is 8 whole ids and one byte over. The message must speak of the odd
             // byte count, not of a missing cell.
             groundLayer(m)["data"] = "AQAAAAIAAAADAACAAAAAAAEAAEAFAAAAAAAAAAIAAOAE";
         },
         "holds 33 bytes, not a whole number of 4-byte tile ids", "layer 'Ground' (id 1)"},
        {"too few cells", [](Json& m) { groundLayer(m)["data"] = {0, 0, 0, 0, 1, 0, 1, 1}; },
         "holds 8 tiles where its size 3 x 3 needs 9", "layer 'Ground' (id 1)"},
        {"negative cell", [](Json& m) { groundLayer(m)["data"][4] = -1; },
         "cell (1, 1) holds -1, not an unsigned 32-bit tile id", "layer 'Ground' (id 1)"},
        {"gid of no tileset", [](Json& m) { groundLayer(m)["data"][7] = 9; },
         "cell (1, 2) holds tile id 9, which no tileset of the map has", "layer 'Ground' (id 1)"},
        {"unknown layer type", [](Json& m) { groundLayer(m)["type"] = "terrain"; },
         "unknown layer type 'terrain'", "layer 'Ground' (id 1)"},
        {"unknown property type",
         [](Json& m) {
             setProperty(lever(m), {{"name", "speed"}, {"type", "vector"}, {"value", 1}});
         },
         "unknown property type 'vector'", "layer 'Things' (id 2), object 2, property 'speed'"},
        {"int property holding text",
         [](Json& m) {
             // The message quotes the value as JSON, so text appears with its quotation marks
             // while the 1.5 of the next row stands bare.
             setProperty(lever(m), {{"name", "hp"}, {"type", "int"}, {"value", "ten"}});
         },
         "a property of type int cannot hold \"ten\"",
         "layer 'Things' (id 2), object 2, property 'hp'"},
        {"int property holding a fraction",
         [](Json& m) {
             setProperty(lever(m), {{"name", "hp"}, {"type", "int"}, {"value", 1.5}});
         },
         "a property of type int cannot hold 1.5",
         "layer 'Things' (id 2), object 2, property 'hp'"},
        // Deep but within the reader's limit: read, and quoted shortly.
        {"int property holding a deep list",
         [](Json& m) {
             // The map, its tileset list, the tileset, its property list and the property add five
             // levels around the value. That makes 255, just inside the limit of 256, so the type
             // check is reached and not the depth check.
             setProperty(m["tilesets"][0], {{"name", "hp"}, {"type", "int"}, {"value", deep(250)}});
         },
         "a property of type int cannot hold [[[[...]]]]", "tileset 'blocks', property 'hp'"},
        {"a cell holding a deep list", [](Json& m) { groundLayer(m)["data"][4] = deep(250); },
         "cell (1, 1) holds [[[[...]]]], not an unsigned 32-bit tile id", "layer 'Ground' (id 1)"},
        {"bad colour",
         [](Json& m) {
             // Five digits after the hash, where a Tiled colour has six, or eight with alpha.
             setProperty(lever(m), {{"name", "tint"}, {"type", "color"}, {"value", "#12345"}});
         },
         "'#12345' is not a colour", "layer 'Things' (id 2), object 2, property 'tint'"},
        {"dangling object reference",
         [](Json& m) {
             // The map's objects have ids 1 and 2, so 99 points at nothing.
             setProperty(lever(m), {{"name", "door"}, {"type", "object"}, {"value", 99}});
         },
         "refers to object 99, which is not in the map",
         "layer 'Things' (id 2), object 2, property 'door'"},
        {"property without a value",
         [](Json& m) {
             // The "value" key is left out altogether, which is a different case from a value of
             // the wrong kind.
             setProperty(lever(m), {{"name", "on"}, {"type", "bool"}});
         },
         "the property has no value", "layer 'Things' (id 2), object 2, property 'on'"},
        {"template object", [](Json& m) { lever(m)["template"] = "lever.tj"; },
         "object templates are not supported", "layer 'Things' (id 2), object 2"},
        {"pixelsPerUnit as text",
         [](Json& m) {
             // The owner is the map itself, so the place names only the property. As a number 64
             // would be in range, so it is the string type that is refused.
             setProperty(m, {{"name", "pixelsPerUnit"}, {"type", "string"}, {"value", "64"}});
         },
         "pixelsPerUnit must be an int or float property above 0", "property 'pixelsPerUnit'"},
        {"pixelsPerUnit zero",
         [](Json& m) {
             setProperty(m, {{"name", "pixelsPerUnit"}, {"type", "float"}, {"value", 0}});
         },
         "pixelsPerUnit must be", "property 'pixelsPerUnit'"},
        {"tileset escaping the content root",
         [](Json& m) {
             // Assigning the whole entry drops the embedded tileset's fields and leaves only a
             // reference. The path climbs from levels to the data folder and then two folders
             // above it, and the message quotes it as written.
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "../../../outside.tsj"}};
         },
         "tileset '../../../outside.tsj' lies outside the content folder",
         "tileset '../../../outside.tsj'"},
        {"tileset at an absolute path",
         [](Json& m) {
             // There is no ".." here to look for, so the refusal has to depend on where the path
             // ends up.
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "/etc/terrain.tsj"}};
         },
         "lies outside the content folder", "tileset '/etc/terrain.tsj'"},
        {"image escaping the content root",
         [](Json& m) { m["tilesets"][0]["image"] = "../../secret.png"; },
         "image '../../secret.png' lies outside the content folder", "tileset 'blocks'"},
        {"xml tileset",
         [](Json& m) {
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "terrain.tsx"}};
         },
         "XML tilesets are not supported", "tileset 'terrain.tsx'"},
        {"missing tileset file",
         [](Json& m) {
             // This path stays inside the content folder, so it passes that rule and is refused
             // only because the file is absent.
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "../tilesets/none.tsj"}};
         },
         "does not exist", "tileset '../tilesets/none.tsj'"},
        {"malformed external tileset",
         [](Json& m) {
             // The one row that expects another file than the map: the syntax error sits in the
             // tileset's own text, so the error names that file and has no place within the map.
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "../tilesets/broken.tsj"}};
         },
         "malformed JSON at line 5, column 12", "", "tilesets/broken.tsj"},
        {"tileset without firstgid", [](Json& m) { m["tilesets"][0].erase("firstgid"); },
         "no 'firstgid'", "tileset 'blocks'"},
        {"unknown object alignment",
         [](Json& m) { m["tilesets"][0]["objectalignment"] = "sideways"; },
         "unknown object alignment 'sideways'", "tileset 'blocks'"},
        {"zero map size", [](Json& m) { m["width"] = 0; },
         "'width' is 0 tiles; it must be 1 to 4096", ""},
        // Sizes, counts and ids past the limits, whose products used to overflow an int.
        {"tile height of 10^9", [](Json& m) { m["tileheight"] = 1000000000; },
         "'tileheight' is 1000000000 pixels; it must be 1 to 1024", ""},
        {"map wider than the limit", [](Json& m) { m["width"] = 5000; },
         "'width' is 5000 tiles; it must be 1 to 4096", ""},
        {"map without a height", [](Json& m) { m.erase("height"); }, "the map has no 'height'", ""},
        {"layer taller than the limit", [](Json& m) { groundLayer(m)["height"] = 1 << 20; },
         "'height' is 1048576 tiles; it must be 0 to 4096", "layer 'Ground' (id 1)"},
        {"tileset spacing of 2^30", [](Json& m) { m["tilesets"][0]["spacing"] = 1 << 30; },
         "'spacing' is 1073741824 pixels; it must be 0 to 1024", "tileset 'blocks'"},
        {"negative margin", [](Json& m) { m["tilesets"][0]["margin"] = -4; },
         "'margin' is -4 pixels; it must be 0 to 1024", "tileset 'blocks'"},
        {"tileset tiles of 2^20 pixels", [](Json& m) { m["tilesets"][0]["tilewidth"] = 1 << 20; },
         "'tilewidth' is 1048576 pixels; it must be 0 to 1024", "tileset 'blocks'"},
        {"a billion columns", [](Json& m) { m["tilesets"][0]["columns"] = 1000000000; },
         "'columns' is 1000000000; it must be 0 to 16384", "tileset 'blocks'"},
        {"tile count past the limit", [](Json& m) { m["tilesets"][0]["tilecount"] = 1 << 24; },
         "'tilecount' is 16777216 tiles; it must be 0 to 65536", "tileset 'blocks'"},
        {"picture wider than any", [](Json& m) { m["tilesets"][0]["imagewidth"] = 100000; },
         "'imagewidth' is 100000 pixels; it must be 0 to 16384", "tileset 'blocks'"},
        {"tiles past the stated picture", [](Json& m) { m["tilesets"][0]["spacing"] = 8; },
         "its 4 columns and 2 rows of 16 x 16 pixels (margin 0, spacing 8) reach 88 x 40 pixels, "
         "past the picture of 64 x 32 as the tileset states it",
         "tileset 'blocks'"},
        {"picture without columns", [](Json& m) { m["tilesets"][0]["columns"] = 0; },
         "a tileset with a picture needs 'columns', 'tilewidth' and 'tileheight' of 1 or more",
         "tileset 'blocks'"},
        {"firstgid past every tile id", [](Json& m) { m["tilesets"][0]["firstgid"] = 1u << 31; },
         "'firstgid' is 2147483648; it must be 1 to 268435455", "tileset 'blocks'"},
        {"tile ids running into the flip flags",
         [](Json& m) { m["tilesets"][0]["firstgid"] = 268435450; },
         "the tileset's tile ids run from 268435450 to 268435457, past the highest tile id "
         "268435455",
         "tileset 'blocks'"},
        {"tile entry past the tile count",
         [](Json& m) {
             // Three brace levels: the pair, the tile object made of it, and the array holding
             // that one tile. With 8 tiles the highest local id is 7. The place stops at the
             // tileset, as the tile's own id is what is wrong.
             m["tilesets"][0]["tiles"] = {{{"id", 100}}};
         },
         "'id' is 100; it must be 0 to 7", "tileset 'blocks'"},
        {"animation frame of a tile past the set",
         [](Json& m) {
             // The tile's id 1 is valid here, so the place can name the tile. The frame's 1 << 30
             // is 1073741824, far past the last local id 7.
             m["tilesets"][0]["tiles"] = {
                 {{"id", 1}, {"animation", {{{"tileid", 1 << 30}, {"duration", 100}}}}}};
         },
         "'tileid' is 1073741824; it must be 0 to 7", "tileset 'blocks', tile 1"},
        {"animation frame of 2^31 - 1 milliseconds",
         [](Json& m) {
             // Frame tile 2 is within the set, so only the duration is out of range. The value is
             // the largest 32-bit signed int, while the limit of 3600000 milliseconds is one hour.
             m["tilesets"][0]["tiles"] = {
                 {{"id", 1}, {"animation", {{{"tileid", 2}, {"duration", 2147483647}}}}}};
         },
         "'duration' is 2147483647 milliseconds; it must be 0 to 3600000",
         "tileset 'blocks', tile 1"},
        {"object far past the map", [](Json& m) { lever(m)["x"] = 1e30; },
         "'x' is 1e+30 pixels; it must lie between -16777216 and 16777216",
         "layer 'Things' (id 2), object 2"},
        {"object position past a float", [](Json& m) { lever(m)["y"] = 1e300; },
         "'y' is 1e+300, too large for any map", "layer 'Things' (id 2), object 2"},
        {"object of negative width", [](Json& m) { lever(m)["width"] = -16; },
         "'width' is -16 pixels; it must lie between 0 and 16777216",
         "layer 'Things' (id 2), object 2"},
        {"polygon point far away",
         [](Json& m) {
             // The first point is fine and the second is out of range, which shows that points
             // after the first are checked as well. The place names the object, not the point.
             lever(m)["polygon"] = {{{"x", 0}, {"y", 0}}, {{"x", 4e9}, {"y", 0}}};
         },
         "'x' is 4000000000 pixels", "layer 'Things' (id 2), object 2"},
        {"negative object id", [](Json& m) { lever(m)["id"] = -2; },
         "'id' is -2; it must be 0 to 2147483647", "layer 'Things' (id 2)"},
        {"text of a million pixels",
         [](Json& m) {
             lever(m)["text"] = {{"text", "hi"}, {"pixelsize", 1000000}};
         },
         "'pixelsize' is 1000000 pixels; it must be 1 to 1024", "layer 'Things' (id 2), object 2"},
        {"layer offset past the limit", [](Json& m) { groundLayer(m)["offsetx"] = -2e7; },
         "'offsetx' is -20000000 pixels", "layer 'Ground' (id 1)"},
        {"pixelsPerUnit tiny",
         [](Json& m) {
             // Above 0, so it passes the rule that the zero row breaks, and is caught by the range
             // of 1 to 4096 with a different message.
             setProperty(m, {{"name", "pixelsPerUnit"}, {"type", "float"}, {"value", 1e-30}});
         },
         "pixelsPerUnit is 1e-30; it must be 1 to 4096", "property 'pixelsPerUnit'"},
        {"width as text", [](Json& m) { m["tilewidth"] = "16"; },
         "'tilewidth' should be a whole number, not string", ""},
    };
    return cases;
}

// Runs each row through both reads. The throwing read is checked in full, the collecting read for
// the same first message and for a consistent map.
TEST(TileMapErrorsTest, RefusalsNameTheFileThePlaceAndTheFix) {
    const TileMapReader reader(test::tileMapData());
    for (const ErrorCase& c : errorCases()) {
        // Adds the row's name to each failure in this pass of the loop, since the line number
        // alone is the same for all rows.
        SCOPED_TRACE(c.name);
        Json m = baseMap();
        c.breakIt(m);
        const std::string text = m.dump(1);
        // Paths compare piece by piece, so a tileset path is normalised first to match the form
        // the reader reports. The map's own path is expected back just as it was passed in.
        const fs::path expectedFile =
            c.file != nullptr ? (test::tileMapData() / c.file).lexically_normal() : mapPath();
        try {
            // Must throw. If it returns, the failure recorded next does not end the test, so the
            // collecting read and the later rows still run.
            reader.readText(text, mapPath());
            ADD_FAILURE() << "the map was accepted";
        } catch (const TileMapError& e) {
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.place().describe(), c.place) << e.what();
            EXPECT_EQ(e.file(), expectedFile);
            // Callers that print only what() must still learn which file is meant.
            EXPECT_NE(std::string(e.what()).find(expectedFile.string()), std::string::npos);
        }

        // The collecting read reports the same problem first, and does not throw.
        const TileMapReport report = reader.readAllText(text, mapPath());
        // An assertion and not an expectation, because errors[0] is read below. A failure here
        // ends the whole test, including the rows not yet run.
        ASSERT_FALSE(report.errors.empty());
        EXPECT_FALSE(report.ok());
        EXPECT_NE(report.errors[0].message().find(c.message), std::string::npos);
        // Whatever was built past the errors is safe to walk.
        if (report.map) {
            // A layer with refused data, such as 8 cells for a 3 x 3 grid, must still hold as many
            // tiles as its width and height say, or a walk by row and column would leave the
            // vector. The casts make the product a size_t one.
            report.map->forEachLayer([](const MapLayer& layer) {
                EXPECT_EQ(layer.tiles.size(), static_cast<std::size_t>(layer.width) *
                                                  static_cast<std::size_t>(layer.height));
            });
        }
    }
}

// Guards the table: if the base map had a problem of its own, a row could meet that error instead
// of the one it causes.
TEST(TileMapErrorsTest, TheBaseMapIsValid) {
    const TileMapReport report =
        TileMapReader(test::tileMapData()).readAllText(baseMap().dump(), mapPath());
    // Prints each problem in full, as the final check alone would say only that there was one.
    for (const TileMapError& e : report.errors)
        ADD_FAILURE() << e.what();
    EXPECT_TRUE(report.ok());
}

TEST(TileMapErrorsTest, MalformedJsonNamesFileLineAndColumn) {
    const std::string text = "{\n \"width\": 3,\n oops\n}";
    try {
        TileMapReader(test::tileMapData()).readText(text, mapPath());
        FAIL() << "accepted";
    } catch (const TileMapError& e) {
        EXPECT_EQ(e.file(), mapPath());
        EXPECT_TRUE(e.message().starts_with("malformed JSON at line 3, column 2")) << e.what();
        // The path is followed directly by the message, with no place in between, because text
        // that does not parse has no layers or objects to name.
        EXPECT_TRUE(std::string(e.what()).starts_with(mapPath().string() + ": malformed JSON"));
    }
}

// A value nested 200000 deep cannot be built, so it is spliced into the text where a marker
// stands. Refused at its line and column, before the reader walks any of it.
TEST(TileMapErrorsTest, DeepNestingAnywhereIsRefusedAtItsLineAndColumn) {
    // The lambdas below capture this by reference, so it has to outlive them. The string must
    // occur nowhere else in the map, since the first match is taken as the spot.
    const Json marker = "DEEP HERE";
    struct Case {
        const char* name;
        std::function<void(Json&)> mark;
    };
    // The spots belong to different branches of the map: cell data, properties of a tileset and of
    // an object, and a shape. The depth limit must hold in each of them.
    const Case cases[] = {
        {"a map cell", [&](Json& m) { groundLayer(m)["data"][4] = marker; }},
        {"a tileset property",
         [&](Json& m) {
             setProperty(m["tilesets"][0], {{"name", "p"}, {"type", "int"}, {"value", marker}});
         }},
        {"an object property",
         [&](Json& m) {
             setProperty(lever(m), {{"name", "p"}, {"type", "class"}, {"value", marker}});
         }},
        {"an object's polygon", [&](Json& m) { lever(m)["polygon"] = marker; }},
    };
    const TileMapReader reader(test::tileMapData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json m = baseMap();
        c.mark(m);
        std::string text = m.dump(1);
        // Dumping the marker includes its quotation marks, so they are replaced too and the
        // brackets stand as a JSON value, not as text inside a string.
        const std::size_t at = text.find(marker.dump());
        ASSERT_NE(at, std::string::npos);
        text.replace(at, marker.dump().size(), nestedText(200000));
        // Taken after the replacement, which may move the string's storage and would leave an
        // earlier view dangling. The offset still holds, because only text from there onwards has
        // changed.
        const std::string_view before = std::string_view(text).substr(0, at);
        // Lines count from 1, so this is one more than the line breaks before the spot. The
        // spliced brackets contain no line break, so the limit is hit on this same line. Only the
        // line is compared; the column is left open.
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        const TileMapReport report = reader.readAllText(text, mapPath());
        // Text that cannot be parsed yields this one error and nothing after it.
        ASSERT_EQ(report.errors.size(), 1u);
        const TileMapError& e = report.errors[0];
        EXPECT_EQ(e.file(), mapPath());
        EXPECT_TRUE(e.message().starts_with(fmt::format("malformed JSON at line {}, column", line)))
            << e.what();
        EXPECT_NE(e.message().find("nested deeper than 256 levels"), std::string::npos);
        // The message must not quote the 400000 brackets. The path is part of what(), so a very
        // long data folder name counts towards the 300 as well.
        EXPECT_LT(std::string(e.what()).size(), 300u);
    }
}

// Uses readAll, which opens the file itself. With nothing to read there is no map at all, unlike a
// readable map with errors, which is still built.
TEST(TileMapErrorsTest, MissingMapFileIsReported) {
    const fs::path missing = test::tileMapData() / "levels" / "nowhere.tmj";
    const TileMapReport report = TileMapReader(test::tileMapData()).readAll(missing);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_FALSE(report.map.has_value());
    EXPECT_EQ(report.errors[0].file(), missing);
    EXPECT_NE(report.errors[0].message().find("cannot open"), std::string::npos);
}

TEST(TileMapErrorsTest, CollectingReadReportsEveryProblem) {
    Json m = baseMap();
    m["properties"] = Json::array({{{"name", "fog"}, {"type", "color"}, {"value", "blue"}}});
    // The tileset covers ids 1 to 8, so 42 belongs to none.
    groundLayer(m)["data"][0] = 42;
    // Two faults on one object that surface at different times: the unknown type as the property
    // is read, the reference to object 7 once the map's objects are known.
    lever(m)["properties"] = Json::array({{{"name", "speed"}, {"type", "vec2"}, {"value", 1}},
                                          {{"name", "door"}, {"type", "object"}, {"value", 7}}});
    const TileMapReport report =
        TileMapReader(test::tileMapData()).readAllText(m.dump(), mapPath());
    ASSERT_TRUE(report.map.has_value());  // still built, for tools that show what they can
    // The order is part of the check. Ground comes before Things in the map, yet its bad cell is
    // reported after the property 'speed', and the dangling 'door' comes last. Faults in single
    // values come first, then those that depend on other parts of the map.
    const std::vector<std::string> expected{
        "property 'fog'",
        "layer 'Things' (id 2), object 2, property 'speed'",
        "layer 'Ground' (id 1)",
        "layer 'Things' (id 2), object 2, property 'door'",
    };
    // Must hold before the loop, which indexes both lists by the same counter.
    ASSERT_EQ(report.errors.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(report.errors[i].place().describe(), expected[i]) << report.errors[i].what();
    // Both layers stay in the map although each of them has an error.
    EXPECT_EQ(report.map->layers.size(), 2u);
}

TEST(TileMapErrorsTest, AMissingTilesetIsReportedOnceNotForEveryCell) {
    Json m = baseMap();
    // Four cells of the ground layer hold id 1, which no tileset can now supply. They must add no
    // errors of their own, since the absent file already explains them.
    m["tilesets"][0] = {{"firstgid", 1}, {"source", "../tilesets/none.tsj"}};
    const TileMapReport report =
        TileMapReader(test::tileMapData()).readAllText(m.dump(), mapPath());
    ASSERT_EQ(report.errors.size(), 1u) << report.errors.back().what();
    EXPECT_NE(report.errors[0].message().find("does not exist"), std::string::npos);
}

TEST(TileMapErrorsTest, PathsInsideTheRootAreAcceptedWhateverTheirSpelling) {
    Json m = baseMap();
    // From levels this goes up to the data folder, into tilesets, out and in again, and ends
    // inside the root. A check that merely looked for ".." would refuse it.
    m["tilesets"][0] = {{"firstgid", 1}, {"source", "./../tilesets/../tilesets/terrain.tsj"}};
    const TileMap map = TileMapReader(test::tileMapData() / "").readText(m.dump(), mapPath());
    ASSERT_EQ(map.tilesets.size(), 1u);
    EXPECT_EQ(map.tilesets[0].name, "terrain");
    // The stored source is the shortened path, so different spellings of one file come out the
    // same.
    EXPECT_EQ(map.tilesets[0].source,
              (test::tileMapData() / "tilesets" / "terrain.tsj").lexically_normal());
}

// Every node of a full map swapped for a value of another JSON kind: the collecting read must
// report it as a TileMapError (or take it), never fail some other way.
TEST(TileMapErrorsTest, WrongValueKindsAnywhereAreReportedCleanly) {
    const fs::path full = test::tileMapData() / "levels" / "full.tmj";
    const Json original = json::parseFile(full);
    std::set<std::string> nodes;  // every leaf and every container above one, each once
    // Flattening gives one entry per leaf, keyed by its JSON pointer.
    const Json leaves = original.flatten();
    for (const auto& [pointer, unused] : leaves.items()) {
        // Climbs from the leaf towards the root: "/layers/0/name" adds itself, "/layers/0" and
        // "/layers". The set drops parents that several leaves share. The loop ends at the empty
        // pointer, so the root itself is never swapped.
        for (Json::json_pointer at(pointer); !at.empty(); at = at.parent_pointer())
            nodes.insert(at.to_string());
    }
    const TileMapReader reader(test::tileMapData());
    std::size_t reported = 0;
    for (const std::string& node : nodes) {
        const Json::json_pointer at(node);
        const Json& was = original[at];
        // Each node gets three values: null, then a number if it was a string or else a string,
        // then an array if it was an object or else an object.
        std::vector<Json> replacements{Json(nullptr)};
        if (was.is_string())
            replacements.push_back(Json(-7));
        else
            replacements.push_back(Json("x"));
        if (was.is_object())
            replacements.push_back(Json::array({1}));
        else
            replacements.push_back(Json::object({{"x", 1}}));
        for (const Json& replacement : replacements) {
            // A fresh copy each time, so one swap never hides or adds to another. Swapping a
            // container removes everything below it.
            Json damaged = original;
            damaged[at] = replacement;
            SCOPED_TRACE(node + " = " + replacement.dump());
            try {
                // The count is only summed up, because some swaps are harmless and may be
                // accepted. What matters for each swap is that the collecting read does not throw.
                reported += reader.readAllText(damaged.dump(), full).errors.size();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "unexpected " << e.what();
            }
        }
    }
    // Shows that the loop did real work: with no nodes, or a reader that took everything, the sum
    // would stay 0.
    EXPECT_GT(reported, 0u);
}

}  // namespace
}  // namespace engine
