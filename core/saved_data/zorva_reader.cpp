#include "core/saved_data/zorva_reader.h"

#include <set>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/saved_data/zorva_json_document.h"
#include "core/saved_data/zorva_text_format.h"

namespace game::zorva {

namespace {

constexpr std::uint32_t kNone = Node::kNone;
constexpr std::size_t kMaxWarnings = 100;

bool IsMetadata(std::string_view name) {
    return !name.empty() && name.front() == '$' &&
           (name == "$type" || name == "$content" || name == "$id" || name == "$ref" || name == "$version");
}

void Unlink(const Box& object);

// Both boxes hold parts of one object (the same control block): a structure or collection held
// in place inside it, rather than an object of its own.
bool SameHolder(const Box& a, const Box& b) { return !a.holder().owner_before(b.holder()) && !b.holder().owner_before(a.holder()); }

// Whether a value of this type can refer to an object of its own (a class object, or anything
// held in a slot of no type): scalars and structures of scalars cannot. Remembered per type.
bool MayRefer(const TypeInfo& type, std::unordered_map<const TypeInfo*, bool>& known) {
    switch (type.kind()) {
        case TypeKind::Primitive:
        case TypeKind::String:
        case TypeKind::Enum: return false;
        case TypeKind::Class:
        case TypeKind::Object: return true;
        default: break;
    }
    if (const auto found = known.find(&type); found != known.end()) return found->second;
    known[&type] = true;  // a structure reaching itself through a collection: assume it may
    bool may = false;
    if (type.kind() == TypeKind::Struct) {
        for (const MemberInfo* member : type.members()) may = may || MayRefer(member->type(), known);
    } else if (type.kind() == TypeKind::Dictionary) {
        may = MayRefer(*type.keyType(), known) || MayRefer(*type.valueType(), known);
    } else if (type.elementType() != nullptr) {
        may = MayRefer(*type.elementType(), known);
    }
    known[&type] = may;
    return may;
}

// Walks the values held in the graph below root, depth first: enter is called with every value
// that is not null (root first) and answers whether to walk into it; walkMember answers, for the
// declared type of a member, whether the member is read at all. A walk goes into the members of
// class objects and structures, the elements of lists and arrays and the keys and values of
// dictionaries.
template <class Enter, class WalkMember>
void WalkValues(const Box& root, Enter&& enter, WalkMember&& walkMember) {
    std::vector<Box> pending{root};
    while (!pending.empty()) {
        const Box value = std::move(pending.back());
        pending.pop_back();
        if (value.IsNull() || !enter(value)) continue;
        const TypeInfo& type = *value.type();
        switch (type.kind()) {
            case TypeKind::Class:
            case TypeKind::Struct:
                for (const MemberInfo* member : type.members())
                    if (walkMember(member->type())) pending.push_back(member->Get(value));
                break;
            case TypeKind::List:
            case TypeKind::Array:
                for (Box& element : value.Elements()) pending.push_back(std::move(element));
                break;
            case TypeKind::Dictionary:
                value.ForEachEntry([&pending](const Box& key, const Box& entry) {
                    pending.push_back(key);
                    pending.push_back(entry);
                });
                break;
            default: break;
        }
    }
}

// Calls visit with every object of its own (a class object, or a collection held apart) that
// object refers to directly: through its members, elements and entries, and through the
// structures and collections it holds in place.
template <class Visit>
void ForEachLink(const Box& object, std::unordered_map<const TypeInfo*, bool>& known, Visit&& visit) {
    const ObjectId self = object.Identity();
    std::unordered_set<ObjectId, ObjectIdHash> parts;  // the collections in place, each walked once
    bool root = true;
    const auto mayRefer = [&known](const TypeInfo& type) { return MayRefer(type, known); };
    WalkValues(
        object,
        [&](const Box& value) {
            const TypeInfo& type = *value.type();
            if (!root && type.isReference()) {
                // The object itself (it refers to itself), or another object: a link. A part of it
                // (the same holder, another place): walked as part of it.
                const ObjectId id = value.Identity();
                if (id == self || !SameHolder(value, object)) {
                    visit(value);
                    return false;
                }
                if (!parts.insert(id).second) return false;
            }
            root = false;
            return mayRefer(type);
        },
        mayRefer);
}

// Holds every object a read built, and lets them go so that no destruction runs deep: an object
// is released only once nothing but this list holds it, so it dies while its children are still
// held here; those go in a later round. Nested objects were built parents first, so one round in
// building order usually does it; rounds alternate direction for objects linked the other way.
// Objects that only hold each other (a cycle, as an object that refers to itself) and that
// nothing outside reaches are unlinked first, so that they go as well (for reads of up to
// kMaxWalked objects still held, as every stored value is).
class Keeper {
public:
    static constexpr std::size_t kMaxWalked = 4096;

