/*
 * Turns single numbers, characters and strings into the text of a saved value and parses numbers
 * and characters back. The number writers put characters straight into the caller's buffer and
 * return the new end, and the Append forms wrap them for string output. Strings arrive as UTF-8,
 * pass through one decoder and leave as quoted ASCII. Floats of ordinary size are cut to seven
 * significant digits, so that widening to double does not show up as extra digits. The parsers
 * give none for malformed text, and no function keeps state between calls.
 */
#include "core/saved_data/zorva_text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace game::zorva {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// to_chars writes a lowercase e where the saved form has E. Callers handle NaN and the infinities
// first, so the exponent mark is the only letter that can be met.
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

// Writes exactly four hex digits, so unit must fit in 16 bits; higher bits would be lost.
// AppendQuoted therefore splits larger code points into two units first.
void AppendUnitEscape(std::string& out, std::uint32_t unit) {
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

// Expects c below 0x80. Control characters without a short escape, such as 0x01, fall to the
// default and are written raw.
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
    // A sequence cut off by the end of the text is refused before its missing bytes are read. Only
    // the lead byte is skipped, so a text ending in E2 82 yields two failures, one for each byte.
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
    // The minimum refuses overlong forms: C0 80 decodes to 0, which is below the 0x80 that a
    // two-byte sequence must reach.
    if (cp < minimum || cp > 0x10FFFF) {
        ++i;
        return std::nullopt;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

} // namespace

// Needs room for kMaxNumberText characters at w and writes no terminating null; the returned
// pointer is the end of the text.
char* WriteDouble(char* w, double value) {
    if (std::isnan(value)) return std::copy_n("NaN", 3, w);
    if (std::isinf(value)) return value > 0 ? std::copy_n("Infinity", 8, w) : std::copy_n("-Infinity", 9, w);
    // The last two characters of the buffer are held back for the ".0" that may follow.
    const auto result = std::to_chars(w, w + kMaxNumberText - 2, value, std::chars_format::general, 15);
    UppercaseExponent(w, result.ptr);
    // The value 5 prints as "5" and becomes "5.0", which keeps it apart from an integer in the
    // text; 1E+20 already has an exponent and stays as it is.
    const bool whole = !HasFractionOrExponent(w, result.ptr);
    w = result.ptr;
    if (whole) {
        *w++ = '.';
        *w++ = '0';
    }
    return w;
}

void AppendDouble(std::string& out, double value) {
    char text[kMaxNumberText];
    out.append(text, WriteDouble(text, value));
}

// Gives the double nearest to the float's seven-digit decimal: 0.1f widens to about 0.10000000149,
// prints as 1.000000e-01 and comes back as 0.1. Non-finite, very large and very small values are
// only widened. The limits are the same as in WriteSingle and must change together, or the two
// would disagree on values between the old and new limit.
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

namespace {

// Powers of ten held exactly by a double.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The seven significant digits of a float's exact value rounded to nearest, and the decimal
// exponent of the first: magnitude = digits × 10^(exponent - 6). The quick way scales the value
// to [1e6, 1e7) with one exact power of ten (one rounding, far below the half unit that matters)
// and takes the nearest integer; a value that comes out within a ten-thousandth of a half (a tie
// or nearly one), or lies beyond the exact powers, goes the exact way: printing its exact value
// to seven digits.
void SevenDigits(double magnitude, std::uint32_t& digits, int& exponent) {
    if (magnitude >= 1e-15 && magnitude < 1e22) {
        int e = 0;
        // Finds e with 10^e <= magnitude < 10^(e+1). For 0.05 the loop below one starts at -1,
        // sees 0.5, moves to -2, sees 5 and stops. The bounds on e keep every index inside
        // kExactPowers.
        if (magnitude >= 1.0) {
            while (e < 22 && kExactPowers[e + 1] <= magnitude) ++e;
        } else {
            e = -1;
            while (e > -16 && magnitude * kExactPowers[-e] < 1.0) --e;
        }
        const int shift = 6 - e;  // the power of ten that takes the value to [1e6, 1e7)
        if (shift >= -22 && shift <= 22) {
            const double scaled = shift >= 0 ? magnitude * kExactPowers[shift] : magnitude / kExactPowers[-shift];
            if (scaled >= 1e6 && scaled < 1e7) {
                const double nearest = std::nearbyint(scaled);
                if (std::fabs(scaled - nearest) < 0.4999) {
                    digits = static_cast<std::uint32_t>(nearest);
                    exponent = e;
                    // Rounding can carry into an eighth digit. 1e11f is really 99999997952, so e
                    // is 10 and scaled is 9999999.7952, which rounds to 10000000; it is stored as
                    // 1000000 with exponent 11.
                    if (digits == 10000000u) {
                        digits = 1000000u;
                        ++exponent;
                    }
                    return;
                }
            }
        }
    }
    char sci[32];
    const auto printed = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 6);
    // The layout is fixed: one digit, a point, six digits, then the exponent. "1.234568e+08" gives
    // digits 1234568 and exponent 8.
    const char* p = sci;
    digits = static_cast<std::uint32_t>(p[0] - '0');
    for (int k = 0; k < 6; ++k) digits = digits * 10 + static_cast<std::uint32_t>(p[2 + k] - '0');
    p += 8;  // at the 'e'
    // from_chars does not accept a leading plus, so it is stepped over; a minus is left in place
    // to be parsed.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), printed.ptr, exponent);
}

} // namespace

