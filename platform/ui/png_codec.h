#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace platform {

// PNG images to and from 8-bit RGBA pixels.
//
// Decoding reads every standard form: grey, grey with alpha, RGB, RGBA and palette images
// at every bit depth (16-bit samples keep their high byte), transparency chunks, all five
// row filters and Adam7 interlacing; chunk checksums are verified. Images larger than
// kMaxPixels are refused. Rows come out bottom row first, as textures store them.
// Encoding writes RGBA, 8 bits, no filter, stored (uncompressed) deflate blocks.
class PngCodec {
public:
    static constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

    static bool Decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<Color32>& pixels,
                       std::string* error = nullptr);
    static std::vector<uint8_t> Encode(int width, int height, const std::vector<Color32>& pixels);
    static bool LooksLikePng(const uint8_t* data, size_t size);
};

} // namespace platform
