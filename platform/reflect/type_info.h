#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/reflect/type_kind.h"

namespace platform {

class Box;
class TypeInfo;

// One named value of an enumeration. Values are widened to 64 bits: a signed underlying type is
// sign-extended, an unsigned one zero-extended (an unsigned 64-bit value keeps its bit pattern).
struct EnumMember {
    std::string name;
    std::int64_t value;
    bool operator==(const EnumMember&) const = default;
};

// Which members of a flags enumeration a combined value names.
enum class FlagMatch {
    // Every member sharing at least one bit with the value: the saved-value text form. A member of
    // several bits (All = A | B) is then named for any one of its bits, so the names may read back
    // as a larger value.
    SharesBit,
    // Every non-zero member all of whose bits are in the value; they must cover the value. Always
    // reads back as the same value.
    Contained,
};

// A reflected field of a class or structure: its name, declared type and accessors that work on a
// Box holding the owning object (or an object of a class derived from the owner).
class MemberInfo {
public:
    using Getter = std::function<Box(void* owner, const std::shared_ptr<void>& keepAlive)>;
    using Setter = std::function<bool(void* owner, const Box& value)>;

    MemberInfo(std::string name, const TypeInfo& owner, const TypeInfo& type, Getter getter, Setter setter);

    const std::string& name() const { return name_; }
    const TypeInfo& owner() const { return *owner_; }  // the class that declares the member
    const TypeInfo& type() const { return *type_; }    // the declared type of the member

    // The member's value. A collection member comes back as a Box that refers to the collection
    // inside the object (so it can be filled in place); other values come back as copies, class
    // references as the referenced object. Fails (platform::Failure) when object does not hold an
    // object of the owner's type.
    Box Get(const Box& object) const;
    // The same from a pointer to the owner as the owner's type; keepAlive holds it (and so an
    // embedded class object or collection boxed in place).
    Box GetAt(void* owner, const std::shared_ptr<void>& keepAlive) const;

    // Assigns value to the member of object. The value must be of the declared type exactly (a
    // class member also takes a derived class or null; a member of type Box takes anything); no
    // numeric conversion happens here (see Box::ConvertTo). Returns false when the value does not
    // fit. Fails (platform::Failure) when object does not hold an object of the owner's type.
    bool Set(const Box& object, const Box& value) const;

    // Direct access for code that walks many objects (the saved-value writer): the address of
    // the member's storage inside owner, which must point to an object of the owner's type as
    // that type (see Box::PointerTo); nullptr when the member has no storage of its own. The
    // storage is of the declared type's C++ type, except that a class member held by
    // std::shared_ptr (holdsShared) stores that pointer.
    using FieldAddress = void* (*)(const MemberInfo& self, void* owner);
    void* AddressIn(void* owner) const { return address_ != nullptr ? address_(*this, owner) : nullptr; }
    bool holdsShared() const { return holdsShared_; }
    // Registration: how to find the member's storage (memberPointer: the bytes of a pointer to
    // data member, kept for address).
    void SetStorage(FieldAddress address, const void* memberPointer, std::size_t size, bool holdsShared);
    const unsigned char* memberPointer() const { return memberPointer_; }

    static constexpr std::size_t kMemberPointerSize = 16;

private:
    std::string name_;
    const TypeInfo* owner_;
    const TypeInfo* type_;
    Getter getter_;
    Setter setter_;
    FieldAddress address_ = nullptr;
    bool holdsShared_ = false;
    alignas(16) unsigned char memberPointer_[kMemberPointerSize] = {};
};

namespace detail {

// Type-erased operations filled in by the registration templates. Pointers to values always point
// to an object of the type's own C++ type.
struct TypeOps {
    Box (*create)(const TypeInfo& self) = nullptr;              // a default-constructed value
    std::shared_ptr<void> (*clone)(const void* value) = nullptr;  // String and Struct: a copy

    // Enumerations: the value widened to 64 bits, and back (false when out of the underlying range).
    std::int64_t (*enumToInt)(const void* value) = nullptr;
    bool (*enumFromInt)(void* value, std::int64_t number) = nullptr;

