/*
 * Estimates text widths without glyph data: UTF-8 is decoded to code points, each gets a half or
 * full em, and the advances are summed. A Font carries a name and a few settings, so loading one
 * only checks that the path is known and takes the name from its last part.
 */
#include "platform/ui/font.h"

#include "platform/ui/sprite_catalogue.h"

namespace platform {

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xe0) == 0xc0) {
            cp = c & 0x1f;
            extra = 1;
        } else if ((c & 0xf0) == 0xe0) {
            cp = c & 0x0f;
            extra = 2;
        } else if ((c & 0xf8) == 0xf0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up, cannot start a
            // character.
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size()) {
                valid = false;
                break;
            }
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
            // 0xE9.
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (!valid) {
            out.push_back(0xfffd);
            // Only the lead byte is skipped, so the bytes after it are decoded afresh: C3 41 gives
            // U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

float Font::Advance(char32_t c, int size) {
    const float s = static_cast<float>(size);
    // East Asian ideographs, kana, hangul and full-width forms take a full em.
    const bool wide = (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0xa4cf) || (c >= 0xac00 && c <= 0xd7a3) ||
                      (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xff60) ||
                      (c >= 0xffe0 && c <= 0xffe6) || (c >= 0x20000 && c <= 0x3fffd);
    // At size 20 a Latin letter advances 10 and an ideograph 20.
    return wide ? s : s * 0.5f;
}

float Font::MeasureLine(std::string_view text, int size) const {
    float width = 0.0f;
    for (char32_t c : DecodeUtf8(text)) width += Advance(c, size);
    return width;
}

std::shared_ptr<Font> Font::Default() {
    // Created on the first call. All callers get the same object, so a change to it shows
    // everywhere.
    static auto font = std::make_shared<Font>("Arial");
    return font;
}

std::shared_ptr<Font> Font::CreateDynamicFontFromOSFont(const std::string& fontName, int size) {
    auto font = std::make_shared<Font>(fontName);
    font->fontSize = size;
    return font;
}

std::vector<std::string> Font::GetOSInstalledFontNames() { return {"Arial"}; }

template <>
std::shared_ptr<Font> Resources::Load<Font>(const std::string& path) {
    if (!IsSafePath(path)) {
        Resolve(path, {""});   // logs the refusal
        return nullptr;
    }
    // A font listed in the catalogue needs no file on disk.
    if (!SpriteCatalogue::ListsFont(path) && !Resolve(path, {".ttf", ".otf"})) return nullptr;
    // "fonts/Title" yields the name "Title"; a path without a slash is used whole. Each load makes
    // a new Font.
    const size_t slash = path.find_last_of('/');
    return std::make_shared<Font>(slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace platform