    ~Keeper() { Release(); }
    void Add(const Box& object) {
        objects_.push_back(object.holder());
        types_.push_back(object.type());
    }
    // Some object refers to an object still being built: the objects may form cycles.
    void MayCycle() { mayCycle_ = true; }
    // Every object kept, boxed again.
    std::vector<Box> Objects() const {
        std::vector<Box> boxes;
        boxes.reserve(objects_.size());
        for (std::size_t k = 0; k < objects_.size(); ++k)
            if (objects_[k]) boxes.push_back(Box::Wrap(*types_[k], objects_[k]));
        return boxes;
    }
    void Release() {
        FreeUnheld();
        // Finding who holds what walks every object left; a large graph (a road map, which its
        // owner keeps and unlinks itself) is left to its holders, so that reading it stays cheap.
        if (mayCycle_ && !objects_.empty() && objects_.size() <= kMaxWalked) {
            UnlinkUnreachedCycles();
            FreeUnheld();
        }
        objects_.clear();  // the rest: held elsewhere too
        types_.clear();
    }

private:
    void FreeUnheld() {
        bool forward = true;
        for (int round = 0; round < 16 && !objects_.empty(); ++round) {
            bool progress = false;
            const std::size_t n = objects_.size();
            for (std::size_t k = 0; k < n; ++k) {
                std::shared_ptr<void>& object = objects_[forward ? k : n - 1 - k];
                if (object && object.use_count() == 1) {
                    object.reset();
                    progress = true;
                }
            }
            std::size_t kept = 0;
            for (std::size_t k = 0; k < n; ++k) {
                if (!objects_[k]) continue;
                objects_[kept] = std::move(objects_[k]);
                types_[kept] = types_[k];
                ++kept;
            }
            objects_.resize(kept);
            types_.resize(kept);
            if (!progress) break;
            forward = !forward;
        }
    }

    // Counts, for every object kept, the references the kept objects hold to it (and this list's
    // own): an object held more often than that is held from outside, and so is everything it
    // reaches. The rest is unlinked.
    void UnlinkUnreachedCycles() {
        const std::size_t n = objects_.size();
        std::unordered_map<ObjectId, std::size_t, ObjectIdHash> index;
        index.reserve(n);
        std::vector<std::vector<std::size_t>> links(n);
        std::vector<long> inside(n, 1);
        {
            std::vector<Box> boxes;
            boxes.reserve(n);
            for (std::size_t k = 0; k < n; ++k) {
                boxes.push_back(Box::Wrap(*types_[k], objects_[k]));
                index.emplace(boxes.back().Identity(), k);
            }
            std::unordered_map<const TypeInfo*, bool> known;
            for (std::size_t k = 0; k < n; ++k)
                ForEachLink(boxes[k], known, [&](const Box& target) {
                    const auto found = index.find(target.Identity());
                    if (found == index.end()) return;
                    links[k].push_back(found->second);
                    ++inside[found->second];
                });
        }  // no box of this count holds an object any more
        std::vector<bool> reached(n, false);
        std::vector<std::size_t> pending;
        for (std::size_t k = 0; k < n; ++k)
            if (objects_[k].use_count() > inside[k]) {
                reached[k] = true;
                pending.push_back(k);
            }
        while (!pending.empty()) {
            const std::size_t k = pending.back();
            pending.pop_back();
            for (std::size_t j : links[k])
                if (!reached[j]) {
                    reached[j] = true;
                    pending.push_back(j);
                }
        }
        for (std::size_t k = 0; k < n; ++k)
            if (!reached[k]) Unlink(Box::Wrap(*types_[k], objects_[k]));
    }

