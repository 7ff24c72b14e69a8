/*
 * Turns JSON lists of sound names into clip pointers and answers lookups by position or by name.
 * Instance registers a loader with the resource cache, that loader calls LoadFile, and LoadFile
 * fills both lists through ReadClips. The getters share At and Named, so effects and music treat a
 * miss alike. The lists hold plain pointers obtained from engine::Resources, and nothing here
 * frees them.
 */
#include "game/utilities/components/audio_collection.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/util/json_reader.hpp"

namespace Utilities::Components {

namespace {

using Clips = std::vector<const engine::AudioClip*>;

// With 3 clips, 0 to 2 are valid while -1 and 3 give null. The sign is tested before the cast to
// size_t, which would turn -1 into a huge position.
const engine::AudioClip* At(const Clips& clips, int index) {
    if (index < 0 || index >= static_cast<int>(clips.size()))
        return nullptr;
    return clips[static_cast<std::size_t>(index)];
}

// Scans from the front, so of two entries with the same name the first one wins. Entries are
// dereferenced unchecked, which holds for lists built by ReadClips because it never stores null.
const engine::AudioClip* Named(const Clips& clips, std::string_view name, int* index) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i]->name() == name) {
            if (index)
                *index = static_cast<int>(i);
            return clips[i];
        }
    }
    return nullptr;
}

// Keeps the file's order and any duplicates, since positions are used as indices. An absent key
// gives an empty list, but one bad entry rejects the whole list. Positions in the messages count
// from 0.
Clips ReadClips(const nlohmann::json& root, const char* key, const std::filesystem::path& path) {
    Clips out;
    auto it = root.find(key);
    if (it == root.end())
        return out;
    if (!it->is_array())
        throw std::runtime_error(
            fmt::format("{}: \"{}\" must be an array of clip names", path.string(), key));
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& entry = (*it)[i];
        if (!entry.is_string() || entry.get<std::string>().empty())
            throw std::runtime_error(fmt::format("{}: {}[{}]: a clip name must be a non-empty text",
                                                 path.string(), key, i));
        const std::string name = entry.get<std::string>();
        const engine::AudioClip* clip = engine::Resources::load<engine::AudioClip>(name);
        if (!clip)
            throw std::runtime_error(
                fmt::format("{}: {}[{}]: no sound named '{}'", path.string(), key, i, name));
        out.push_back(clip);
    }
    return out;
}

}  // namespace

std::unique_ptr<AudioCollection> AudioCollection::LoadFile(const std::filesystem::path& path) {
    const nlohmann::json root = engine::json::parseFile(path);
    if (!root.is_object())
        throw std::runtime_error(fmt::format("{}: must be one JSON object", path.string()));
    // Owned from the start, so a throw from either ReadClips call frees the half-filled
    // collection.
    auto out = std::make_unique<AudioCollection>();
    out->sfxClips = ReadClips(root, "sfxClips", path);
    out->musicClips = ReadClips(root, "musicClips", path);
    return out;
}

AudioCollection* AudioCollection::Instance() {
    // Set each time: the asset cache (and its loaders) may have been reset since.
    engine::Resources::setLoader<AudioCollection>(
        [](const std::filesystem::path& root, std::string_view name) {
            // An absent file is reported as null, whereas a file that exists but is malformed
            // makes LoadFile throw.
            const auto path = root / "audio" / (std::string(name) + ".json");
            return std::filesystem::exists(path) ? LoadFile(path) : nullptr;
        });
    return engine::Resources::load<AudioCollection>(kAssetName);
}

const engine::AudioClip* AudioCollection::GetSFXClip(int pIndex) const {
    return At(sfxClips, pIndex);
}
const engine::AudioClip* AudioCollection::GetSFXClip(std::string_view pName) const {
    return Named(sfxClips, pName, nullptr);
}
const engine::AudioClip* AudioCollection::GetSFXClip(std::string_view pKey, int& pIndex) const {
    return Named(sfxClips, pKey, &pIndex);
}
const engine::AudioClip* AudioCollection::GetMusicClip(int pKey) const {
    return At(musicClips, pKey);
}
const engine::AudioClip* AudioCollection::GetMusicClip(std::string_view pKey) const {
    return Named(musicClips, pKey, nullptr);
}
const engine::AudioClip* AudioCollection::GetMusicClip(std::string_view pKey, int& pIndex) const {
    return Named(musicClips, pKey, &pIndex);
}

}  // namespace Utilities::Components
