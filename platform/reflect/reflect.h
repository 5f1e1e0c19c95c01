#pragma once
// Reflection of game types, for saving and loading values by their run-time type.
//
// Registration happens at start-up, before other threads look types up:
//
//   Reflect::Enum<Faction>("Game.Faction", {{"NoneFaction", Faction::NoneFaction}, {"Police", Faction::Police}});
//   Reflect::Enum<Damage>("Game.Damage", {{"Fire", Damage::Fire}, {"Blast", Damage::Blast}}).Flags();
//   Reflect::Struct<Achievement::Save>("Achievement+SaveLoadAchievmentStruct")
//       .Field("isDone", &Achievement::Save::isDone);
//   Reflect::Class<Item>("Game.Items.Item").Field("price", &Item::price);
//   Reflect::Class<Weapon>("Game.Items.Weapon").Base<Item>().Sealed().Field("ammo", &Weapon::ammo);
//
// Fields may be of any type Box supports (see box.h); a field of a collection type registers the
// collection when its element types are registered. Registering a type also registers its lists,
// arrays and its dictionaries keyed by text or Int32 (RegisterCommonCollections), so that saved
// texts naming those read back in a process that has not used them yet. A field of a class type is held as
// std::shared_ptr<C> (or by value). The type of a field must be registered before the field:
// for two classes that refer to each other, register one first without fields, register the
// other, then call Reflect::Class again for the first one to add its fields.
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/log/debug.h"
#include "platform/reflect/array.h"
#include "platform/reflect/box.h"
#include "platform/reflect/dictionary.h"
#include "platform/reflect/type_info.h"
#include "platform/reflect/type_registry.h"

namespace platform {

// Fills in a class or structure.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(TypeInfo& type) : type_(&type) {}

    // The registered base class B (a C++ base of T). Boxing finds derived objects through a
    // polymorphic base only (one with a virtual function).
    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B must be a base class of T");
        if (type_->kind() != TypeKind::Class) throw Failure(type_->fullName() + ": only classes have a base class");
        const TypeInfo& base = detail::SlotTraits<B>::Declared();
        if (base.kind() != TypeKind::Class) throw Failure(type_->fullName() + ": the base " + base.fullName() + " is not a class");
        detail::TypeEditor::SetBase(*type_, const_cast<TypeInfo&>(base));  // registry entries are edited at start-up
        detail::TypeOps& ops = detail::TypeEditor::Ops(*type_);
        ops.upcast = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        if constexpr (std::is_polymorphic_v<B>)
            ops.downcast = [](void* object) -> void* { return dynamic_cast<T*>(static_cast<B*>(object)); };
        return *this;
    }

    // Whether the class is closed to derivation (no slot of this type holds a subclass).
    ClassBuilder& Sealed(bool sealed = true) {
        if (type_->kind() == TypeKind::Class) detail::TypeEditor::SetSealed(*type_, sealed);
        return *this;
    }

    // A member backed by the field member of T (or of one of T's bases), in declaration order.
    template <class M, class C>
    ClassBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to the class or one of its bases");
        static_assert(!std::is_function_v<M>, "Field: member functions are not fields");
        const TypeInfo& declared = detail::SlotTraits<M>::Declared();
        MemberInfo::Getter getter = [member](void* owner, const std::shared_ptr<void>& keepAlive) -> Box {
            const T& object = *static_cast<const T*>(owner);
            return detail::SlotTraits<M>::Read(object.*member, &keepAlive);
        };
        MemberInfo::Setter setter = [member](void* owner, const Box& value) -> bool {
            T& object = *static_cast<T*>(owner);
            return detail::SlotTraits<M>::Write(object.*member, value);
        };
        auto info = std::make_unique<MemberInfo>(std::move(name), *type_, declared, std::move(getter), std::move(setter));
        using Pointer = M C::*;
        static_assert(sizeof(Pointer) <= MemberInfo::kMemberPointerSize, "Field: the member pointer is too large");
        const MemberInfo::FieldAddress address = [](const MemberInfo& self, void* owner) -> void* {
            Pointer pointer;
            std::memcpy(static_cast<void*>(&pointer), self.memberPointer(), sizeof(Pointer));
            return static_cast<void*>(&(static_cast<T*>(owner)->*pointer));
        };
        info->SetStorage(address, &member, sizeof(Pointer), detail::kIsSharedPtr<M>);
        detail::TypeEditor::AddMember(*type_, std::move(info));
        return *this;
    }

    const TypeInfo& type() const { return *type_; }

