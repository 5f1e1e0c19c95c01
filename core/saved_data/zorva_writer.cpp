#include "core/saved_data/zorva_writer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/saved_data/zorva_text_format.h"

namespace game::zorva {

namespace {

// Where the "$id" of an object goes if a later occurrence refers to it.
struct Definition {
    enum class Form : std::uint8_t {
        Object,   // an object of its own: insert before its closing brace
        Wrapped,  // wrapped in {"$content":...,"$type":...}: insert before the wrapper's brace
        Bare,     // a bare array: wrap it now, {"$content": before and ,"$id":"N"} after
    };
    Form form = Form::Object;
    bool empty = false;  // an object with nothing inside ("{}")
    std::size_t start = 0;
    std::size_t end = 0;
};

struct Frame {
    enum class Kind : std::uint8_t { Members, Elements, DictObject, DictArray };
    Kind kind = Kind::Members;
    // What keeps the value alive when a box held it: the box's own holder, shared rather than
    // copied (copying a box copies a structure, and data must point at the value kept here).
    std::shared_ptr<void> holder;
    void* data = nullptr;        // the value as its own type
    const TypeInfo* type = nullptr;
    // Members: the object seen as the class that declares the member being written (members
    // come most derived first, so this only moves up the bases).
    const TypeInfo* ownerType = nullptr;
    void* ownerData = nullptr;
    std::size_t keep = 0;        // the frame whose box keeps this value alive (itself when it has one)
    std::size_t index = 0;
    std::size_t count = 0;
    std::vector<std::pair<Box, Box>> entries;
    const std::vector<std::string>* names = nullptr;  // Members: each member's quoted name and ':'
    const TypeInfo* writtenType = nullptr;  // "$type" to add at the end
    bool wrapped = false;
    bool wroteAny = false;
    int phase = 0;  // DictArray: 0 next entry, 1 after the key, 2 after the value
    std::int64_t id = -1;
    std::size_t start = 0;
};

// Flags are named by the members whose bits are all set in the value. (Naming every member that
// merely shares a bit with it would name a combined member for any one of its bits, and the text
// would read back as a larger value.) Where every member has one bit the two agree.
constexpr FlagMatch kFlagNames = FlagMatch::Contained;

// The numbers given to the objects met so far, by identity: open addressing in one flat array,
// since a road map meets a hundred thousand objects and each is looked up once or more. The
// slot follows the address (objects made one after the other sit side by side in the table, as
// a graph is mostly walked in the order it was built, so lookups stay in the cache), with the
// address bits above the table's size folded in so that objects a table's span apart do not
// pile up on one slot.
class IdentityTable {
public:
    struct Slot {
        const void* address = nullptr;
        const TypeInfo* type = nullptr;
        std::uint32_t number = 0;
    };

    // spare: a table left by an earlier write, taken when the table grows to about its size
    // (a large graph then skips the doublings and fresh pages of every write).
    explicit IdentityTable(std::vector<Slot> spare) : spare_(std::move(spare)) {}
    // The larger of the table and the spare, for the next write.
    std::vector<Slot> Release() { return std::move(slots_.size() >= spare_.size() ? slots_ : spare_); }

    // The number of the object, or none after giving it fresh (its number then).
    std::optional<std::uint32_t> FindOrAdd(const ObjectId& id, std::uint32_t fresh) {
        if ((count_ + 1) * 4 > slots_.size()) Grow();  // a quarter full at most; also the first time
        std::size_t at = Hash(id) & (slots_.size() - 1);
        while (true) {
            Slot& slot = slots_[at];
            if (slot.address == nullptr) {
                slot = {id.address, id.type, fresh};
                ++count_;
                return std::nullopt;
            }
            if (slot.address == id.address && slot.type == id.type) return slot.number;
            at = (at + 1) & (slots_.size() - 1);
        }
    }

private:
    std::size_t Hash(const ObjectId& id) const {
        // Objects are at least 16 bytes apart; a collection at the start of an object (the same
        // address, another type) goes a few slots on.
        const std::uint64_t x = (reinterpret_cast<std::uintptr_t>(id.address) >> 4) +
                                ((reinterpret_cast<std::uintptr_t>(id.type) >> 4) & 0xFF);
        return static_cast<std::size_t>(x ^ (x >> shift_));
    }