    std::vector<std::shared_ptr<void>> objects_;
    std::vector<const TypeInfo*> types_;
    bool mayCycle_ = false;
};

// Every object of a reference type reachable from root.
std::unordered_set<ObjectId, ObjectIdHash> Reachable(const Box& root) {
    std::unordered_set<ObjectId, ObjectIdHash> seen;
    WalkValues(
        root,
        [&seen](const Box& value) { return !value.type()->isReference() || seen.insert(value.Identity()).second; },
        [](const TypeInfo&) { return true; });
    return seen;
}

// Lets go of everything object refers to, so that objects linked in a cycle can be freed.
void Unlink(const Box& object) {
    const TypeInfo& type = *object.type();
    if (type.kind() != TypeKind::Class) {
        object.Clear();
        return;
    }
    for (const MemberInfo* member : type.members()) {
        const TypeInfo& declared = member->type();
        switch (declared.kind()) {
            case TypeKind::Class:
            case TypeKind::Object: member->Set(object, Box()); break;
            case TypeKind::Struct: member->Set(object, declared.Create()); break;
            case TypeKind::List:
            case TypeKind::Array:
            case TypeKind::Dictionary: member->Get(object).Clear(); break;
            default: break;
        }
    }
}

class Rebuilder {
public:
    Rebuilder(const JsonDocument& document, std::vector<std::string>& warnings)
        : doc_(document), warnings_(warnings), listOfObjects_(Reflect::List<Box>()), tableOfObjects_(Reflect::Dictionary<std::string, Box>()) {}

    std::shared_ptr<Keeper> keeper = std::make_shared<Keeper>();

    Box Run(const TypeInfo& declared) {
        Box result = Rebuild(declared);
        if (discarded_) FreeDiscarded(result);
        return result;
    }

private:
    enum class Result { Done, Failed, Pushed };

    Box Rebuild(const TypeInfo& declared) {
        Box result;
        const Result first = Begin(doc_.root(), declared, {}, result);
        if (first == Result::Failed) return Box();
        if (first == Result::Done) return result;
        while (!frames_.empty()) {
            const std::size_t top = frames_.size() - 1;
            Box child;
            Result outcome = Result::Failed;
            if (!Advance(top, child, outcome)) {
                Box done = std::move(frames_[top].target);
                frames_.pop_back();
                if (frames_.empty()) return done;
                Accept(frames_.size() - 1, done);
                continue;
            }
            if (outcome == Result::Done) Accept(top, child);
            else if (outcome == Result::Failed) Reject(top);
        }
        return result;
    }

    // Some object built by this read was replaced (a repeated member or key) or refused by its
    // slot: whatever of it the result cannot reach is unlinked, so that objects referring to each
    // other (through "$ref") are freed rather than kept alive by their own cycle.
    void FreeDiscarded(const Box& result) {
        const std::unordered_set<ObjectId, ObjectIdHash> reachable = Reachable(result);
        for (const Box& object : keeper->Objects())
            if (!reachable.count(object.Identity())) Unlink(object);
    }

    void Discard(const Box& value) {
        if (!value.IsNull() && value.type()->isReference()) discarded_ = true;
    }

    struct Frame {
        enum class Kind : std::uint8_t { Members, Elements, DictObject, DictArray };
        Kind kind = Kind::Members;
        Box target;
        const TypeInfo* type = nullptr;
        std::uint32_t next = kNone;
        const MemberInfo* member = nullptr;
        std::size_t memberHint = 0;  // members usually come in the order of the type's members
        std::uint64_t assigned = 0;  // members 0 to 63 already read (a repeated one replaces)
        Box key;
        std::uint32_t entry = kNone;
        int phase = 0;  // DictArray: 0 next entry, 1 building its key, 2 key done, 3 building its value
    };

    void Warn(std::string text) {
        if (warnings_.size() < kMaxWarnings) warnings_.push_back(std::move(text));
        else if (warnings_.size() == kMaxWarnings) warnings_.push_back("further warnings are not kept");
    }

    std::string_view IdText(std::uint32_t node) {
        const Node& n = doc_.node(node);
        if (n.kind == NodeKind::String) return doc_.str(n.string);
        if (n.kind == NodeKind::Integer && n.integer >= 0) {
            ownedIds_.push_back(std::to_string(n.integer));
            return ownedIds_.back();
        }
        return {};
    }

