#include "core/saved_data/zorva_text_format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game::zorva {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void UppercaseExponent(char* first, char* last) {
    for (char* p = first; p != last; ++p)
        if (*p == 'e') *p = 'E';
}

bool HasFractionOrExponent(const char* first, const char* last) {
    for (const char* p = first; p != last; ++p)
        if (*p == '.' || *p == 'e' || *p == 'E') return true;
    return false;
}

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

void AppendUnitEscape(std::string& out, std::uint32_t unit) {
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

void AppendEscapedAscii(std::string& out, char c) {
    switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        default: out += c; break;
    }
}

// Decodes one UTF-8 sequence at text[i]; surrogates encoded on their own are accepted. Gives
// the code point and advances i, or none (i advanced past the bad byte).
std::optional<std::uint32_t> DecodeOne(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    std::uint32_t cp = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2; cp = lead & 0x1F; minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3; cp = lead & 0x0F; minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4; cp = lead & 0x07; minimum = 0x10000;
    } else {
        ++i;
        return std::nullopt;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return std::nullopt;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF) {
        ++i;
        return std::nullopt;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

} // namespace

void AppendDouble(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    UppercaseExponent(buffer, result.ptr);
    out.append(buffer, result.ptr);
    if (!HasFractionOrExponent(buffer, result.ptr)) out += ".0";
}

double ReduceSingle(float value) {
    const float magnitude = std::fabs(value);
    const bool direct = !std::isfinite(value) || magnitude == std::numeric_limits<float>::max() ||
                        magnitude > 7.9e28f || (magnitude != 0.0f && magnitude < 1e-28f);
    if (direct) return static_cast<double>(value);
    // Seven significant digits, rounded to nearest, then back to the double nearest that decimal.
    char buffer[32];
    auto printed = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::scientific, 6);
    double reduced = 0.0;
    std::from_chars(buffer, printed.ptr, reduced, std::chars_format::scientific);
    return reduced;
}

// The float's seven significant digits, printed as the double nearest them would be in the
// general format with 15 digits: since a double holds more than 15 digits, that print gives the
// seven digits back exactly, so they are formatted directly (one conversion instead of three).
void AppendSingle(std::string& out, float value) {
    const float magnitude = std::fabs(value);
    const bool direct = !std::isfinite(value) || magnitude == std::numeric_limits<float>::max() ||
                        magnitude > 7.9e28f || (magnitude != 0.0f && magnitude < 1e-28f);
    if (direct) {
        AppendDouble(out, static_cast<double>(value));
        return;
    }
    // "[-]d.dddddde[+-]XX": seven digits rounded to nearest from the float's exact value.
    char sci[32];
    const auto printed = std::to_chars(sci, sci + sizeof sci, static_cast<double>(value), std::chars_format::scientific, 6);
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[7];
    digits[0] = p[0];
    for (int k = 0; k < 6; ++k) digits[k + 1] = p[2 + k];
    p += 8;  // at the 'e'
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), printed.ptr, exponent);
    int significant = 7;
    while (significant > 1 && digits[significant - 1] == '0') --significant;
    if (digits[0] == '0') exponent = 0;  // zero

    char text[40];
    char* w = text;
    if (negative) *w++ = '-';
    if (exponent < -4 || exponent >= 15) {
        *w++ = digits[0];
        if (significant > 1) {
            *w++ = '.';
            for (int k = 1; k < significant; ++k) *w++ = digits[k];
        }
        *w++ = 'E';
        *w++ = exponent < 0 ? '-' : '+';
        const int e = exponent < 0 ? -exponent : exponent;
        if (e < 10) *w++ = '0';
        w = std::to_chars(w, text + sizeof text, e).ptr;
        out.append(text, w);
        return;
    }
    bool fraction = false;
    if (exponent >= 0) {
        for (int k = 0; k <= exponent; ++k) *w++ = k < 7 ? digits[k] : '0';
        if (significant > exponent + 1) {
            *w++ = '.';
            fraction = true;
            for (int k = exponent + 1; k < significant; ++k) *w++ = digits[k];
        }
    } else {
        *w++ = '0';
        *w++ = '.';
        fraction = true;
        for (int k = 0; k < -exponent - 1; ++k) *w++ = '0';
        for (int k = 0; k < significant; ++k) *w++ = digits[k];
    }
    out.append(text, w);
    if (!fraction) out += ".0";
}

namespace {
// Characters written as they are (printable ASCII but the quote and the backslash, and the
// control characters that have no escape).
constexpr bool Plain(unsigned char c) {
    return c < 0x80 && c != '"' && c != '\\' && c != '\a' && c != '\b' && c != '\t' && c != '\n' && c != '\f' &&
           c != '\r' && c != '\0';
}
} // namespace

void AppendQuoted(std::string& out, std::string_view utf8) {
    out += '"';
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t run = i;
        while (run < utf8.size() && Plain(static_cast<unsigned char>(utf8[run]))) ++run;
        if (run > i) {
            out.append(utf8.data() + i, run - i);
            i = run;
            if (i >= utf8.size()) break;
        }
        const char c = utf8[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            AppendEscapedAscii(out, c);
            ++i;
            continue;
        }
        const std::optional<std::uint32_t> cp = DecodeOne(utf8, i);
        if (!cp) {
            AppendUnitEscape(out, 0xFFFD);
        } else if (*cp >= 0x10000) {
            const std::uint32_t v = *cp - 0x10000;
            AppendUnitEscape(out, 0xD800 + (v >> 10));
            AppendUnitEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnitEscape(out, *cp);
        }
    }
    out += '"';
}

void AppendQuotedUnit(std::string& out, char16_t unit) {
    out += '"';
    if (unit < 0x80) AppendEscapedAscii(out, static_cast<char>(unit));
    else AppendUnitEscape(out, unit);
    out += '"';
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<char16_t> SingleUnit(std::string_view utf8) {
    if (utf8.empty()) return std::nullopt;
    std::size_t i = 0;
    const std::optional<std::uint32_t> cp = DecodeOne(utf8, i);
    if (!cp || i != utf8.size() || *cp > 0xFFFF) return std::nullopt;
    return static_cast<char16_t>(*cp);
}

std::string UnitToUtf8(char16_t unit) {
    std::string text;
    AppendUtf8(text, unit);
    return text;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> ParseUInt64(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return std::nullopt;
    std::uint64_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // Only digits, signs, "." and exponents: no words, no hexadecimal.
    for (const char* p = first; p != last; ++p) {
        const char c = *p;
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return std::nullopt;
    }
    double value = 0.0;
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ptr != last) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives an infinity, too small a zero, each with its sign.
        const bool negative = text.front() == '-';
        std::size_t e = text.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -magnitude : magnitude;
    }
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

std::string ShortestText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    UppercaseExponent(buffer, result.ptr);
    return std::string(buffer, result.ptr);
}

std::string ShortestText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    UppercaseExponent(buffer, result.ptr);
    return std::string(buffer, result.ptr);
}

} // namespace game::zorva
