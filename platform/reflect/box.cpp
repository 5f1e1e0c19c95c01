/*
 * Holds a value of a run-time described type and lets code read, change, convert and compare it
 * without knowing its C++ type. Primitives and enumerations live in the bytes of the box;
 * everything else sits behind a shared pointer, and a null type marks the null box. Data() hides
 * that difference, and the member and collection calls pass its pointer to the functions in the
 * type's ops table. These calls are const because they change the held value, not which value the
 * box holds.
 */
#include "platform/reflect/box.h"

#include <cstring>

#include "platform/log/debug.h"
#include "platform/reflect/numeric_conversion.h"

namespace platform {

namespace {
// Strings and structures are values: a copied Box gets its own copy.
bool CopiesHeldValue(const TypeInfo* type) {
    return type != nullptr && (type->kind() == TypeKind::String || type->kind() == TypeKind::Struct);
}
} // namespace

Box::Box(const Box& other) : type_(other.type_) {
    std::memcpy(inline_, other.inline_, kInlineSize);
    // Other held objects are shared, so a change made through one box shows in its copies.
    held_ = CopiesHeldValue(type_) ? type_->ops().clone(other.held_.get()) : other.held_;
}

Box& Box::operator=(const Box& other) {
    if (this != &other) {
        // The clone is made before this box is touched, so if it throws the old value is still in
        // place.
        Box copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Box::Box(Box&& other) noexcept : type_(other.type_), held_(std::move(other.held_)) {
    std::memcpy(inline_, other.inline_, kInlineSize);
    // Without a type the source reads as null, rather than as a typed box whose pointer has been
    // moved away.
    other.type_ = nullptr;
}

Box& Box::operator=(Box&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        held_ = std::move(other.held_);
        std::memcpy(inline_, other.inline_, kInlineSize);
        other.type_ = nullptr;
    }
    return *this;
}

// The explicit std::string selects another overload; passing the pointer on would call this
// function again.
Box Box::Of(const char* text) { return Of(std::string(text)); }

Box Box::Wrap(const TypeInfo& type, std::shared_ptr<void> held) {
    if (type.inlineSize() != 0) throw Failure("Box::Wrap: " + type.fullName() + " is held inside the box");
    // A null pointer gives the null box, so the declared type is lost.
    if (!held) return Box();
    Box box;
    box.type_ = &type;
    box.held_ = std::move(held);
    return box;
}

Box Box::Scalar(const TypeInfo& type, const void* bytes) {
    if (type.inlineSize() == 0) throw Failure("Box::Scalar: " + type.fullName() + " is not a primitive or enumeration");
    Box box;
    box.type_ = &type;
    std::memcpy(box.inline_, bytes, type.inlineSize());
    return box;
}

// Gives nullopt when the type is not an enumeration or its enumFromInt turns the number down.
std::optional<Box> Box::FromEnumValue(const TypeInfo& enumType, std::int64_t value) {
    if (enumType.kind() != TypeKind::Enum) return std::nullopt;
    alignas(8) unsigned char bytes[kInlineSize] = {};
    if (!enumType.ops().enumFromInt(bytes, value)) return std::nullopt;
    return Scalar(enumType, bytes);
}

// For an inline value the pointer leads into this very box, so it must not outlive the box, and
// writes through it do not reach copies.
void* Box::Data() const {
    if (type_ == nullptr) return nullptr;
    return type_->inlineSize() != 0 ? static_cast<void*>(inline_) : held_.get();
}

// Each upcast may move the address, so the pointer has to be adjusted at every step up the chain.
// With C derived from B and B from A, asking for A runs C's upcast, then B's. Types are matched by
// the address of their TypeInfo.
void* Box::PointerTo(const TypeInfo& target) const {
    void* object = Data();
    for (const TypeInfo* type = type_; type != nullptr; type = type->base()) {
        if (type == &target) return object;
        if (type->base() == nullptr) break;
        object = type->ops().upcast(object);
    }
    return nullptr;
}

// Goes up to the root type so that boxes holding one object under different types of its chain
// yield the same address and type. Null boxes and value types get an empty id.
ObjectId Box::Identity() const {
    if (type_ == nullptr || !type_->isReference()) return {};
    void* object = Data();
    const TypeInfo* root = type_;
    while (root->base() != nullptr) {
        object = root->ops().upcast(object);
        root = root->base();
    }
    return {object, root};
}

bool Box::SameObject(const Box& other) const {
    const ObjectId id = Identity();
    // Testing the id first keeps two boxes without identity from matching on their equally empty
    // ids.
    return id && id == other.Identity();
}

std::optional<Box> Box::ConvertTo(const TypeInfo& target) const {
    if (type_ == nullptr) return std::nullopt;
    // An assignable value keeps its own type; the caller reaches the target's view through
    // PointerTo.
    if (type_->IsAssignableTo(target)) return *this;
    return detail::ConvertScalar(*this, target);
}

std::optional<std::int64_t> Box::EnumValue() const {
    if (type_ == nullptr || type_->kind() != TypeKind::Enum) return std::nullopt;
    return type_->ops().enumToInt(Data());
}

// ---- Members ----

Box Box::Get(std::string_view member) const {
    if (type_ == nullptr) throw Failure("Member " + std::string(member) + " read on null");
    const MemberInfo* info = type_->FindMember(member);
    if (info == nullptr) throw Failure(type_->fullName() + " has no member " + std::string(member));
    return info->Get(*this);
}

// Unlike Get, a null box or an unknown member gives false here instead of a Failure.
bool Box::Set(std::string_view member, const Box& value) const {
    const MemberInfo* info = type_ == nullptr ? nullptr : type_->FindMember(member);
    return info != nullptr && info->Set(*this, value);
}

// ---- Collections ----

const TypeInfo& Box::CollectionType(const char* operation) const {
    // A count function in the ops table is what marks a type as a collection. Null is ruled out
    // here, so callers can use the returned type and Data() directly.
    if (type_ == nullptr || type_->ops().count == nullptr) {
        const std::string held = type_ == nullptr ? std::string("null") : type_->fullName();
        throw Failure(std::string("Box::") + operation + ": " + held + " is not a collection");
    }
    return *type_;
}

namespace {
const detail::TypeOps& SequenceOps(const TypeInfo& type, const char* operation) {
    if (type.ops().elementAt == nullptr)
        throw Failure(std::string("Box::") + operation + ": " + type.fullName() + " is not a list or array");
    return type.ops();
}
const detail::TypeOps& DictionaryOps(const TypeInfo& type, const char* operation) {
    if (type.ops().put == nullptr)
        throw Failure(std::string("Box::") + operation + ": " + type.fullName() + " is not a dictionary");
    return type.ops();
}
} // namespace

std::size_t Box::Count() const { return CollectionType("Count").ops().count(Data()); }

// A bad index throws here, while SetElementAt and Insert report it by returning false.
Box Box::ElementAt(std::size_t index) const {
    const detail::TypeOps& ops = SequenceOps(CollectionType("ElementAt"), "ElementAt");
    if (index >= ops.count(Data()))
        throw Failure("Box::ElementAt: index " + std::to_string(index) + " is outside " + type_->fullName());
    return ops.elementAt(Data(), index);
}

std::vector<Box> Box::Elements() const {
    const detail::TypeOps& ops = SequenceOps(CollectionType("Elements"), "Elements");
    const std::size_t count = ops.count(Data());
    std::vector<Box> elements;
    elements.reserve(count);
    for (std::size_t i = 0; i < count; ++i) elements.push_back(ops.elementAt(Data(), i));
    return elements;
}

bool Box::SetElementAt(std::size_t index, const Box& value) const {
    const detail::TypeOps& ops = SequenceOps(CollectionType("SetElementAt"), "SetElementAt");
    return index < ops.count(Data()) && ops.setElementAt(Data(), index, value);
}

bool Box::Append(const Box& value) const {
    const detail::TypeOps& ops = SequenceOps(CollectionType("Append"), "Append");
    return ops.insertAt(Data(), ops.count(Data()), value);
}

bool Box::Insert(std::size_t index, const Box& value) const {
    const detail::TypeOps& ops = SequenceOps(CollectionType("Insert"), "Insert");
    // An index equal to the count is allowed and appends: with three elements, 3 is accepted and 4
    // is refused.
    return index <= ops.count(Data()) && ops.insertAt(Data(), index, value);
}

void Box::Clear() const { CollectionType("Clear").ops().clear(Data()); }

bool Box::Put(const Box& key, const Box& value) const {
    return DictionaryOps(CollectionType("Put"), "Put").put(Data(), key, value);
}

void Box::ForEachEntry(const std::function<void(const Box& key, const Box& value)>& visit) const {
    DictionaryOps(CollectionType("ForEachEntry"), "ForEachEntry").forEachEntry(Data(), visit);
}

std::vector<std::pair<Box, Box>> Box::Entries() const {
    std::vector<std::pair<Box, Box>> entries;
    // Copying into the pair clones strings and structures, so those entries stay independent of
    // the dictionary.
    ForEachEntry([&entries](const Box& key, const Box& value) { entries.emplace_back(key, value); });
    return entries;
}

std::optional<Box> Box::Lookup(const Box& key) const {
    return DictionaryOps(CollectionType("Lookup"), "Lookup").lookup(Data(), key);
}

// ---- Helpers of the templates ----

namespace detail {

// Finds the narrowest registered type of the object by going down one level per pass. If A is
// declared and the object is a C derived from B, the first pass settles on B, the second on C, and
// the third finds nothing and ends the loop. Among siblings the first successful downcast wins.
Box BoxMostDerived(const TypeInfo& declared, std::shared_ptr<void> object) {
    const TypeInfo* type = &declared;
    void* pointer = object.get();
    bool descended = true;
    while (descended) {
        descended = false;
        for (const TypeInfo* derived : type->derived()) {
            if (derived->ops().downcast == nullptr) continue;
            if (void* narrower = derived->ops().downcast(pointer)) {
                type = derived;
                pointer = narrower;
                descended = true;
                break;
            }
        }
    }
    // The aliasing constructor shares ownership with the original pointer but points at the
    // narrowed address, so the object is still released through its original deleter.
    return Box::Wrap(*type, std::shared_ptr<void>(object, pointer));
}

void ThrowInvalidCast(const TypeInfo* from, std::type_index to) {
    const std::string held = from == nullptr ? std::string("null") : from->fullName();
    throw Failure("Invalid cast from " + held + " to " + DescribeCppType(to));
}

} // namespace detail

} // namespace platform
