#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"

namespace engine {

// Decodes a compressed sound (OGG Vorbis) with SDL_mixer into frames at kOutputRate. Without an
// open device it opens SDL's dummy output for the call, so headless runs decode the same way.
// Throws AudioError naming `what`.
PcmData decodeWithSdlMixer(std::span<const std::uint8_t> bytes, const std::string& what);

}  // namespace engine
