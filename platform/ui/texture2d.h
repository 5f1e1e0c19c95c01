#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/resources.h"
#include "platform/math/color.h"

namespace platform {

enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// An image asset. Assets are shared (std::shared_ptr); they are not scene objects.
class Texture {
public:
    virtual ~Texture() = default;
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;

    virtual int width() const = 0;
    virtual int height() const = 0;
};

// A 2D texture with readable pixels, stored bottom row first (pixel (0, 0) is the bottom
// left). Pixels are kept as 8-bit RGBA whatever the format; a texture that was never
// written reads as fully transparent black, without storing anything until it is.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                             bool mipChain = true) {
        return std::make_shared<Texture2D>(width, height, format, mipChain);
    }

    int width() const override { return width_; }
    int height() const override { return height_; }
    TextureFormat format() const { return format_; }
    int mipmapCount() const { return mipChain_ ? 1 + MipLevels() : 1; }
    bool isReadable() const { return readable_; }
    // Times Apply was called (what a renderer would have uploaded).
    int applyCount() const { return applyCount_; }

    // Coordinates outside the texture wrap or clamp by wrapMode.
    Color GetPixel(int x, int y) const;
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(int x, int y, const Color& color);
    std::vector<Color> GetPixels() const;
    // A block; fails with "Texture rectangle is out of bounds" when it does not fit.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& colors);
    const std::vector<Color32>& RawPixels() const;   // bottom row first
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // New size; the content is cleared.
    bool Reinitialize(int width, int height);
    bool Resize(int width, int height) { return Reinitialize(width, height); }
    // Every pixel to one colour (stored lazily).
    void Fill(const Color32& color);

    // Replaces size and pixels with a PNG or JPEG image (the format becomes RGBA32). False,
    // with the texture unchanged (and `error` saying why), for anything that is not a valid
    // image of a size the engine takes (ImageCodec).
    bool LoadImage(const std::vector<uint8_t>& data, bool markNonReadable = false);
    bool LoadImage(const uint8_t* data, size_t size, bool markNonReadable = false);
    bool LoadImage(const uint8_t* data, size_t size, bool markNonReadable, std::string& error);
    std::vector<uint8_t> EncodeToPNG() const;
    // A JPEG of the pixels (alpha dropped), quality 1..100.
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

    static std::shared_ptr<Texture2D> whiteTexture();
    static std::shared_ptr<Texture2D> blackTexture();

private:
    int MipLevels() const;
    void Ensure() const;
    size_t Index(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = true;
    bool readable_ = true;
    int applyCount_ = 0;
    mutable std::vector<Color32> pixels_;   // empty until first needed: every pixel is blank_
    Color32 blank_ = Color32(0, 0, 0, 0);
};

// A texture from the assets: a PNG file at the resource path, else the texture of a
// sprite (or atlas) in the sprite catalogue. nullptr when neither exists.
template <>
std::shared_ptr<Texture2D> Resources::Load<Texture2D>(const std::string& path);

} // namespace platform
