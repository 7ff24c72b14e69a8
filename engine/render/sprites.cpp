/*
 * Describes the built-in pictures as deferred paint functions, lays them out in one atlas shared
 * by the whole process, and answers name lookups from it before trying Resources. The other
 * lookups go through atlas(), which builds the layout on first use under a lock and then hands out
 * the same object. Pixels come later, when the atlas texture is painted, either on demand or ahead
 * of time by paintInBackground(). The paint functions may therefore run on another thread, long
 * after the code that made them has returned.
 */
#include "engine/render/sprites.hpp"

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <utility>

#include "engine/assets/resources.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/sprite_generator.hpp"

namespace engine {
namespace {

using G = SpriteGenerator;

constexpr Color kInk{0.11f, 0.11f, 0.15f, 1.0f};
constexpr Color kWhite = Color::white();
constexpr Color kGold{1.0f, 0.80f, 0.15f, 1.0f};
constexpr Color kGoldDeep{0.95f, 0.62f, 0.08f, 1.0f};
constexpr Color kRed{0.93f, 0.25f, 0.30f, 1.0f};
constexpr Color kSteel{0.72f, 0.76f, 0.82f, 1.0f};
// In canvas pixels, and laid inside the edge, so an outlined shape grows no larger than its plain
// form.
constexpr float kOutline = 6.0f;

// A picture painted when the atlas is first drawn or read, not when a sprite is looked up.
SpriteAtlas::Entry entry(std::string name, int width, int height, std::function<void(G&)> paint,
                         float ppu = 128.0f, Vector2 pivot = {0.5f, 0.5f},
                         SpriteBorder border = {}) {
    // The name is copied here because it is moved into the entry below. The paint function is
    // moved into the painter, which outlives this call.
    auto picture = Texture::createPainted(
        width, height, name, [width, height, paint = std::move(paint)](Texture& t) {
            G g(width, height);
            paint(g);
            // The rectangle must match the canvas exactly, since setPixels refuses a pixel count
            // that differs. The temporary texture lives until the end of this statement, long
            // enough for the copy.
            t.setPixels({0, 0, width, height}, g.texture(t.name())->pixels());
        });
    return {std::move(name), std::move(picture), pivot, ppu, border};
}

// Despite its name this paints nothing; it only lists what to paint. The lambdas capture by value
// because c is gone by the time they run. In each entry ppu equals the canvas width, so width /
// ppu is 1 throughout; change the two together.
std::vector<SpriteAtlas::Entry> paintAll() {
    std::vector<SpriteAtlas::Entry> out;
    const Vector2 c{64, 64};
    out.push_back(entry(
        "white", 8, 8,
        [=](G& g) {
            // The box reaches 4 pixels past the canvas on every side, so no texel gets a softened
            // edge.
            g.paint(G::box({4, 4}, {8, 8}), kWhite);
        },
        8.0f));
    out.push_back(entry(
        "square", 64, 64,
        [=](G& g) {
            // An exact fit is still solid: the outermost pixel centres lie half a pixel inside,
            // where coverage is 1.
            g.paint(G::box({32, 32}, {32, 32}), kWhite);
        },
        64.0f));
    // Radius 62 leaves 2 clear pixels on each side, so the smoothed rim is not cut off.
    out.push_back(entry("circle", 128, 128, [=](G& g) { g.paint(G::circle(c, 62), kWhite); }));
    out.push_back(entry("triangle", 128, 128, [=](G& g) {
        g.paint(G::polygon({{4, 8}, {124, 8}, {64, 120}}), kWhite);
    }));
    // Pointing left and right, painted so: software renderers blit quarter-turned quads unturned.
    out.push_back(entry("triangle_left", 128, 128, [=](G& g) {
        g.paint(G::polygon({{8, 64}, {120, 4}, {120, 124}}), kWhite);
    }));
    out.push_back(entry("triangle_right", 128, 128, [=](G& g) {
        g.paint(G::polygon({{8, 4}, {120, 64}, {8, 124}}), kWhite);
    }));
    out.push_back(entry("panel", 96, 96,
                        [=](G& g) {
                            // The box starts at 2 and its corners end at 2 + 22 = 24, within the
                            // 32-pixel border, so slicing stretches only straight edges and plain
                            // fill.
                            g.paint(G::box({48, 48}, {46, 46}, 22), kWhite, kInk, kOutline);
                        },
                        96.0f, {0.5f, 0.5f}, {32, 32, 32, 32}));
    out.push_back(entry(
        "soft_circle", 64, 64,
        [=](G& g) {
            g.softCircle({32, 32}, 31, kWhite);
        },
        64.0f));
    out.push_back(entry("coin", 128, 128, [=](G& g) {
        g.paint(G::circle(c, 58), kGold, kInk, kOutline);
        g.paint(G::ring(c, 38, 5), kGoldDeep);
        g.paint(G::box(c, {7, 22}, 4), kGoldDeep);
    }));
    out.push_back(entry("heart", 128, 128, [=](G& g) {
        g.paint(G::polygon(G::heart({64, 60}, 58)), kRed, kInk, kOutline);
    }));
    out.push_back(entry("star", 128, 128, [=](G& g) {
        // The points reach 62 pixels up but only about 50 down, so from y = 60 the star spans
        // roughly 10 to 122.
        g.paint(G::polygon(G::star({64, 60}, 62, 27, 5)), kGold, kInk, kOutline);
    }));
    out.push_back(entry("star_empty", 128, 128, [=](G& g) {
        // The same corners as "star", so one can replace the other without a shift.
        g.paint(G::polygon(G::star({64, 60}, 62, 27, 5)), Color{0.35f, 0.37f, 0.45f, 1}, kInk,
                kOutline);
    }));
    out.push_back(
        entry("spike", 128, 128,
              [=](G& g) {
                  g.paint(G::polygon({{6, 6}, {122, 6}, {64, 122}}), kSteel, kInk, kOutline);
              },
              128.0f, {0.5f, 0.0f}));
    out.push_back(
        entry("flag", 128, 128,
              [=](G& g) {
                  // The pivot's 0.17 x 128 is about 22, the middle of the pole; move them
                  // together. The cloth is painted second and overlaps the pole by 2 pixels, so
                  // its outline joins the pole without a gap.
                  g.paint(G::box({22, 64}, {6, 60}, 3), kInk);
                  g.paint(G::polygon({{26, 120}, {120, 96}, {26, 70}}), kRed, kInk, kOutline);
              },
              128.0f, {0.17f, 0.0f}));
    // Icons: white on clear, tinted by the renderer.
    out.push_back(entry("icon_play", 128, 128, [=](G& g) {
        g.paint(G::polygon({{36, 18}, {112, 64}, {36, 110}}), kWhite);
    }));
    out.push_back(entry("icon_pause", 128, 128, [=](G& g) {
        g.paint(G::unite(G::box({40, 64}, {14, 46}, 5), G::box({88, 64}, {14, 46}, 5)), kWhite);
    }));
    out.push_back(entry("icon_home", 128, 128, [=](G& g) {
        auto roof = G::polygon({{8, 62}, {64, 118}, {120, 62}});
        auto body = G::box({64, 40}, {40, 34});
        // The body's top corners at (24, 74) hide under the roof, which is at 78 there. The door
        // starts at y = 4, below the body's bottom at 6, so it cuts right through the lower edge.
        g.paint(G::subtract(G::unite(roof, body), G::box({64, 24}, {12, 20})), kWhite);
    }));
    out.push_back(entry("icon_lock", 128, 128, [=](G& g) {
        g.paint(G::unite(G::box({64, 42}, {42, 34}, 8),
                         G::subtract(G::ring({64, 80}, 26, 12), G::box({64, 56}, {40, 24}))),
                kWhite);
    }));
    out.push_back(entry("icon_restart", 128, 128, [=](G& g) {
        // The wedge removes the eighth of the ring from 0 to 45 degrees, where the arrowhead goes.
        // Its far corners must stay beyond the ring's outer radius of 47.
        auto arc = G::subtract(G::ring(c, 40, 14), G::polygon({{64, 64}, {128, 128}, {128, 64}}));
        g.paint(G::unite(arc, G::polygon({{96, 70}, {124, 104}, {124, 64}})), kWhite);
    }));
    out.push_back(entry("icon_close", 128, 128, [=](G& g) {
        g.paint(
            G::unite(G::segment({24, 24}, {104, 104}, 11), G::segment({24, 104}, {104, 24}, 11)),
            kWhite);
    }));
    out.push_back(entry("icon_check", 128, 128, [=](G& g) {
        // Both strokes share the point (50, 32), where their round ends merge into a round corner.
        g.paint(G::unite(G::segment({18, 66}, {50, 32}, 11), G::segment({50, 32}, {112, 100}, 11)),
                kWhite);
    }));
    out.push_back(entry("icon_sound", 128, 128, [=](G& g) {
        auto speaker = G::polygon({{14, 46}, {40, 46}, {70, 18}, {70, 110}, {40, 82}, {14, 82}});
        // The box removes everything left of x = 80, leaving two arcs that start 10 pixels clear
        // of the speaker.
        auto waves = G::subtract(G::unite(G::ring({70, 64}, 26, 9), G::ring({70, 64}, 46, 9)),
                                 G::box({40, 64}, {40, 64}));
        g.paint(G::unite(speaker, waves), kWhite);
    }));
    return out;
}

// Holding the atlas by pointer gives it a fixed address, which atlas() publishes to other threads.
struct State {
    std::unique_ptr<SpriteAtlas> atlas;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

const SpriteAtlas& Sprites::atlas() {
    // Made once, by whichever thread asks first (one may be painting it ahead); draws ask for
    // it all the time, so once made it is read without the lock.
    static std::atomic<const SpriteAtlas*> made{nullptr};
    // Acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished atlas behind it.
    if (const SpriteAtlas* atlas = made.load(std::memory_order_acquire))
        return *atlas;
    static std::mutex making;
    // Threads that arrive during the build wait here, then find the atlas set and skip building.
    // If building throws, nothing is published and the next caller tries again.
    std::lock_guard lock(making);
    State& s = state();
    // Wide gaps: the smaller copies drawn for small sprites halve them twice.
    if (!s.atlas)
        s.atlas = std::make_unique<SpriteAtlas>(SpriteAtlas::build(paintAll(), 4096, 8));
    made.store(s.atlas.get(), std::memory_order_release);
    return *s.atlas;
}

std::future<void> Sprites::paintInBackground() {
    // The async policy matters: a deferred task would not start until someone waited on the
    // future. The worker also builds the layout if nobody has yet.
    return std::async(std::launch::async, [] { atlas().texture()->paint(); });
}

std::vector<std::string> Sprites::generatedNames() {
    return atlas().names();
}

void Sprites::installLoader() {
    Resources::setLoader<Sprite>(&Sprite::loadFrom);
}

const Texture* Sprites::plainTexture() {
    return atlas().texture().get();
}

Vector2 Sprites::plainUv() {
    // Worked out once and kept, which holds because the atlas is never rebuilt.
    static const Vector2 uv = [] {
        // The result is used unchecked, so paintAll() must keep an entry with this name.
        auto w = atlas().find("white");
        return Vector2{(w->u0() + w->u1()) * 0.5f, (w->v0() + w->v1()) * 0.5f};
    }();
    return uv;
}

// Built-in names win, so a file with the same name as a generated picture is never reached from
// here.
std::shared_ptr<Sprite> Sprites::get(std::string_view name) {
    if (auto s = atlas().find(name))
        return s;
    // Resources keeps loaded assets for the rest of the process; share without owning.
    installLoader();
    Sprite* loaded = Resources::load<Sprite>(name);
    if (!loaded)
        return nullptr;
    // Sharing with an empty owner gives a pointer that counts no references and never deletes the
    // sprite, which Resources still owns.
    return std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), loaded);
}

}  // namespace engine
