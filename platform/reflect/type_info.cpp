/*
 * Implements the runtime descriptions of types and the edits that build them during registration.
 * Field reads and writes go from a Box through OwnerPointer, which finds the owning object, to the
 * getter or setter stored in the MemberInfo. TypeEditor links each type to its base and keeps a
 * flattened member list per type, which FindMember searches. Ancestry tests compare addresses
 * along the base chain, so a type must have exactly one TypeInfo. Broken registration rules and
 * access to the wrong owner throw Failure, while enumeration text that cannot be converted gives
 * nullopt.
 */
#include "platform/reflect/type_info.h"

#include <algorithm>
#include <cstring>

#include "platform/log/debug.h"

namespace platform {

const char* ToString(TypeKind kind) {
    switch (kind) {
        case TypeKind::Primitive: return "Primitive";
        case TypeKind::String: return "String";
        case TypeKind::Enum: return "Enum";
        case TypeKind::Class: return "Class";
        case TypeKind::Struct: return "Struct";
        case TypeKind::List: return "List";
        case TypeKind::Array: return "Array";
        case TypeKind::Dictionary: return "Dictionary";
        case TypeKind::Object: return "Object";
    }
    return "?";
}

// ---- MemberInfo ----

MemberInfo::MemberInfo(std::string name, const TypeInfo& owner, const TypeInfo& type, Getter getter, Setter setter)
    : name_(std::move(name)), owner_(&owner), type_(&type), getter_(std::move(getter)), setter_(std::move(setter)) {}

namespace {
// Shared by Get and Set, so both fail with the same message before any accessor runs. A null box
// is reported as "null" instead of being asked for its type.
void* OwnerPointer(const MemberInfo& member, const Box& object) {
    void* owner = object.PointerTo(member.owner());
    if (owner == nullptr) {
        const std::string held = object.IsNull() ? std::string("null") : object.type()->fullName();
        throw Failure("Member " + member.owner().fullName() + "." + member.name() + " read or written on " + held);
    }
    return owner;
}
} // namespace

void MemberInfo::SetStorage(FieldAddress address, const void* memberPointer, std::size_t size, bool holdsShared) {
    // Checked before anything is written, so a failed call leaves the earlier storage settings
    // intact and the copy cannot overrun the 16-byte buffer.
    if (size > kMemberPointerSize) throw Failure("Member " + name_ + ": the member pointer does not fit");
    std::memcpy(memberPointer_, memberPointer, size);
    address_ = address;
    holdsShared_ = holdsShared;
}

Box MemberInfo::Get(const Box& object) const {
    void* owner = OwnerPointer(*this, object);
    // The holder goes along so that a result referring into the object can keep that object alive.
    return getter_(owner, object.holder());
}

// Unlike Get, this does not check owner; the caller must already have the pointer as the owner's
// type.
Box MemberInfo::GetAt(void* owner, const std::shared_ptr<void>& keepAlive) const { return getter_(owner, keepAlive); }

bool MemberInfo::Set(const Box& object, const Box& value) const {
    void* owner = OwnerPointer(*this, object);
    return setter_(owner, value);
}

// ---- TypeInfo ----

TypeInfo::TypeInfo(std::string fullName, TypeKind kind, std::type_index cppType)
    : fullName_(std::move(fullName)), kind_(kind), cppType_(cppType) {
    // "Game.Items.GameItem+Kind" gives "Kind", and a name without separators is kept whole. In a
    // collection name the last dot may lie inside the brackets (a list of System.Int32 would give
    // "Int32]]"), so such types need TypeEditor::SetName afterwards.
    const std::size_t last = fullName_.find_last_of(".+");
    name_ = last == std::string::npos ? fullName_ : fullName_.substr(last + 1);
}

bool TypeInfo::isSealed() const {
    switch (kind_) {
        // The registered flag counts for classes alone; SetSealed has no effect on the answer for
        // other kinds.
        case TypeKind::Class: return sealed_;
        case TypeKind::List:
        case TypeKind::Dictionary:
        case TypeKind::Object: return false;
        default: return true;
    }
}

bool TypeInfo::isReference() const {
    return kind_ == TypeKind::Class || kind_ == TypeKind::List || kind_ == TypeKind::Array ||
           kind_ == TypeKind::Dictionary;
}

// Starts at the type itself, so a type derives from itself. The walk ends because SetBase refuses
// cycles.
bool TypeInfo::DerivesFrom(const TypeInfo& ancestor) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base_)
        if (type == &ancestor) return true;
    return false;
}

