// Reading the text form back: round trips, the tolerant parser, metadata, identities, bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/saved_data/zorva_serializier.h"
#include "tests/core/saved_data/zorva_test_types.h"

using namespace game;
using namespace zorva_tests;

namespace {

// The tests turn values into text or start from literal text, read it back, and compare the result
// with what was expected. JSONDeserialize returns only the value, while Read takes an optional
// declared type and also returns the warnings. Two kinds of trouble are kept apart throughout:
// malformed text throws JsonParseFailure, while well-formed text that does not fit its target
// gives a default, a kept value or null, in several cases with a warning.
class ZorvaRead : public ::testing::Test {
protected:
    // This runs before each test, so RegisterTestTypes has to bear being called repeatedly.
    // Without it the "$type" names of the test types could not be resolved.
    void SetUp() override { RegisterTestTypes(); }

    // Matches a fragment in any of the warnings, so the tests do not depend on the full wording or
    // on the order.
    static bool HasWarning(const ZorvaSerializier::ReadResult& result, const std::string& part) {
        for (const std::string& w : result.warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
};

// The types are compared first, so a 5 that returns as a 64-bit integer is not the same as a
// 32-bit 5.
bool SameScalar(const Box& a, const Box& b) {
    if (a.type() != b.type()) return false;
    // Strings need a comparison by content, because the bytes of a string object can include
    // pointers.
    if (a.type()->kind() == TypeKind::String) return a.Ref<std::string>() == b.Ref<std::string>();
    if (a.type()->primitive() == PrimitiveKind::Double) {
        const double x = a.Ref<double>(), y = b.Ref<double>();
        // NaN is unequal to itself, so two NaN values have to be accepted separately.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    if (a.type()->primitive() == PrimitiveKind::Single) {
        const float x = a.Ref<float>(), y = b.Ref<float>();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    // The types are known to be equal here, so both sides have the same size and the raw bytes can
    // be compared.
    return std::memcmp(a.Data(), b.Data(), a.type()->inlineSize()) == 0;
}

} // namespace

// No type is declared for the read, so the text alone has to tell 2.0f from a double or an
// enumeration value from a plain number.
TEST_F(ZorvaRead, ScalarsComeBackInTheirOwnType) {
    const std::vector<Box> values = {
        Box::Of(std::int32_t{5}), Box::Of(0.5f), Box::Of(2.0f), Box::Of(1.0f), Box::Of(0.1f), Box::Of(1.0),
        Box::Of(1e20), Box::Of(std::int64_t{7}), Box::Of(true), Box::Of("ab"), Box::Of(std::string("你好, \"x\"")),
        Box::Of(std::numeric_limits<std::uint64_t>::max()), Box::Of(std::numeric_limits<std::int64_t>::min()),
        Box::Of(std::nan("")), Box::Of(-std::numeric_limits<float>::infinity()), Box::Of(std::numeric_limits<float>::max()),
        Box::Of(u'\u4e2d'), Box::Of(std::uint8_t{255}), Box::Of(Hue::Blue), Box::Of(static_cast<Access>(6)),
        VehicleListValue("Jeep"),
    };
    for (const Box& value : values) {
        const std::string text = ZorvaSerializier::JSONSerialize(value);
        const Box back = ZorvaSerializier::JSONDeserialize(text);
        EXPECT_TRUE(SameScalar(back, value)) << text;
    }
    EXPECT_TRUE(ZorvaSerializier::JSONDeserialize("null").IsNull());
}

TEST_F(ZorvaRead, AStructureOfTheExampleTableReadsBack) {
    const Box back = ZorvaSerializier::JSONDeserialize(
        R"({"isDone":true,"achiveCounter":3,"achiveTarget":10,"$type":"Achievement+SaveLoadAchievmentStruct"})");
    // The "$type" text must match the registered name exactly, including the "+" between the outer
    // and the nested type.
    ASSERT_EQ(back.type(), Reflect::Find("Achievement+SaveLoadAchievmentStruct"));
    EXPECT_TRUE(back.Get("isDone").As<bool>());
    EXPECT_EQ(back.Get("achiveCounter").As<std::int32_t>(), 3);
    EXPECT_EQ(back.Get("achiveTarget").As<std::int32_t>(), 10);
}

TEST_F(ZorvaRead, EveryKindOfMemberRoundTrips) {
    auto e = std::make_shared<Everything>();
    e->flag = true;
    e->tiny = -128;
    e->small = 65535;
    e->count = -7;
    // This is the largest unsigned 64-bit value. A double cannot hold it exactly, so it survives
    // only if it is never converted to one.
    e->big = 18446744073709551615u;
    e->ratio = 0.1f;
    e->precise = 1.0 / 3.0;
    e->letter = u'\u00e9';
    e->text = "line\nbreak \"quoted\" 中文";
    e->color = Hue::Blue;
    e->access = static_cast<Access>(6);
    e->where = Point{1.5f, -2};
    e->numbers = {3, 4, 5};
    e->words = Array<std::string>{"x", ""};
    e->switches = {{"a\"b", true}, {"c", false}};
    e->pairs = {{-1, 1}, {2, -2}};
    e->weights = {{Hue::Red, 0.5f}, {Hue::Blue, 2}};
    // The member is declared with the base class, so the text has to name Square for the derived
    // object to be built again.
    e->shape = std::make_shared<Square>();
    // The null entry checks that an empty slot keeps its place in the list.
    e->shapes = {std::make_shared<Polygon>(), nullptr};
    e->anything = Box::Of(std::vector<std::int32_t>{9});
    const std::string text = ZorvaSerializier::JSONSerialize(Box::Of(e));
    auto back = ZorvaSerializier::JSONDeserialize<std::shared_ptr<Everything>>(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->flag);
    EXPECT_EQ(back->tiny, -128);
    EXPECT_EQ(back->small, 65535);
    EXPECT_EQ(back->count, -7);
    EXPECT_EQ(back->big, 18446744073709551615u);
    EXPECT_EQ(back->ratio, 0.1f);
    // One third loses its last digits in the text, so comparing with 1.0 / 3.0 would fail here.
    EXPECT_EQ(back->precise, 0.333333333333333);  // 15 significant digits
    EXPECT_EQ(back->letter, u'\u00e9');
    EXPECT_EQ(back->text, e->text);
    EXPECT_EQ(back->color, Hue::Blue);
    EXPECT_EQ(back->access, static_cast<Access>(6));
    EXPECT_EQ(back->where.x, 1.5f);
    EXPECT_EQ(back->where.y, -2.0f);
    EXPECT_EQ(back->numbers, (std::vector<std::int32_t>{3, 4, 5}));
    EXPECT_EQ(back->words, (Array<std::string>{"x", ""}));
    EXPECT_EQ(back->switches, e->switches);
    EXPECT_EQ(back->pairs, e->pairs);
    EXPECT_EQ(back->weights, e->weights);
    ASSERT_TRUE(std::dynamic_pointer_cast<Square>(back->shape));
    ASSERT_EQ(back->shapes.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Polygon>(back->shapes[0]));
    EXPECT_FALSE(back->shapes[1]);
    EXPECT_EQ(back->anything.As<std::vector<std::int32_t>>(), std::vector<std::int32_t>{9});
    // Writing the result again must give identical text. This also covers the shortened double,
    // whose 15 digits are printed the same the second time.
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(Box::Of(back)), text);
}

TEST_F(ZorvaRead, OneObjectInBothSlotsOfAList) {
    auto shared = std::make_shared<Shape>();
    shared->name = "one";
    const std::string text = ZorvaSerializier::JSONSerialize(Box::Of(std::vector<std::shared_ptr<Shape>>{shared, shared}));
    auto back = ZorvaSerializier::JSONDeserialize<std::vector<std::shared_ptr<Shape>>>(text);
    ASSERT_EQ(back.size(), 2u);
    // The pointers are compared, not the contents: two equal copies would fail.
    EXPECT_EQ(back[0], back[1]);
    EXPECT_EQ(back[0]->name, "one");
}

// The inner "$ref" comes before the "$id" it names, since the outer object's metadata stands at
// its end. The reader therefore cannot rely on having passed the identity already when it meets
// the reference.
TEST_F(ZorvaRead, ACycleResolvesToTheObjectBeingRead) {
    // The reference inside the object names the object itself, defined further on.
    auto a = ZorvaSerializier::JSONDeserialize<std::shared_ptr<GraphNode>>(
        R"({"id":1,"next":{"id":2,"next":{"$ref":"0"},"links":[{"$ref":"0"}]},"$type":"Tests.Zorva.GraphNode","$id":"0"})");
    ASSERT_TRUE(a && a->next);
    EXPECT_EQ(a->next->id, 2);
    EXPECT_EQ(a->next->next, a);
    ASSERT_EQ(a->next->links.size(), 1u);
    EXPECT_EQ(a->next->links[0], a);
    // The two nodes own each other through shared pointers, so both links back to the first must
    // be cut or neither would ever be freed.
    a->next->next.reset();
    a->next->links.clear();
}

// A member that cannot be used costs only itself: the unknown one is skipped with all its nested
// content, the mismatched ones keep their constructed values, and reading goes on with the next
// member.
TEST_F(ZorvaRead, MissingMembersKeepTheirConstructedValues) {
    auto back = ZorvaSerializier::JSONDeserialize<std::shared_ptr<Everything>>(
        R"({"count":1,"unknown":{"deep":[1,2]},"text":7,"ratio":"x","where":{"y":3},"numbers":[8]})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->count, 1);
    EXPECT_EQ(back->text, "default");   // a number where a string is declared: kept
    EXPECT_EQ(back->ratio, 0.25f);      // a string where a number is declared: kept
    EXPECT_EQ(back->where.x, 0.0f);     // a structure member absent from its object: kept
    EXPECT_EQ(back->where.y, 3.0f);
    EXPECT_EQ(back->numbers, std::vector<std::int32_t>{8});  // the constructed list is emptied first
    EXPECT_EQ(back->small, 7);
    EXPECT_EQ(back->color, Hue::Green);
}

TEST_F(ZorvaRead, NumbersConvertToTheDeclaredTypeWhicheverWayTheyAreWritten) {
    struct Case {
        const char* text;
        std::int32_t count;
        float ratio;
    };
    // The constructed values are 42 and 0.25, so these in a row mean the member was left alone.
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 3000000000
    // exceeds the 32-bit maximum of 2147483647 and is dropped, not clamped.
    const std::vector<Case> cases = {
        {R"({"count":2.5,"ratio":3})", 2, 3.0f},        // halves to even
        {R"({"count":3.5,"ratio":-1e2})", 4, -100.0f},
        {R"({"count":-2.5,"ratio":1E-05})", -2, 1e-5f},
        {R"({"count":1e3,"ratio":Infinity})", 1000, std::numeric_limits<float>::infinity()},
        {R"({"count":3000000000,"ratio":"1"})", 42, 0.25f},  // out of range, not a number: kept
        {R"({"count":NaN,"ratio":+0.5})", 42, 0.5f},
    };
    for (const Case& c : cases) {
        auto back = ZorvaSerializier::JSONDeserialize<std::shared_ptr<Everything>>(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(back->count, c.count) << c.text;
        EXPECT_EQ(back->ratio, c.ratio) << c.text;
    }
    auto big = ZorvaSerializier::JSONDeserialize<std::shared_ptr<Everything>>(R"({"big":18446744073709551615})");
    EXPECT_EQ(big->big, std::numeric_limits<std::uint64_t>::max());
    // Without a declared type the number must stay exact too, although it is too large for a
    // signed 64-bit integer.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize("18446744073709551615").As<std::uint64_t>(),
              std::numeric_limits<std::uint64_t>::max());
}

TEST_F(ZorvaRead, TheParserToleratesCommentsAndBlanks) {
    const Box value = ZorvaSerializier::JSONDeserialize(
        "  /* a block\n comment */ {\"$content\" // to the end of the line\n : [1 , 2.5,\"a\\/b\\u00E9\",true,null] ,\r\n"
        "\t\"$type\" : \"System.Collections.Generic.List`1[[System.Object]]\" } // trailing\n");
    ASSERT_TRUE(value.Is<std::vector<Box>>());
    const auto items = value.As<std::vector<Box>>();
    ASSERT_EQ(items.size(), 5u);
    // In a list of untyped slots a whole number is read as a 64-bit integer, while 2.5 becomes a
    // double.
    EXPECT_EQ(items[0].As<std::int64_t>(), 1);
    EXPECT_EQ(items[1].As<double>(), 2.5);
    EXPECT_EQ(items[2].As<std::string>(), "a/b\xC3\xA9");
    EXPECT_TRUE(items[3].As<bool>());
    EXPECT_TRUE(items[4].IsNull());
}

TEST_F(ZorvaRead, WithoutATypeJsonsOwnKindsAreBuilt) {
    const Box value = ZorvaSerializier::JSONDeserialize(R"({"a":{"b":[1,-2,3.0,"x",false]},"n":null})");
    ASSERT_TRUE((value.Is<Dictionary<std::string, Box>>()));
    const Box a = *value.Lookup(Box::Of("a"));
    const Box list = *a.Lookup(Box::Of("b"));
    ASSERT_EQ(list.Count(), 5u);
    EXPECT_EQ(list.ElementAt(1).As<std::int64_t>(), -2);
    // The decimal point decides the kind: 3.0 stays a double although its value is whole.
    EXPECT_EQ(list.ElementAt(2).As<double>(), 3.0);
    EXPECT_TRUE(value.Lookup(Box::Of("n"))->IsNull());
}

TEST_F(ZorvaRead, BadTextFailsTheRead) {
    // Tolerance ends at comments and blanks: trailing commas, single quotes, hexadecimal and a
    // second value after the first are all refused. An integer beyond 64 bits is also an error and
    // does not turn into a double.
    const std::vector<std::string> texts = {
        "", "   \n\t ", "/* only a comment */", "{", "[1,", R"({"a":})", R"({"a" 1})", "tru", "nul", R"("abc)",
        "[1 2]", "1 2", "{'a':1}", R"("\x")", R"("\u12")", R"("\u12G4")", "0x10", "--1", "1.2.3", "[1,]",
        R"({"a":1,})", "+", "Infinityx", "99999999999999999999999", "}", "{\"a\":1}}", "[\"a\" : 1]", "@",
    };
    for (const std::string& text : texts)
        EXPECT_THROW(ZorvaSerializier::JSONDeserialize(text), JsonParseFailure) << "'" << text << "'";
    try {
        ZorvaSerializier::JSONDeserialize("{\n  \"a\": [1,\n  2 x]}");
        FAIL();
    } catch (const JsonParseFailure& failure) {
        // Lines and columns count from 1. The third line is two blanks, the 2, a blank and then
        // the x, which puts the x in column 5.
        EXPECT_STREQ(failure.what(), "JSON text: expected ',' or ']' at line 3, column 5");
    }
}

TEST_F(ZorvaRead, TypesOutsideTheRegistryOrOfTheWrongKindAreIgnored) {
    // Unknown name at the top: the value is built from JSON's own kinds.
    auto unknown = ZorvaSerializier::Read(R"({"name":"x","$type":"System.IO.File"})", nullptr);
    EXPECT_TRUE((unknown.value.Is<Dictionary<std::string, Box>>()));
    EXPECT_TRUE(HasWarning(unknown, "System.IO.File"));
    // A registered type that does not fit the slot: the declared type is used.
    auto unfit = ZorvaSerializier::Read(R"({"shape":{"x":1,"$type":"Tests.Zorva.Point"}})", &Reflect::TypeOf<Everything>());
    auto e = unfit.value.As<std::shared_ptr<Everything>>();
    ASSERT_TRUE(e->shape);
    // typeid asks for exactly Shape; a dynamic cast would also accept a derived class.
    EXPECT_EQ(typeid(*e->shape), typeid(Shape));
    EXPECT_TRUE(HasWarning(unfit, "Tests.Zorva.Point"));
    // A derived class named for a base slot is built.
    auto derived = ZorvaSerializier::JSONDeserialize<std::shared_ptr<Shape>>(R"({"edge":5,"$type":"Tests.Zorva.Shapes+Square"})");
    ASSERT_TRUE(std::dynamic_pointer_cast<Square>(derived));
    EXPECT_EQ(std::dynamic_pointer_cast<Square>(derived)->edge, 5.0);
}

TEST_F(ZorvaRead, AReferenceMustNameAnEarlierObjectOfAFittingTypeInASharingSlot) {
    struct Case {
        const char* text;
        const char* warning;
    };
    // In the last row the reference to "5" is good and only the one in "numbers" is refused,
    // because identity "0" is the outer object and not a list.
    const std::vector<Case> cases = {
        {R"({"shape":{"$ref":"9"}})", "names no object"},
        {R"({"shape":{"$ref":"0"},"$id":"0"})", "does not fit"},  // an Everything where a Shape goes
        {R"({"shapes":[{"$id":"5"}],"shape":{"$ref":"5"},"numbers":{"$ref":"0"},"$id":"0"})", "does not fit"},
    };
    for (const Case& c : cases) {
        auto result = ZorvaSerializier::Read(c.text, &Reflect::TypeOf<Everything>());
        auto e = result.value.As<std::shared_ptr<Everything>>();
        EXPECT_TRUE(HasWarning(result, c.warning)) << c.text;
        // The constructed list must still be there, so a refused reference may not empty the
        // collection first.
        EXPECT_EQ(e->numbers, (std::vector<std::int32_t>{1, 2})) << c.text;
    }
    auto shared = ZorvaSerializier::JSONDeserialize<std::shared_ptr<Everything>>(
        R"({"shapes":[{"$id":"5","sides":3}],"shape":{"$ref":"5"}})");
    EXPECT_EQ(shared->shape, shared->shapes[0]);
}

// Each text here is well formed, so nothing is thrown. The typed reads give an empty list, a null
// pointer or 0, and the untyped ones give null.
TEST_F(ZorvaRead, ARebuildThatFailsOutrightGivesNoValue) {
    EXPECT_TRUE(ZorvaSerializier::JSONDeserialize<std::vector<std::int32_t>>("5").empty());
    EXPECT_FALSE(ZorvaSerializier::JSONDeserialize<std::shared_ptr<Shape>>("[1]"));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<std::int32_t>(R"("abc")"), 0);
    // A structure given "$content" in place of members yields null, not a default Point.
    EXPECT_TRUE(ZorvaSerializier::JSONDeserialize(R"({"$content":5,"$type":"Tests.Zorva.Point"})").IsNull());
    EXPECT_TRUE(ZorvaSerializier::JSONDeserialize(R"({"$ref":"0"})").IsNull());
}

TEST_F(ZorvaRead, DictionariesAcceptEitherForm) {
    using Weights = std::map<Hue, float>;
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<Weights>(R"({"Red":1,"Blue":2.5})"), (Weights{{Hue::Red, 1}, {Hue::Blue, 2.5f}}));
    // Keys of an enumeration may be given by name or by number: 2 stands for Blue.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<Weights>(R"([{"Key":"Green","Value":3},{"Key":2,"Value":4}])"),
              (Weights{{Hue::Green, 3}, {Hue::Blue, 4}}));
    using Pairs = std::map<std::int32_t, std::int32_t>;
    // "x" cannot be read as an integer key, so that entry is dropped and the others stay.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<Pairs>(R"({"1":2,"x":3,"-4":5})"), (Pairs{{1, 2}, {-4, 5}}));
    // A pair needs both parts. The one without "Key" and the one without "Value" are left out,
    // which leaves only 1 and 2.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<Pairs>(R"([{"Key":1,"Value":2},{"Value":3},{"Key":4}])"), (Pairs{{1, 2}}));
}