    void Grow() {
        const std::size_t size = slots_.empty() ? 16 : slots_.size() * 2;
        std::vector<Slot> old;
        if (spare_.size() >= size && spare_.size() <= size * 8) {
            old = std::move(spare_);
            std::fill(old.begin(), old.end(), Slot{});
        } else {
            old.resize(size);
        }
        old.swap(slots_);
        shift_ = 0;
        while ((std::size_t(1) << shift_) < slots_.size()) ++shift_;
        for (const Slot& slot : old) {
            if (slot.address == nullptr) continue;
            std::size_t at = Hash({slot.address, slot.type}) & (slots_.size() - 1);
            while (slots_[at].address != nullptr) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::vector<Slot> spare_;
    std::size_t count_ = 0;
    unsigned shift_ = 4;  // log2 of the table's size
};

bool IsOpen(const TypeInfo* declared) { return declared == nullptr || !declared->isSealed(); }

// The text of a dictionary key that writes as a JSON string, or none.
std::optional<std::string> KeyText(const Box& key) {
    const TypeInfo* type = key.type();
    if (type == nullptr) return std::nullopt;
    switch (type->kind()) {
        case TypeKind::String: return key.Ref<std::string>();
        case TypeKind::Primitive:
            if (type->primitive() == PrimitiveKind::Char) return UnitToUtf8(key.Ref<char16_t>());
            return std::nullopt;
        case TypeKind::Enum: {
            const std::optional<std::int64_t> value = key.EnumValue();
            if (!value) return std::nullopt;
            return type->FormatEnum(*value, ",", kFlagNames);
        }
        default: return std::nullopt;
    }
}

// The elements of a list or array of T in one piece (nullptr when the collection is not one of
// T): a std::vector<T> for a list, a platform::Array<T> for an array.
template <class T>
const T* SequenceData(const TypeInfo& type, const void* collection) {
    if (type.kind() == TypeKind::List && type.cppType() == std::type_index(typeid(std::vector<T>)))
        return static_cast<const std::vector<T>*>(collection)->data();
    if (type.kind() == TypeKind::Array && type.cppType() == std::type_index(typeid(Array<T>)))
        return static_cast<const Array<T>*>(collection)->data();
    return nullptr;
}

// Whether a slot of this declared type is written without metadata of its own (no "$type", no
// identity): numbers, booleans, characters, texts and enumerations.
bool IsScalarKind(const TypeInfo& type) {
    const TypeKind kind = type.kind();
    return kind == TypeKind::Primitive || kind == TypeKind::String || kind == TypeKind::Enum;
}

// The quoted names of a class's or structure's members, each followed by ':', made once per type
// and thread (types are never removed).
const std::vector<std::string>& MemberNames(const TypeInfo& type) {
    thread_local std::unordered_map<const TypeInfo*, std::vector<std::string>> names;
    auto found = names.find(&type);
    if (found != names.end() && found->second.size() == type.members().size()) return found->second;
    std::vector<std::string> quoted;
    quoted.reserve(type.members().size());
    for (const MemberInfo* member : type.members()) {
        std::string name;
        AppendQuoted(name, member->name());
        name += ':';
        quoted.push_back(std::move(name));
    }
    return names[&type] = std::move(quoted);
}

// What a write leaves for the next one on the same thread: the identity table and the frame
// stack's room. A graph written again and again (a save every few
// seconds) then reuses its memory instead of growing it afresh each time.
struct Scratch {
    std::vector<IdentityTable::Slot> slots;
    std::vector<Frame> frames;
    std::vector<Definition> definitions;
    std::vector<bool> referenced;
    std::vector<Box> alive;
};
thread_local Scratch scratch;

class Writer {
public:
    // Takes the thread's scratch (a write started while another runs on the thread, from a
    // getter say, finds it empty and starts afresh).
    Writer()
        : frames_(std::move(scratch.frames)), ids_(std::move(scratch.slots)), definitions_(std::move(scratch.definitions)),
          referenced_(std::move(scratch.referenced)), alive_(std::move(scratch.alive)) {
        frames_.clear();
        definitions_.clear();
        referenced_.clear();
        alive_.clear();
        out_.reserve(256);
    }
    ~Writer() {
        // Emptied first: nothing written stays alive past the write.
        frames_.clear();
        alive_.clear();
        scratch.frames = std::move(frames_);
        scratch.slots = ids_.Release();
        scratch.definitions = std::move(definitions_);
        scratch.referenced = std::move(referenced_);
        scratch.alive = std::move(alive_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::string Run(const Box& root) {
        rootId_ = root.Identity();
        BeginValue(root, nullptr, -1);
        while (!frames_.empty()) {
            const std::size_t top = frames_.size() - 1;
            if (!Step(top)) {
                End(top);
                frames_.pop_back();
            }
        }
        return Splice();
    }

private:
    template <class N>
    void AppendInteger(N number) {
        char buffer[24];
        const auto printed = std::to_chars(buffer, buffer + sizeof buffer, number);
        out_.append(buffer, printed.ptr);
    }

    void AppendScalar(const Box& value) { AppendScalarAt(*value.type(), value.Data()); }

    // Numbers straight into the text, through a small buffer that is appended when nearly full.
    static char* WriteNumber(char* w, std::int8_t n) { return std::to_chars(w, w + 24, static_cast<int>(n)).ptr; }
    static char* WriteNumber(char* w, std::uint8_t n) { return std::to_chars(w, w + 24, static_cast<unsigned>(n)).ptr; }
    template <class N>
    static char* WriteNumber(char* w, N n) {
        if constexpr (std::is_same_v<N, float>) return WriteSingle(w, n);
        else if constexpr (std::is_same_v<N, double>) return WriteDouble(w, n);
        else return std::to_chars(w, w + 24, n).ptr;
    }

    template <class N>
    void WriteNumbers(const N* numbers, std::size_t count) {
        // About the width of a number each, so that a long list grows its text once.
        constexpr std::size_t width = std::is_same_v<N, double> ? 20 : std::is_same_v<N, float> || sizeof(N) == 8 ? 12 : 8;
        out_.reserve(out_.size() + count * width);
        char buffer[4096];
        char* w = buffer;
        char* const limit = buffer + sizeof buffer - kMaxNumberText - 1;
        for (std::size_t i = 0; i < count; ++i) {
            if (w >= limit) {
                out_.append(buffer, w);
                w = buffer;
            }
            if (i > 0) *w++ = ',';
            w = WriteNumber(w, numbers[i]);
        }
        out_.append(buffer, w);
    }

    // Every element of a list or array of scalars, in one loop over its storage where the
    // storage is known (else each element boxed, but none pushed as a frame).
    void WriteScalarElements(const TypeInfo& type, const void* data, std::size_t count) {
        const TypeInfo& element = *type.elementType();
        if (element.kind() == TypeKind::String) {
            if (const std::string* texts = SequenceData<std::string>(type, data)) {
                for (std::size_t i = 0; i < count; ++i) {
                    if (i > 0) out_ += ',';
                    AppendQuoted(out_, texts[i]);
                }
                return;
            }
        } else if (element.kind() == TypeKind::Primitive) {
            switch (element.primitive()) {
#define ZORVA_TYPED_RUN(KIND, TYPE)                                 \
    case PrimitiveKind::KIND:                                       \
        if (const TYPE* numbers = SequenceData<TYPE>(type, data)) { \
            WriteNumbers(numbers, count);                           \
            return;                                                 \
        }                                                           \
        break;
                ZORVA_TYPED_RUN(SByte, std::int8_t)
                ZORVA_TYPED_RUN(Byte, std::uint8_t)
                ZORVA_TYPED_RUN(Int16, std::int16_t)
                ZORVA_TYPED_RUN(UInt16, std::uint16_t)
                ZORVA_TYPED_RUN(Int32, std::int32_t)
                ZORVA_TYPED_RUN(UInt32, std::uint32_t)
                ZORVA_TYPED_RUN(Int64, std::int64_t)
                ZORVA_TYPED_RUN(UInt64, std::uint64_t)
                ZORVA_TYPED_RUN(Single, float)
                ZORVA_TYPED_RUN(Double, double)
#undef ZORVA_TYPED_RUN
                default: break;
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) out_ += ',';
            const Box value = type.ops().elementAt(data, i);
            AppendScalarAt(element, value.Data());
        }
    }

    // A dictionary of S (std::map or platform::Dictionary) whose keys and values are scalars of
    // the C++ types K and V: its entries in one loop. Returns false, writing nothing, when the
    // dictionary is of another C++ type.
    template <class K, class V>
    bool WriteTypedEntries(Frame& frame, const TypeInfo* writtenType, std::int64_t id) {
        const TypeInfo& type = *frame.type;
        if (type.cppType() == std::type_index(typeid(std::map<K, V>))) {
            WriteEntries(*static_cast<const std::map<K, V>*>(frame.data), frame, writtenType, id);
            return true;
        }
        if (type.cppType() == std::type_index(typeid(Dictionary<K, V>))) {
            WriteEntries(*static_cast<const Dictionary<K, V>*>(frame.data), frame, writtenType, id);
            return true;
        }
        return false;
    }

    template <class V>
    void AppendTypedValue(const V& value) {
        if constexpr (std::is_same_v<V, std::string>) AppendQuoted(out_, value);
        else if constexpr (std::is_same_v<V, bool>) out_ += value ? "true" : "false";
        else {
            char text[kMaxNumberText];
            out_.append(text, WriteNumber(text, value));
        }
    }

    template <class S>
    void WriteEntries(const S& dictionary, Frame& frame, const TypeInfo* writtenType, std::int64_t id) {
        using K = typename S::key_type;
        // Every key writes as a text (all of none, for an empty dictionary of numbered keys).
        bool objectForm = std::is_same_v<K, std::string> || dictionary.empty();
        if constexpr (std::is_same_v<K, std::string>) {
            // A key that could be taken for a metadata member goes in the Key/Value form.
            for (const auto& entry : dictionary)
                if (!entry.first.empty() && entry.first.front() == '$') {
                    objectForm = false;
                    break;
                }
        }
        frame.count = dictionary.size();
        frame.index = frame.count;
        frame.wroteAny = frame.count > 0;
        if (objectForm) {
            frame.kind = Frame::Kind::DictObject;
            frame.writtenType = writtenType;
            out_ += '{';
        } else {
            frame.kind = Frame::Kind::DictArray;
            OpenArray(frame, writtenType, id);
        }
        bool first = true;
        for (const auto& entry : dictionary) {
            if (!first) out_ += ',';
            first = false;
            if (objectForm) {
                if constexpr (std::is_same_v<K, std::string>) AppendQuoted(out_, entry.first);
                out_ += ':';
                AppendTypedValue(entry.second);
            } else {
                out_ += "{\"Key\":";
                AppendTypedValue(entry.first);
                out_ += ",\"Value\":";
                AppendTypedValue(entry.second);
                out_ += '}';
            }
        }
    }

    // Dictionaries keyed by text or by a 32-bit integer of the common scalar values.
    template <class K>
    bool WriteTypedDictionaryKeyedBy(Frame& frame, const TypeInfo* writtenType, std::int64_t id) {
        return WriteTypedEntries<K, std::int32_t>(frame, writtenType, id) || WriteTypedEntries<K, std::int64_t>(frame, writtenType, id) ||
               WriteTypedEntries<K, float>(frame, writtenType, id) || WriteTypedEntries<K, double>(frame, writtenType, id) ||
               WriteTypedEntries<K, bool>(frame, writtenType, id) || WriteTypedEntries<K, std::string>(frame, writtenType, id);
    }
    bool WriteTypedDictionary(Frame& frame, const TypeInfo* writtenType, std::int64_t id) {
        const TypeInfo& type = *frame.type;
        if (!IsScalarKind(*type.valueType())) return false;
        const TypeInfo& key = *type.keyType();
        if (key.kind() == TypeKind::String) return WriteTypedDictionaryKeyedBy<std::string>(frame, writtenType, id);
        if (key.kind() == TypeKind::Primitive && key.primitive() == PrimitiveKind::Int32)
            return WriteTypedDictionaryKeyedBy<std::int32_t>(frame, writtenType, id);
        return false;
    }

    void AppendScalarAt(const TypeInfo& type, const void* data) {
        switch (type.kind()) {
            case TypeKind::String: AppendQuoted(out_, *static_cast<const std::string*>(data)); return;
            case TypeKind::Enum: {
                const std::int64_t number = type.ops().enumToInt(data);
                // Values that no member names (or bits that no member covers) are written as numbers.
                if (const std::optional<std::string> names = type.FormatEnum(number, ",", kFlagNames)) {
                    AppendQuoted(out_, *names);
                } else if (IsUnsignedInteger(type.primitive())) {
                    AppendInteger(static_cast<std::uint64_t>(number));
                } else {
                    AppendInteger(number);
                }
                return;
            }
            default: break;
        }
        switch (type.primitive()) {
            case PrimitiveKind::Boolean: out_ += *static_cast<const bool*>(data) ? "true" : "false"; return;
            case PrimitiveKind::Char: AppendQuotedUnit(out_, *static_cast<const char16_t*>(data)); return;
            case PrimitiveKind::SByte: AppendInteger(static_cast<int>(*static_cast<const std::int8_t*>(data))); return;
            case PrimitiveKind::Byte: AppendInteger(static_cast<unsigned>(*static_cast<const std::uint8_t*>(data))); return;
            case PrimitiveKind::Int16: AppendInteger(*static_cast<const std::int16_t*>(data)); return;
            case PrimitiveKind::UInt16: AppendInteger(*static_cast<const std::uint16_t*>(data)); return;
            case PrimitiveKind::Int32: AppendInteger(*static_cast<const std::int32_t*>(data)); return;
            case PrimitiveKind::UInt32: AppendInteger(*static_cast<const std::uint32_t*>(data)); return;
            case PrimitiveKind::Int64: AppendInteger(*static_cast<const std::int64_t*>(data)); return;
            case PrimitiveKind::UInt64: AppendInteger(*static_cast<const std::uint64_t*>(data)); return;
            case PrimitiveKind::Single: AppendSingle(out_, *static_cast<const float*>(data)); return;
            case PrimitiveKind::Double: AppendDouble(out_, *static_cast<const double*>(data)); return;
            case PrimitiveKind::None: break;
        }
        out_ += "null";
    }

    void AppendTypeMember(const TypeInfo& type, bool comma) {
        if (comma) out_ += ',';
        out_ += "\"$type\":";
        AppendQuoted(out_, type.fullName());
    }

    void AppendReference(std::uint32_t number) {
        referenced_[number] = true;
        out_ += "{\"$ref\":\"";
        AppendInteger(number);
        out_ += "\"}";
    }

    std::int64_t NewNumber() {
        const auto fresh = static_cast<std::int64_t>(definitions_.size());
        definitions_.emplace_back();
        referenced_.push_back(false);
        return fresh;
    }

    // Writes a value whose slot has the declared type (none at the top); a container is opened and
    // pushed as a frame to be filled by Step. held: how many references to the object the writer
    // itself holds besides the graph's own (-1: unknown, as for the top-level value).
    void BeginValue(const Box& value, const TypeInfo* declared, int held) {
        if (value.IsNull()) {
            out_ += "null";
            return;
        }
        const TypeInfo& type = *value.type();
        const TypeInfo* writtenType = (&type != declared && IsOpen(declared)) ? &type : nullptr;

        std::int64_t id = -1;
        if (type.isReference()) {
            // An object that only its own slot holds cannot be met again: it takes a number but
            // no place in the identity table.
            const long count = value.holder().use_count();
            const bool single = held >= 0 && count >= 1 && count <= 1 + held;
            if (single) {
                id = NewNumber();
            } else {
                const auto fresh = static_cast<std::uint32_t>(definitions_.size());
                if (const std::optional<std::uint32_t> met = ids_.FindOrAdd(value.Identity(), fresh)) {
                    AppendReference(*met);
                    return;
                }
                id = NewNumber();
                // The top-level value is kept, so that its address stays its own; any other
                // object met here is held by the graph itself (more often than by the writer),
                // which does not change while it is written.
                if (held < 0) alive_.push_back(value);
            }
        }
        PushOrWrite(value, type, value.Data(), writtenType, id);
    }

    // A value held in place by a member of the object being written (a structure, a list, an
    // array or a dictionary, always of the member's own type): written without a box.
    void BeginInPlace(const TypeInfo& type, void* data, std::size_t keep) {
        std::int64_t id = -1;
        if (type.isReference()) {
            // A box elsewhere may still refer to the collection in place: it is looked up (its
            // owner keeps it alive while the text is written).
            const auto fresh = static_cast<std::uint32_t>(definitions_.size());
            if (const std::optional<std::uint32_t> met = ids_.FindOrAdd(ObjectId{data, &type}, fresh)) {
                AppendReference(*met);
                return;
            }
            id = NewNumber();
        }
        PushOrWrite(Box(), type, data, nullptr, id, keep);
    }

    void PushOrWrite(const Box& value, const TypeInfo& type, void* data, const TypeInfo* writtenType, std::int64_t id,
                     std::size_t keep = SIZE_MAX) {

        const std::size_t self = frames_.size();
        auto start = [&](Frame::Kind kind) {
            Frame frame;
            frame.kind = kind;
            frame.holder = value.holder();
            frame.data = data;
            frame.type = &type;
            frame.ownerType = &type;
            frame.ownerData = data;
            frame.keep = keep == SIZE_MAX ? self : keep;
            frame.id = id;
            return frame;
        };
        switch (type.kind()) {
            case TypeKind::Primitive:
            case TypeKind::String:
            case TypeKind::Enum:
                if (writtenType) out_ += "{\"$content\":";
                AppendScalarAt(type, data);
                if (writtenType) {
                    AppendTypeMember(*writtenType, true);
                    out_ += '}';
                }
                return;
            case TypeKind::Class:
            case TypeKind::Struct: {
                Frame frame = start(Frame::Kind::Members);
                frame.count = type.members().size();
                frame.names = &MemberNames(type);
                frame.writtenType = writtenType;
                out_ += '{';
                frames_.push_back(std::move(frame));
                return;
            }
            case TypeKind::List:
            case TypeKind::Array: {
                Frame frame = start(Frame::Kind::Elements);
                frame.count = type.ops().count(data);
                OpenArray(frame, writtenType, id);
                if (IsScalarKind(*type.elementType())) {
                    // Scalars carry no metadata of their own: all of them at once, and the frame
                    // only closes the array.
                    WriteScalarElements(type, data, frame.count);
                    frame.index = frame.count;
                }
                frames_.push_back(std::move(frame));
                return;
            }
            case TypeKind::Dictionary: {
                Frame frame = start(Frame::Kind::DictObject);
                if (WriteTypedDictionary(frame, writtenType, id)) {
                    frames_.push_back(std::move(frame));
                    return;
                }
                type.ops().forEachEntry(data, [&frame](const Box& key, const Box& entry) { frame.entries.emplace_back(key, entry); });
                frame.count = frame.entries.size();
                bool objectForm = true;
                for (const auto& entry : frame.entries) {
                    const std::optional<std::string> key = KeyText(entry.first);
                    // A key that could be taken for a metadata member goes in the Key/Value form.
                    if (!key || (!key->empty() && key->front() == '$')) {
                        objectForm = false;
                        break;
                    }
                }
                if (objectForm) {
                    frame.kind = Frame::Kind::DictObject;
                    frame.writtenType = writtenType;
                    out_ += '{';
                } else {
                    frame.kind = Frame::Kind::DictArray;
                    OpenArray(frame, writtenType, id);
                }
                frames_.push_back(std::move(frame));
                return;
            }
            case TypeKind::Object: break;
        }
        out_ += "null";
    }

    void OpenArray(Frame& frame, const TypeInfo* writtenType, std::int64_t id) {
        frame.id = id;
        frame.writtenType = writtenType;
        frame.wrapped = writtenType != nullptr;
        if (frame.wrapped) out_ += "{\"$content\":";
        frame.start = frame.wrapped ? 0 : out_.size();
        out_ += '[';
    }

    // Writes the next part of the frame's container; false when it is complete.
    bool Step(std::size_t at) {
        Frame& frame = frames_[at];
        switch (frame.kind) {
            case Frame::Kind::Members: {
                if (frame.index >= frame.count) return false;
                const MemberInfo& member = *frame.type->members()[frame.index++];
                while (frame.ownerType != &member.owner() && frame.ownerType->base() != nullptr) {
                    frame.ownerData = frame.ownerType->ops().upcast(frame.ownerData);
                    frame.ownerType = frame.ownerType->base();
                }
                if (frame.wroteAny) out_ += ',';
                frame.wroteAny = true;
                out_ += (*frame.names)[frame.index - 1];
                WriteMember(at, member);
                return true;
            }
            case Frame::Kind::Elements: {
                if (frame.index >= frame.count) return false;
                if (frame.index > 0) out_ += ',';
                const Box element = frame.type->ops().elementAt(frame.data, frame.index++);
                const TypeInfo* declared = frame.type->elementType();
                BeginValue(element, declared, 1);
                return true;
            }
            case Frame::Kind::DictObject: {
                if (frame.index >= frame.count) return false;
                const auto& entry = frame.entries[frame.index++];
                if (frame.wroteAny) out_ += ',';
                frame.wroteAny = true;
                AppendQuoted(out_, *KeyText(entry.first));
                out_ += ':';
                const TypeInfo* declared = frame.type->valueType();
                BeginValue(entry.second, declared, 1);
                return true;
            }
            case Frame::Kind::DictArray: {
                if (frame.phase == 0) {
                    if (frame.index >= frame.count) return false;
                    if (frame.index > 0) out_ += ',';
                    out_ += "{\"Key\":";
                    frame.phase = 1;
                    const Box key = frame.entries[frame.index].first;
                    const TypeInfo* declared = frame.type->keyType();
                    BeginValue(key, declared, 2);
                } else if (frame.phase == 1) {
                    out_ += ",\"Value\":";
                    frame.phase = 2;
                    const Box value = frame.entries[frame.index].second;
                    const TypeInfo* declared = frame.type->valueType();
                    BeginValue(value, declared, 2);
                } else {
                    out_ += '}';
                    frame.phase = 0;
                    ++frame.index;
                }
                return true;
            }
        }
        return false;
    }

    // The value of a member of the object of frame at: scalars, structures and collections
    // straight from the member's storage; class objects and untyped slots through a box.
    void WriteMember(std::size_t at, const MemberInfo& member) {
        const TypeInfo& declared = member.type();
        void* address = member.AddressIn(frames_[at].ownerData);
        if (address != nullptr) {
            switch (declared.kind()) {
                case TypeKind::Primitive:
                case TypeKind::Enum:
                case TypeKind::String: AppendScalarAt(declared, address); return;
                case TypeKind::Struct:
                case TypeKind::List:
                case TypeKind::Array:
                case TypeKind::Dictionary: BeginInPlace(declared, address, frames_[at].keep); return;
                case TypeKind::Object: BeginValue(*static_cast<const Box*>(address), &declared, 0); return;
                case TypeKind::Class:
                    if (member.holdsShared()) break;
                    [[fallthrough]];
                default: break;
            }
        }
        const Frame& frame = frames_[at];
        const Box value = member.GetAt(frame.ownerData, frames_[frame.keep].holder);
        BeginValue(value, &declared, 1);
    }

    void End(std::size_t at) {
        Frame& frame = frames_[at];
        Definition definition;
        if (frame.kind == Frame::Kind::Members || frame.kind == Frame::Kind::DictObject) {
            if (frame.writtenType) AppendTypeMember(*frame.writtenType, frame.wroteAny);
            definition.form = Definition::Form::Object;
            definition.empty = !frame.wroteAny && frame.writtenType == nullptr;
            definition.end = out_.size();
            out_ += '}';
        } else {
            out_ += ']';
            if (frame.wrapped) {
                AppendTypeMember(*frame.writtenType, true);
                definition.form = Definition::Form::Wrapped;
                definition.end = out_.size();
                out_ += '}';
            } else {
                definition.form = Definition::Form::Bare;
                definition.start = frame.start;
                definition.end = out_.size();
            }
        }
        if (frame.id >= 0) definitions_[static_cast<std::size_t>(frame.id)] = definition;
    }

    // Adds "$id" to every object that a later "$ref" names.
    std::string Splice() {
        struct Insertion {
            std::size_t position;
            std::uint32_t id;
            bool opening;
            std::string text;
        };
        std::vector<Insertion> insertions;
        for (std::size_t id = 0; id < definitions_.size(); ++id) {
            if (!referenced_[id]) continue;
            const Definition& d = definitions_[id];
            const std::string member = "\"$id\":\"" + std::to_string(id) + "\"";
            const auto n = static_cast<std::uint32_t>(id);
            switch (d.form) {
                case Definition::Form::Object: insertions.push_back({d.end, n, false, (d.empty ? "" : ",") + member}); break;
                case Definition::Form::Wrapped: insertions.push_back({d.end, n, false, "," + member}); break;
                case Definition::Form::Bare:
                    insertions.push_back({d.start, n, true, "{\"$content\":"});
                    insertions.push_back({d.end, n, false, "," + member + "}"});
                    break;
            }
        }
        if (insertions.empty()) return std::move(out_);
        // At one position, the closing parts of inner objects (higher numbers) come first.
        std::sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) {
            if (a.position != b.position) return a.position < b.position;
            if (a.opening != b.opening) return a.opening;
            return a.opening ? a.id < b.id : a.id > b.id;
        });
        std::size_t extra = 0;
        for (const Insertion& insertion : insertions) extra += insertion.text.size();
        // In place, from the end: every piece of text moves once, by the room the insertions
        // before it take, and no second text is made.
        const std::size_t written = out_.size();
        out_.resize(written + extra);
        char* text = out_.data();
        std::size_t end = written;  // the end of the piece still to move
        std::size_t shift = extra;
        for (auto insertion = insertions.rbegin(); insertion != insertions.rend(); ++insertion) {
            const std::size_t from = insertion->position;
            std::memmove(text + from + shift, text + from, end - from);
            shift -= insertion->text.size();
            std::memcpy(text + from + shift, insertion->text.data(), insertion->text.size());
            end = from;
        }
        return std::move(out_);
    }

    std::string out_;
    std::vector<Frame> frames_;
    IdentityTable ids_;
    std::vector<Definition> definitions_;
    std::vector<bool> referenced_;
    std::vector<Box> alive_;
    ObjectId rootId_;
};

} // namespace

std::string Write(const Box& value) { return Writer().Run(value); }

} // namespace game::zorva