    // Classes: the same object seen as its base, and back (nullptr when the object is not of this
    // type; only possible to check for polymorphic bases, otherwise downcast is null).
    void* (*upcast)(void* object) = nullptr;
    void* (*downcast)(void* baseObject) = nullptr;

    // Lists and arrays.
    std::size_t (*count)(const void* collection) = nullptr;
    Box (*elementAt)(const void* collection, std::size_t index) = nullptr;
    bool (*setElementAt)(void* collection, std::size_t index, const Box& value) = nullptr;
    bool (*insertAt)(void* collection, std::size_t index, const Box& value) = nullptr;
    void (*clear)(void* collection) = nullptr;

    // Dictionaries (count and clear above also apply).
    void (*forEachEntry)(const void* dictionary, const std::function<void(const Box&, const Box&)>& visit) = nullptr;
    bool (*put)(void* dictionary, const Box& key, const Box& value) = nullptr;
    std::optional<Box> (*lookup)(const void* dictionary, const Box& key) = nullptr;
};

struct TypeEditor;

} // namespace detail

// The reflected description of one type. Instances live in the TypeRegistry for the rest of the
// run and are compared by address.
//
// Full names: built-ins are "System.Int32", "System.Single", "System.Double", "System.Int64",
// "System.UInt64", "System.Boolean", "System.String", "System.Byte", "System.SByte",
// "System.Int16", "System.UInt16", "System.UInt32", "System.Char" and "System.Object" (the Box
// itself); game types carry the name they were registered with ("Game.Items.GameItem+Kind").
// Collections are named after their element types' full names:
//   std::vector<T>       "System.Collections.Generic.List`1[[T]]"            name "List`1"
//   platform::Array<T>   "T[]"                                               name "<T's name>[]"
//   platform::Dictionary<K, V>  "System.Collections.Generic.Dictionary`2[[K],[V]]"  name "Dictionary`2"
//   std::map<K, V>       "System.Collections.Generic.SortedDictionary`2[[K],[V]]"  name "SortedDictionary`2"
// e.g. "System.Collections.Generic.Dictionary`2[[System.String],[System.Collections.Generic.List`1[[System.Int32]]]]".
// A collection name is found once the types it is made of are registered, for every collection
// type that the program's code uses (declares, boxes or reads as), before that code first runs;
// the lists, arrays and text- or Int32-keyed dictionaries of the built-in types and of every
// registered type are always found.
class TypeInfo {
public:
    TypeInfo(std::string fullName, TypeKind kind, std::type_index cppType);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& fullName() const { return fullName_; }
    const std::string& name() const { return name_; }  // the part after the last '.' or '+'
    TypeKind kind() const { return kind_; }
    // Primitives: their machine form; enumerations: the underlying integer; otherwise None.
    PrimitiveKind primitive() const { return primitive_; }
    std::type_index cppType() const { return cppType_; }

    // Whether a slot of this declared type can only hold values of exactly this type, so that a
    // writer need not record the run-time type: primitives, strings, enumerations, structures and
    // arrays are sealed; classes unless registered open (the default is open); lists,
    // dictionaries and Object are open.
    bool isSealed() const;
    // Classes, lists, arrays and dictionaries: boxes share the object and identity applies.
    bool isReference() const;

    // this is declared, a class derived from declared, or declared is Object.
    bool IsAssignableTo(const TypeInfo& declared) const;
    // this is ancestor or a class derived from it (through registered bases).
    bool DerivesFrom(const TypeInfo& ancestor) const;

    // Classes: the registered base class (nullptr when none) and the registered direct subclasses.
    const TypeInfo* base() const { return base_; }
    const std::vector<const TypeInfo*>& derived() const { return derivedView_; }

    // Construction: whether Create gives a value (not for abstract classes, classes without a
    // default constructor, or Object). Create gives a null Box when it cannot.
    bool canCreate() const { return ops_.create != nullptr; }
    Box Create() const;

