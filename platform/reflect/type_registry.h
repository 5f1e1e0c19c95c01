#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/type_kind.h"

namespace platform {

class Box;
class TypeInfo;

// Every reflected type of the run, by full name and by C++ type. Built-ins are present from the
// start; game types are added by the Reflect registration calls at start-up, collections when
// first used, or when a lookup by name asks for a collection type that the program's code uses. Lookups and additions are safe from any thread; a type's description is only
// filled in during start-up registration.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    const TypeInfo* Find(std::string_view fullName) const;
    const TypeInfo* Find(std::type_index cppType) const;
    // A default-constructed value of the named type; the null Box when the name is not registered
    // or the type cannot be constructed. Nothing but registered types is ever built.
    Box Create(std::string_view fullName) const;
    // Every type, in the order they were added.
    std::vector<const TypeInfo*> Types() const;

    // Adds type; or, when the same C++ type is already registered under the same name and kind,
    // keeps that one and returns it. Fails (platform::Failure) when the name or the C++ type is
    // taken by another registration.
    TypeInfo& Add(std::unique_ptr<TypeInfo> type);

private:
    TypeRegistry();
    void AddBuiltins();
    // The common collections of the built-in types (see RegisterCommonCollections); added on the
    // first lookup of a name that is not found, since they cannot be registered while the
    // registry itself is being built.
    void AddBuiltinCollections() const;
    const TypeInfo* FindRegistered(std::string_view fullName) const;
    // A collection type of the program that is not registered yet, registered now when fullName
    // is its name (see detail::QueueCollection).
    const TypeInfo* FindQueued(std::string_view fullName) const;

    mutable std::atomic<bool> builtinCollections_{false};

    mutable std::shared_mutex mutex_;
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
// A readable name of a C++ type for failure texts.
std::string DescribeCppType(std::type_index type);
[[noreturn]] void ThrowNotRegistered(std::type_index type);
} // namespace detail

} // namespace platform

// TypeInfo, Box and the templates that bind C++ types to them.
#include "platform/reflect/slot_traits.h"