    // A decimal id in its plain form ("0", "17", never "017") below the number of values in the
    // document: kept in a table by number; any other id by its text.
    std::optional<std::size_t> SmallId(std::string_view id) const {
        if (id.empty() || id.size() > 9 || (id.size() > 1 && id.front() == '0')) return std::nullopt;
        std::size_t number = 0;
        for (char c : id) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + static_cast<std::size_t>(c - '0');
        }
        if (number >= doc_.nodeCount()) return std::nullopt;
        return number;
    }

    // Ids of collections filled in place inside their owner.
    std::set<std::string> heldByOwner_;

    void Register(std::string_view id, const Box& value) {
        if (id.empty()) return;
        if (const std::optional<std::size_t> number = SmallId(id)) {
            if (*number >= idsByNumber_.size()) idsByNumber_.resize(*number + 1);
            idsByNumber_[*number] = value;
            return;
        }
        ids_[id] = value;
    }

    const Box* Registered(std::string_view id) const {
        if (const std::optional<std::size_t> number = SmallId(id)) {
            if (*number < idsByNumber_.size() && !idsByNumber_[*number].IsNull()) return &idsByNumber_[*number];
            return nullptr;
        }
        auto found = ids_.find(id);
        return found == ids_.end() || found->second.IsNull() ? nullptr : &found->second;
    }

    // Where a slot's current value comes from when it may be filled in place (objects of the same
    // type, collections): a member of an object, read only when needed.
    struct Existing {
        const MemberInfo* member = nullptr;
        const Box* owner = nullptr;
        Box Get() const { return member != nullptr ? member->Get(*owner) : Box(); }
    };

    // The value of node for a slot of the declared type.
    Result Begin(std::uint32_t node, const TypeInfo& declared, const Existing& existing, Box& out) {
        const Node& n = doc_.node(node);
        if (n.kind != NodeKind::Object) return Build(node, declared, existing, {}, out);

        std::uint32_t ref = kNone, type = kNone, content = kNone, id = kNone;
        for (std::uint32_t child = n.children.first; child != kNone; child = doc_.node(child).next) {
            const std::string_view name = doc_.keyOf(doc_.node(child));
            if (name.empty() || name.front() != '$') continue;
            if (name == "$ref") ref = child;
            else if (name == "$type") type = child;
            else if (name == "$content") content = child;
            else if (name == "$id") id = child;
        }
        if (ref != kNone) {
            const std::string_view refText = IdText(ref);
            const Box* registered = Registered(refText);
            if (registered == nullptr) {
                Warn("reference \"" + std::string(refText) + "\" names no object read before it");
                return Result::Failed;
            }
            const Box& target = *registered;
            // Class and untyped slots share the object; a list, array or dictionary slot takes the
            // collection of exactly its type (held by value, it gets the entries).
            bool fits = false;
            switch (declared.kind()) {
                case TypeKind::Class:
                case TypeKind::Object: fits = target.type()->IsAssignableTo(declared); break;
                case TypeKind::List:
                case TypeKind::Array:
                case TypeKind::Dictionary: fits = target.type() == &declared; break;
                default: break;
            }
            if (!fits) {
                Warn("reference \"" + std::string(refText) + "\" does not fit a slot of " + declared.fullName());
                return Result::Failed;
            }
            // A collection filled in place lives inside its owner: an untyped slot sharing it
            // would make the owner hold itself, so that slot takes a copy of its entries.
            if (declared.kind() == TypeKind::Object && heldByOwner_.count(std::string(refText)) != 0) {
                out = CopyOfCollection(target);
                return Result::Done;
            }
            // A second holder of an object: the objects may now hold each other in a cycle.
            if (target.type()->isReference()) keeper->MayCycle();
            out = target;
            return Result::Done;
        }
        const TypeInfo* chosen = &declared;
        if (type != kNone) {
            const Node& t = doc_.node(type);
            if (t.kind == NodeKind::String) {
                const std::string_view name = doc_.str(t.string);
                const TypeInfo* named = Reflect::Find(name);
                if (named != nullptr && named->IsAssignableTo(declared)) chosen = named;
                else if (named == nullptr) Warn("$type \"" + std::string(name) + "\" is not a known type; " + declared.fullName() + " is used");
                else Warn("$type \"" + std::string(name) + "\" does not fit " + declared.fullName() + ", which is used");
            }
        }
        const std::string_view idText = id != kNone ? IdText(id) : std::string_view();
        return Build(content != kNone ? content : node, *chosen, existing, idText, out);
    }

