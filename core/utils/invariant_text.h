#pragma once
#include <charconv>
#include <string>

namespace game {

// A float as log lines show it: at most 7 significant digits, "." as the decimal point
// whatever the locale ("0.3", "1", "86.2069").
inline std::string InvariantText(float value) {
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

} // namespace game
