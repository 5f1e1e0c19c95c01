// libFuzzer target of the saved-value JSON reader: any text either fails to parse with
// JsonParseFailure or reads (for several declared types) into a value whose written text reads
// again. Crashes, sanitizer reports, other exceptions and stack exhaustion are findings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/saved_data/engine_value_types.h"
#include "core/saved_data/zorva_serializier.h"

using namespace game;

namespace {

// The negative member makes the reader and writer handle a signed value, in contrast to the
// unsigned flags.
enum class FuzzKind : std::int32_t { A = 0, B = 1, C = -2 };
// XY names the combination X | Y = 3, while 4 has no name, so inputs can reach both named and
// unnamed bit patterns.
enum class FuzzFlags : std::uint8_t { None = 0, X = 1, Y = 2, XY = 3, Z = 8 };

struct FuzzPoint {
    float x = 0;
    double y = 0;
    Vector3 at;
};

// A class with one field for many of the shapes a saved value can take: scalars of several widths,
// enumerations, a nested structure, collections and untyped boxes. It is polymorphic, so a link to
// a node may hold a FuzzLeaf.
struct FuzzNode {
    virtual ~FuzzNode() = default;
    std::int32_t id = 0;
    std::uint64_t big = 0;
    std::int8_t tiny = 0;
    bool flag = false;
    char16_t letter = u'a';
    std::string name;
    FuzzKind kind = FuzzKind::A;
    FuzzFlags flags = FuzzFlags::None;
    FuzzPoint point;
    // Shared links let a read graph contain shared nodes and cycles. Reference counts alone would
    // not free a cycle, which is why Dismantle is needed.
    std::vector<std::shared_ptr<FuzzNode>> children;
    std::shared_ptr<FuzzNode> next;
    std::map<std::string, std::int32_t> table;
    std::map<FuzzKind, std::vector<float>> lists;
    std::map<std::int32_t, Box> boxes;
    Array<std::string> words;
    Box anything;
};

struct FuzzLeaf final : FuzzNode {
    float weight = 1;
};

void Register() {
    Reflect::Enum<FuzzKind>("Fuzz.Kind", {{"A", FuzzKind::A}, {"B", FuzzKind::B}, {"C", FuzzKind::C}});
    Reflect::Enum<FuzzFlags>("Fuzz.Flags", {{"None", FuzzFlags::None},
                                            {"X", FuzzFlags::X},
                                            {"Y", FuzzFlags::Y},
                                            {"XY", FuzzFlags::XY},
                                            {"Z", FuzzFlags::Z}})
        .Flags();
    // Comes before FuzzPoint, which has an engine vector among its fields.
    RegisterEngineValueTypes();
    Reflect::Struct<FuzzPoint>("Fuzz.Point").Field("x", &FuzzPoint::x).Field("y", &FuzzPoint::y).Field("at", &FuzzPoint::at);
    // Names the class before its fields are described, because children and next refer to FuzzNode
    // itself. The following call adds the fields to the same type.
    Reflect::Class<FuzzNode>("Fuzz.Node");
    Reflect::Class<FuzzNode>("Fuzz.Node")
        .Field("id", &FuzzNode::id)
        .Field("big", &FuzzNode::big)
        .Field("tiny", &FuzzNode::tiny)
        .Field("flag", &FuzzNode::flag)
        .Field("letter", &FuzzNode::letter)
        .Field("name", &FuzzNode::name)
        .Field("kind", &FuzzNode::kind)
        .Field("flags", &FuzzNode::flags)
        .Field("point", &FuzzNode::point)
        .Field("children", &FuzzNode::children)
        .Field("next", &FuzzNode::next)
        .Field("table", &FuzzNode::table)
        .Field("lists", &FuzzNode::lists)
        .Field("boxes", &FuzzNode::boxes)
        .Field("words", &FuzzNode::words)
        .Field("anything", &FuzzNode::anything);
    Reflect::Class<FuzzLeaf>("Fuzz.Node+Leaf").Base<FuzzNode>().Sealed().Field("weight", &FuzzLeaf::weight);
}

// Breaks every link of a read value's graph (cycles included), so that letting it go frees all
// of it and leak detection stays meaningful.
void Dismantle(const Box& root) {
    // Works in two passes: first collect each reachable object, then cut the links. Cutting during
    // the walk would lose the way to objects not yet visited.
    std::vector<Box> pending{root};
    std::vector<Box> objects;
    std::unordered_set<ObjectId, ObjectIdHash> seen;
    while (!pending.empty()) {
        Box value = std::move(pending.back());
        pending.pop_back();
        if (value.IsNull()) continue;
        const TypeInfo& type = *value.type();
        if (type.isReference()) {
            // An object met before is skipped. Without this a node whose next is itself would keep
            // the loop going forever.
            if (!seen.insert(value.Identity()).second) continue;
            // Holding a box for each object keeps it alive while links to it are cut; the objects
            // are released when this list goes away.
            objects.push_back(value);
        }
        switch (type.kind()) {
            case TypeKind::Class:
            case TypeKind::Struct:
                // Structures are walked as well. They are not collected themselves, but their
                // members may lead to objects that are.
                for (const MemberInfo* member : type.members()) pending.push_back(member->Get(value));
                break;
            case TypeKind::List:
            case TypeKind::Array:
                for (Box& element : value.Elements()) pending.push_back(std::move(element));
                break;
            case TypeKind::Dictionary:
                for (auto& [key, entry] : value.Entries()) {
                    pending.push_back(key);
                    pending.push_back(entry);
                }
                break;
            default: break;
        }
    }
    for (const Box& object : objects) {
        // Collected lists, arrays and dictionaries have no members to reset, so they are emptied
        // as a whole.
        if (object.type()->kind() != TypeKind::Class) {
            object.Clear();
            continue;
        }
        for (const MemberInfo* member : object.type()->members()) {
            const TypeInfo& declared = member->type();
            switch (declared.kind()) {
                case TypeKind::Class:
                case TypeKind::Object: member->Set(object, Box()); break;
                // A structure held by value cannot be set to null; putting a fresh one in its
                // place drops whatever the old one referred to.
                case TypeKind::Struct: member->Set(object, declared.Create()); break;
                case TypeKind::List:
                case TypeKind::Array:
                case TypeKind::Dictionary: member->Get(object).Clear(); break;
                // Numbers, strings and enumerations hold no links and keep their values.
                default: break;
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs once per process, so later inputs reuse the registered types.
    // The comma expression only supplies a value to store.
    static const bool registered = (Register(), true);
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The same text is read against each of these; the null entry means no type is declared.
    const TypeInfo* declared[] = {
        nullptr,
        &Reflect::TypeOf<FuzzNode>(),
        &Reflect::List<std::shared_ptr<FuzzNode>>(),
        &Reflect::Dictionary<std::string, Box>(),
        &Reflect::TypeOf<FuzzPoint>(),
    };
    for (const TypeInfo* type : declared) {
        ZorvaSerializier::ReadResult result;
        // Only a parse failure is an accepted outcome. Any other exception leaves the function and
        // is reported by the fuzzer.
        try {
            result = ZorvaSerializier::Read(text, type);
        } catch (const JsonParseFailure&) {
            return 0;
        }
        // The text is written before the graph is taken apart, since afterwards there would be
        // little left to write.
        const std::string written = ZorvaSerializier::JSONSerialize(result.value);
        Dismantle(result.value);
        try {
            // Reads with the same declared type as before. Only readability is required here; the
            // two values are not compared.
            Dismantle(ZorvaSerializier::Read(written, type).value);
        } catch (const JsonParseFailure& failure) {
            std::fprintf(stderr, "the written text does not read again: %s\n%s\n", failure.what(), written.c_str());
            std::abort();
        }
    }
    return 0;
}