// The float's seven significant digits, printed as the double nearest them would be in the
// general format with 15 digits: since a double holds more than 15 digits, that print gives the
// seven digits back exactly, so they are formatted directly (one conversion instead of three).
char* WriteSingle(char* w, float value) {
    const float magnitude = std::fabs(value);
    if (magnitude == std::numeric_limits<float>::max()) {
        // The extremes are widened directly; their text is fixed.
        constexpr std::string_view kMax = "3.40282346638529E+38";
        if (value < 0) *w++ = '-';
        return std::copy(kMax.begin(), kMax.end(), w);
    }
    const bool direct = !std::isfinite(value) || magnitude > 7.9e28f || (magnitude != 0.0f && magnitude < 1e-28f);
    if (direct) return WriteDouble(w, static_cast<double>(value));
    // signbit rather than a comparison with zero, so that negative zero keeps its sign and is
    // written as -0.0, as WriteDouble does.
    if (std::signbit(value)) *w++ = '-';
    if (magnitude == 0.0f) {
        *w++ = '0';
        *w++ = '.';
        *w++ = '0';
        return w;
    }
    std::uint32_t number = 0;
    int exponent = 0;
    SevenDigits(static_cast<double>(magnitude), number, exponent);
    char digits[7];
    // Filled from the last digit backwards. SevenDigits returns a number from 1000000 to 9999999
    // here, so digits[0] is never zero.
    for (int k = 6; k >= 0; --k) {
        digits[k] = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    // Drops trailing zeros but keeps at least one digit: 1500000 leaves "15", 2000000 leaves "2".
    int significant = 7;
    while (significant > 1 && digits[significant - 1] == '0') --significant;

    // These are the points where the general format with 15 digits changes to an exponent, so
    // floats and doubles switch alike: 0.0001f stays "0.0001" and 0.00001f becomes "1E-05".
    if (exponent < -4 || exponent >= 15) {
        *w++ = digits[0];
        if (significant > 1) {
            *w++ = '.';
            for (int k = 1; k < significant; ++k) *w++ = digits[k];
        }
        *w++ = 'E';
        *w++ = exponent < 0 ? '-' : '+';
        const int e = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits, as to_chars prints it for doubles.
        if (e < 10) *w++ = '0';
        return std::to_chars(w, w + 4, e).ptr;
    }
    bool fraction = false;
    if (exponent >= 0) {
        // Places beyond the seven known digits are filled with zeros: 123456789f has digits
        // 1234568 and exponent 8, and is written as 123456800.0.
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
        // An exponent of -3 needs two zeros after the point, so digits "15" give 0.0015.
        for (int k = 0; k < -exponent - 1; ++k) *w++ = '0';
        for (int k = 0; k < significant; ++k) *w++ = digits[k];
    }
    if (!fraction) {
        *w++ = '.';
        *w++ = '0';
    }
    return w;
}

void AppendSingle(std::string& out, float value) {
    char text[kMaxNumberText];
    out.append(text, WriteSingle(text, value));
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

// Does not check cp, which must be at most 0x10FFFF. Surrogates are encoded as ordinary three-byte
// sequences, which DecodeOne accepts.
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

// The text must be exactly one character that fits one UTF-16 unit; empty text, a second character
// or anything above 0xFFFF gives none. A lone surrogate is accepted, so whatever UnitToUtf8
// produces can be read back.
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

// Surrounding blanks and a leading plus are removed first, since from_chars takes neither. The
// rest must be consumed entirely, so "12a" and "1.0" give none, as does a number outside the
// 64-bit range.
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
    // A minus is refused whatever follows, so even "-0" gives none.
    if (text.empty() || text.front() == '-') return std::nullopt;
    std::uint64_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    // The three named values are matched in these exact spellings before the character filter
    // below, which turns away other words such as "inf" that from_chars would accept.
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
    // from_chars leaves value unchanged when the number is out of range, so the result has to be
    // built from the text: "1e400" gives Infinity and "-1e400" gives -Infinity.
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

// Prints the fewest digits that still read back as the same double. Unlike WriteDouble it has no
// 15-digit limit and adds no ".0", so 2.0 gives "2".
std::string ShortestText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    UppercaseExponent(buffer, result.ptr);
    return std::string(buffer, result.ptr);
}

// Kept separate from the double form because the shortest text depends on the type: 0.1f gives
// "0.1" here, but widened to double it would give "0.10000000149011612".
std::string ShortestText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    UppercaseExponent(buffer, result.ptr);
    return std::string(buffer, result.ptr);
}

} // namespace game::zorva
