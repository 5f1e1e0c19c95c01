#pragma once

namespace platform {

// What sort of value a reflected type describes.
//   Primitive  - bool, char16_t and the fixed-width numbers (held inside the Box)
//   String     - std::string (UTF-8), a value
//   Enum       - a registered C++ enumeration (held inside the Box)
//   Class      - a registered class; objects are held by std::shared_ptr and shared between boxes
//   Struct     - a registered structure; a value, copied with the Box
//   List       - std::vector<T>
//   Array      - platform::Array<T>
//   Dictionary - platform::Dictionary<K, V> (insertion order) or std::map<K, V> (key order)
//   Object     - a slot of no particular type (a field or element of type Box); it holds any value
enum class TypeKind { Primitive, String, Enum, Class, Struct, List, Array, Dictionary, Object };

// The machine form of a primitive (and of an enumeration's underlying integer).
enum class PrimitiveKind {
    None,
    Boolean,  // bool
    Char,     // char16_t (a UTF-16 code unit)
    SByte,    // int8_t
    Byte,     // uint8_t
    Int16,    // int16_t
    UInt16,   // uint16_t
    Int32,    // int32_t
    UInt32,   // uint32_t
    Int64,    // int64_t
    UInt64,   // uint64_t
    Single,   // float
    Double,   // double
};

constexpr bool IsSignedInteger(PrimitiveKind k) {
    return k == PrimitiveKind::SByte || k == PrimitiveKind::Int16 || k == PrimitiveKind::Int32 ||
           k == PrimitiveKind::Int64;
}
constexpr bool IsUnsignedInteger(PrimitiveKind k) {
    return k == PrimitiveKind::Byte || k == PrimitiveKind::UInt16 || k == PrimitiveKind::UInt32 ||
           k == PrimitiveKind::UInt64;
}
constexpr bool IsInteger(PrimitiveKind k) { return IsSignedInteger(k) || IsUnsignedInteger(k); }
constexpr bool IsFloating(PrimitiveKind k) { return k == PrimitiveKind::Single || k == PrimitiveKind::Double; }

const char* ToString(TypeKind kind);

} // namespace platform
