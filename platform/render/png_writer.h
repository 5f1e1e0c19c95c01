#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes 8-bit RGB pictures as PNG files with no library: zlib framing with fixed-Huffman
// deflate blocks (runs and repeated rows compress to almost nothing), CRC-32 per chunk
// and Adler-32 over the picture data.
class PngWriter {
public:
    // `rgb` holds width × height × 3 bytes, rows from the top. False (and a warning) when
    // the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
    // Writes encoded bytes; false (and a warning) when the file cannot be written.
    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
    // The whole file in memory.
    static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgb);
    // A width × height picture of one colour (channels 0..255).
    static std::vector<uint8_t> Encode(int width, int height, uint8_t r, uint8_t g, uint8_t b);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
    // A zlib stream of `data`.
    static std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data);
};

} // namespace platform