private:
    TypeInfo* type_;
};

// Fills in an enumeration.
template <class E>
class EnumBuilder {
public:
    explicit EnumBuilder(TypeInfo& type) : type_(&type) {}
    // Whether the enumeration is a set of flags (values combine by bits).
    EnumBuilder& Flags(bool flags = true) {
        detail::TypeEditor::SetFlags(*type_, flags);
        return *this;
    }
    const TypeInfo& type() const { return *type_; }

private:
    TypeInfo* type_;
};

class Reflect {
public:
    // Registers T under fullName (or returns the builder of the same registration made before).
    // Fails (platform::Failure) when the name or T is already registered otherwise.
    template <class T>
    static ClassBuilder<T> Class(std::string fullName) {
        static_assert(std::is_class_v<T>, "Reflect::Class: T must be a class");
        ClassBuilder<T> builder(TypeRegistry::Instance().Add(detail::NewType<T>(std::move(fullName), TypeKind::Class)));
        detail::RegisterCommonCollections<std::shared_ptr<T>>();
        return builder;
    }

    template <class T>
    static ClassBuilder<T> Struct(std::string fullName) {
        static_assert(std::is_class_v<T>, "Reflect::Struct: T must be a class type");
        auto type = detail::NewType<T>(std::move(fullName), TypeKind::Struct);
        detail::EnableClone<T>(*type);
        ClassBuilder<T> builder(TypeRegistry::Instance().Add(std::move(type)));
        detail::RegisterCommonCollections<T>();
        return builder;
    }

    template <class E>
    static EnumBuilder<E> Enum(std::string fullName, std::initializer_list<std::pair<const char*, E>> members) {
        static_assert(std::is_enum_v<E>, "Reflect::Enum: E must be an enumeration");
        auto fresh = detail::NewType<E>(std::move(fullName), TypeKind::Enum);
        detail::SetEnumOps<E>(*fresh);
        TypeInfo& type = TypeRegistry::Instance().Add(std::move(fresh));
        std::vector<EnumMember> table;
        table.reserve(members.size());
        for (const auto& [name, value] : members) table.push_back({name, type.ops().enumToInt(&value)});
        detail::TypeEditor::SetEnumMembers(type, std::move(table));
        detail::RegisterCommonCollections<E>();
        return EnumBuilder<E>(type);
    }

    // Collections of registered types (also registered on first use).
    template <class T> static const TypeInfo& List() { return detail::SlotTraits<std::vector<T>>::Declared(); }
    template <class T> static const TypeInfo& Array() { return detail::SlotTraits<platform::Array<T>>::Declared(); }
    // platform::Dictionary (insertion order) and std::map (sorted by key).
    template <class K, class V> static const TypeInfo& Dictionary() {
        return detail::SlotTraits<platform::Dictionary<K, V>>::Declared();
    }
    template <class K, class V> static const TypeInfo& SortedDictionary() {
        return detail::SlotTraits<std::map<K, V>>::Declared();
    }

    // The description of a C++ type (std::shared_ptr<C> gives C's). TypeOf fails
    // (platform::Failure) for an unregistered type and registers collections; TryTypeOf gives
    // nullptr instead and registers nothing.
    template <class T> static const TypeInfo& TypeOf() { return detail::SlotTraits<T>::Declared(); }
    template <class T> static const TypeInfo* TryTypeOf() { return detail::SlotTraits<T>::TryDeclared(); }

    static const TypeInfo* Find(std::string_view fullName) { return TypeRegistry::Instance().Find(fullName); }
    // A default-constructed value of a registered type; the null Box for any other name.
    static Box Create(std::string_view fullName) { return TypeRegistry::Instance().Create(fullName); }
};

} // namespace platform
