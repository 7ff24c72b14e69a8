#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace Utilities::Components {

// HybirdAudioManager's clip table, read from CONTENT/audio/HybirdAudioCollection.json:
//   {"SFXClips": [{"fileName": "Click", "id": 1, "limitNumber": 2, "clip": "sfx_click"}, ...],
//    "musicClips": [...]}
// Names compare without regard to case; ids need not be positions, and the first of equal ids
// wins.
class HybirdAudioCollection {
public:
    static constexpr std::string_view kAssetName = "HybirdAudioCollection";

    struct Clip {
        std::string fileName;
        int id = 0;
        int limitNumber = 0;  // 0 or less: no limit
        const engine::AudioClip* clip = nullptr;
    };

    static HybirdAudioCollection* Instance();
    // Throws std::runtime_error naming the file and the entry on a bad file.
    static std::unique_ptr<HybirdAudioCollection> LoadFile(const std::filesystem::path& path);

    const Clip* GetClipById(int pId, bool pIsMusic, int& pIndex) const;
    const Clip* GetClipByIndex(int pIndex, bool pIsMusic) const;
    const Clip* GetClip(std::string_view pName, bool pIsMusic, int& pIndex) const;

    std::vector<Clip> SFXClips;
    std::vector<Clip> musicClips;
};

}  // namespace Utilities::Components
