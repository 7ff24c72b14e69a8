/*
 * Decodes packed tile data in separate steps that a caller can chain: base64 text to bytes,
 * compressed bytes to plain bytes, and bytes to 32-bit words. Each step returns nullopt on bad
 * input instead of a partial result, and inflate also gives the reason in its error argument.
 */
#include "engine/tilemap/tile_data_codec.hpp"

#include <zlib.h>

#include <array>
#include <limits>

namespace engine {
namespace {

// Characters outside the alphabet stay at -1, which the decoder takes as an error. 'A' maps to 0,
// 'a' to 26 and '0' to 52.
constexpr std::array<int, 256> makeBase64Table() {
    std::array<int, 256> table{};
    for (int& v : table)
        v = -1;
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    return table;
}

constexpr std::array<int, 256> kBase64 = makeBase64Table();

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

std::optional<std::vector<std::uint8_t>> TileDataCodec::decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    int padding = 0;
    for (const char c : text) {
        if (isSpace(c))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = kBase64[static_cast<unsigned char>(c)];
        if (v < 0 || padding > 0)
            return std::nullopt;  // a letter after padding is as broken as a foreign character
        // Six bits come in per letter and a byte leaves once eight are waiting. For "TW" the
        // values 19 and 22 make 1238 in 12 bits; shifting out the 4 left over gives 77. Older bits
        // may stay above, hence the mask.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFFu));
        }
    }
    if (padding > 2)
        return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> TileDataCodec::inflate(const std::vector<std::uint8_t>& in,
                                                                std::string& error) {
    // zlib counts input in a uInt, so a larger size would be cut short by the cast below.
    if (in.size() > std::numeric_limits<uInt>::max()) {
        error = "compressed data too large";
        return std::nullopt;
    }
    z_stream stream{};
    // 15 + 32: largest window, and let zlib detect a zlib or a gzip header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        error = "cannot start decompression";
        return std::nullopt;
    }
    std::vector<std::uint8_t> input = in;  // zlib's next_in is not const on older headers
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 16 * 1024> chunk{};
    int status = Z_OK;
    // Output is collected a chunk at a time until zlib reports the end. Input that stops early
    // cannot loop forever: with no progress possible, zlib returns Z_BUF_ERROR.
    while (status != Z_STREAM_END) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            error = stream.msg != nullptr ? stream.msg : "damaged compressed data";
            if (status == Z_BUF_ERROR)
                error = "compressed data ends early";
            // Once inflateInit2 has succeeded, each way out must call inflateEnd to release zlib's
            // state.
            inflateEnd(&stream);
            return std::nullopt;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + (chunk.size() - stream.avail_out));
    }
    inflateEnd(&stream);
    return out;
}

std::optional<std::vector<std::uint32_t>> TileDataCodec::words(
    const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() % 4 != 0)
        return std::nullopt;
    std::vector<std::uint32_t> out(bytes.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint8_t* b = &bytes[i * 4];
        // The lowest byte comes first whatever the machine's own order: 01 00 00 80 gives
        // 0x80000001. Widening before the shift keeps the top byte out of a signed int's sign bit.
        out[i] = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                 (static_cast<std::uint32_t>(b[2]) << 16) |
                 (static_cast<std::uint32_t>(b[3]) << 24);
    }
    return out;
}

}  // namespace engine
