#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace platform {

// The engine's one image codec: PNG through libpng and JPEG through libjpeg-turbo, to and
// from 8-bit RGBA pixels.
//
// Decoding takes every standard PNG (grey, grey with alpha, RGB, RGBA and palette images at
// every bit depth, transparency chunks, interlacing; 16-bit samples keep their high byte)
// and baseline or progressive JPEG in grey or colour. Damaged or truncated data, a JPEG the
// library has to patch up (its warnings), and images with a side above kMaxSide or more than
// kMaxPixels pixels are refused with a reason; nothing is thrown and nothing leaks.
// Pixels are kept bottom row first, as textures store them.
//
// Encoding writes compressed PNG (zlib level 6, adaptive filters) and JPEG of a quality
// from 1 to 100; alpha is dropped in JPEG.
class ImageCodec {
public:
    enum class Format { Unknown, Png, Jpeg };

    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

    // The format by the file's first bytes.
    static Format Detect(const std::uint8_t* data, std::size_t size);

    // PNG or JPEG to RGBA, rows bottom first. False (the outputs untouched, `error` set when
    // given) for anything else.
    static bool Decode(const std::uint8_t* data, std::size_t size, int& width, int& height,
                       std::vector<Color32>& pixels, std::string* error = nullptr);

    // RGBA pixels, bottom row first, to a PNG file in memory (with alpha). Empty when the
    // size does not match the pixels.
    static std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels);
    // RGB bytes (width × height × 3, rows from the top) to a PNG without alpha.
    static std::vector<std::uint8_t> EncodePngRgb(int width, int height, const std::vector<std::uint8_t>& rgb);
    // RGBA pixels, bottom row first, to a JPEG of that quality (clamped to 1..100).
    static std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<Color32>& pixels,
                                                int quality = 75);

    // Writes encoded bytes to a file (replacing it whole); false and a warning when it cannot.
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

} // namespace platform
