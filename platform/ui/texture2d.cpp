/*
 * Keeps a texture's pixels as one row-major array that is allocated only when needed. While the
 * array is empty, all pixels equal one blank colour, so filling or resizing needs no allocation.
 * Partial writes, whole-array reads and encoding first call Ensure, which builds the array;
 * single-pixel and block reads answer from the blank colour instead. Since Ensure changes a
 * mutable member from const methods, even const calls can allocate and need outside locking when
 * threads share a texture.
 */
#include "platform/ui/texture2d.h"

#include <algorithm>
#include <cmath>

#include "platform/log/debug.h"
#include "platform/math/mathf.h"
#include "platform/render/image_codec.h"

namespace platform {

namespace {

// Maps any coordinate into 0..size-1. With size 4, Repeat turns -1 into 3, because the negative
// remainder gets size added. Mirror turns 5 into 2 and -1 into 0, so edge pixels appear twice in a
// row. MirrorOnce turns -3 into 2, but -9 reflects to 8 and is clamped to 3.
int Wrap(int v, int size, TextureWrapMode mode) {
    if (size <= 0) return 0;
    switch (mode) {
        case TextureWrapMode::Repeat: {
            const int m = v % size;
            return m < 0 ? m + size : m;
        }
        case TextureWrapMode::Mirror: {
            const int period = size * 2;
            int m = v % period;
            if (m < 0) m += period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::MirrorOnce: {
            const int m = v < 0 ? -v - 1 : v;
            return std::clamp(m, 0, size - 1);
        }
        case TextureWrapMode::Clamp:
            break;
    }
    return std::clamp(v, 0, size - 1);
}

} // namespace

// Sizes below 1 become 1, so there is at least one pixel to index.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format), mipChain_(mipChain) {}

// Counts the halvings of the longer side down to 1, leaving out the base level: 256x64 gives 8,
// and 1x1 gives 0.
int Texture2D::MipLevels() const {
    int levels = 0;
    for (int s = std::max(width_, height_); s > 1; s >>= 1) ++levels;
    return levels;
}

// An empty array is the marker for "all blank", so it must be filled with blank_ before anything
// indexes it.
void Texture2D::Ensure() const {
    if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width_) * height_, blank_);
}

size_t Texture2D::Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

Color Texture2D::GetPixel(int x, int y) const {
    x = Wrap(x, width_, wrapMode);
    y = Wrap(y, height_, wrapMode);
    if (pixels_.empty()) return blank_;
    return pixels_[Index(x, y)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an
    // equal mix of columns 1 and 2. At u = 0, fx is -0.5 and x0 is -1, which GetPixel resolves by
    // wrapMode. floor, unlike a plain cast, rounds negatives down and keeps tx in 0..1.
    const float fx = u * width_ - 0.5f;
    const float fy = v * height_ - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color a = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color b = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(a, b, ty);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    // Writes outside the texture are dropped, whereas GetPixel wraps or clamps them.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Ensure();
    pixels_[Index(x, y)] = Color32(color);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_)
        throw Failure("Texture rectangle is out of bounds");
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(blockWidth) * blockHeight);
    for (int j = 0; j < blockHeight; ++j)
        for (int i = 0; i < blockWidth; ++i)
            out.push_back(pixels_.empty() ? Color(blank_) : Color(pixels_[Index(x + i, y + j)]));
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ || y + blockHeight > height_)
        throw Failure("Texture rectangle is out of bounds");
    // A longer array is accepted and its surplus ignored.
    if (colors.size() < static_cast<size_t>(blockWidth) * blockHeight)
        throw Failure("Size of data to be filled was larger than the size of data available in the source array.");
    // Pixels outside the block must keep the blank colour, so the array has to exist before a
    // partial write.
    Ensure();
    for (int j = 0; j < blockHeight; ++j)
        for (int i = 0; i < blockWidth; ++i)
            pixels_[Index(x + i, y + j)] = Color32(colors[static_cast<size_t>(j) * blockWidth + i]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    Ensure();
    return pixels_;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() < static_cast<size_t>(width_) * height_)
        throw Failure("Size of data to be filled was larger than the size of data available in the source array.");
    // The whole array is replaced, so Ensure is not needed first.
    pixels_.assign(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(width_) * height_);
}

// Returns a reference to the live array: later writes show through it, and Fill or Reinitialize
// empties it.
const std::vector<Color32>& Texture2D::RawPixels() const {
    Ensure();
    return pixels_;
}

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
    ++applyCount_;
    if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::Reinitialize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    pixels_.clear();
    // Without this reset, the colour of an earlier Fill would show up as the new content.
    blank_ = Color32(0, 0, 0, 0);
    return true;
}

void Texture2D::Fill(const Color32& color) {
    // Dropping the array is what makes blank_ apply to all pixels.
    pixels_.clear();
    blank_ = color;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& data, bool markNonReadable) {
    return LoadImage(data.data(), data.size(), markNonReadable);
}

bool Texture2D::LoadImage(const uint8_t* data, size_t size, bool markNonReadable) {
    std::string ignored;
    return LoadImage(data, size, markNonReadable, ignored);
}

bool Texture2D::LoadImage(const uint8_t* data, size_t size, bool markNonReadable, std::string& error) {
    int w = 0, h = 0;
    std::vector<Color32> decoded;
    // Decoding goes into locals, so a failure returns before any member has changed.
    if (!ImageCodec::Decode(data, size, w, h, decoded, &error)) return false;
    width_ = w;
    height_ = h;
    format_ = TextureFormat::RGBA32;
    pixels_ = std::move(decoded);
    readable_ = !markNonReadable;
    ++applyCount_;
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    Ensure();
    return ImageCodec::EncodePng(width_, height_, pixels_);
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    Ensure();
    return ImageCodec::EncodeJpeg(width_, height_, pixels_, quality);
}

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    // Built on first use and shared by all callers, so a write to it is seen by everyone holding
    // it.
    static auto white = [] {
        auto t = std::make_shared<Texture2D>(4, 4);
        t->name = "WhiteTexture";
        t->Fill(Color32(255, 255, 255, 255));
        return t;
    }();
    return white;
}

std::shared_ptr<Texture2D> Texture2D::blackTexture() {
    static auto black = [] {
        auto t = std::make_shared<Texture2D>(4, 4);
        t->name = "BlackTexture";
        t->Fill(Color32(0, 0, 0, 255));
        return t;
    }();
    return black;
}

} // namespace platform
