#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/reflect/type_kind.h"

namespace platform {

class TypeInfo;

// Identifies one object of a reference type: its address (as its root registered class, or as
// the collection) and that root type, so that a collection lying at the start of an object is not
// taken for the object.
struct ObjectId {
    const void* address = nullptr;
    const TypeInfo* type = nullptr;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return address != nullptr; }
};
struct ObjectIdHash {
    std::size_t operator()(const ObjectId& id) const {
        return std::hash<const void*>()(id.address) ^ (std::hash<const void*>()(id.type) << 1);
    }
};

// Any reflected value together with its run-time type.
//
// - Primitives and enumerations are held inside the Box; strings and structures in a copy of
//   their own. Copying the Box copies these values.
// - Class objects, lists, arrays and dictionaries are held by std::shared_ptr: copies of the Box
//   share the object, and SameObject tells whether two boxes hold the same one.
// - A class object is always boxed as its most derived registered class (typeid of a polymorphic
//   object, then registered bases), whatever the static type of the pointer it came from.
// - The null Box (default-constructed, or a null class pointer) has no type.
//
// Constness is shallow, as for a pointer: a const Box cannot be pointed elsewhere but the value it
// holds can be changed through Set, Append and the like.
//
// Supported C++ types T: bool, char16_t, int8_t..uint64_t, float, double, std::string,
// registered enumerations, registered structures (by value), registered classes (as
// std::shared_ptr<C>, or by value), std::vector<T>, platform::Array<T>, std::map<K, V> of
// supported types, and Box itself (a slot that holds anything).
class Box {
public:
    static constexpr std::size_t kInlineSize = 8;

    Box() = default;
    Box(const Box& other);
    Box& operator=(const Box& other);
    Box(Box&& other) noexcept;
    Box& operator=(Box&& other) noexcept;
    ~Box() = default;

    // Boxes a copy of value (a std::shared_ptr<C> is shared, not copied). Fails
    // (platform::Failure) for an unregistered type; collections of registered types register
    // themselves.
    template <class T> static Box Of(const T& value);
    static Box Of(const char* text);  // a System.String

    // Low-level construction for code that already holds a value of type's C++ type.
    static Box Wrap(const TypeInfo& type, std::shared_ptr<void> held);
    static Box Scalar(const TypeInfo& type, const void* bytes);  // copies type.inlineSize() bytes
    // An enumeration value from its 64-bit widened number; none when out of the underlying range
    // or enumType is not an enumeration. The number need not be a named member.
    static std::optional<Box> FromEnumValue(const TypeInfo& enumType, std::int64_t value);

    const TypeInfo* type() const { return type_; }
    bool IsNull() const { return type_ == nullptr; }

    // Is<T>: the Box holds a T (for a class: a T or a class derived from it; never true when null).
    // As<T>: a copy of the held T (std::shared_ptr<C>: the shared object, null for a null Box);
    //        fails with platform::Failure when the Box holds no T.
    // TryAs<T>: the same, none instead of a failure.
    // Ref<T>: the held T itself, to change it in place (not for std::shared_ptr or Box).
    template <class T> bool Is() const;
    template <class T> T As() const;
    template <class T> std::optional<T> TryAs() const;
    template <class T> T& Ref() const;

    // Both hold the same object of a reference type (class object, list, array, dictionary).
    // Values (numbers, strings, structures) are never the same object.
    bool SameObject(const Box& other) const;
    // The identity of that object (empty for values and null). It stays unique only while some
    // Box holds the object, so keep the Box alongside the identity (as a writer numbering objects
    // must).
    ObjectId Identity() const;

    // The held value as the type's own C++ type (nullptr when null).
    void* Data() const;
    // The held object seen as target (the type itself or a registered base); nullptr otherwise.
    void* PointerTo(const TypeInfo& target) const;
    const std::shared_ptr<void>& holder() const { return held_; }

    // The value converted to target: itself when assignable; between numbers of every width,
    // booleans, char16_t and enumerations otherwise. Integers must fit the target's range;
    // floating values going to an integer are rounded to the nearest integer, halves to even,
    // and must fit (NaN and infinities never do); a double going to float is rounded (beyond the
    // float range it becomes an infinity); a number going to bool is true when not 0; a
    // char16_t converts to and from integers only. Enumerations convert through their underlying
    // integer. Strings are not parsed. None when the conversion is not possible.
    std::optional<Box> ConvertTo(const TypeInfo& target) const;

    // Enumerations: the value widened to 64 bits.
    std::optional<std::int64_t> EnumValue() const;

    // Members of a class or structure, by name (see MemberInfo). Get fails (platform::Failure)
    // when the type has no such member; Set returns false then.
    Box Get(std::string_view member) const;
    bool Set(std::string_view member, const Box& value) const;

    // Lists, arrays and dictionaries (platform::Failure when the Box holds no collection).
    // Elements come back as in MemberInfo::Get, but a collection inside a collection comes back
    // as a copy. Values given must be of the element type (see MemberInfo::Set): false if not.
    std::size_t Count() const;
    Box ElementAt(std::size_t index) const;  // Failure when index >= Count()
    std::vector<Box> Elements() const;
    bool SetElementAt(std::size_t index, const Box& value) const;  // false when index >= Count()
    bool Append(const Box& value) const;
    bool Insert(std::size_t index, const Box& value) const;  // false when index > Count()
    void Clear() const;
    // Dictionaries: adds or replaces the entry for key; the entries in key order; one entry.
    bool Put(const Box& key, const Box& value) const;
    void ForEachEntry(const std::function<void(const Box& key, const Box& value)>& visit) const;
    std::vector<std::pair<Box, Box>> Entries() const;
    std::optional<Box> Lookup(const Box& key) const;

private:
    const TypeInfo& CollectionType(const char* operation) const;

    const TypeInfo* type_ = nullptr;
    std::shared_ptr<void> held_;
    alignas(8) mutable unsigned char inline_[kInlineSize] = {};
};

} // namespace platform

// TypeInfo, the registry and the template members of Box.
#include "platform/reflect/slot_traits.h"
