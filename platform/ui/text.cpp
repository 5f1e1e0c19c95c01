/*
 * Works out how a text breaks into lines and how much room it needs. Markup is stripped first,
 * then the text is split at newlines and each paragraph is wrapped by character advances. Lines is
 * the shared step: height, fitting and best-fit size are computed from its result for a given font
 * size.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/math/mathf.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

bool IsTagName(std::string_view name) {
    return name == "b" || name == "i" || name == "color" || name == "size" || name == "material" || name == "quad";
}

// Removes <b>, </b>, <color=#ff0000>, </color> and the like.
std::string StripTags(const std::string& in) {
    // A '<' is dropped only together with a known tag; otherwise it is copied and scanning resumes
    // one character later. So "<<b>" becomes "<", and "a < b" is unchanged. Tags need not be
    // paired.
    std::string out;
    size_t i = 0;
    while (i < in.size()) {
        if (in[i] == '<') {
            const size_t close = in.find('>', i);
            if (close != std::string::npos) {
                std::string_view tag(in.data() + i + 1, close - i - 1);
                if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
                const size_t eq = tag.find('=');
                if (IsTagName(tag.substr(0, eq))) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(in[i]);
        ++i;
    }
    return out;
}

// Writes the half-open range [from, to) as UTF-8. For example, U+20AC takes the three-byte branch
// and gives e2 82 ac.
std::string Encode(const std::vector<char32_t>& cps, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        char32_t c = cps[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
    }
    return out;
}

// Breaks one paragraph into lines no wider than maxWidth (breaking at spaces where it can).
void Wrap(const std::vector<char32_t>& cps, int size, float maxWidth, std::vector<std::string>& lines) {
    size_t start = 0;
    while (start < cps.size()) {
        float width = 0.0f;
        size_t end = start;
        size_t lastSpace = std::string::npos;
        while (end < cps.size()) {
            const float advance = Font::Advance(cps[end], size);
            // The second condition accepts at least one character per line even if it is wider
            // than maxWidth; without it the outer loop would never advance.
            if (width + advance > maxWidth && end > start) break;
            if (cps[end] == U' ') lastSpace = end;
            width += advance;
            ++end;
        }
        // Break at the last space and drop it. With advances of 10 and a width of 60, "aa bb cc"
        // overflows at the first 'c' and becomes "aa bb" and "cc". A space at the very start is
        // ignored, as it would produce an empty line.
        if (end < cps.size() && lastSpace != std::string::npos && lastSpace > start) {
            lines.push_back(Encode(cps, start, lastSpace));
            start = lastSpace + 1;
        } else {
            // Either the rest fits, or a word has no usable space and is cut where it overflows;
            // spaces at the cut are then skipped.
            lines.push_back(Encode(cps, start, end));
            start = end;
            while (start < cps.size() && cps[start] == U' ' && end < cps.size()) ++start;
        }
    }
}

} // namespace

Text::Text() : font(Font::Default()) {}

std::string Text::plainText() const { return supportRichText ? StripTags(text) : text; }

float Text::LineHeight(int size) const {
    const Font& f = font ? *font : *Font::Default();
    return f.lineHeight(size) * lineSpacing;
}

std::vector<std::string> Text::Lines(int size) const {
    std::vector<std::string> out;
    const std::string plain = plainText();
    const RectTransform* rt = rectTransform();
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt;
    // An infinite width never overflows, so each paragraph stays on one line.
    const float maxWidth = wrap ? rt->rect().width : Mathf::Infinity;
    size_t start = 0;
    for (;;) {
        const size_t nl = plain.find('\n', start);
        const std::string paragraph = plain.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Wrap adds nothing for empty input, so blank lines are added here. Empty text counts as
        // one line, and "a\n" as two.
        if (paragraph.empty()) {
            out.emplace_back();
        } else {
            Wrap(DecodeUtf8(paragraph), size, maxWidth, out);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

bool Text::Fits(int size) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return true;
    const Rect r = rt->rect();
    const auto ls = Lines(size);
    // The small margin absorbs floating-point rounding when the text exactly fills the box.
    if (static_cast<float>(ls.size()) * LineHeight(size) > r.height + 0.001f) return false;
    // Wrapped lines were already broken to the width, so only Overflow mode needs this check.
    if (horizontalOverflow == HorizontalWrapMode::Overflow) {
        const Font& f = font ? *font : *Font::Default();
        for (const auto& l : ls)
            if (f.MeasureLine(l, size) > r.width + 0.001f) return false;
    }
    return true;
}

// Tries sizes from the largest down and lays out the text again for each, so a wide range costs
// more. The smallest size is returned without a test, as the fallback when nothing larger fits.
// Swapped limits are tolerated.
int Text::fontSizeUsedForBestFit() const {
    if (!resizeTextForBestFit) return fontSize;
    const int lo = std::min(resizeTextMinSize, resizeTextMaxSize);
    for (int s = std::max(resizeTextMinSize, resizeTextMaxSize); s > lo; --s)
        if (Fits(s)) return s;
    return lo;
}

// Measures unwrapped paragraphs at fontSize, ignoring both the current rectangle and best fit.
float Text::preferredWidth() const {
    const Font& f = font ? *font : *Font::Default();
    float widest = 0.0f;
    const std::string plain = plainText();
    size_t start = 0;
    for (;;) {
        const size_t nl = plain.find('\n', start);
        widest = std::max(widest, f.MeasureLine(std::string_view(plain).substr(start, nl == std::string::npos
                                                                                    ? std::string::npos
                                                                                    : nl - start),
                                               fontSize));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return widest;
}

// In Wrap mode this depends on the current rectangle width, so the width must be settled before
// the height is read.
float Text::preferredHeight() const {
    return static_cast<float>(Lines(fontSize).size()) * LineHeight(fontSize);
}

} // namespace platform