    Result Fail(const TypeInfo& type, const char* what) {
        Warn(std::string(what) + " where " + type.fullName() + " is expected");
        return Result::Failed;
    }

    static const char* Describe(NodeKind kind) {
        switch (kind) {
            case NodeKind::Null: return "null";
            case NodeKind::Boolean: return "a boolean";
            case NodeKind::Integer:
            case NodeKind::Unsigned:
            case NodeKind::Floating: return "a number";
            case NodeKind::String: return "a string";
            case NodeKind::Array: return "an array";
            case NodeKind::Object: return "an object";
        }
        return "a value";
    }

    // The usual numbers and booleans straight into the target, without an intermediate value.
    static bool FastScalar(const Node& n, const TypeInfo& type, Box& out) {
        switch (type.primitive()) {
            case PrimitiveKind::Single:
                if (n.kind == NodeKind::Floating && std::fabs(n.floating) <= std::numeric_limits<float>::max()) {
                    const float value = static_cast<float>(n.floating);
                    out = Box::Scalar(type, &value);
                    return true;
                }
                if (n.kind == NodeKind::Integer) {
                    const float value = static_cast<float>(n.integer);
                    out = Box::Scalar(type, &value);
                    return true;
                }
                return false;
            case PrimitiveKind::Double:
                if (n.kind == NodeKind::Floating || n.kind == NodeKind::Integer) {
                    const double value = n.kind == NodeKind::Floating ? n.floating : static_cast<double>(n.integer);
                    out = Box::Scalar(type, &value);
                    return true;
                }
                return false;
            case PrimitiveKind::Int32:
                if (n.kind == NodeKind::Integer && n.integer >= INT32_MIN && n.integer <= INT32_MAX) {
                    const auto value = static_cast<std::int32_t>(n.integer);
                    out = Box::Scalar(type, &value);
                    return true;
                }
                return false;
            case PrimitiveKind::Int64:
                if (n.kind == NodeKind::Integer) {
                    out = Box::Scalar(type, &n.integer);
                    return true;
                }
                return false;
            case PrimitiveKind::Boolean:
                if (n.kind == NodeKind::Boolean) {
                    out = Box::Scalar(type, &n.boolean);
                    return true;
                }
                return false;
            default: return false;
        }
    }

    std::optional<Box> Scalar(const Node& n, const TypeInfo& type) {
        switch (type.kind()) {
            case TypeKind::String:
                if (n.kind == NodeKind::String) return Box::Of(std::string(doc_.str(n.string)));
                if (n.kind == NodeKind::Null) return Box::Of(std::string());
                return std::nullopt;
            case TypeKind::Enum: {
                std::optional<std::int64_t> value;
                if (n.kind == NodeKind::String) value = type.ParseEnum(doc_.str(n.string));
                else if (n.kind == NodeKind::Integer) value = n.integer;
                else if (n.kind == NodeKind::Unsigned) value = static_cast<std::int64_t>(n.unsigned_);
                if (!value) return std::nullopt;
                return Box::FromEnumValue(type, *value);
            }
            default: break;
        }
        switch (type.primitive()) {
            case PrimitiveKind::Boolean:
                if (n.kind == NodeKind::Boolean) return Box::Of(n.boolean);
                return std::nullopt;
            case PrimitiveKind::Char: {
                if (n.kind != NodeKind::String) return std::nullopt;
                const std::optional<char16_t> unit = SingleUnit(doc_.str(n.string));
                if (!unit) return std::nullopt;
                return Box::Of(*unit);
            }
            case PrimitiveKind::None: return std::nullopt;
            default: break;
        }
        Box number;
        if (n.kind == NodeKind::Integer) number = Box::Of(n.integer);
        else if (n.kind == NodeKind::Unsigned) number = Box::Of(n.unsigned_);
        else if (n.kind == NodeKind::Floating) number = Box::Of(n.floating);
        else return std::nullopt;
        return number.ConvertTo(type);
    }