TEST_F(ZorvaRead, MetadataIsNeverAMemberAndVersionsAreSkipped) {
    auto back = ZorvaSerializier::JSONDeserialize<std::shared_ptr<Shape>>(
        R"({"$version":"2","name":"a","name":"b","$id":"0","$type":"Tests.Zorva.Shape"})");
    EXPECT_EQ(back->name, "b");  // a repeated member: the last one
    // Only known metadata names are taken out. "$id" disappears, but "$foo" is an ordinary key
    // despite its dollar sign.
    const auto table = ZorvaSerializier::JSONDeserialize<std::map<std::string, std::int32_t>>(R"({"$id":"3","a":1,"$foo":2})");
    EXPECT_EQ(table, (std::map<std::string, std::int32_t>{{"a", 1}, {"$foo", 2}}));
}

TEST_F(ZorvaRead, AnyNestingDepthIsReadAndLetGoWithoutRecursion) {
    const int depth = 1000000;
    // One call per level would need a million stack frames here, so the reader has to keep its
    // open levels outside the call stack.
    const std::string arrays = std::string(depth, '[') + std::string(depth, ']');
    Box nested = ZorvaSerializier::JSONDeserialize(arrays);
    ASSERT_TRUE(nested.Is<std::vector<Box>>());
    nested = Box();  // a million nested lists go without a deep destructor chain
    // A chain of objects nested 100000 deep through a member that holds the next one.
    std::string chain;
    const int links = 100000;
    // Each step opens one object inside the "next" of the one before; the loop below closes them
    // all after the innermost null.
    for (int i = 0; i < links; ++i) chain += R"({"id":1,"next":)";
    chain += "null";
    for (int i = 0; i < links; ++i) chain += "}";
    auto head = ZorvaSerializier::JSONDeserialize<std::shared_ptr<GraphNode>>(chain);
    ASSERT_TRUE(head && head->next && head->next->next);
    head.reset();
    // Unclosed nesting is a parse failure, not a crash.
    EXPECT_THROW(ZorvaSerializier::JSONDeserialize(std::string(depth, '{')), JsonParseFailure);
}

TEST_F(ZorvaRead, TextsLongerThanTheLimitAreRefused) {
    // Blanks before a value are allowed, so this would read as 1 if it were shorter. Its length,
    // one character over the limit, is the only reason to refuse it.
    std::string text(ZorvaSerializier::MaxTextLength + 1, ' ');
    text.back() = '1';
    EXPECT_THROW(ZorvaSerializier::JSONDeserialize(text), JsonParseFailure);
}
