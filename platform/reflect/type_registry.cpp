/*
 * Keeps the run's one table of reflected types and answers lookups by full name or by C++ type.
 * Built-in values go in with the constructor; a lookup by name that misses adds the common
 * collections, searches again, and then tries the collection types queued at program start. mutex_
 * guards the type list and both maps, while the queue has a mutex of its own, which is taken
 * before mutex_ when both are needed. A type is not removed once added, so the pointers handed out
 * hold as long as the registry does.
 */
#include "platform/reflect/type_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>

#include "platform/log/debug.h"

namespace platform {

// Built by the first call, under the language's guard for local statics. The constructor runs
// inside that guard, so nothing it calls may come back to Instance(); AddBuiltins therefore passes
// *this along.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::TypeRegistry() { AddBuiltins(); }

// Defined here because the header's class sees TypeInfo only as a forward declaration, and
// destroying types_ needs the complete type.
TypeRegistry::~TypeRegistry() = default;

namespace {
template <class S>
void AddValue(TypeRegistry& registry, const char* fullName, TypeKind kind) {
    auto type = detail::NewType<S>(fullName, kind);
    if (kind == TypeKind::String) detail::EnableClone<S>(*type);
    registry.Add(std::move(type));
}
} // namespace

void TypeRegistry::AddBuiltins() {
    AddValue<bool>(*this, "System.Boolean", TypeKind::Primitive);
    AddValue<char16_t>(*this, "System.Char", TypeKind::Primitive);
    AddValue<std::int8_t>(*this, "System.SByte", TypeKind::Primitive);
    AddValue<std::uint8_t>(*this, "System.Byte", TypeKind::Primitive);
    AddValue<std::int16_t>(*this, "System.Int16", TypeKind::Primitive);
    AddValue<std::uint16_t>(*this, "System.UInt16", TypeKind::Primitive);
    AddValue<std::int32_t>(*this, "System.Int32", TypeKind::Primitive);
    AddValue<std::uint32_t>(*this, "System.UInt32", TypeKind::Primitive);
    AddValue<std::int64_t>(*this, "System.Int64", TypeKind::Primitive);
    AddValue<std::uint64_t>(*this, "System.UInt64", TypeKind::Primitive);
    AddValue<float>(*this, "System.Single", TypeKind::Primitive);
    AddValue<double>(*this, "System.Double", TypeKind::Primitive);
    AddValue<std::string>(*this, "System.String", TypeKind::String);
    // A slot of type Box: any value. Nothing is built from this name.
    auto object = detail::NewType<Box>("System.Object", TypeKind::Object);
    detail::TypeEditor::Ops(*object).create = nullptr;
    Add(std::move(object));
}

// Looks only at what is registered already and adds nothing. It takes mutex_ shared, so a caller
// must not hold that lock in either mode.
const TypeInfo* TypeRegistry::FindRegistered(std::string_view fullName) const {
    std::shared_lock lock(mutex_);
    auto found = byName_.find(fullName);
    return found == byName_.end() ? nullptr : found->second;
}

namespace {

// The collection types of the program, queued as it starts (detail::QueueCollection), and those
// of them whose names are known, by name. The index is brought up to date when a name is not
// found and types have been registered since it was last built, since a collection's name is
// known only once the types it is made of are registered.
struct QueuedCollections {
    struct Entry {
        // Writes the collection's name into its argument and returns true, or returns false while
        // the name is not known yet.
        detail::PlannedNameFn name;
        detail::DeclareFn declare;
    };
    std::mutex mutex;
    std::vector<Entry> queued;
    std::map<std::string, detail::DeclareFn, std::less<>> byName;
    // Size of the registry's type list when byName was last built; a different size now means that
    // more names may be known.
    std::size_t indexedAtCount = 0;
    bool indexed = false;
};

// A local static is ready whichever source file's start-up code queues first, which a global
// object would not promise.
QueuedCollections& Queued() {
    static QueuedCollections queued;  // first used while the program starts
    return queued;
}

} // namespace

namespace detail {
void QueueCollection(PlannedNameFn name, DeclareFn declare) {
    QueuedCollections& queued = Queued();
    std::lock_guard lock(queued.mutex);
    queued.queued.push_back({name, declare});
    // The count of registered types does not change by queueing, so the index has to be marked
    // stale by hand.
    queued.indexed = false;
}
} // namespace detail

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const {
    if (const TypeInfo* type = FindRegistered(fullName)) return type;
    // Pairs with the release store in AddBuiltinCollections: a thread that reads true also sees
    // the finished additions and skips the call.
    if (!builtinCollections_.load(std::memory_order_acquire)) {
        AddBuiltinCollections();
        if (const TypeInfo* type = FindRegistered(fullName)) return type;
    }
    return FindQueued(fullName);
}

// Works in two stages: the function that registers the type is picked under the queue's lock, then
// run with the lock released. A registration that came back here through Find would otherwise wait
// on a mutex its own thread holds.
const TypeInfo* TypeRegistry::FindQueued(std::string_view fullName) const {
    detail::DeclareFn declare = nullptr;
    {
        QueuedCollections& queued = Queued();
        std::lock_guard lock(queued.mutex);
        std::size_t count = 0;
        {
            // Held just for the count, since FindRegistered takes the same lock again below and a
            // shared_mutex must not be locked twice by one thread.
            std::shared_lock registryLock(mutex_);
            count = types_.size();
        }
        if (!queued.indexed || queued.indexedAtCount != count) {
            queued.byName.clear();
            std::string name;
            // Entries with a name still unknown wait for a later rebuild, and those registered
            // already are left out. When two entries give the same name, emplace keeps the first
            // queued.
            for (const QueuedCollections::Entry& entry : queued.queued)
                if (entry.name(name) && FindRegistered(name) == nullptr) queued.byName.emplace(name, entry.declare);
            // Stores the count read before the loop, not a fresh one. If it was 40 and another
            // thread added a type meanwhile, the next call sees 41 and rebuilds.
            queued.indexedAtCount = count;
            queued.indexed = true;
        }
        const auto found = queued.byName.find(fullName);
        if (found == queued.byName.end()) return nullptr;
        declare = found->second;
    }
    try {
        const TypeInfo& type = declare();
        // The result counts only if the type registered under the very name asked for; otherwise
        // the lookup ends in null.
        if (type.fullName() == fullName) return &type;
    } catch (const std::exception& e) {
        Debug::LogWarning("The type " + std::string(fullName) + " could not be registered: " + e.what());
    }
    return nullptr;
}

namespace {
// One level further for the common built-in element types: lists and arrays of their lists and
// arrays, and dictionaries keyed by text of their lists, arrays and text-keyed dictionaries, so
// that a saved text naming one reads back in a process that has not used it yet.
template <class E>
void RegisterNestedCollections() {
    detail::SlotTraits<std::vector<std::vector<E>>>::Declared();
    detail::SlotTraits<std::vector<Array<E>>>::Declared();
    detail::SlotTraits<Array<Array<E>>>::Declared();
    detail::SlotTraits<Array<std::vector<E>>>::Declared();
    detail::SlotTraits<Dictionary<std::string, std::vector<E>>>::Declared();
    detail::SlotTraits<Dictionary<std::string, Array<E>>>::Declared();
    detail::SlotTraits<Dictionary<std::string, Dictionary<std::string, E>>>::Declared();
    detail::SlotTraits<std::map<std::string, std::vector<E>>>::Declared();
    detail::SlotTraits<std::map<std::string, Array<E>>>::Declared();
    detail::SlotTraits<std::map<std::string, std::map<std::string, E>>>::Declared();
}
} // namespace

// Const because Find is, though it grows the registry. Other threads wait in call_once until the
// first is done, and an exception leaves the flag unset so that a later lookup tries again.
// Nothing run inside may call Find with an unregistered name, as that would enter the same
// call_once.
void TypeRegistry::AddBuiltinCollections() const {
    static std::once_flag once;
    std::call_once(once, [this] {
        detail::RegisterCommonCollections<bool>();
        detail::RegisterCommonCollections<char16_t>();
        detail::RegisterCommonCollections<std::int8_t>();
        detail::RegisterCommonCollections<std::uint8_t>();
        detail::RegisterCommonCollections<std::int16_t>();
        detail::RegisterCommonCollections<std::uint16_t>();
        detail::RegisterCommonCollections<std::int32_t>();
        detail::RegisterCommonCollections<std::uint32_t>();
        detail::RegisterCommonCollections<std::int64_t>();
        detail::RegisterCommonCollections<std::uint64_t>();
        detail::RegisterCommonCollections<float>();
        detail::RegisterCommonCollections<double>();
        detail::RegisterCommonCollections<std::string>();
        detail::RegisterCommonCollections<Box>();
        // Lists of lists and the like, for the element types saved values use most.
        RegisterNestedCollections<bool>();
        RegisterNestedCollections<std::int32_t>();
        RegisterNestedCollections<std::int64_t>();
        RegisterNestedCollections<float>();
        RegisterNestedCollections<double>();
        RegisterNestedCollections<std::string>();
        RegisterNestedCollections<Box>();
        // Set last, so that no thread skips the wait while collections are still being added.
        builtinCollections_.store(true, std::memory_order_release);
    });
}

// Unlike the lookup by name, this one never registers anything: a collection not used yet gives
// null.
const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
    std::shared_lock lock(mutex_);
    auto found = byType_.find(cppType);
    return found == byType_.end() ? nullptr : found->second;
}