    // A new collection of the same type with the same entries.
    Box CopyOfCollection(const Box& source) {
        Box copy = Fresh(*source.type());
        if (copy.IsNull()) return source;
        if (source.type()->kind() == TypeKind::Dictionary)
            source.ForEachEntry([&](const Box& key, const Box& value) { copy.Put(key, value); });
        else
            for (const Box& element : source.Elements()) copy.Append(element);
        return copy;
    }

    Box Fresh(const TypeInfo& type) {
        Box value = type.Create();
        if (!value.IsNull() && type.isReference()) keeper->Add(value);
        return value;
    }

    // Builds the value of node (metadata already taken off) as the given type.
    Result Build(std::uint32_t node, const TypeInfo& type, const Existing& existing, std::string_view id, Box& out) {
        const Node& n = doc_.node(node);
        switch (type.kind()) {
            case TypeKind::Object: return BuildUntyped(node, id, out);
            case TypeKind::Primitive:
                if (id.empty() && FastScalar(n, type, out)) return Result::Done;
                [[fallthrough]];
            case TypeKind::String:
            case TypeKind::Enum: {
                std::optional<Box> value = Scalar(n, type);
                if (!value) return Fail(type, Describe(n.kind));
                out = std::move(*value);
                Register(id, out);
                return Result::Done;
            }
            case TypeKind::Class:
            case TypeKind::Struct: {
                if (n.kind == NodeKind::Null && type.kind() == TypeKind::Class) {
                    out = Box();
                    return Result::Done;
                }
                if (n.kind != NodeKind::Object) return Fail(type, Describe(n.kind));
                // Always a new object of the type's own making, never the slot's present one (which
                // may be shared, or carry its owner's initial values rather than its type's).
                Box object = Fresh(type);
                if (object.IsNull()) {
                    Warn(type.fullName() + " cannot be constructed");
                    return Result::Failed;
                }
                Register(id, object);
                Frame frame;
                frame.kind = Frame::Kind::Members;
                frame.target = std::move(object);
                frame.type = &type;
                frame.next = n.children.first;
                frames_.push_back(std::move(frame));
                return Result::Pushed;
            }
            case TypeKind::List:
            case TypeKind::Array:
            case TypeKind::Dictionary: {
                const bool dictionary = type.kind() == TypeKind::Dictionary;
                const bool fits = n.kind == NodeKind::Null || n.kind == NodeKind::Array ||
                                  (dictionary && n.kind == NodeKind::Object);
                if (!fits) return Fail(type, Describe(n.kind));
                Box collection = existing.Get();
                const bool inPlace = collection.type() == &type;
                if (!inPlace) collection = Fresh(type);
                if (collection.IsNull()) {
                    Warn(type.fullName() + " cannot be constructed");
                    return Result::Failed;
                }
                collection.Clear();
                Register(id, collection);
                if (inPlace && !id.empty()) heldByOwner_.insert(std::string(id));
                if (n.kind == NodeKind::Null || n.children.count == 0) {
                    out = std::move(collection);
                    return Result::Done;
                }
                Frame frame;
                frame.kind = !dictionary ? Frame::Kind::Elements
                                         : (n.kind == NodeKind::Object ? Frame::Kind::DictObject : Frame::Kind::DictArray);
                frame.target = std::move(collection);
                frame.type = &type;
                frame.next = n.children.first;
                frames_.push_back(std::move(frame));
                return Result::Pushed;
            }
        }
        return Result::Failed;
    }

    // A slot of no particular type takes JSON's own kinds: 64-bit integers, doubles, strings,
    // booleans, a list of values for an array and a table from text to value for an object.
    Result BuildUntyped(std::uint32_t node, std::string_view id, Box& out) {
        const Node& n = doc_.node(node);
        switch (n.kind) {
            case NodeKind::Null: out = Box(); return Result::Done;
            case NodeKind::Boolean: out = Box::Of(n.boolean); break;
            case NodeKind::Integer: out = Box::Of(n.integer); break;
            case NodeKind::Unsigned: out = Box::Of(n.unsigned_); break;
            case NodeKind::Floating: out = Box::Of(n.floating); break;
            case NodeKind::String: out = Box::Of(std::string(doc_.str(n.string))); break;
            case NodeKind::Array: return Build(node, listOfObjects_, {}, id, out);
            case NodeKind::Object: return Build(node, tableOfObjects_, {}, id, out);
        }
        Register(id, out);
        return Result::Done;
    }

