#pragma once

#include <cstdint>

namespace engine {

// A global tile id as stored in tile layers and tile objects: the tile number in the low bits and
// four flip flags in the high ones. Always handled as unsigned 32-bit; a signed read would turn a
// horizontally flipped tile negative.
struct TileGid {
    static constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
    static constexpr std::uint32_t kFlipVertical = 0x40000000u;
    static constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
    static constexpr std::uint32_t kRotateHex120 = 0x10000000u;
    static constexpr std::uint32_t kFlagMask =
        kFlipHorizontal | kFlipVertical | kFlipDiagonal | kRotateHex120;

    std::uint32_t raw = 0;

    constexpr TileGid() = default;
    constexpr explicit TileGid(std::uint32_t value) : raw(value) {}

    constexpr std::uint32_t id() const { return raw & ~kFlagMask; }
    constexpr bool empty() const { return id() == 0; }
    constexpr bool flippedHorizontally() const { return (raw & kFlipHorizontal) != 0; }
    constexpr bool flippedVertically() const { return (raw & kFlipVertical) != 0; }
    // Swaps x and y; with the other two flags this gives the 90 degree rotations.
    constexpr bool flippedDiagonally() const { return (raw & kFlipDiagonal) != 0; }
    constexpr bool rotatedHex120() const { return (raw & kRotateHex120) != 0; }

    constexpr bool operator==(const TileGid&) const = default;
};

}  // namespace engine
