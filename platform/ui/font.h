#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/resources.h"

namespace platform {

// A font, as text components refer to it. Nothing is rasterised: a font supplies simple
// metrics for layout (an advance of half the font size for narrow characters and the full
// size for wide ones such as CJK ideographs; a line height of 1.15 times the size).
class Font {
public:
    explicit Font(std::string name = "Arial") : name(std::move(name)) {}

    std::string name;
    bool dynamic = true;
    int fontSize = 0;   // 0 for a dynamic font

    // Advance of one character (a Unicode code point) at a size, in pixels.
    static float Advance(char32_t c, int size);
    float lineHeight(int size) const { return static_cast<float>(size) * 1.15f; }
    // Width of one line of UTF-8 text at a size.
    float MeasureLine(std::string_view text, int size) const;

    // The built-in "Arial", shared.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> CreateDynamicFontFromOSFont(const std::string& fontName, int size);
    static std::vector<std::string> GetOSInstalledFontNames();
};

// Splits UTF-8 text into code points (invalid bytes come out as U+FFFD).
std::vector<char32_t> DecodeUtf8(std::string_view text);

// A font by resource path: one the sprite catalogue lists under "fonts", or a .ttf / .otf
// file at that path. nullptr otherwise.
template <>
std::shared_ptr<Font> Resources::Load<Font>(const std::string& path);

} // namespace platform
