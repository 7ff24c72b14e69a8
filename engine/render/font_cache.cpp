/*
 * Turns text into textures through caches held in one State: file bytes, opened fonts, finished
 * pictures. render() looks for a picture first and only on a miss asks font() for an opened font,
 * which starts the library and reads the file on first need. measure() and lineHeight() use the
 * same fonts without making a picture. The frame counter moves only in endFrame(), so pictures age
 * only while that is called.
 */
#include "engine/render/font_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

#include "engine/util/log.hpp"

namespace engine {
namespace {

// A picture last used at frame 10 survives the endFrame() that reaches 130 and goes at 131, where
// the gap is 121.
constexpr std::uint64_t kKeepFrames = 120;

struct Entry {
    std::shared_ptr<Texture> texture;
    std::uint64_t lastUsed = 0;
};

struct State {
    bool initTried = false;
    bool ok = false;
    // Each font file is read once; every size is opened from these bytes, so a text drawn at a
    // new size costs no trip to the disk. Empty when the file could not be read.
    std::map<bool, std::vector<std::uint8_t>> files;
    // The outline is in the key because TTF_SetFontOutline changes the opened font itself, so fill
    // and outline need separate ones.
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, int, bool, int>, Entry> pictures;
    std::uint64_t frame = 0;
    bool warned = false;

    // Fonts first: they read from `files` until closed.
    ~State() {
        pictures.clear();
        // Fonts must be closed before TTF_Quit; `files` outlives this body because members are
        // destroyed after it.
        for (auto& [k, f] : fonts)
            TTF_CloseFont(f);
        fonts.clear();
        if (ok)
            TTF_Quit();
    }
};

State& state() {
    static State s;
    return s;
}

std::vector<std::uint8_t> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A file that will not open yields no bytes, so it ends up empty just like a failed read.
    return in.bad() ? std::vector<std::uint8_t>() : bytes;
}

TTF_Font* font(int px, bool bold, int outline) {
    State& s = state();
    if (!s.initTried) {
        // Set before the attempt, so a failed start is not repeated.
        s.initTried = true;
        s.ok = TTF_Init() == 0;
        if (!s.ok)
            Log::error("text: cannot start the font library: {}", TTF_GetError());
    }
    if (!s.ok)
        return nullptr;
    auto key = std::make_tuple(px, bold, outline);
    if (auto it = s.fonts.find(key); it != s.fonts.end())
        return it->second;
    const char* path = bold ? FontCache::kBold : FontCache::kRegular;
    auto file = s.files.find(bold);
    if (file == s.files.end())
        file = s.files.emplace(bold, readFile(path)).first;
    TTF_Font* f = nullptr;
    if (!file->second.empty()) {
        // The stream borrows these bytes without copying, and map entries do not move, so the
        // pointer holds when the other file is added. freesrc=1 makes SDL_ttf close the stream,
        // even when opening fails.
        SDL_RWops* rw =
            SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size()));
        f = rw ? TTF_OpenFontRW(rw, /*freesrc=*/1, px) : nullptr;
    }
    if (!f) {
        if (!s.warned)
            Log::error("text: cannot open font {}: {}", path,
                       file->second.empty() ? "it cannot be read" : TTF_GetError());
        s.warned = true;
        return nullptr;
    }
    TTF_SetFontOutline(f, outline);
    s.fonts[key] = f;
    return f;
}

}  // namespace

std::shared_ptr<Texture> FontCache::render(const std::string& text, int pixelHeight, bool bold,
                                           int outline) {
    if (text.empty())
        return nullptr;
    // Clamped before the key is built, so heights 2 and 4 share one picture.
    pixelHeight = std::clamp(pixelHeight, 4, 512);
    State& s = state();
    auto key = std::make_tuple(text, pixelHeight, bold, outline);
    if (auto it = s.pictures.find(key); it != s.pictures.end()) {
        it->second.lastUsed = s.frame;
        return it->second.texture;
    }
    TTF_Font* f = font(pixelHeight, bold, outline);
    if (!f)
        return nullptr;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba)
        return nullptr;
    auto tex = Texture::create(rgba->w, rgba->h, "text");
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(tex->mutablePixels().data() + static_cast<std::ptrdiff_t>(y) * rgba->w,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->apply();
    s.pictures[key] = Entry{tex, s.frame};
    return tex;
}

int FontCache::measure(const std::string& text, int pixelHeight, bool bold) {
    if (text.empty())
        return 0;
    pixelHeight = std::clamp(pixelHeight, 4, 512);
    TTF_Font* f = font(pixelHeight, bold, 0);
    int w = 0, h = 0;
    // The guess counts bytes, not characters: five bytes at height 20 give 5 * 20 * 3 / 5 = 60.
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0)
        return static_cast<int>(text.size()) * pixelHeight * 3 / 5;
    return w;
}

int FontCache::lineHeight(int pixelHeight, bool bold) {
    pixelHeight = std::clamp(pixelHeight, 4, 512);
    TTF_Font* f = font(pixelHeight, bold, 0);
    return f ? TTF_FontLineSkip(f) : pixelHeight * 6 / 5;
}

void FontCache::endFrame() {
    State& s = state();
    ++s.frame;
    for (auto it = s.pictures.begin(); it != s.pictures.end();) {
        // lastUsed is never ahead of frame, so the unsigned difference cannot wrap. Erasing drops
        // only the cache's share; a texture someone still holds lives on.
        if (s.frame - it->second.lastUsed > kKeepFrames)
            it = s.pictures.erase(it);
        else
            ++it;
    }
}

std::size_t FontCache::size() {
    return state().pictures.size();
}

void FontCache::clear() {
    // Opened fonts and file bytes stay, so the next render() only rasterises again.
    state().pictures.clear();
}

}  // namespace engine
