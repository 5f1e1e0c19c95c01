#pragma once
// Checks on what the host sends: every message text is outside input. A text that is too
// long or not UTF-8 is refused, and an amount is a plain non-negative decimal integer that
// fits an int; anything else is refused with a warning naming the message, and the caller
// leaves everything as it was.
#include <cstddef>
#include <optional>
#include <string>

namespace game::host_input {

// Longer texts are refused: no reply of the host comes near it.
inline constexpr std::size_t MaxTextBytes = 64 * 1024;

// True when `text` is well-formed UTF-8 of at most MaxTextBytes; otherwise logs
// "<what>: refused a text of N bytes ..." as a warning and answers false.
bool AcceptText(const std::string& what, const std::string& text);

// The amount written in `text` ("25", " 7 "), or nothing, with a warning, for an empty text,
// a sign, a fraction, an exponent, letters or a number above the int range.
std::optional<int> ParseAmount(const std::string& what, const std::string& text);

} // namespace game::host_input