    // Collections held by a member are emptied and filled where they are.
    static bool FilledInPlace(TypeKind kind) {
        return kind == TypeKind::List || kind == TypeKind::Array || kind == TypeKind::Dictionary;
    }

    // A dictionary key from a member name of the object form.
    std::optional<Box> KeyFromText(std::string_view text, const TypeInfo& type) {
        switch (type.kind()) {
            case TypeKind::String:
            case TypeKind::Object: return Box::Of(std::string(text));
            case TypeKind::Enum: {
                std::optional<std::int64_t> value = type.ParseEnum(text);
                if (!value) value = ParseInt64(text);
                if (!value) return std::nullopt;
                return Box::FromEnumValue(type, *value);
            }
            case TypeKind::Primitive: {
                if (type.primitive() == PrimitiveKind::Char) {
                    const std::optional<char16_t> unit = SingleUnit(text);
                    if (!unit) return std::nullopt;
                    return Box::Of(*unit);
                }
                if (type.primitive() == PrimitiveKind::Boolean) {
                    if (text == "true" || text == "True") return Box::Of(true);
                    if (text == "false" || text == "False") return Box::Of(false);
                    return std::nullopt;
                }
                Box number;
                if (const auto i = ParseInt64(text)) number = Box::Of(*i);
                else if (const auto u = ParseUInt64(text)) number = Box::Of(*u);
                else if (const auto d = ParseDouble(text)) number = Box::Of(*d);
                else return std::nullopt;
                return number.ConvertTo(type);
            }
            default: return std::nullopt;
        }
    }

    // Starts the next child of the frame; false when there is none left.
    bool Advance(std::size_t at, Box& child, Result& outcome) {
        Frame& frame = frames_[at];
        switch (frame.kind) {
            case Frame::Kind::Members:
                while (frame.next != kNone) {
                    const std::uint32_t node = frame.next;
                    const Node& n = doc_.node(node);
                    frame.next = n.next;
                    const std::string_view name = doc_.keyOf(n);
                    if (IsMetadata(name)) continue;
                    const MemberInfo* member = nullptr;
                    const auto& members = frame.type->members();
                    if (frame.memberHint < members.size() && members[frame.memberHint]->name() == name) {
                        member = members[frame.memberHint++];
                    } else {
                        member = frame.type->FindMember(name);
                        if (member == nullptr) continue;
                        frame.memberHint = static_cast<std::size_t>(
                            std::find(members.begin(), members.end(), member) - members.begin() + 1);
                    }
                    const std::size_t index = frame.memberHint - 1;
                    if (index >= 64 || (frame.assigned & (std::uint64_t(1) << index)) != 0) discarded_ = true;
                    else frame.assigned |= std::uint64_t(1) << index;
                    frame.member = member;
                    const TypeInfo& declared = member->type();
                    const Existing existing = FilledInPlace(declared.kind()) ? Existing{member, &frame.target} : Existing{};
                    outcome = Begin(node, declared, existing, child);
                    return true;
                }
                return false;
            case Frame::Kind::Elements: {
                if (frame.next == kNone) return false;
                const std::uint32_t node = frame.next;
                frame.next = doc_.node(node).next;
                const TypeInfo& declared = *frame.type->elementType();
                outcome = Begin(node, declared, {}, child);
                return true;
            }
            case Frame::Kind::DictObject:
                while (frame.next != kNone) {
                    const std::uint32_t node = frame.next;
                    const Node& n = doc_.node(node);
                    frame.next = n.next;
                    const std::string_view name = doc_.keyOf(n);
                    if (IsMetadata(name)) continue;
                    std::optional<Box> key = KeyFromText(name, *frame.type->keyType());
                    if (!key) {
                        Warn("key \"" + std::string(name) + "\" does not fit " + frame.type->keyType()->fullName());
                        continue;
                    }
                    frame.key = std::move(*key);
                    const TypeInfo& declared = *frame.type->valueType();
                    outcome = Begin(node, declared, {}, child);
                    return true;
                }
                return false;
            case Frame::Kind::DictArray:
                while (true) {
                    if (frame.phase == 2) {
                        const std::uint32_t valueNode = doc_.Member(frame.entry, "Value");
                        if (valueNode == kNone) {
                            Warn("an entry without \"Value\" is skipped");
                            frame.phase = 0;
                            continue;
                        }
                        frame.phase = 3;
                        const TypeInfo& declared = *frame.type->valueType();
                        outcome = Begin(valueNode, declared, {}, child);
                        return true;
                    }
                    if (frame.next == kNone) return false;
                    const std::uint32_t entry = frame.next;
                    frame.next = doc_.node(entry).next;
                    const std::uint32_t keyNode = doc_.Member(entry, "Key");
                    if (keyNode == kNone) {
                        Warn("an entry without \"Key\" is skipped");
                        continue;
                    }
                    frame.entry = entry;
                    frame.phase = 1;
                    const TypeInfo& declared = *frame.type->keyType();
                    outcome = Begin(keyNode, declared, {}, child);
                    return true;
                }
        }
        return false;
    }