    // Classes and structures: every member, those declared by this class first, then those of its
    // base, then of the base's base; and only the ones this type declares.
    const std::vector<const MemberInfo*>& members() const { return allMembers_; }
    const std::vector<std::unique_ptr<MemberInfo>>& declaredMembers() const { return ownMembers_; }
    const MemberInfo* FindMember(std::string_view memberName) const;  // most derived first

    // Enumerations, in registration order.
    const std::vector<EnumMember>& enumMembers() const { return enumMembers_; }
    bool isFlags() const { return flags_; }
    std::optional<std::string> EnumName(std::int64_t value) const;      // first member with the value
    std::optional<std::int64_t> EnumValue(std::string_view memberName) const;  // exact member name
    // One member name, or several joined by ',' (blanks around names are skipped): their values
    // or'ed together. Fails on an empty text or an unknown name.
    std::optional<std::int64_t> ParseEnum(std::string_view text) const;
    // A plain enumeration: the member's name. A flags enumeration: the names of the members that
    // match value (see FlagMatch), in ascending order of their values (ties in registration
    // order), joined by separator; a value of 0 gives the name of a member of value 0. Fails when
    // nothing can be named (and, for FlagMatch::Contained, when some bit of value is in no member).
    std::optional<std::string> FormatEnum(std::int64_t value, std::string_view separator = ", ",
                                          FlagMatch match = FlagMatch::SharesBit) const;

    // Lists and arrays: the element type; dictionaries: the key and value types (else nullptr).
    const TypeInfo* elementType() const { return element_; }
    const TypeInfo* keyType() const { return key_; }
    const TypeInfo* valueType() const { return value_; }

    // Values of primitives and enumerations are held inside the Box; their size, otherwise 0.
    std::size_t inlineSize() const { return inlineSize_; }

    const detail::TypeOps& ops() const { return ops_; }

private:
    friend struct detail::TypeEditor;

    std::string fullName_;
    std::string name_;
    TypeKind kind_;
    PrimitiveKind primitive_ = PrimitiveKind::None;
    std::type_index cppType_;
    std::size_t inlineSize_ = 0;
    bool sealed_ = false;
    TypeInfo* base_ = nullptr;
    std::vector<TypeInfo*> derived_;
    std::vector<const TypeInfo*> derivedView_;
    std::vector<std::unique_ptr<MemberInfo>> ownMembers_;
    std::vector<const MemberInfo*> allMembers_;
    std::vector<EnumMember> enumMembers_;
    bool flags_ = false;
    const TypeInfo* element_ = nullptr;
    const TypeInfo* key_ = nullptr;
    const TypeInfo* value_ = nullptr;
    detail::TypeOps ops_;
};

namespace detail {

// Write access used by registration (start-up only; a TypeInfo is not changed once other threads
// read it).
struct TypeEditor {
    static TypeOps& Ops(TypeInfo& t) { return t.ops_; }
    static void SetName(TypeInfo& t, std::string shortName) { t.name_ = std::move(shortName); }
    static void SetPrimitive(TypeInfo& t, PrimitiveKind kind, std::size_t inlineSize);
    static void SetSealed(TypeInfo& t, bool sealed) { t.sealed_ = sealed; }
    static void SetBase(TypeInfo& t, TypeInfo& base);  // fails on a different base already set
    static void AddMember(TypeInfo& t, std::unique_ptr<MemberInfo> member);  // fails on a duplicate name
    static void SetEnumMembers(TypeInfo& t, std::vector<EnumMember> members);  // fails on a different table
    static void SetFlags(TypeInfo& t, bool flags) { t.flags_ = flags; }
    static void SetElement(TypeInfo& t, const TypeInfo& element) { t.element_ = &element; }
    static void SetKeyValue(TypeInfo& t, const TypeInfo& key, const TypeInfo& value) {
        t.key_ = &key;
        t.value_ = &value;
    }

private:
    static void RefreshMembers(TypeInfo& t);
};

} // namespace detail

} // namespace platform

// Box, the registry and the templates that bind C++ types to these descriptions.
#include "platform/reflect/slot_traits.h"
