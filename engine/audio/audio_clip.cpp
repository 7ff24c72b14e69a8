/*
 * Turns a synthesised sound's name or a WAV or OGG file into an AudioClip with all its samples in
 * memory. Resources calls loadFrom through the installed loader; it tries the sound recipes, then
 * the content files, and passes a found file through loadFile to decode. An absent sound is a null
 * result, while an unreadable or unrecognised file throws AudioError.
 */
#include "engine/audio/audio_clip.hpp"

#include <fmt/format.h>

#include <atomic>
#include <cstring>
#include <fstream>

#include "engine/assets/content_files.hpp"
#include "engine/assets/resources.hpp"
#include "engine/audio/audio_error.hpp"
#include "engine/audio/sdl_decoder.hpp"
#include "engine/audio/sound_generator.hpp"
#include "engine/audio/wav_decoder.hpp"

namespace engine {
namespace {

// Atomic, so clips built on different threads still get different ids.
std::atomic<std::uint64_t> nextClipId{1};

bool hasPrefix(std::span<const std::uint8_t> b, const char* tag) {
    // The size is checked first, so memcmp never reads past a file shorter than the tag.
    std::size_t n = std::strlen(tag);
    return b.size() >= n && std::memcmp(b.data(), tag, n) == 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, PcmData pcm)
    : name_(std::move(name)),
      id_(nextClipId.fetch_add(1)),
      pcm_(std::make_shared<const PcmData>(std::move(pcm))) {}

double AudioClip::length() const {
    // Counts frames, not samples: 88200 stereo samples at 44100 Hz are 44100 frames, so 1.0 s. A
    // rate of 0 gives length 0 instead of a division by zero.
    return pcm_->sampleRate > 0
               ? static_cast<double>(frames()) / static_cast<double>(pcm_->sampleRate)
               : 0.0;
}

std::unique_ptr<AudioClip> AudioClip::decode(std::string name, std::span<const std::uint8_t> bytes,
                                             const std::string& what) {
    // The leading bytes choose the decoder, so a file's extension has no say in how it is read.
    if (hasPrefix(bytes, "RIFF"))
        return std::make_unique<AudioClip>(std::move(name), decodeWav(bytes, what));
    if (hasPrefix(bytes, "OggS"))
        return std::make_unique<AudioClip>(std::move(name), decodeWithSdlMixer(bytes, what));
    if (bytes.empty())
        throw AudioError(fmt::format("{}: the file is empty", what));
    throw AudioError(fmt::format("{}: byte 0: neither a WAV (RIFF) nor an OGG file", what));
}

std::unique_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& path,
                                               std::string name) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw AudioError(fmt::format("{}: cannot be opened", path.string()));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // Loading sounds/door.ogg without a name calls the clip "door"; loadFrom passes the requested
    // name, folder included.
    if (name.empty())
        name = path.stem().string();
    return decode(std::move(name), bytes, path.string());
}

std::unique_ptr<AudioClip> AudioClip::loadFrom(const std::filesystem::path& root,
                                               std::string_view name) {
    if (const SoundRecipe* recipe = SoundGenerator::find(name))
        return SoundGenerator::generate(*recipe);
    const auto files = contentFiles(root, name, {".wav", ".ogg"});
    // Null lets Resources log the name as not found and remember it.
    if (files.empty())
        return nullptr;
    return loadFile(files.front(), std::string(name));
}

void AudioClip::installLoader() {
    Resources::setLoader<AudioClip>([](const std::filesystem::path& root, std::string_view name) {
        return loadFrom(root, name);
    });
}

}  // namespace engine
