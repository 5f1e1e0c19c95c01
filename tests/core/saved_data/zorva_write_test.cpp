// The written text form: exact texts of scalars, enumerations, structures, collections and
// identities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/saved_data/zorva_serializier.h"
#include "core/saved_data/zorva_text_format.h"
#include "tests/core/saved_data/zorva_test_types.h"

using namespace game;
using namespace zorva_tests;

namespace {

// SetUp runs before each test of this fixture, so every test can box the shared types without
// registering them, whichever test runs first or alone.
class ZorvaWrite : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

// One row of a table test: what labels the row in a failure message, and text is the expected
// output. Some tests compare text with the whole output, others only with the part after
// "$content".
struct TextCase {
    const char* what;
    Box value;
    const char* text;
};

} // namespace

TEST_F(ZorvaWrite, TheExampleTableIsWrittenExactly) {
    // A value that is not written as an object of its own is wrapped, with the value under
    // "$content" and its type beside it. A structure already is an object, so its "$type" simply
    // follows its fields, and null is written bare with no type.
    const std::vector<TextCase> cases = {
        {"int 5", Box::Of(std::int32_t{5}), R"({"$content":5,"$type":"System.Int32"})"},
        {"float 0.5", Box::Of(0.5f), R"({"$content":0.5,"$type":"System.Single"})"},
        {"float 2", Box::Of(2.0f), R"({"$content":2.0,"$type":"System.Single"})"},
        {"double 1", Box::Of(1.0), R"({"$content":1.0,"$type":"System.Double"})"},
        {"long 7", Box::Of(std::int64_t{7}), R"({"$content":7,"$type":"System.Int64"})"},
        {"true", Box::Of(true), R"({"$content":true,"$type":"System.Boolean"})"},
        {"string ab", Box::Of("ab"), R"({"$content":"ab","$type":"System.String"})"},
        {"enumeration Jeep", VehicleListValue("Jeep"), R"({"$content":"Jeep","$type":"Game.Vehicle.VehicleList"})"},
        {"structure", AchievementSave(true, 3, 10),
         R"({"isDone":true,"achiveCounter":3,"achiveTarget":10,"$type":"Achievement+SaveLoadAchievmentStruct"})"},
        {"null", Box(), "null"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(ZorvaSerializier::JSONSerialize(c.value), c.text) << c.what;
}

TEST_F(ZorvaWrite, NumbersTakeTheInvariantGeneralForm) {
    const float floatMax = std::numeric_limits<float>::max();
    const double inf = std::numeric_limits<double>::infinity();
    // A float is cut to 7 significant digits and a double to 15, and a result without a point or
    // exponent gains ".0". So 123456.789f gives 123456.8, and 1e14 still prints in full while 1e15
    // switches to 1E+15. Floats of very large or very small size skip the cut to 7 digits and show
    // the 15 digits of the widened double, as in 1.00000001504747E+30 for 1e30f.
    const std::vector<TextCase> cases = {
        {"float 1", Box::Of(1.0f), "1.0"},
        {"float 0.1", Box::Of(0.1f), "0.1"},
        {"float -0.5", Box::Of(-0.5f), "-0.5"},
        {"float to 7 digits", Box::Of(123456.789f), "123456.8"},
        {"float 1e-5", Box::Of(1e-5f), "1E-05"},
        {"float 3.4e10", Box::Of(3.4e10f), "34000000000.0"},
        {"float extreme, widened", Box::Of(floatMax), "3.40282346638529E+38"},
        {"float above 7.9e28, widened", Box::Of(1e30f), "1.00000001504747E+30"},
        {"float below 1e-28, widened", Box::Of(1e-30f), "1.00000000317108E-30"},
        {"float infinity", Box::Of(std::numeric_limits<float>::infinity()), "Infinity"},
        {"double 1E+20", Box::Of(1e20), "1E+20"},
        {"double 0.1", Box::Of(0.1), "0.1"},
        {"double a third, 15 digits", Box::Of(1.0 / 3.0), "0.333333333333333"},
        {"double 1e15", Box::Of(1e15), "1E+15"},
        {"double 1e14", Box::Of(1e14), "100000000000000.0"},
        {"double 0.0001", Box::Of(0.0001), "0.0001"},
        {"double NaN", Box::Of(std::nan("")), "NaN"},
        {"double -Infinity", Box::Of(-inf), "-Infinity"},
        {"uint64 max", Box::Of(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {"int64 min", Box::Of(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {"sbyte", Box::Of(std::int8_t{-128}), "-128"},
    };
    for (const TextCase& c : cases) {
        const std::string text = ZorvaSerializier::JSONSerialize(c.value);
        // Takes what lies between the first colon and the "$type" member. For
        // {"$content":0.1,"$type":"System.Single"} the colon is at 11 and the comma at 15, so 15 -
        // 11 - 1 = 3 characters remain: 0.1.
        const std::string content = text.substr(text.find(':') + 1, text.find(",\"$type\"") - text.find(':') - 1);
        EXPECT_EQ(content, c.text) << c.what << ": " << text;
    }
}

TEST_F(ZorvaWrite, StringsEscapeQuotesControlsAndEverythingAbove127) {
    // The zero character is appended as a char, because a string literal converted to std::string
    // would end at it and lose the rest.
    const std::string controls = std::string("q\"b\\s\a\b\t\n\f\r") + '\0' + "\v\x01/";
    const std::vector<TextCase> cases = {
        {"escapes", Box::Of(controls), "\"q\\\"b\\\\s\\a\\b\\t\\n\\f\\r\\0\v\x01/\""},
        {"Chinese", Box::Of(std::string("你好")), R"("\u4f60\u597d")"},
        {"astral", Box::Of(std::string("\xF0\x9F\x98\x80")), R"("\ud83d\ude00")"},
        {"Latin-1", Box::Of(std::string("é")), R"("\u00e9")"},
        {"invalid byte", Box::Of(std::string("a\xFF" "b")), R"("a\ufffdb")"},
        {"character", Box::Of(u'\u00e9'), R"("\u00e9")"},
        {"character quote", Box::Of(u'"'), R"("\"")"},
    };
    for (const TextCase& c : cases) {
        const std::string text = ZorvaSerializier::JSONSerialize(c.value);
        // The content starts at 12, the length of {"$content": and runs to the type member. This
        // holds as long as no sample string itself contains that member's text.
        const std::string content = text.substr(12, text.find(",\"$type\"") - 12);
        EXPECT_EQ(content, c.text) << c.what << ": " << text;
    }
}

TEST_F(ZorvaWrite, EnumerationsByNameFlagsByTheirSetMembersUnnamedByNumber) {
    // For flags, each named member is tested against the value. With 6, Read (1) shares no bit,
    // Write (2) and Execute (4) fit, and ReadWrite (3) shares only bit 2 and is left out. With 9,
    // bit 8 belongs to no member, so the whole value falls back to the number, even though Read is
    // set. Zero takes the name of the zero member. A plain enumeration has one name or none, so
    // Hue 7 is written as 7.
    const std::vector<TextCase> cases = {
        {"plain", Box::Of(Hue::Blue), R"({"$content":"Blue","$type":"Tests.Zorva.Hue"})"},
        {"plain unnamed", Box::Of(static_cast<Hue>(7)), R"({"$content":7,"$type":"Tests.Zorva.Hue"})"},
        {"flags zero", Box::Of(Access::None), R"({"$content":"None","$type":"Tests.Zorva.Access"})"},
        {"flags one", Box::Of(Access::Execute), R"({"$content":"Execute","$type":"Tests.Zorva.Access"})"},
        // A member of several bits is named only when all of its bits are set.
        {"flags one within a combined member", Box::Of(Access::Read), R"({"$content":"Read","$type":"Tests.Zorva.Access"})"},
        {"flags across a combined member", Box::Of(static_cast<Access>(6)),
         R"({"$content":"Write,Execute","$type":"Tests.Zorva.Access"})"},
        // Every member that shares a bit with Read|Write, in ascending order of value.
        {"flags combined", Box::Of(static_cast<Access>(3)),
         R"({"$content":"Read,Write,ReadWrite","$type":"Tests.Zorva.Access"})"},
        {"flags with an unnamed bit", Box::Of(static_cast<Access>(9)), R"({"$content":9,"$type":"Tests.Zorva.Access"})"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(ZorvaSerializier::JSONSerialize(c.value), c.text) << c.what;
}

TEST_F(ZorvaWrite, MembersInOrderWithTypesOnlyWhereTheSlotIsOpen) {
    // The members not assigned below keep their defaults from the type, which is where 42,
    // "default" and Green in the expected text come from.
    auto e = std::make_shared<Everything>();
    e->words = Array<std::string>{"a"};
    e->switches = {{"on", true}};
    e->pairs = {{1, 2}};
    e->weights = {{Hue::Red, 0.5f}};
    e->shape = std::make_shared<Polygon>();               // derived in a base slot: typed
    // Three cases in one list of Shape: an element of exactly the slot's type carries no "$type",
    // a derived one does, and a null pointer is written as null.
    e->shapes = {std::make_shared<Shape>(), std::make_shared<Square>(), nullptr};
    e->anything = Box::Of(std::int32_t{3});               // a slot of no type: typed and wrapped
    // Only the outermost object, the derived shapes and the open slot carry a type, since
    // elsewhere the declared type of the member settles it. That is also why the member lists are
    // bare arrays without "$content". The map keyed by Hue becomes an object with the member name
    // as key, while the one keyed by integers becomes a list of Key and Value pairs.
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(e)),
              R"({"flag":false,"tiny":-1,"small":7,"count":42,"big":1,"ratio":0.25,"precise":0.125,"letter":"x",)"
              R"("text":"default","color":"Green","access":"Read","where":{"x":0.0,"y":0.0},"numbers":[1,2],)"
              R"("words":["a"],"switches":{"on":true},"pairs":[{"Key":1,"Value":2}],"weights":{"Red":0.5},)"
              R"("shape":{"area":1.5,"name":"shape","sides":0,"$type":"Tests.Zorva.Polygon"},)"
              R"("shapes":[{"name":"shape","sides":0},{"edge":2.0,"area":1.5,"name":"shape","sides":0,"$type":"Tests.Zorva.Shapes+Square"},null],)"
              R"("anything":{"$content":3,"$type":"System.Int32"},"$type":"Tests.Zorva.Everything"})");
}

TEST_F(ZorvaWrite, DictionariesAsObjectsWhenEveryKeyIsATextElseAsKeyValuePairs) {
    // At the top level the pair form needs "$content", because an array has no place for "$type",
    // while the object form takes "$type" as a last member. A key spelled "$type" would clash with
    // that member, so this dictionary uses pairs although its keys are strings. An empty
    // dictionary with string keys leaves only its type. Dictionary keeps insertion order, whereas
    // std::map sorts before the writer sees it, so the same entries come out as b, a and as a, b.
    const std::vector<TextCase> cases = {
        {"string keys", Box::Of(Dictionary<std::string, bool>{{"a", true}, {"b", false}}),
         R"({"a":true,"b":false,"$type":"System.Collections.Generic.Dictionary`2[[System.String],[System.Boolean]]"})"},
        {"integer keys", Box::Of(Dictionary<std::int32_t, std::int32_t>{{1, 10}, {2, 20}}),
         R"({"$content":[{"Key":1,"Value":10},{"Key":2,"Value":20}],"$type":"System.Collections.Generic.Dictionary`2[[System.Int32],[System.Int32]]"})"},
        {"keys escaped like strings", Box::Of(Dictionary<std::string, std::int32_t>{{"a\"b\\", 1}, {"中", 2}}),
         R"({"a\"b\\":1,"\u4e2d":2,"$type":"System.Collections.Generic.Dictionary`2[[System.String],[System.Int32]]"})"},
        {"a key like metadata", Box::Of(Dictionary<std::string, std::int32_t>{{"$type", 1}}),
         R"({"$content":[{"Key":"$type","Value":1}],"$type":"System.Collections.Generic.Dictionary`2[[System.String],[System.Int32]]"})"},
        {"empty", Box::Of(Dictionary<std::string, std::int32_t>{}),
         R"({"$type":"System.Collections.Generic.Dictionary`2[[System.String],[System.Int32]]"})"},
        {"entries in the order they were added", Box::Of(Dictionary<std::string, bool>{{"b", true}, {"a", false}}),
         R"({"b":true,"a":false,"$type":"System.Collections.Generic.Dictionary`2[[System.String],[System.Boolean]]"})"},
        {"a sorted map in key order", Box::Of(std::map<std::string, bool>{{"b", true}, {"a", false}}),
         R"({"a":false,"b":true,"$type":"System.Collections.Generic.SortedDictionary`2[[System.String],[System.Boolean]]"})"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(ZorvaSerializier::JSONSerialize(c.value), c.text) << c.what;
}

TEST_F(ZorvaWrite, ListsTypeEachDerivedElementButNotPlainNumbers) {
    // The list's own type names Shape as the element type, so the plain Shape needs no type of its
    // own and only the Polygon, which differs from it, gets one.
    std::vector<std::shared_ptr<Shape>> shapes{std::make_shared<Polygon>(), std::make_shared<Shape>()};
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(shapes)),
              R"({"$content":[{"area":1.5,"name":"shape","sides":0,"$type":"Tests.Zorva.Polygon"},{"name":"shape","sides":0}],)"
              R"("$type":"System.Collections.Generic.List`1[[Tests.Zorva.Shape]]"})");
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(std::vector<std::int32_t>{1, 2})),
              R"({"$content":[1,2],"$type":"System.Collections.Generic.List`1[[System.Int32]]"})");
    // An Array is named after its element type with [] appended, not as a generic list, but is
    // wrapped in the same way.
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(Array<Point>{Point{1, 2}})),
              R"({"$content":[{"x":1.0,"y":2.0}],"$type":"Tests.Zorva.Point[]"})");
}

TEST_F(ZorvaWrite, AnObjectMetTwiceIsDefinedOnceAndReferencedAfter) {
    auto shared = std::make_shared<Shape>();
    // Both elements point to one object, so identity and not equality is what the writer has to
    // notice. The list also takes a number, but nothing refers to it and its text therefore shows
    // no "$id".
    std::vector<std::shared_ptr<Shape>> twice{shared, shared};
    // The list is object 0, the shape object 1.
    const std::string expected = R"({"$content":[{"name":"shape","sides":0,"$id":"1"},{"$ref":"1"}],)"
                                 R"("$type":"System.Collections.Generic.List`1[[Tests.Zorva.Shape]]"})";
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(twice)), expected);
    // Numbers start again at 0 for every text; equal but distinct objects are not shared.
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(twice)), expected);
    // These two shapes have the same contents but separate addresses, so both must be written in
    // full and no "$ref" may appear.
    std::vector<std::shared_ptr<Shape>> equal{std::make_shared<Shape>(), std::make_shared<Shape>()};
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(equal)).find("$ref"), std::string::npos);
}

TEST_F(ZorvaWrite, ACycleRefersBackToTheObjectBeingWritten) {
    auto a = std::make_shared<GraphNode>();
    auto b = std::make_shared<GraphNode>();
    a->id = 1;
    b->id = 2;
    // The two nodes point at each other, so a writer that followed each pointer would never
    // finish. When b's next leads back to a, a is still being written, and its id is added only as
    // its text closes.
    a->next = b;
    b->next = a;
    // a is 0, its links list 1, b 2, b's links 3; a's "$id" follows its "$type".
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(a)),
              R"({"id":1,"links":[],"next":{"id":2,"links":[],"next":{"$ref":"0"}},"$type":"Tests.Zorva.GraphNode","$id":"0"})");
    // Breaks the cycle. Otherwise each node would keep the other's reference count above zero and
    // neither would ever be freed.
    b->next = nullptr;
}

TEST_F(ZorvaWrite, ReferencedValuesThatAreNotObjectsAreWrappedToCarryTheirId) {
    // A list shared by two slots of no type: wrapped for its type anyway.
    Box list = Box::Of(std::vector<std::int32_t>{1});
    // Both slots hold copies of one box, and these still count as the same list: the second is
    // written as a reference to id 1, the outer list being 0.
    std::vector<Box> slots{list, list};
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(slots)),
              R"({"$content":[{"$content":[1],"$type":"System.Collections.Generic.List`1[[System.Int32]]","$id":"1"},)"
              R"({"$ref":"1"}],"$type":"System.Collections.Generic.List`1[[System.Object]]"})");
    // A member list met first as itself (a bare array), then through a slot of no type.
    auto e = std::make_shared<Everything>();
    Box object = Box::Of(e);
    // The box obtained here stands for the member list inside e, not for a copy of its elements,
    // so the writer meets the same list twice. It has number 1 because e is 0 and the string,
    // enumeration and structure members before it take no number.
    e->anything = object.Get("numbers");
    const std::string text = ZorvaSerializier::JSONSerialize(object);
    // A list whose type is known from its slot is normally a bare array, which cannot hold an id.
    // Being referenced later, it gets the "$content" wrapper with "$id" but still no "$type".
    EXPECT_NE(text.find(R"("numbers":{"$content":[1,2],"$id":"1"})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("anything":{"$ref":"1"})"), std::string::npos) << text;
    // Empties the slot so that e no longer holds a box made from its own member.
    e->anything = Box();
}

TEST_F(ZorvaWrite, StructuresAreValuesWithoutIdentity) {
    // Two equal points are written in full both times, with no "$id" or "$ref", because a
    // structure is its value and has nothing to refer back to.
    std::vector<Point> points{Point{1, 1}, Point{1, 1}};
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(points)),
              R"({"$content":[{"x":1.0,"y":1.0},{"x":1.0,"y":1.0}],"$type":"System.Collections.Generic.List`1[[Tests.Zorva.Point]]"})");
    // In a slot of no type the structure must name its type, but its fields already form an
    // object, so "$type" joins them and no "$content" is needed.
    std::vector<Box> boxed{Box::Of(Point{0.5f, 2})};
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(boxed)),
              R"({"$content":[{"x":0.5,"y":2.0,"$type":"Tests.Zorva.Point"}],"$type":"System.Collections.Generic.List`1[[System.Object]]"})");
}

TEST_F(ZorvaWrite, DeepChainsAreWrittenWithoutRecursion) {
    // 100000 nodes each holding the next: nested 200000 JSON values deep.
    std::vector<std::shared_ptr<GraphNode>> nodes(100000);
    for (auto& node : nodes) node = std::make_shared<GraphNode>();
    // Testing i + 1 leaves the last node with a null next, which ends the chain and gives the text
    // its innermost "next":null.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i]->next = nodes[i + 1];
    const std::string text = ZorvaSerializier::JSONSerialize(Box::Of(nodes[0]));
    const std::string link = R"({"id":0,"links":[],"next":)";
    std::size_t count = 0;
    // Every node keeps the default id 0 and an empty links list, so the same opening text occurs
    // once per node, and counting it shows that none was dropped.
    for (std::size_t at = text.find(link); at != std::string::npos; at = text.find(link, at + 1)) ++count;
    EXPECT_EQ(count, nodes.size());
    EXPECT_NE(text.find(R"("next":null}}})"), std::string::npos);
    // The 35 characters are exactly the expected ending. Only the outermost node is typed, as the
    // others sit in slots declared as GraphNode.
    EXPECT_EQ(text.substr(text.size() - 35), R"(}},"$type":"Tests.Zorva.GraphNode"})");
    // Cuts the links while the vector still owns every node. A chain left whole could be freed
    // from its head, with one destructor nested in the next 100000 deep.
    for (auto& node : nodes) node->next.reset();
}

// The float printer formats the seven digits itself; it must give exactly what reducing the float
// to seven digits, widening it and printing the double gives.
TEST(ZorvaFloatText, TheDirectFloatPrintMatchesTheReduceWidenPrintSteps) {
    // Hand-picked edges: both signs of zero, values on each side of the switches to exponent form
    // near 1e15 and 1e-4, values near the ends of the range that is cut to 7 digits, and the
    // extremes, infinity and NaN.
    std::vector<float> values = {0.0f, -0.0f, 1.0f, 0.1f, 2.0f, 1e15f, 9.999999e14f, 1e-4f, 9.99999e-5f, 1e-5f,
                                 123456.7f, 1234567.0f, 12345678.0f, 1e20f, -3.25f, 7.8e28f, 1.1e-28f,
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    // Every exponent with a spread of mantissas, and the neighbours of powers of ten.
    std::uint32_t seed = 12345;
    // Exponent fields 0 to 254 cover the subnormal and all normal floats. Field 255 holds infinity
    // and NaN, which are in the list above. This adds 255 * 4000 = 1020000 values.
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent)
        for (int k = 0; k < 4000; ++k) {
            // Unsigned arithmetic wraps at 32 bits by definition, and the starting seed is fixed,
            // so every run checks the same values and a mismatch can be reproduced.
            seed = seed * 1664525u + 1013904223u;
            // Assembles an IEEE single from its parts: the exponent in bits 23 to 30, the top 23
            // bits of seed as the mantissa, and the sign set for odd k. Exponent 127 with a zero
            // mantissa and even k would be 1.0.
            const std::uint32_t bits = (exponent << 23) | (seed >> 9) | ((k & 1) ? 0x80000000u : 0u);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            values.push_back(f);
        }
    // Around a power of ten, rounding to seven digits can carry into a new digit and change the
    // exponent. The steps toward 0 and toward 1e30f give the floats next to p; at the top of the
    // range the second has no room left to move up.
    for (int e = -30; e <= 30; ++e) {
        const float p = std::pow(10.0f, static_cast<float>(e));
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0f));
        values.push_back(std::nextafter(p, 1e30f));
    }
    int mismatches = 0;
    for (float f : values) {
        // Both functions append to their string, so each value starts with two empty ones.
        std::string direct, stepwise;
        zorva::AppendSingle(direct, f);
        zorva::AppendDouble(stepwise, zorva::ReduceSingle(f));
        // The count rises only when the texts differ. The first ten differences are reported with
        // the float in hexadecimal, which shows its exact value, and the rest are only counted for
        // the final check.
        if (direct != stepwise && ++mismatches <= 10) ADD_FAILURE() << std::hexfloat << f << ": " << direct << " vs " << stepwise;
    }
    EXPECT_EQ(mismatches, 0);
}

namespace {

// A structure whose copies wipe their fields when they go: text read from a copy that is gone
// shows -1 and "gone" instead of the value.
struct Stamp {
    std::int32_t value = 0;
    std::string label;
    Stamp() = default;
    Stamp(std::int32_t v, std::string l) : value(v), label(std::move(l)) {}
    Stamp(const Stamp&) = default;
    Stamp& operator=(const Stamp&) = default;
    // The write through a volatile pointer keeps the compiler from dropping a store to an object
    // that is about to end. Since the copy operations and destructor are declared, Stamp has no
    // implicit move, so a growing vector copies its elements and wipes only the old ones.
    ~Stamp() {
        *static_cast<volatile std::int32_t*>(&value) = -1;
        label.assign("gone");
    }
};

void RegisterStamp() {
    // Types stay registered for the whole process: a repeated run finds it there already.
    if (Reflect::Find("Tests.Zorva.Stamp")) return;
    Reflect::Struct<Stamp>("Tests.Zorva.Stamp").Field("value", &Stamp::value).Field("label", &Stamp::label);
}

} // namespace

// Elements of lists and arrays, dictionary values and boxed structures come to the writer as
// copies of their own: each is written from a copy that stays alive while its members are.
TEST_F(ZorvaWrite, StructuresInCollectionsAreWrittenFromLiveCopies) {
    // Stamp is not among the types that SetUp registers, so it is added here before any value of
    // it is boxed.
    RegisterStamp();
    std::vector<Stamp> list;
    std::string members;
    // The expected text is built from i, not read back from the list, so a wiped element cannot
    // alter both sides alike. Forty elements give a writer that holds on to a discarded copy many
    // chances to show it.
    for (int i = 1; i <= 40; ++i) {
        list.emplace_back(i, "label number " + std::to_string(i) + " long enough for the heap");
        if (i > 1) members += ',';
        members += R"({"value":)" + std::to_string(i) + R"(,"label":"label number )" + std::to_string(i) +
                   R"( long enough for the heap"})";
    }
    // These labels are short enough for common string implementations to store inside the object
    // itself, which complements the long heap-held labels of the list.
    std::map<std::string, Stamp> byName{{"a", Stamp(7, "seven")}, {"b", Stamp(8, "eight")}};
    std::vector<Box> boxed{Box::Of(Stamp(9, "nine"))};
    // The text is a std::string here because some expected texts are joined at run time. The const
    // char* of TextCase would be left pointing into a temporary.
    const struct {
        const char* what;
        Box value;
        std::string text;
    } cases[] = {
        {"list", Box::Of(list),
         R"({"$content":[)" + members + R"(],"$type":"System.Collections.Generic.List`1[[Tests.Zorva.Stamp]]"})"},
        {"array", Box::Of(Array<Stamp>(list.begin(), list.end())), R"({"$content":[)" + members + R"(],"$type":"Tests.Zorva.Stamp[]"})"},
        {"dictionary", Box::Of(byName),
         R"({"a":{"value":7,"label":"seven"},"b":{"value":8,"label":"eight"},)"
         R"("$type":"System.Collections.Generic.SortedDictionary`2[[System.String],[Tests.Zorva.Stamp]]"})"},
        {"boxed", Box::Of(boxed),
         R"({"$content":[{"value":9,"label":"nine","$type":"Tests.Zorva.Stamp"}],"$type":"System.Collections.Generic.List`1[[System.Object]]"})"},
        {"top level", Box::Of(Stamp(5, "five")), R"({"value":5,"label":"five","$type":"Tests.Zorva.Stamp"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZorvaSerializier::JSONSerialize(c.value), c.text) << c.what;
}
