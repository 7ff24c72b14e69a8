#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace Utilities::Components {

// The clips AudioManager plays, read from CONTENT/audio/AudioCollection.json:
//   {"sfxClips": ["sfx_click", ...], "musicClips": ["music_menu", ...]}
// Each name is a sound the engine knows (synthesised or a file under the content folder). A
// position is the index used by index-based calls.
class AudioCollection {
public:
    static constexpr std::string_view kAssetName = "AudioCollection";

    // Loaded on first use and cached; null (with one logged error) when the asset is missing
    // or damaged.
    static AudioCollection* Instance();

    // Throws std::runtime_error naming the file and the entry on a bad file or a clip that does
    // not load.
    static std::unique_ptr<AudioCollection> LoadFile(const std::filesystem::path& path);

    const engine::AudioClip* GetSFXClip(int pIndex) const;
    const engine::AudioClip* GetSFXClip(std::string_view pName) const;
    // pIndex is left as it was when nothing matches.
    const engine::AudioClip* GetSFXClip(std::string_view pKey, int& pIndex) const;
    const engine::AudioClip* GetMusicClip(int pKey) const;
    const engine::AudioClip* GetMusicClip(std::string_view pKey) const;
    const engine::AudioClip* GetMusicClip(std::string_view pKey, int& pIndex) const;

    std::vector<const engine::AudioClip*> sfxClips;
    std::vector<const engine::AudioClip*> musicClips;
};

}  // namespace Utilities::Components
