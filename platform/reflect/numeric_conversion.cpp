/*
 * Converts a boxed number, boolean, char16_t or enumeration into a Box of another such type, or
 * gives none when the value does not fit. ConvertScalar checks both types, Read widens the source
 * bytes into a Number, and Write narrows that Number to the target's width in a small buffer, from
 * which the result is boxed. Going through one wide form means each target needs one conversion
 * rather than one per source type. The two rounding helpers give fixed results at ties and beyond
 * the float range, where a plain cast would not do.
 */
#include "platform/reflect/numeric_conversion.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace platform::detail {

namespace {

// A primitive's value in the widest form of its family.
struct Number {
    // Form says which of i, u and d holds the value; the other two stay zero and must not be read.
    enum class Form { Signed, Unsigned, Floating, Boolean, Char };
    // Signed is the default, and the signed cases in Read rely on it by setting only i.
    Form form = Form::Signed;
    std::int64_t i = 0;   // Signed, Boolean (0 or 1)
    std::uint64_t u = 0;  // Unsigned, Char
    double d = 0.0;       // Floating
};

template <class T>
T Load(const void* bytes) {
    // Copying the bytes avoids any demand on the alignment or declared type of the source, which
    // must hold at least sizeof(T) bytes.
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// An enumeration arrives here with the kind of its underlying integer, so it needs no case of its
// own.
std::optional<Number> Read(PrimitiveKind kind, const void* bytes) {
    using Form = Number::Form;
    Number n;
    switch (kind) {
        case PrimitiveKind::Boolean: n.form = Form::Boolean; n.i = Load<bool>(bytes) ? 1 : 0; return n;
        case PrimitiveKind::Char: n.form = Form::Char; n.u = Load<char16_t>(bytes); return n;
        case PrimitiveKind::SByte: n.i = Load<std::int8_t>(bytes); return n;
        case PrimitiveKind::Int16: n.i = Load<std::int16_t>(bytes); return n;
        case PrimitiveKind::Int32: n.i = Load<std::int32_t>(bytes); return n;
        case PrimitiveKind::Int64: n.i = Load<std::int64_t>(bytes); return n;
        case PrimitiveKind::Byte: n.form = Form::Unsigned; n.u = Load<std::uint8_t>(bytes); return n;
        case PrimitiveKind::UInt16: n.form = Form::Unsigned; n.u = Load<std::uint16_t>(bytes); return n;
        case PrimitiveKind::UInt32: n.form = Form::Unsigned; n.u = Load<std::uint32_t>(bytes); return n;
        case PrimitiveKind::UInt64: n.form = Form::Unsigned; n.u = Load<std::uint64_t>(bytes); return n;
        case PrimitiveKind::Single: n.form = Form::Floating; n.d = Load<float>(bytes); return n;
        case PrimitiveKind::Double: n.form = Form::Floating; n.d = Load<double>(bytes); return n;
        case PrimitiveKind::None: break;
    }
    return std::nullopt;
}

// Gives none rather than wrapping or clamping: 300 to std::uint8_t is refused, as is -1 to any
// unsigned type.
template <class T>
std::optional<T> ToInteger(const Number& n) {
    using Limits = std::numeric_limits<T>;
    switch (n.form) {
        case Number::Form::Signed:
        case Number::Form::Boolean:
            if constexpr (Limits::is_signed) {
                if (n.i < static_cast<std::int64_t>(Limits::min()) || n.i > static_cast<std::int64_t>(Limits::max()))
                    return std::nullopt;
            } else {
                // The sign is tested first because -1 cast to 64 unsigned bits becomes the largest
                // value and would pass the limit of std::uint64_t.
                if (n.i < 0 || static_cast<std::uint64_t>(n.i) > static_cast<std::uint64_t>(Limits::max()))
                    return std::nullopt;
            }
            return static_cast<T>(n.i);
        case Number::Form::Unsigned:
        case Number::Form::Char:
            if (n.u > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
            return static_cast<T>(n.u);
        case Number::Form::Floating: {
            if (!std::isfinite(n.d)) return std::nullopt;
            // Rounding comes before the range test, so for std::uint8_t 255.4 becomes 255 and
            // fits, while 255.5 becomes 256 and is refused.
            const double rounded = RoundHalfToEven(n.d);
            // Bounds as exact powers of two: [-2^digits, 2^digits) for signed, [0, 2^digits) for unsigned.
            const double upper = std::ldexp(1.0, Limits::digits);
            const double lower = Limits::is_signed ? -upper : 0.0;
            // The upper bound is exclusive because the largest 64-bit integers have no exact
            // double; 2^63 is refused for std::int64_t. Casting an out-of-range double to an
            // integer is undefined, so this test must precede the cast.
            if (!(rounded >= lower && rounded < upper)) return std::nullopt;
            return static_cast<T>(rounded);
        }
    }
    return std::nullopt;
}

// Large integers may lose precision but are not refused: 2^53 + 1 has no exact double.
std::optional<double> ToDouble(const Number& n) {
    switch (n.form) {
        case Number::Form::Signed:
        case Number::Form::Boolean: return static_cast<double>(n.i);
        case Number::Form::Unsigned: return static_cast<double>(n.u);
        case Number::Form::Floating: return n.d;
        case Number::Form::Char: break;
    }
    return std::nullopt;
}

std::optional<float> ToSingle(const Number& n) {
    switch (n.form) {
        case Number::Form::Signed:
        case Number::Form::Boolean: return static_cast<float>(n.i);
        case Number::Form::Unsigned: return static_cast<float>(n.u);
        case Number::Form::Floating: return NarrowToFloat(n.d);
        case Number::Form::Char: break;
    }
    return std::nullopt;
}

std::optional<bool> ToBoolean(const Number& n) {
    switch (n.form) {
        case Number::Form::Signed:
        case Number::Form::Boolean: return n.i != 0;
        case Number::Form::Unsigned: return n.u != 0;
        case Number::Form::Floating: return n.d != 0.0;  // NaN is true
        case Number::Form::Char: break;
    }
    return std::nullopt;
}

// ToInteger would accept floating and boolean values, so they are turned away first. Integers from
// 0 to 65535 pass, as does another char16_t.
std::optional<char16_t> ToChar(const Number& n) {
    if (n.form == Number::Form::Floating || n.form == Number::Form::Boolean) return std::nullopt;
    return ToInteger<char16_t>(n);
}

// Copies exactly sizeof(T) bytes, and leaves the buffer untouched when there is no value.
template <class T>
bool Store(std::optional<T> value, unsigned char* bytes) {
    if (!value) return false;
    std::memcpy(bytes, &*value, sizeof(T));
    return true;
}

// The type given to Store must have the width of the target kind, since Box::Scalar later copies
// that many bytes out of the buffer.
bool Write(PrimitiveKind kind, const Number& n, unsigned char* bytes) {
    switch (kind) {
        case PrimitiveKind::Boolean: return Store(ToBoolean(n), bytes);
        case PrimitiveKind::Char: return Store(ToChar(n), bytes);
        case PrimitiveKind::SByte: return Store(ToInteger<std::int8_t>(n), bytes);
        case PrimitiveKind::Byte: return Store(ToInteger<std::uint8_t>(n), bytes);
        case PrimitiveKind::Int16: return Store(ToInteger<std::int16_t>(n), bytes);
        case PrimitiveKind::UInt16: return Store(ToInteger<std::uint16_t>(n), bytes);
        case PrimitiveKind::Int32: return Store(ToInteger<std::int32_t>(n), bytes);
        case PrimitiveKind::UInt32: return Store(ToInteger<std::uint32_t>(n), bytes);
        case PrimitiveKind::Int64: return Store(ToInteger<std::int64_t>(n), bytes);
        case PrimitiveKind::UInt64: return Store(ToInteger<std::uint64_t>(n), bytes);
        case PrimitiveKind::Single: return Store(ToSingle(n), bytes);
        case PrimitiveKind::Double: return Store(ToDouble(n), bytes);
        case PrimitiveKind::None: break;
    }
    return false;
}

bool IsScalar(const TypeInfo& type) {
    return type.kind() == TypeKind::Primitive || type.kind() == TypeKind::Enum;
}

} // namespace

double RoundHalfToEven(double value) {
    const double rounded = std::round(value);  // halves away from zero
    // Halving a tie leaves a fraction of .25 or .75, which is no longer a tie, so doubling the
    // rounded half gives the even neighbour: 2.5 goes 1.25, 1, 2 and 3.5 goes 1.75, 2, 4. For an
    // infinity the subtraction gives NaN, the test fails and the infinity is returned.
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return rounded;
}

float NarrowToFloat(double value) {
    // Above FLT_MAX + half an ulp (2^128 - 2^103) the nearest float is an infinity; between FLT_MAX
    // and that it is FLT_MAX. Converting such values directly is undefined in C++.
    const double magnitude = std::fabs(value);
    if (magnitude > static_cast<double>(std::numeric_limits<float>::max())) {
        // Exactly half-way counts as infinity, hence the >= below, because ties go to even and
        // FLT_MAX has an odd last bit.
        const double toInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        const float limit = magnitude >= toInfinity ? std::numeric_limits<float>::infinity()
                                                    : std::numeric_limits<float>::max();
        return std::signbit(value) ? -limit : limit;
    }
    return static_cast<float>(value);  // also NaN
}

std::optional<Box> ConvertScalar(const Box& value, const TypeInfo& target) {
    const TypeInfo* source = value.type();
    if (source == nullptr || !IsScalar(*source) || !IsScalar(target)) return std::nullopt;
    // An enumeration converts to itself or to and from numbers, but not to a different
    // enumeration, even when the number would fit.
    if (source->kind() == TypeKind::Enum && target.kind() == TypeKind::Enum && source != &target) return std::nullopt;
    const std::optional<Number> number = Read(source->primitive(), value.Data());
    if (!number) return std::nullopt;
    // Zeroed and aligned like the Box's own storage, with room for the widest primitive.
    alignas(8) unsigned char bytes[Box::kInlineSize] = {};
    if (!Write(target.primitive(), *number, bytes)) return std::nullopt;
    // Boxing under target is what makes the result an enumeration when target is one; only the
    // range was checked, so the number need not be a named member.
    return Box::Scalar(target, bytes);
}

} // namespace platform::detail
