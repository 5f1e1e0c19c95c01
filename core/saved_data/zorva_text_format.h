#pragma once
// The scalar pieces of the saved-value text form: how numbers and strings are printed and
// how strings are read back. Shared by the writer, the reader and the profile store.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::zorva {

// A double in the invariant general format with up to 15 significant digits ("1.0", "0.1",
// "1E+20", "-1.5E-07"); ".0" is added when the text has no ".", "e" or "E". Infinities and
// NaN are written as Infinity, -Infinity and NaN.
void AppendDouble(std::string& out, double value);

// The same into a buffer of at least kMaxNumberText characters; the end of the text.
constexpr std::size_t kMaxNumberText = 40;
char* WriteDouble(char* out, double value);

// A float is first reduced to 7 significant decimal digits, widened to double and printed as
// above, so 0.1f gives "0.1" and 2.0f gives "2.0". The extremes, infinities, NaN and values whose
// magnitude is above 7.9e28 or below 1e-28 are widened directly.
void AppendSingle(std::string& out, float value);
char* WriteSingle(char* out, float value);
double ReduceSingle(float value);

// A JSON string in double quotes. Escapes: \" \\ \a \b \t \n \f \r \0; every character above
// 127 as \u and 4 lowercase hexadecimal digits (UTF-16 units, so astral characters become a
// surrogate pair); everything else as is. The text is UTF-8; a byte that is not part of a valid
// sequence is written as U+FFFD. A surrogate encoded on its own (as a char16_t turned into
// text) is written as its own \u unit.
void AppendQuoted(std::string& out, std::string_view utf8);
// One UTF-16 unit as a JSON string.
void AppendQuotedUnit(std::string& out, char16_t unit);

// UTF-8 (with lone surrogates kept as 3-byte sequences) to and from UTF-16 units.
void AppendUtf8(std::string& out, std::uint32_t codePoint);
// The text as exactly one UTF-16 unit, or none.
std::optional<char16_t> SingleUnit(std::string_view utf8);
std::string UnitToUtf8(char16_t unit);

// Invariant parsing of scalar texts (leading and trailing blanks allowed): whole numbers with an
// optional sign, floating values with "." as decimal point and an optional exponent (also
// Infinity, -Infinity and NaN).
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The shortest text that reads back as the same value, in the invariant culture ("0.5", "1E+20").
std::string ShortestText(double value);
std::string ShortestText(float value);

} // namespace game::zorva
