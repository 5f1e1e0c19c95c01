/*
 * Screens text from the host before a caller acts on it. ParseAmount passes its text through
 * AcceptText, which checks the size and then runs IsUtf8, and looks for digits only after that.
 * Each refusal logs one warning and returns false or nothing. No state is kept between calls.
 */
#include "ads_bridge/host/host_input.h"

#include <climits>

#include "platform/log/debug.h"

namespace game::host_input {

namespace {

bool IsUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the number of bytes to follow, the least code that length may carry
        // and the first bits of the code. For C3 A9, extra is 1 and code starts at 3, then becomes
        // (3 << 6) | 0x29 = 0xE9, which is above the minimum 0x80.
        std::size_t extra;
        unsigned minimum;
        unsigned code;
        if ((c & 0xe0) == 0xc0) {
            extra = 1, minimum = 0x80, code = c & 0x1fu;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2, minimum = 0x800, code = c & 0x0fu;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3, minimum = 0x10000, code = c & 0x07u;
        } else {
            return false;
        }
        // The lead byte and its extra bytes must fit in what is left, or the loop below would read
        // past the end.
        if (n - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xc0) != 0x80) return false;
            code = (code << 6) | (s[i + k] & 0x3fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

bool AcceptText(const std::string& what, const std::string& text) {
    if (text.size() > MaxTextBytes) {
        platform::Debug::LogWarning(what + ": refused a text of " + std::to_string(text.size()) +
                                    " bytes (at most " + std::to_string(MaxTextBytes) + ")");
        return false;
    }
    if (!IsUtf8(text)) {
        platform::Debug::LogWarning(what + ": refused a text that is not UTF-8");
        return false;
    }
    return true;
}

std::optional<int> ParseAmount(const std::string& what, const std::string& text) {
    if (!AcceptText(what, text)) return std::nullopt;
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    std::size_t end = text.find_last_not_of(" \t\r\n");
    long long value = 0;
    bool digits = false;
    if (begin != std::string::npos) {
        digits = true;
        for (std::size_t i = begin; i <= end; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            value = value * 10 + (c - '0');
            // Checked after each digit, so value is at most INT_MAX before the next multiplication
            // and the long long cannot overflow: 2147483647 passes, 2147483648 is refused.
            if (value > INT_MAX) {
                platform::Debug::LogWarning(what + ": ignored the amount '" + text.substr(0, 40) +
                                            "': it is too large");
                return std::nullopt;
            }
        }
    }
    // Still false for an empty or blank text, and for a space between digits as in "1 2".
    if (!digits) {
        platform::Debug::LogWarning(what + ": ignored the amount '" + text.substr(0, 40) +
                                    "': not a whole non-negative number");
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace game::host_input
