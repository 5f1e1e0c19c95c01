#pragma once
// Binds C++ types to their reflected descriptions: how each supported C++ type is found in the
// registry (collections register themselves), boxed, and stored back into a field or element.
// Pulled in by box.h, type_info.h and type_registry.h; game code includes
// "platform/reflect/reflect.h".
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/log/debug.h"
#include "platform/reflect/array.h"
#include "platform/reflect/dictionary.h"
#include "platform/reflect/box.h"
#include "platform/reflect/type_info.h"
#include "platform/reflect/type_registry.h"

namespace platform::detail {

template <class S, class Enable = void> struct SlotTraits;

template <class S> inline constexpr bool kIsSharedPtr = false;
template <class C> inline constexpr bool kIsSharedPtr<std::shared_ptr<C>> = true;

// Primitives and enumerations live inside the Box.
template <class S> inline constexpr bool kHeldInline = std::is_arithmetic_v<S> || std::is_enum_v<S>;

template <class U>
constexpr PrimitiveKind IntegerKindOf() {
    if constexpr (std::is_signed_v<U>) {
        if constexpr (sizeof(U) == 1) return PrimitiveKind::SByte;
        else if constexpr (sizeof(U) == 2) return PrimitiveKind::Int16;
        else if constexpr (sizeof(U) == 4) return PrimitiveKind::Int32;
        else return PrimitiveKind::Int64;
    } else {
        if constexpr (sizeof(U) == 1) return PrimitiveKind::Byte;
        else if constexpr (sizeof(U) == 2) return PrimitiveKind::UInt16;
        else if constexpr (sizeof(U) == 4) return PrimitiveKind::UInt32;
        else return PrimitiveKind::UInt64;
    }
}

template <class S>
constexpr PrimitiveKind PrimitiveKindOf() {
    if constexpr (std::is_enum_v<S>) return IntegerKindOf<std::underlying_type_t<S>>();
    else if constexpr (std::is_same_v<S, bool>) return PrimitiveKind::Boolean;
    else if constexpr (std::is_same_v<S, char16_t>) return PrimitiveKind::Char;
    else if constexpr (std::is_same_v<S, float>) return PrimitiveKind::Single;
    else if constexpr (std::is_same_v<S, double>) return PrimitiveKind::Double;
    else if constexpr (std::is_integral_v<S>) return IntegerKindOf<S>();
    else return PrimitiveKind::None;
}

std::string ListTypeName(const TypeInfo& element);
std::string ArrayTypeName(const TypeInfo& element);
// Dictionary`2 for platform::Dictionary (insertion order), SortedDictionary`2 for std::map.
std::string DictionaryTypeName(const TypeInfo& key, const TypeInfo& value, bool sorted = false);
// The same from the full names of the element, key and value types.
std::string ListTypeName(std::string_view element);
std::string ArrayTypeName(std::string_view element);
std::string DictionaryTypeName(std::string_view key, std::string_view value, bool sorted);

// A collection type of the program, known before its first use: name gives the full name it is
// registered under (false while a type it is made of is not registered yet), declare registers
// it. The registry registers one when a name it is asked for is its name (TypeRegistry::Find).
using PlannedNameFn = bool (*)(std::string& out);
using DeclareFn = const TypeInfo& (*)();
void QueueCollection(PlannedNameFn name, DeclareFn declare);
// The object boxed as the most derived registered class below declared that it belongs to
// (found through the checked downcasts of polymorphic bases).
Box BoxMostDerived(const TypeInfo& declared, std::shared_ptr<void> object);
[[noreturn]] void ThrowInvalidCast(const TypeInfo* from, std::type_index to);
// The full name of type into out; false for nullptr.
bool NameOf(const TypeInfo* type, std::string& out);

// The registered description of S, remembered once found (descriptions are never removed).
template <class S>
const TypeInfo* FindCached() {
    static std::atomic<const TypeInfo*> cache{nullptr};
    const TypeInfo* type = cache.load(std::memory_order_acquire);
    if (type == nullptr) {
        type = TypeRegistry::Instance().Find(std::type_index(typeid(S)));
        if (type != nullptr) cache.store(type, std::memory_order_release);
    }
    return type;
}

// A new, unregistered description of S with its construction filled in.
template <class S>
std::unique_ptr<TypeInfo> NewType(std::string fullName, TypeKind kind) {
    auto type = std::make_unique<TypeInfo>(std::move(fullName), kind, std::type_index(typeid(S)));
    TypeOps& ops = TypeEditor::Ops(*type);
    if constexpr (kHeldInline<S>) {
        static_assert(sizeof(S) <= Box::kInlineSize, "this arithmetic type is too large to reflect");
        TypeEditor::SetPrimitive(*type, PrimitiveKindOf<S>(), sizeof(S));
        ops.create = [](const TypeInfo& self) {
            S value{};
            return Box::Scalar(self, &value);
        };
    } else if constexpr (std::is_default_constructible_v<S> && !std::is_abstract_v<S>) {
        ops.create = [](const TypeInfo& self) { return Box::Wrap(self, std::make_shared<S>()); };
    }
    return type;
}

// Values held in a copy of their own (strings, structures) are copied with the Box.
template <class S>
void EnableClone(TypeInfo& type) {
    static_assert(std::is_copy_constructible_v<S>, "structures must be copyable");
    TypeEditor::Ops(type).clone = [](const void* value) -> std::shared_ptr<void> {
        return std::make_shared<S>(*static_cast<const S*>(value));
    };
}

template <class E>
void SetEnumOps(TypeInfo& type) {
    using U = std::underlying_type_t<E>;
    TypeOps& ops = TypeEditor::Ops(type);
    ops.enumToInt = [](const void* value) -> std::int64_t {
        const U number = static_cast<U>(*static_cast<const E*>(value));
        if constexpr (std::is_signed_v<U>) return static_cast<std::int64_t>(number);
        else return static_cast<std::int64_t>(static_cast<std::uint64_t>(number));
    };
    ops.enumFromInt = [](void* value, std::int64_t number) -> bool {
        U narrow{};
        if constexpr (std::is_signed_v<U>) {
            if (number < static_cast<std::int64_t>(std::numeric_limits<U>::min()) ||
                number > static_cast<std::int64_t>(std::numeric_limits<U>::max()))
                return false;
            narrow = static_cast<U>(number);
        } else {
            const auto bits = static_cast<std::uint64_t>(number);
            if constexpr (sizeof(U) < sizeof(std::uint64_t)) {
                if (number < 0 || bits > static_cast<std::uint64_t>(std::numeric_limits<U>::max())) return false;
            }
            narrow = static_cast<U>(bits);
        }
        const E result = static_cast<E>(narrow);
        std::memcpy(value, &result, sizeof(E));
        return true;
    };
}

template <class S, class E>
const TypeInfo& RegisterSequence(TypeKind kind) {
    static_assert(std::is_default_constructible_v<E>, "collection elements must be default-constructible");
    const TypeInfo& element = SlotTraits<E>::Declared();
    auto type = NewType<S>(kind == TypeKind::List ? ListTypeName(element) : ArrayTypeName(element), kind);
    TypeEditor::SetName(*type, kind == TypeKind::List ? std::string("List`1") : element.name() + "[]");
    TypeEditor::SetElement(*type, element);
    TypeOps& ops = TypeEditor::Ops(*type);
    ops.count = [](const void* c) -> std::size_t { return static_cast<const S*>(c)->size(); };
    ops.elementAt = [](const void* c, std::size_t index) -> Box {
        return SlotTraits<E>::Read((*static_cast<const S*>(c))[index], nullptr);
    };
    ops.setElementAt = [](void* c, std::size_t index, const Box& value) -> bool {
        E element{};
        if (!SlotTraits<E>::Write(element, value)) return false;
        (*static_cast<S*>(c))[index] = std::move(element);
        return true;
    };
    ops.insertAt = [](void* c, std::size_t index, const Box& value) -> bool {
        E element{};
        if (!SlotTraits<E>::Write(element, value)) return false;
        S& sequence = *static_cast<S*>(c);
        sequence.insert(sequence.begin() + static_cast<std::ptrdiff_t>(index), std::move(element));
        return true;
    };
    ops.clear = [](void* c) { static_cast<S*>(c)->clear(); };
    return TypeRegistry::Instance().Add(std::move(type));
}

template <class S, class K, class V>
const TypeInfo& RegisterDictionary(bool sorted) {
    static_assert(std::is_default_constructible_v<K> && std::is_default_constructible_v<V>,
                  "dictionary keys and values must be default-constructible");
    const TypeInfo& key = SlotTraits<K>::Declared();
    const TypeInfo& value = SlotTraits<V>::Declared();
    auto type = NewType<S>(DictionaryTypeName(key, value, sorted), TypeKind::Dictionary);
    TypeEditor::SetName(*type, sorted ? "SortedDictionary`2" : "Dictionary`2");
    TypeEditor::SetKeyValue(*type, key, value);
    TypeOps& ops = TypeEditor::Ops(*type);
    ops.count = [](const void* c) -> std::size_t { return static_cast<const S*>(c)->size(); };
    ops.clear = [](void* c) { static_cast<S*>(c)->clear(); };
    ops.forEachEntry = [](const void* c, const std::function<void(const Box&, const Box&)>& visit) {
        for (const auto& entry : *static_cast<const S*>(c))
            visit(SlotTraits<K>::Read(entry.first, nullptr), SlotTraits<V>::Read(entry.second, nullptr));
    };
    ops.put = [](void* c, const Box& keyBox, const Box& valueBox) -> bool {
        K k{};
        V v{};
        if (!SlotTraits<K>::Write(k, keyBox) || !SlotTraits<V>::Write(v, valueBox)) return false;
        static_cast<S*>(c)->insert_or_assign(std::move(k), std::move(v));
        return true;
    };
    ops.lookup = [](const void* c, const Box& keyBox) -> std::optional<Box> {
        K k{};
        if (!SlotTraits<K>::Write(k, keyBox)) return std::nullopt;
        const S& map = *static_cast<const S*>(c);
        auto found = map.find(k);
        if (found == map.end()) return std::nullopt;
        return SlotTraits<V>::Read(found->second, nullptr);
    };
    return TypeRegistry::Instance().Add(std::move(type));
}

// Every slot kind answers:
//   TryDeclared()     the registered description, or nullptr (never registers anything)
//   Declared()        the description; registers a collection of registered types; fails otherwise
//   PlannedName(out)  the full name the type has or will have once registered; false while a
//                     type it is made of is not registered
//   Read(v, owner)    v boxed; owner (the holder of the object v belongs to) lets a collection or an
//                     embedded class object be boxed in place rather than copied
//   Write(slot, box)  box stored into slot; false when it does not fit
//   Accepts / Get / Pointer   what Box::Is, TryAs and Ref use

// Primitives, strings, enumerations, structures and classes held by value.
template <class S, class Enable>
struct SlotTraits {
    static_assert(!std::is_pointer_v<S>, "raw pointers cannot be reflected; hold class objects in std::shared_ptr");
    static_assert(!std::is_const_v<S> && !std::is_reference_v<S>, "reflected slots must be plain, non-const values");

