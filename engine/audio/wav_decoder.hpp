#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine {

// Decodes a RIFF/WAVE file with SDL's own reader (PCM 8/16/24/32-bit, 32-bit float, ADPCM,
// mu-law and A-law) into 16-bit frames at the file's own rate, so a clip keeps its exact length.
// A chunk cut short by the end of the file is refused rather than played in part. Throws
// AudioError naming `what`.
PcmData decodeWav(std::span<const std::uint8_t> bytes, const std::string& what);

}  // namespace engine