bool TypeInfo::IsAssignableTo(const TypeInfo& declared) const {
    return declared.kind_ == TypeKind::Object || DerivesFrom(declared);
}

Box TypeInfo::Create() const { return ops_.create != nullptr ? ops_.create(*this) : Box(); }

const MemberInfo* TypeInfo::FindMember(std::string_view memberName) const {
    // Derived members come first in the list, so a member hides one of the same name in a base.
    for (const MemberInfo* member : allMembers_)
        if (member->name() == memberName) return member;
    return nullptr;
}

// ---- Enumerations ----

std::optional<std::string> TypeInfo::EnumName(std::int64_t value) const {
    for (const EnumMember& member : enumMembers_)
        if (member.value == value) return member.name;
    return std::nullopt;
}

std::optional<std::int64_t> TypeInfo::EnumValue(std::string_view memberName) const {
    for (const EnumMember& member : enumMembers_)
        if (member.name == memberName) return member.value;
    return std::nullopt;
}

std::optional<std::int64_t> TypeInfo::ParseEnum(std::string_view text) const {
    if (kind_ != TypeKind::Enum) return std::nullopt;
    std::int64_t result = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        const std::optional<std::int64_t> value = EnumValue(part);
        // An empty part fails the whole text, so "A,,B" and a trailing comma as in "A," are
        // rejected. With A = 1 and C = 4, "A, C" gives 5.
        if (part.empty() || !value) return std::nullopt;
        result |= *value;
        if (comma == std::string_view::npos) return result;
        start = comma + 1;
    }
}

std::optional<std::string> TypeInfo::FormatEnum(std::int64_t value, std::string_view separator, FlagMatch match) const {
    if (kind_ != TypeKind::Enum) return std::nullopt;
    // Zero has no bits for either match rule to find, so it is looked up by exact value, as plain
    // enumerations are.
    if (!flags_ || value == 0) return EnumName(value);
    std::vector<const EnumMember*> set;
    std::int64_t covered = 0;
    for (const EnumMember& member : enumMembers_) {
        const bool matches = match == FlagMatch::SharesBit
                                 ? (member.value & value) != 0
                                 : member.value != 0 && (member.value & value) == member.value;
        if (matches) {
            set.push_back(&member);
            covered |= member.value;
        }
    }
    // With A = 1, B = 2 and All = 3, the value 1 gives "A, All" for SharesBit but "A" for
    // Contained. The value 5 still gives "A, All" for SharesBit, while Contained covers only 1 of
    // it and fails.
    if (set.empty() || (match == FlagMatch::Contained && covered != value)) return std::nullopt;
    // An unsigned 64-bit value with its top bit set is stored as a negative number; comparing it
    // as signed would put it first instead of last.
    const bool isSigned = IsSignedInteger(primitive_);
    std::stable_sort(set.begin(), set.end(), [isSigned](const EnumMember* a, const EnumMember* b) {
        if (isSigned) return a->value < b->value;
        return static_cast<std::uint64_t>(a->value) < static_cast<std::uint64_t>(b->value);
    });
    std::string text;
    for (const EnumMember* member : set) {
        if (!text.empty()) text.append(separator);
        text += member->name;
    }
    return text;
}

// ---- Registration edits ----

