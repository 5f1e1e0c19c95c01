#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The deflate format (stored, fixed and dynamic Huffman blocks) and its zlib wrapper, for
// reading and writing PNG images without an outside library.
class Deflate {
public:
    // Decompresses a raw deflate stream. False on malformed data or when the output would
    // exceed `maxOutput` bytes; `consumed` is the number of input bytes used.
    static bool Inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t maxOutput,
                        size_t* consumed = nullptr);
    // A zlib stream: header, deflate data, Adler-32 check (verified).
    static bool ZlibInflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t maxOutput);
    // A zlib stream of stored blocks (no compression): valid, simple and fast.
    static std::vector<uint8_t> ZlibStore(const uint8_t* data, size_t size);

    static uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
};

} // namespace platform
