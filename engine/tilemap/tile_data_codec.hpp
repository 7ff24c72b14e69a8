#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Undoes the base64 and compression of a Tiled tile layer's "data" string.
class TileDataCodec {
public:
    // Standard alphabet with '=' padding; whitespace is skipped. nullopt on any other character.
    static std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);
    // zlib or gzip stream (told apart by its header). On failure returns nullopt and sets error.
    static std::optional<std::vector<std::uint8_t>> inflate(const std::vector<std::uint8_t>& in,
                                                            std::string& error);
    // Little-endian 32-bit words; nullopt when the byte count is not a multiple of four.
    static std::optional<std::vector<std::uint32_t>> words(const std::vector<std::uint8_t>& bytes);
};

}  // namespace engine
