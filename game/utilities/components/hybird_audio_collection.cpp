/*
 * Turns a JSON file into two clip tables, one for effects and one for music, and searches them by
 * id, position or name. Instance goes through the resource cache with a loader that calls
 * LoadFile, which validates each record through ReadClips. Lookups return pointers into the
 * tables, so changing a table can leave earlier results dangling.
 */
#include "game/utilities/components/hybird_audio_collection.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/util/json_reader.hpp"

namespace Utilities::Components {

namespace {

using Clip = HybirdAudioCollection::Clip;

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values other than EOF, which a plain char can hold.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Reads one table in file order, so a record's array position is also its index for
// GetClipByIndex. A missing key gives an empty table, while any bad record throws and abandons the
// whole load.
std::vector<Clip> ReadClips(const nlohmann::json& root, const char* key,
                            const std::filesystem::path& path) {
    std::vector<Clip> out;
    auto it = root.find(key);
    if (it == root.end())
        return out;
    if (!it->is_array())
        throw std::runtime_error(
            fmt::format("{}: \"{}\" must be an array of clip records", path.string(), key));
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& e = (*it)[i];
        const std::string where = fmt::format("{}: {}[{}]", path.string(), key, i);
        if (!e.is_object())
            throw std::runtime_error(where + ": must be an object");
        auto text = [&](const char* field) {
            auto f = e.find(field);
            if (f == e.end() || !f->is_string() || f->get<std::string>().empty())
                throw std::runtime_error(
                    fmt::format("{}: \"{}\" must be a non-empty text", where, field));
            return f->get<std::string>();
        };
        // Optional number: an absent field takes the fallback, but one that is present with
        // another type, null included, is an error.
        auto whole = [&](const char* field, int fallback) {
            auto f = e.find(field);
            if (f == e.end())
                return fallback;
            if (!f->is_number_integer())
                throw std::runtime_error(
                    fmt::format("{}: \"{}\" must be a whole number", where, field));
            return f->get<int>();
        };
        Clip c;
        c.fileName = text("fileName");
        // The default id is the array position and can collide with an explicit one: if entry 0
        // has id 1 and entry 1 has none, both have id 1 and GetClipById(1) returns entry 0.
        c.id = whole("id", static_cast<int>(i));
        c.limitNumber = whole("limitNumber", 0);
        // The sound name falls back to fileName only when "clip" is absent; an empty "clip"
        // throws.
        const std::string sound = e.contains("clip") ? text("clip") : c.fileName;
        c.clip = engine::Resources::load<engine::AudioClip>(sound);
        if (!c.clip)
            throw std::runtime_error(fmt::format("{}: no sound named '{}'", where, sound));
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

std::unique_ptr<HybirdAudioCollection> HybirdAudioCollection::LoadFile(
    const std::filesystem::path& path) {
    const nlohmann::json root = engine::json::parseFile(path);
    if (!root.is_object())
        throw std::runtime_error(fmt::format("{}: must be one JSON object", path.string()));
    auto out = std::make_unique<HybirdAudioCollection>();
    out->SFXClips = ReadClips(root, "SFXClips", path);
    out->musicClips = ReadClips(root, "musicClips", path);
    return out;
}

HybirdAudioCollection* HybirdAudioCollection::Instance() {
    // Set each time: the asset cache (and its loaders) may have been reset since.
    engine::Resources::setLoader<HybirdAudioCollection>(
        [](const std::filesystem::path& root, std::string_view name) {
            // An absent file yields null instead of an exception, which is why users of Instance
            // check its result. A file that exists but is malformed makes LoadFile throw.
            const auto path = root / "audio" / (std::string(name) + ".json");
            return std::filesystem::exists(path) ? LoadFile(path) : nullptr;
        });
    return engine::Resources::load<HybirdAudioCollection>(kAssetName);
}

// Linear search in table order. pIndex is written on both outcomes, with -1 for no match, so a
// caller's earlier value does not survive.
const Clip* HybirdAudioCollection::GetClipById(int pId, bool pIsMusic, int& pIndex) const {
    const auto& list = pIsMusic ? musicClips : SFXClips;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == pId) {
            pIndex = static_cast<int>(i);
            return &list[i];
        }
    }
    pIndex = -1;
    return nullptr;
}

const Clip* HybirdAudioCollection::GetClipByIndex(int pIndex, bool pIsMusic) const {
    const auto& list = pIsMusic ? musicClips : SFXClips;
    // Negative positions are refused here too, so the -1 that the other lookups report for a miss
    // can be passed in and gives null.
    if (pIndex < 0 || pIndex >= static_cast<int>(list.size()))
        return nullptr;
    return &list[static_cast<std::size_t>(pIndex)];
}

const Clip* HybirdAudioCollection::GetClip(std::string_view pName, bool pIsMusic,
                                           int& pIndex) const {
    const auto& list = pIsMusic ? musicClips : SFXClips;
    // The wanted name is lowered once, outside the loop; each stored name is lowered as it is
    // compared and keeps its original spelling.
    const std::string wanted = Lower(pName);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Lower(list[i].fileName) == wanted) {
            pIndex = static_cast<int>(i);
            return &list[i];
        }
    }
    pIndex = -1;
    return nullptr;
}

}  // namespace Utilities::Components