namespace detail {

void TypeEditor::SetPrimitive(TypeInfo& t, PrimitiveKind kind, std::size_t inlineSize) {
    t.primitive_ = kind;
    t.inlineSize_ = inlineSize;
}

void TypeEditor::SetBase(TypeInfo& t, TypeInfo& base) {
    // Repeating the same base is harmless, and returning here keeps the type from being listed
    // twice among the base's subclasses.
    if (t.base_ == &base) return;
    if (t.base_ != nullptr)
        throw Failure(t.fullName_ + " already has the base " + t.base_->fullName_ + ", not " + base.fullName_);
    // Also rejects a type as its own base, since DerivesFrom includes the type itself. A cycle
    // would make the base walk and RefreshMembers run forever.
    if (base.DerivesFrom(t)) throw Failure(t.fullName_ + " cannot derive from its own subclass " + base.fullName_);
    t.base_ = &base;
    // Both lists must grow together: derived_ gives RefreshMembers writable access, derivedView_
    // is what derived() exposes.
    base.derived_.push_back(&t);
    base.derivedView_.push_back(&t);
    RefreshMembers(t);
}

void TypeEditor::AddMember(TypeInfo& t, std::unique_ptr<MemberInfo> member) {
    const std::string& name = member->name();
    if (name.empty() || name.front() == '$')
        throw Failure(t.fullName_ + ": member names must not be empty or begin with '$' (\"" + name + "\")");
    // Only the type's own members are compared; reusing a base member's name is allowed.
    for (const auto& existing : t.ownMembers_)
        if (existing->name() == name) throw Failure(t.fullName_ + " already has the member " + name);
    t.ownMembers_.push_back(std::move(member));
    RefreshMembers(t);
}

void TypeEditor::SetEnumMembers(TypeInfo& t, std::vector<EnumMember> members) {
    // Registering an equal table again is accepted, but the order of members counts as part of the
    // equality.
    if (!t.enumMembers_.empty() && t.enumMembers_ != members)
        throw Failure(t.fullName_ + " is already registered with other members");
    t.enumMembers_ = std::move(members);
}

// Copies the base's finished list, then rebuilds the subclasses, so parents are always current
// before their children. A member added to a base late therefore still reaches every descendant.
void TypeEditor::RefreshMembers(TypeInfo& t) {
    t.allMembers_.clear();
    for (const auto& member : t.ownMembers_) t.allMembers_.push_back(member.get());
    if (t.base_ != nullptr) t.allMembers_.insert(t.allMembers_.end(), t.base_->allMembers_.begin(), t.base_->allMembers_.end());
    for (TypeInfo* derived : t.derived_) RefreshMembers(*derived);
}

std::string ListTypeName(std::string_view element) {
    return "System.Collections.Generic.List`1[[" + std::string(element) + "]]";
}

std::string ArrayTypeName(std::string_view element) { return std::string(element) + "[]"; }

std::string DictionaryTypeName(std::string_view key, std::string_view value, bool sorted) {
    return std::string(sorted ? "System.Collections.Generic.SortedDictionary`2[[" : "System.Collections.Generic.Dictionary`2[[") +
           std::string(key) + "],[" + std::string(value) + "]]";
}

std::string ListTypeName(const TypeInfo& element) { return ListTypeName(std::string_view(element.fullName())); }

std::string ArrayTypeName(const TypeInfo& element) { return ArrayTypeName(std::string_view(element.fullName())); }

std::string DictionaryTypeName(const TypeInfo& key, const TypeInfo& value, bool sorted) {
    return DictionaryTypeName(std::string_view(key.fullName()), std::string_view(value.fullName()), sorted);
}

// Leaves out untouched when there is no type.
bool NameOf(const TypeInfo* type, std::string& out) {
    if (type == nullptr) return false;
    out = type->fullName();
    return true;
}

} // namespace detail

} // namespace platform