Box TypeRegistry::Create(std::string_view fullName) const {
    const TypeInfo* type = Find(fullName);
    return type == nullptr ? Box() : type->Create();
}

// A snapshot: types added later are missing from it, but its pointers stay good without the lock.
std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::shared_lock lock(mutex_);
    std::vector<const TypeInfo*> all;
    all.reserve(types_.size());
    for (const auto& type : types_) all.push_back(type.get());
    return all;
}

// Checks the C++ type first, then the name. Adding int32_t as "System.Int32" a second time returns
// the first TypeInfo and drops the new one; adding it under another name fails, and so does giving
// "System.Int32" to another C++ type. Both checks and the insertion share one exclusive lock, so
// two threads cannot both pass.
TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
    if (type->fullName().empty())
        throw Failure("A type name is needed to register " + detail::DescribeCppType(type->cppType()));
    std::unique_lock lock(mutex_);
    auto sameType = byType_.find(type->cppType());
    if (sameType != byType_.end()) {
        TypeInfo& existing = *sameType->second;
        if (existing.fullName() == type->fullName() && existing.kind() == type->kind()) return existing;
        throw Failure("Cannot register " + detail::DescribeCppType(type->cppType()) + " as " + type->fullName() +
                      " (" + ToString(type->kind()) + "): it is registered as " + existing.fullName() + " (" +
                      ToString(existing.kind()) + ")");
    }
    auto sameName = byName_.find(type->fullName());
    if (sameName != byName_.end())
        throw Failure("Cannot register " + detail::DescribeCppType(type->cppType()) + " as " + type->fullName() +
                      ": the name belongs to " + detail::DescribeCppType(sameName->second->cppType()));
    // Taken before the move empties type. The TypeInfo itself stays put when the vector grows, so
    // the maps can hold plain pointers.
    TypeInfo* added = type.get();
    types_.push_back(std::move(type));
    byName_.emplace(added->fullName(), added);
    byType_.emplace(added->cppType(), added);
    return *added;
}

namespace detail {

std::string DescribeCppType(std::type_index type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && readable != nullptr ? readable : type.name();
    // The demangler allocates its result with malloc, so it is released with free, after the copy
    // into text; free accepts the null of a failed call.
    std::free(readable);
    return text;
}

void ThrowNotRegistered(std::type_index type) {
    throw Failure("The type " + DescribeCppType(type) + " is not registered for reflection");
}

} // namespace detail

} // namespace platform
