/*
 * Checks the pixel side of rendering: textures, the atlases and shapes built from them, named
 * materials, and sprites loaded from PNG files. Textures created with a painter stay unpainted
 * until something touches their pixels, and atlases built from such textures put off the work in
 * the same way, so several tests count painter calls to see when it happens. Failures are checked
 * through captured error logs, null or empty results, or exceptions. The PNG sprite test points
 * the process-wide resource root at a temporary folder and sets it back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/sprite_generator.hpp"
#include "engine/render/sprites.hpp"
#include "engine/render/texture.hpp"
#include "tests/engine/core/log_capture.hpp"

namespace engine {
namespace {

// The version number is compared before and after the write and apply(), because it must grow once
// the pixels have changed.
TEST(TextureTest, ReadsAndWritesRectangles) {
    auto t = Texture::create(4, 3, "t");
    std::uint64_t v = t->version();
    // Colours run row by row, so in the 2 x 2 rectangle at (1, 1) the fourth one lands on pixel
    // (2, 2), which is read on its own below.
    std::vector<Color32> block = {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}};
    ASSERT_TRUE(t->setPixels({1, 1, 2, 2}, block));
    t->apply();
    EXPECT_GT(t->version(), v);
    auto back = t->getPixels({1, 1, 2, 2});
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, block);
    EXPECT_EQ(t->pixel(2, 2), (Color32{4, 0, 0, 255}));
    // Wrong sizes and rectangles outside are refused.
    EXPECT_FALSE(t->setPixels({3, 0, 2, 2}, block));
    // Four colours for a rectangle of one pixel: the count must match the area exactly, so surplus
    // colours are refused rather than dropped.
    EXPECT_FALSE(t->setPixels({0, 0, 1, 1}, block));
}

// A refused read gives an empty result and logs exactly one error carrying the texture's name.
TEST(TextureTest, UnreadableTexturesRefuseWithAnError) {
    test::LogCapture logs;
    auto t = Texture::create(2, 2, "device only");
    t->setReadable(false);
    EXPECT_FALSE(t->getPixels({0, 0, 1, 1}).has_value());
    EXPECT_EQ(logs.errors("device only"), 1);
}

TEST(TextureTest, GreyCopyFollowsTheSource) {
    auto t = Texture::create(1, 1);
    t->setPixel(0, 0, {255, 0, 0, 128});
    t->apply();
    auto g = t->greyscale();
    Color32 p = g->pixel(0, 0);
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.a, 128);
    // The source changes after a grey copy has already been made, so a copy kept from the first
    // call would still show the old grey here. Asking again must give one made from the new
    // pixels.
    t->setPixel(0, 0, {255, 255, 255, 255});
    t->apply();
    EXPECT_EQ(t->greyscale()->pixel(0, 0).r, 255);
}

TEST(TextureTest, SmallDrawsUseSmallerCopies) {
    auto t = Texture::create(64, 32);
    t->fill({200, 100, 50, 255});
    t->setPixel(0, 0, {0, 0, 0, 0});
    t->apply();
    struct Case {
        float texelsPerPixel;
        int width;
    };
    // Widths follow from halving 64. At 1.8 texels per pixel the 32-wide copy is already chosen,
    // although a full halving would need 2, and 4.0 halves twice to 16. At 100 the chain stops at
    // 8 x 4 instead of shrinking further.
    const Case cases[] = {{0.5f, 64}, {1.0f, 64}, {1.8f, 32}, {4.0f, 16}, {100.0f, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(t->levelFor(c.texelsPerPixel)->width(), c.width) << c.texelsPerPixel;
    // A clear texel lowers the alpha of its block but not the colour.
    Color32 corner = t->halfSize()->pixel(0, 0);
    // The block holds three opaque texels and one clear black one. Alpha is the plain mean, 3 *
    // 255 / 4 = 191.25, stored as 191. Colour must be weighted by alpha, since a plain mean would
    // darken red from 200 to 150 and leave dark fringes round cut-out pictures.
    EXPECT_EQ(corner, (Color32{200, 100, 50, 191}));
}

// A painted texture knows its size at once and is painted exactly once, by whichever read or
// write comes first; what that first write puts in stays on top of the painting.
TEST(TextureTest, APaintedTextureIsPaintedOnceByItsFirstUse) {
    // One way of using a texture for the first time. It runs twice on the same texture, so its own
    // checks must hold both times.
    struct Case {
        const char* use;
        std::function<void(Texture&)> touch;
    };
    const Case cases[] = {
        {"pixel",
         [](Texture& t) {
             EXPECT_EQ(t.pixel(1, 0), (Color32{9, 8, 7, 255}));
         }},
        {"pixels", [](Texture& t) { EXPECT_EQ(t.pixels().size(), 6u); }},
        {"getPixels",
         [](Texture& t) {
             EXPECT_TRUE(t.getPixels({0, 0, 3, 2}).has_value());
         }},
        {"setPixel",
         [](Texture& t) {
             // The painter writes this same pixel. If painting ran after this write instead of
             // before it, the painter's 9, 8, 7 would cover the new colour.
             t.setPixel(1, 0, {1, 2, 3, 4});
             EXPECT_EQ(t.pixel(1, 0), (Color32{1, 2, 3, 4}));
         }},
        {"fill",
         [](Texture& t) {
             t.fill({5, 5, 5, 5});
             EXPECT_EQ(t.pixel(1, 0), (Color32{5, 5, 5, 5}));
         }},
        {"greyscale", [](Texture& t) { EXPECT_EQ(t.greyscale()->pixel(1, 0).a, 255); }},
        {"halfSize", [](Texture& t) { EXPECT_EQ(t.halfSize()->width(), 2); }},
    };
    for (const Case& c : cases) {
        int paints = 0;
        // The painter writes through the same setPixel() that sets off painting when called from
        // outside, so its own writes must go through without starting it again.
        auto tex = Texture::createPainted(3, 2, "painted", [&paints](Texture& t) {
            ++paints;
            t.setPixel(1, 0, {9, 8, 7, 255});
        });
        // The size is read before painted() is checked, which shows that asking for it does not
        // set off the painting.
        EXPECT_EQ(tex->width(), 3) << c.use;
        EXPECT_EQ(tex->height(), 2) << c.use;
        EXPECT_FALSE(tex->painted()) << c.use;
        c.touch(*tex);
        // A second use finds the painting done; the count below would be 2 if it ran again.
        c.touch(*tex);
        EXPECT_TRUE(tex->painted()) << c.use;
        EXPECT_EQ(paints, 1) << c.use;
    }
    EXPECT_TRUE(Texture::create(2, 2)->painted()) << "a plain texture has nothing to wait for";
}

// Painted ahead on another thread, a texture used meanwhile waits for that painting.
TEST(TextureTest, AUseWhilePaintingAheadWaitsForIt) {
    // Atomic because the painter may run on either thread, whichever gets to it first.
    std::atomic<int> paints{0};
    auto tex = Texture::createPainted(64, 64, "slow", [&paints](Texture& t) {
        ++paints;
        // Holds the painting open well past the 5 ms pause below, so the read normally arrives in
        // the middle of it. The fill comes after the sleep, so a read that did not wait would miss
        // the colour.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        t.fill({1, 2, 3, 4});
    });
    // The async policy forces a real thread; a deferred task would not start before wait() and
    // nothing would overlap.
    auto ahead = std::async(std::launch::async, [&tex] { tex->paint(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(tex->pixel(63, 63), (Color32{1, 2, 3, 4}));
    ahead.wait();
    EXPECT_EQ(paints.load(), 1);
}

// An atlas of painted pictures is put together only when its own pixels are first read.
TEST(SpriteAtlasTest, PicturesArePaintedWhenTheAtlasIsRead) {
    int paints = 0;
    // The painter outlives this call, so it keeps its own copy of the colour, while the counter is
    // shared by reference and adds up over both pictures.
    auto picture = [&paints](Color32 c) {
        return Texture::createPainted(4, 4, "p", [&paints, c](Texture& t) {
            ++paints;
            t.fill(c);
        });
    };
    std::vector<SpriteAtlas::Entry> entries(2);
    entries[0].name = "red";
    entries[0].picture = picture({255, 0, 0, 255});
    entries[1].name = "blue";
    entries[1].picture = picture({0, 0, 255, 255});
    SpriteAtlas atlas = SpriteAtlas::build(std::move(entries), 64, 2);
    const auto red = atlas.find("red");
    ASSERT_NE(red, nullptr);
    // The rectangle is known from the picture's declared size alone, so packing needs no pixels.
    EXPECT_EQ(red->rect().width, 4);
    EXPECT_EQ(paints, 0) << "finding a sprite paints nothing";
    const auto px = atlas.texture()->getPixels(red->rect());
    ASSERT_TRUE(px.has_value());
    EXPECT_EQ(px->front(), (Color32{255, 0, 0, 255}));
    // The second read of the atlas must not paint again: two pictures give two paints in total.
    // Checking the first red pixel and the last blue one covers opposite corners of the two
    // rectangles.
    EXPECT_EQ(atlas.texture()->getPixels(atlas.find("blue")->rect())->back(),
              (Color32{0, 0, 255, 255}));
    EXPECT_EQ(paints, 2);
}

// Painting samples a shape sparsely away from its edges; where the blocks of pixels fall must
// not show. The same shapes painted at another offset on a canvas of an odd size match pixel
// for pixel.
TEST(SpriteGeneratorTest, ShapesPaintTheSameWhereverTheyFallOnTheCanvas) {
    using G = SpriteGenerator;
    const Color ink{0.1f, 0.1f, 0.2f, 1.0f};
    // A shape as a function of its offset, so that the same outline can be built in two places,
    // with the width of the ink border around it.
    struct Case {
        const char* name;
        std::function<G::Shape(Vector2 offset)> shape;
        float outline;
    };
    const Case cases[] = {
        {"circle", [](Vector2 o) { return G::circle(Vector2(40, 40) + o, 30); }, 6.0f},
        {"thin ring", [](Vector2 o) { return G::ring(Vector2(40, 40) + o, 20, 1.5f); }, 0.0f},
        {"rounded box",
         [](Vector2 o) {
             return G::box(Vector2(40, 40) + o, {33, 12}, 5);
         },
         3.0f},
        {"star", [](Vector2 o) { return G::polygon(G::star(Vector2(40, 40) + o, 36, 14, 5)); },
         4.0f},
        {"box less a circle",
         [](Vector2 o) {
             return G::subtract(G::box(Vector2(40, 40) + o, {30, 30}),
                                G::circle(Vector2(40, 40) + o, 18));
         },
         0.0f},
    };
    for (const Case& c : cases) {
        G aligned(80, 80);
        aligned.paint(c.shape({0, 0}), Color::white(), ink, c.outline);
        // The shape moves by (5, 3) on a canvas that is not a multiple of the first one's size, so
        // any block grid used for sampling cuts it at other places.
        G shifted(93, 87);
        shifted.paint(c.shape({5, 3}), Color::white(), ink, c.outline);
        const auto a = aligned.texture("a");
        const auto b = shifted.texture("b");
        int differing = 0, opaque = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                // Rows are stored from the top; the shift is up and right.
                if (!(a->pixel(x, y) == b->pixel(x + 5, y + 87 - 80 - 3)))
                    ++differing;
                // Two blank canvases would also match, so painted pixels are counted to prove that
                // the comparison looked at something.
                opaque += a->pixel(x, y).a > 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_GT(opaque, 100) << c.name << " paints something";
    }
}

// Asking for a name twice gives the same object, so an offset set through one holder is seen by
// the others. A clone starts apart from it: changing the clone leaves the shared offset at 0.5. A
// texture name that was never set reads as scale (1, 1).
TEST(MaterialTest, OffsetsBelongToTheSharedMaterial) {
    auto shared = Material::shared("Beam glow");
    EXPECT_EQ(Material::shared("Beam glow"), shared);
    shared->setTextureOffset(Material::kMainTex, {0.5f, 0});
    EXPECT_EQ(Material::shared("Beam glow")->textureOffset(), (Vector2{0.5f, 0}));
    auto own = shared->clone();
    own->setTextureOffset(Material::kMainTex, {0, 0.25f});
    EXPECT_EQ(shared->textureOffset(), (Vector2{0.5f, 0}));
    EXPECT_EQ(Material::shared("Greyscale")->look(), Material::Look::Greyscale);
    EXPECT_EQ(Material::create()->textureScale("_Other"), (Vector2{1, 1}));
}

// The texture is compared by pointer, so equal contents in separate textures would not pass.
TEST(SpritesTest, GeneratedSpritesLiveInOneAtlas) {
    const char* names[] = {"white", "coin",  "heart",       "star",      "spike",
                           "flag",  "panel", "soft_circle", "icon_play", "icon_lock"};
    const Texture* atlas = Sprites::plainTexture();
    for (const char* n : names) {
        auto s = Sprites::get(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_EQ(s->texture(), atlas) << n;
        EXPECT_GT(s->size().x, 0.0f) << n;
        // Every picture has something opaque in it.
        auto px = s->texture()->getPixels(s->rect());
        ASSERT_TRUE(px.has_value());
        EXPECT_TRUE(std::any_of(px->begin(), px->end(), [](Color32 c) { return c.a > 200; })) << n;
    }
    EXPECT_EQ(Sprites::get("panel")->border().left, 32.0f);
}

// At least one error is asked for, not exactly one, so the lookup may report more than one failed
// attempt.
TEST(SpritesTest, UnknownNamesGiveNullAndAnError) {
    test::LogCapture logs;
    EXPECT_EQ(Sprites::get("sprites/no_such_picture"), nullptr);
    EXPECT_GE(logs.errors("no_such_picture"), 1);
}

TEST(SpritesTest, PngSpritesComeFromTheContentFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "inkstride_png_sprites";
    fs::create_directories(root / "sprites");
    std::vector<Color32> px(6 * 4, Color32{10, 20, 30, 255});
    px[0] = {255, 0, 0, 255};  // top-left
    ImageFile::savePng(root / "sprites" / "crate.png", 6, 4, px);
    {
        std::ofstream bad(root / "sprites" / "broken.png");
        bad << "not a picture";
    }
    // The root is shared by the whole process, so the old one is kept to be put back after the
    // checks.
    const fs::path oldRoot = Resources::root();
    Resources::setRoot(root);
    test::LogCapture logs;
    // The name has no extension here and has one further down; both must lead to crate.png.
    auto crate = Sprites::get("sprites/crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->rect(), (PixelRect{0, 0, 6, 4}));
    EXPECT_EQ(crate->texture()->pixel(0, 0), (Color32{255, 0, 0, 255}));
    // Six pixels make 0.06 units, which is 100 pixels to a unit.
    EXPECT_FLOAT_EQ(crate->size().x, 0.06f);
    EXPECT_EQ(Sprites::get("sprites/crate.png")->texture()->pixel(1, 1),
              (Color32{10, 20, 30, 255}));
    // A file that exists but is no picture gives null and a single error naming it, whereas
    // ImageFile::load throws when used directly.
    EXPECT_EQ(Sprites::get("sprites/broken.png"), nullptr);
    EXPECT_EQ(logs.errors("sprites/broken.png: cannot read image"), 1);
    EXPECT_THROW(ImageFile::load(root / "missing.png"), std::runtime_error);
    Resources::setRoot(oldRoot);
    fs::remove_all(root);
}

// A PNG's header alone: what a damaged or hostile file may claim before any pixel.
void writePngHeader(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height) {
    std::ofstream out(file, std::ios::binary);
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    // PNG stores its sizes with the highest byte first, whatever the machine's own order: 1000000
    // is written as 00 0F 42 40.
    for (std::uint32_t v : {width, height}) {
        const unsigned char be[] = {
            static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        out.write(reinterpret_cast<const char*>(be), sizeof be);
    }
    // No pixel data follows, so a loader that went past the header would fail with some other
    // message than the size limit the caller looks for.
    out << "rest of a picture that is never read";
}

TEST(ImageFileTest, PicturesPastTheSizeLimitAreRefusedNamingTheFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "inkstride_image_limits";
    fs::create_directories(dir);
    struct Case {
        std::uint32_t width, height;
    };
    // One side just past the limit, then the other side alone, then sizes whose arithmetic goes
    // wrong in 32 bits. 0x7FFFFFFF squared wraps to 1, which would pass a check on the product,
    // and 0xFFFFFFFF reads as -1 in a signed int, which would pass a plain upper bound.
    for (const Case c : {Case{ImageFile::kMaxSide + 1, 1}, Case{1, 1000000},
                         Case{0x7FFFFFFF, 0x7FFFFFFF}, Case{0xFFFFFFFF, 2}}) {
        const fs::path file = dir / "huge.png";
        writePngHeader(file, c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        try {
            ImageFile::load(file);
            // Reached only if load() returned, since a refusal jumps to the handler.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            EXPECT_NE(what.find("larger than the 16384 x 16384"), std::string::npos) << what;
        }
    }
    // The largest side there may be still loads.
    ImageFile::savePng(dir / "wide.png", ImageFile::kMaxSide, 1,
                       std::vector<Color32>(ImageFile::kMaxSide, Color32{1, 2, 3, 255}));
    // Pins the limit as inclusive: a side equal to kMaxSide loads, one more is refused above. The
    // height of 1 keeps the file small.
    EXPECT_EQ(ImageFile::load(dir / "wide.png")->width(), ImageFile::kMaxSide);
    fs::remove_all(dir);
}

TEST(TextureTest, RectanglesFarOutsideAreNotInsideEvenWhenTheirCornersWrap) {
    const auto t = Texture::create(16, 16, "t");
    test::LogCapture logs;
    EXPECT_TRUE(t->getPixels({0, 0, 16, 16}).has_value());
    // In 32 bits 8 + 2147483647 wraps to a large negative number, which is below 16, so a check on
    // the right edge alone would let this rectangle in.
    EXPECT_FALSE(t->getPixels({8, 0, 2147483647, 1}).has_value());
    EXPECT_FALSE(t->getPixels({2147483647, 2147483647, 1, 1}).has_value());
    // Only the two refused rectangles log; the read of the whole texture adds nothing.
    EXPECT_EQ(logs.errors("is outside its 16x16 pixels"), 2);
}

TEST(SpriteAtlasTest, PacksWithoutOverlapAndRefusesWhatDoesNotFit) {
    std::vector<SpriteAtlas::Entry> entries;
    for (int i = 0; i < 12; ++i) {
        // Sizes grow from 30 x 20 to 63 x 31, so the packer has to place uneven pictures.
        auto t = Texture::create(30 + i * 3, 20 + i, "p");
        // The red channel carries the picture's index, so a pixel overwritten by a neighbour gives
        // itself away when read back.
        t->fill({static_cast<std::uint8_t>(i), 0, 0, 255});
        entries.push_back({"p" + std::to_string(i), t, {0.5f, 0.5f}, 100.0f, {}});
    }
    SpriteAtlas atlas = SpriteAtlas::build(entries);
    for (int i = 0; i < 12; ++i) {
        auto s = atlas.find("p" + std::to_string(i));
        ASSERT_NE(s, nullptr);
        auto px = s->texture()->getPixels(s->rect());
        ASSERT_TRUE(px.has_value());
        for (Color32 c : *px)
            ASSERT_EQ(c.r, i) << "picture " << i << " was overwritten";
    }
    // A picture of 300 pixels cannot fit under a limit of 256, and build() must throw rather than
    // leave it out.
    std::vector<SpriteAtlas::Entry> huge = {
        {"big", Texture::create(300, 300), {0.5f, 0.5f}, 100.0f, {}}};
    EXPECT_THROW(SpriteAtlas::build(huge, 256), std::runtime_error);
}

}  // namespace
}  // namespace engine
