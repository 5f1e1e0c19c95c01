/*
 * Turns a boxed value into a float, int, bool or string, or into nothing when it does not fit.
 * Each conversion looks at the box's type first: numbers go through ConvertTo, while strings are
 * trimmed and parsed whole. Callers must handle the empty result, as no conversion substitutes a
 * default.
 */
#include "camera_input/config/config_values.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace game::config_values {

namespace {

std::string Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsNumber(const Box& value) {
    const TypeInfo* type = value.type();
    return type && type->kind() == TypeKind::Primitive && type->primitive() != PrimitiveKind::Char;
}

// The whole trimmed text must be a number: " +2.5 " gives 2.5 as a float, but "2.5" as an int
// stops at the point and gives nothing, as does a value out of range. The plus sign is skipped
// because from_chars does not accept one.
template <class T>
std::optional<T> ParseNumber(const std::string& raw) {
    const std::string text = Trim(raw);
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+') ++first;
    T out{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(first, last, out, std::chars_format::general);
    else
        r = std::from_chars(first, last, out);
    if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    return out;
}

} // namespace

std::optional<float> ToFloat(const Box& value) {
    std::optional<float> out;
    if (IsNumber(value)) {
        if (auto converted = value.ConvertTo(Reflect::TypeOf<float>())) out = converted->As<float>();
    } else if (value.Is<std::string>()) {
        out = ParseNumber<float>(value.As<std::string>());
    }
    // from_chars reads "inf" and "nan" as valid floats, so the check has to come after parsing.
    if (out && !std::isfinite(*out)) return std::nullopt;
    return out;
}

std::optional<int> ToInt(const Box& value) {
    if (IsNumber(value)) {
        if (auto converted = value.ConvertTo(Reflect::TypeOf<int32_t>())) return converted->As<int32_t>();
        return std::nullopt;
    }
    if (value.Is<std::string>()) return ParseNumber<int>(value.As<std::string>());
    return std::nullopt;
}

std::optional<bool> ToBool(const Box& value) {
    if (value.Is<bool>()) return value.As<bool>();
    if (IsNumber(value)) {
        if (auto converted = value.ConvertTo(Reflect::TypeOf<bool>())) return converted->As<bool>();
        return std::nullopt;
    }
    if (value.Is<std::string>()) {
        // Case and outer blanks are ignored, so " TRUE" is true, but the text "1" gives nothing.
        const std::string text = Lower(Trim(value.As<std::string>()));
        if (text == "true") return true;
        if (text == "false") return false;
    }
    return std::nullopt;
}

std::optional<std::string> ToText(const Box& value) {
    if (value.Is<std::string>()) return value.As<std::string>();
    // Tested before IsNumber so that a bool comes out as a word, not a number.
    if (value.Is<bool>()) return std::string(value.As<bool>() ? "True" : "False");
    if (IsNumber(value)) {
        if (auto d = value.ConvertTo(Reflect::TypeOf<double>())) {
            char buffer[64];
            auto r = std::to_chars(buffer, buffer + sizeof buffer, d->As<double>());
            if (r.ec == std::errc()) return std::string(buffer, r.ptr);
        }
    }
    return std::nullopt;
}

std::string Describe(const Box& value) {
    // Checked first because type() is dereferenced below.
    if (value.IsNull()) return "null";
    return value.type()->fullName();
}

} // namespace game::config_values