    static const TypeInfo* TryDeclared() { return FindCached<S>(); }
    static const TypeInfo& Declared() {
        const TypeInfo* type = TryDeclared();
        if (type == nullptr) ThrowNotRegistered(std::type_index(typeid(S)));
        return *type;
    }
    static bool PlannedName(std::string& out) { return NameOf(TryDeclared(), out); }
    static Box Read(const S& value, const std::shared_ptr<void>* owner) {
        const TypeInfo& type = Declared();
        if constexpr (kHeldInline<S>) {
            return Box::Scalar(type, &value);
        } else {
            if (owner != nullptr && type.kind() == TypeKind::Class)
                return Box::Wrap(type, std::shared_ptr<void>(*owner, const_cast<S*>(&value)));
            if constexpr (std::is_copy_constructible_v<S>) return Box::Wrap(type, std::make_shared<S>(value));
            else throw Failure("A " + type.fullName() + " cannot be copied");
        }
    }
    static S* Pointer(const Box& box) {
        const TypeInfo* type = TryDeclared();
        return type == nullptr ? nullptr : static_cast<S*>(box.PointerTo(*type));
    }
    static bool Accepts(const Box& box) { return Pointer(box) != nullptr; }
    static std::optional<S> Get(const Box& box) {
        if constexpr (std::is_copy_constructible_v<S>) {
            if (const S* value = Pointer(box)) return *value;
        }
        return std::nullopt;
    }
    static bool Write(S& slot, const Box& box) {
        const TypeInfo* type = TryDeclared();
        if (type == nullptr || box.type() != type) return false;  // exact type: never slice a subclass
        if constexpr (kHeldInline<S>) {
            std::memcpy(static_cast<void*>(&slot), box.Data(), sizeof(S));
            return true;
        } else if constexpr (std::is_copy_assignable_v<S>) {
            const S* source = static_cast<const S*>(box.Data());
            if (source != &slot) slot = *source;
            return true;
        } else {
            return false;
        }
    }
};

// Class objects held by shared pointer: boxed as their dynamic type, stored as any class derived
// from the declared one, or null.
template <class C>
struct SlotTraits<std::shared_ptr<C>> {
    static_assert(!std::is_const_v<C>, "hold reflected objects as std::shared_ptr<T>, not std::shared_ptr<const T>");