    void Accept(std::size_t at, const Box& value) {
        Frame& frame = frames_[at];
        switch (frame.kind) {
            case Frame::Kind::Members:
                if (!frame.member->Set(frame.target, value)) {
                    Warn("member " + frame.member->name() + " of " + frame.type->fullName() + " keeps its value");
                    Discard(value);
                }
                return;
            case Frame::Kind::Elements:
                if (!frame.target.Append(value)) {
                    Warn("an element of " + frame.type->fullName() + " is skipped");
                    Discard(value);
                }
                return;
            case Frame::Kind::DictObject: PutEntry(frame, value); return;
            case Frame::Kind::DictArray:
                if (frame.phase == 1) {
                    frame.key = value;
                    frame.phase = 2;
                } else {
                    PutEntry(frame, value);
                    frame.phase = 0;
                }
                return;
        }
    }

    // A repeated key replaces the entry before it (whose value is then discarded).
    void PutEntry(Frame& frame, const Box& value) {
        const std::size_t before = frame.target.Count();
        if (!frame.target.Put(frame.key, value)) {
            Warn("an entry of " + frame.type->fullName() + " is skipped");
            Discard(value);
            Discard(frame.key);
        } else if (frame.target.Count() == before) {
            discarded_ = true;
        }
    }

    void Reject(std::size_t at) {
        Frame& frame = frames_[at];
        if (frame.kind == Frame::Kind::DictArray) {
            if (frame.phase == 3) Discard(frame.key);
            frame.phase = 0;
        }
    }

    const JsonDocument& doc_;
    std::vector<std::string>& warnings_;
    const TypeInfo& listOfObjects_;
    const TypeInfo& tableOfObjects_;
    std::vector<Frame> frames_;
    std::unordered_map<std::string_view, Box> ids_;
    std::vector<Box> idsByNumber_;
    std::deque<std::string> ownedIds_;
    bool discarded_ = false;
};

} // namespace

ReadOutcome Read(std::string_view text, const TypeInfo* declared) {
    const JsonDocument document(text);
    ReadOutcome outcome;
    const Node& root = document.node(document.root());
    if (root.kind == NodeKind::Null) {
        outcome.writtenNull = true;
    } else if (root.kind == NodeKind::Object && document.Member(document.root(), "$ref") == kNone) {
        const std::uint32_t content = document.Member(document.root(), "$content");
        outcome.writtenNull = content != kNone && document.node(content).kind == NodeKind::Null;
    }
    const TypeInfo& slot = declared != nullptr ? *declared : Reflect::TypeOf<Box>();
    Box value;
    std::shared_ptr<Keeper> keeper;
    {
        Rebuilder rebuilder(document, outcome.warnings);
        value = rebuilder.Run(slot);
        keeper = std::move(rebuilder.keeper);
    }  // its tables of ids let go of the objects before the keeper counts who holds them
    if (!value.IsNull() && value.type()->isReference()) {
        // The value holds everything the read built, so that letting it go releases them in turn.
        struct Hold {
            std::shared_ptr<void> value;
            std::shared_ptr<Keeper> keeper;
            ~Hold() {
                value.reset();
                keeper.reset();
            }
        };
        auto hold = std::make_shared<Hold>(Hold{value.holder(), keeper});
        void* data = value.Data();
        value = Box::Wrap(*value.type(), std::shared_ptr<void>(std::move(hold), data));
    }
    outcome.value = std::move(value);
    return outcome;
}

} // namespace game::zorva