    static const TypeInfo* TryDeclared() { return FindCached<C>(); }
    static const TypeInfo& Declared() {
        const TypeInfo* type = TryDeclared();
        if (type == nullptr) ThrowNotRegistered(std::type_index(typeid(C)));
        return *type;
    }
    static bool PlannedName(std::string& out) { return NameOf(TryDeclared(), out); }
    static Box Read(const std::shared_ptr<C>& object, const std::shared_ptr<void>*) {
        if (!object) return Box();
        if constexpr (std::is_polymorphic_v<C>) {
            const C& reference = *object;
            if (const TypeInfo* dynamicType = TypeRegistry::Instance().Find(std::type_index(typeid(reference))))
                return Box::Wrap(*dynamicType, std::shared_ptr<void>(object, dynamic_cast<void*>(object.get())));
            return BoxMostDerived(Declared(), std::shared_ptr<void>(object, static_cast<void*>(object.get())));
        } else {
            return Box::Wrap(Declared(), std::shared_ptr<void>(object, static_cast<void*>(object.get())));
        }
    }
    static bool Accepts(const Box& box) {
        const TypeInfo* type = TryDeclared();
        return type != nullptr && box.PointerTo(*type) != nullptr;
    }
    static std::optional<std::shared_ptr<C>> Get(const Box& box) {
        if (box.IsNull()) return std::shared_ptr<C>();
        const TypeInfo* type = TryDeclared();
        void* object = type == nullptr ? nullptr : box.PointerTo(*type);
        if (object == nullptr) return std::nullopt;
        return std::shared_ptr<C>(box.holder(), static_cast<C*>(object));
    }
    static std::shared_ptr<C>* Pointer(const Box&) = delete;
    static bool Write(std::shared_ptr<C>& slot, const Box& box) {
        std::optional<std::shared_ptr<C>> object = Get(box);
        if (!object) return false;
        slot = std::move(*object);
        return true;
    }
};

// A slot of type Box holds anything.
template <>
struct SlotTraits<Box> {
    static const TypeInfo* TryDeclared() { return FindCached<Box>(); }
    static const TypeInfo& Declared() { return *TryDeclared(); }
    static bool PlannedName(std::string& out) { return NameOf(TryDeclared(), out); }
    static Box Read(const Box& value, const std::shared_ptr<void>*) { return value; }
    static bool Accepts(const Box& box) { return !box.IsNull(); }
    static std::optional<Box> Get(const Box& box) { return box; }
    static Box* Pointer(const Box&) = delete;
    static bool Write(Box& slot, const Box& box) {
        slot = box;
        return true;
    }
};

// Lists, arrays and dictionaries: of exactly their own type.
template <class S>
struct CollectionSlot {
    static const TypeInfo* TryDeclared() { return FindCached<S>(); }
    static Box Read(const S& value, const std::shared_ptr<void>* owner) {
        const TypeInfo& type = SlotTraits<S>::Declared();
        if (owner != nullptr) return Box::Wrap(type, std::shared_ptr<void>(*owner, const_cast<S*>(&value)));
        return Box::Wrap(type, std::make_shared<S>(value));
    }
    static S* Pointer(const Box& box) {
        const TypeInfo* type = TryDeclared();
        return type != nullptr && box.type() == type ? static_cast<S*>(box.Data()) : nullptr;
    }
    static bool Accepts(const Box& box) { return Pointer(box) != nullptr; }
    static std::optional<S> Get(const Box& box) {
        if (const S* value = Pointer(box)) return *value;
        return std::nullopt;
    }
    static bool Write(S& slot, const Box& box) {
        const S* source = Pointer(box);
        if (source == nullptr) return false;
        if (source != &slot) slot = *source;
        return true;
    }
};

// Every collection type that the program's code declares is queued at start-up (through this
// variable's initialization, one per type), so that a saved text naming it can be read as it
// before that code first runs.
template <class S>
const TypeInfo& DeclareSlot() {
    return SlotTraits<S>::Declared();
}
template <class S>
inline const bool kQueued = (QueueCollection(&SlotTraits<S>::PlannedName, &DeclareSlot<S>), true);

template <class E>
struct SlotTraits<std::vector<E>> : CollectionSlot<std::vector<E>> {
    static const TypeInfo& Declared() {
        static_cast<void>(kQueued<std::vector<E>>);
        if (const TypeInfo* type = FindCached<std::vector<E>>()) return *type;
        return RegisterSequence<std::vector<E>, E>(TypeKind::List);
    }
    static bool PlannedName(std::string& out) {
        if (!SlotTraits<E>::PlannedName(out)) return false;
        out = ListTypeName(std::string_view(out));
        return true;
    }
};

template <class E>
struct SlotTraits<Array<E>> : CollectionSlot<Array<E>> {
    static const TypeInfo& Declared() {
        static_cast<void>(kQueued<Array<E>>);
        if (const TypeInfo* type = FindCached<Array<E>>()) return *type;
        return RegisterSequence<Array<E>, E>(TypeKind::Array);
    }
    static bool PlannedName(std::string& out) {
        if (!SlotTraits<E>::PlannedName(out)) return false;
        out = ArrayTypeName(std::string_view(out));
        return true;
    }
};

template <class K, class V>
bool PlannedDictionaryName(std::string& out, bool sorted) {
    std::string key;
    if (!SlotTraits<K>::PlannedName(key) || !SlotTraits<V>::PlannedName(out)) return false;
    out = DictionaryTypeName(key, out, sorted);
    return true;
}

template <class K, class V>
struct SlotTraits<Dictionary<K, V>> : CollectionSlot<Dictionary<K, V>> {
    static const TypeInfo& Declared() {
        static_cast<void>(kQueued<Dictionary<K, V>>);
        if (const TypeInfo* type = FindCached<Dictionary<K, V>>()) return *type;
        return RegisterDictionary<Dictionary<K, V>, K, V>(false);
    }
    static bool PlannedName(std::string& out) { return PlannedDictionaryName<K, V>(out, false); }
};

template <class K, class V>
struct SlotTraits<std::map<K, V>> : CollectionSlot<std::map<K, V>> {
    static const TypeInfo& Declared() {
        static_cast<void>(kQueued<std::map<K, V>>);
        if (const TypeInfo* type = FindCached<std::map<K, V>>()) return *type;
        return RegisterDictionary<std::map<K, V>, K, V>(true);
    }
    static bool PlannedName(std::string& out) { return PlannedDictionaryName<K, V>(out, true); }
};

// The collections of an element type that saved texts name most often (lists, arrays and
// dictionaries keyed by text or by a 32-bit integer), registered with the element type, so that a
// text naming one reads back before any code has used that collection.
template <class E>
void RegisterCommonCollections() {
    if constexpr (std::is_default_constructible_v<E>) {
        SlotTraits<std::vector<E>>::Declared();
        SlotTraits<Array<E>>::Declared();
        SlotTraits<Dictionary<std::string, E>>::Declared();
        SlotTraits<std::map<std::string, E>>::Declared();
        SlotTraits<Dictionary<std::int32_t, E>>::Declared();
        SlotTraits<std::map<std::int32_t, E>>::Declared();
    }
}

} // namespace platform::detail

namespace platform {

template <class T>
Box Box::Of(const T& value) {
    return detail::SlotTraits<T>::Read(value, nullptr);
}

template <class T>
bool Box::Is() const {
    return detail::SlotTraits<T>::Accepts(*this);
}

template <class T>
std::optional<T> Box::TryAs() const {
    return detail::SlotTraits<T>::Get(*this);
}

template <class T>
T Box::As() const {
    std::optional<T> value = TryAs<T>();
    if (!value) detail::ThrowInvalidCast(type_, std::type_index(typeid(T)));
    return std::move(*value);
}

template <class T>
T& Box::Ref() const {
    T* value = detail::SlotTraits<T>::Pointer(*this);
    if (value == nullptr) detail::ThrowInvalidCast(type_, std::type_index(typeid(T)));
    return *value;
}

} // namespace platform
