/*
 * Checks how a boxed scalar turns into another type and which inputs are refused. The first test
 * runs a table of source, target and expected result through Box::ConvertTo and compares both type
 * and bytes, so a result that is merely equal in value does not pass. The second hands converted
 * numbers to MemberInfo::Set, the path by which a parsed number reaches a field of another width
 * or kind. Both call RegisterTypes first, because the enumeration and the settings class must be
 * registered before they are looked up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "platform/reflect/reflect.h"

using namespace platform;

namespace {

// The 8-bit underlying type sets the range for conversions from numbers: 100 gives High, while 300
// is above 127 and is refused.
enum class Level : std::int8_t { Low = 1, High = 100 };

// The defaults differ from the values that the member test assigns, so an assignment that did
// nothing would show up in its final checks.
struct Settings {
    std::int32_t count = -1;
    float volume = -1;
    std::uint64_t seed = 0;
    Level level = Level::Low;
};

// The function-local static runs the registration once per process, however many tests call this.
// There is no fixture here, so each test calls it itself and can run alone or in any order.
void RegisterTypes() {
    static const bool once = [] {
        Reflect::Enum<Level>("Tests.Conversion.Level", {{"Low", Level::Low}, {"High", Level::High}});
        Reflect::Class<Settings>("Tests.Conversion.Settings")
            .Field("count", &Settings::count)
            .Field("volume", &Settings::volume)
            .Field("seed", &Settings::seed)
            .Field("level", &Settings::level);
        return true;
    }();
    (void)once;
}

// The same type and the same bits (so NaN equals NaN and -0 differs from 0).
::testing::AssertionResult SameScalar(const std::optional<Box>& actual, const std::optional<Box>& expected) {
    // Presence is compared first, so that the code below can dereference both optionals once the
    // empty case has returned.
    if (actual.has_value() != expected.has_value())
        return ::testing::AssertionFailure() << (actual ? "converted" : "did not convert");
    if (!actual) return ::testing::AssertionSuccess();
    // Types are compared by address, which works because a type has one TypeInfo. This has to come
    // before the byte comparison, which takes its length from the actual type and reads that many
    // bytes from both boxes.
    if (actual->type() != expected->type())
        return ::testing::AssertionFailure() << "type " << actual->type()->fullName();
    if (std::memcmp(actual->Data(), expected->Data(), actual->type()->inlineSize()) != 0)
        return ::testing::AssertionFailure() << "different value";
    return ::testing::AssertionSuccess();
}

// 2^63 is one more than the largest int64, yet a double holds it exactly. It is therefore the
// first double too big for int64, while its negative is exactly the int64 minimum and still fits.
constexpr double kTwo63 = 9223372036854775808.0;

} // namespace

TEST(ReflectConversion, NumbersConvertWithinRangeAndFailOutsideIt) {
    RegisterTypes();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::uint64_t u64max = std::numeric_limits<std::uint64_t>::max();
    const std::int64_t i64min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* what;
        Box source;
        const TypeInfo& target;
        // An empty optional means that the conversion must be refused, not that it gives a null
        // box.
        std::optional<Box> expected;
    };
    const TypeInfo& i32 = Reflect::TypeOf<std::int32_t>();
    const TypeInfo& u32 = Reflect::TypeOf<std::uint32_t>();
    const TypeInfo& i64 = Reflect::TypeOf<std::int64_t>();
    const TypeInfo& u64 = Reflect::TypeOf<std::uint64_t>();
    const TypeInfo& i8 = Reflect::TypeOf<std::int8_t>();
    const TypeInfo& f32 = Reflect::TypeOf<float>();
    const TypeInfo& f64 = Reflect::TypeOf<double>();
    const TypeInfo& boolean = Reflect::TypeOf<bool>();
    const TypeInfo& ch = Reflect::TypeOf<char16_t>();
    const TypeInfo& level = Reflect::TypeOf<Level>();
    // Doubles going to integers are rounded before the range matters: -0.4 becomes 0 and fits an
    // unsigned target. 16777217 is 2^24 + 1, halfway between two floats, and goes to the even one,
    // 16777216. 3.4028235e38 exceeds the largest float by less than half a step, so it comes down
    // to that maximum, whereas 1e39 becomes infinity. A char target takes the integer 65 but not
    // the double 65.0.
    const Case cases[] = {
        {"int64 in int32 range", Box::Of(std::int64_t{2147483647}), i32, Box::Of(2147483647)},
        {"int64 below int32 range", Box::Of(std::int64_t{-2147483649LL}), i32, std::nullopt},
        {"int64 above int32 range", Box::Of(std::int64_t{3000000000LL}), i32, std::nullopt},
        {"negative into unsigned", Box::Of(std::int64_t{-5}), u32, std::nullopt},
        {"int64 into byte-sized", Box::Of(std::int64_t{-128}), i8, Box::Of(std::int8_t{-128})},
        {"uint64 above int64 kept exact", Box::Of(u64max), u64, Box::Of(u64max)},
        {"uint64 above int64 into int64", Box::Of(u64max), i64, std::nullopt},
        {"uint64 into double", Box::Of(u64max), f64, Box::Of(18446744073709551615.0)},
        {"int64 min into uint64", Box::Of(i64min), u64, std::nullopt},
        {"double 2.5 halves to even", Box::Of(2.5), i32, Box::Of(2)},
        {"double 3.5 halves to even", Box::Of(3.5), i32, Box::Of(4)},
        {"double -2.5 halves to even", Box::Of(-2.5), i32, Box::Of(-2)},
        {"double 2.6 to nearest", Box::Of(2.6), i32, Box::Of(3)},
        {"double -0.4 into unsigned", Box::Of(-0.4), u32, Box::Of(0u)},
        {"double NaN into int", Box::Of(nan), i32, std::nullopt},
        {"double infinity into int", Box::Of(inf), i64, std::nullopt},
        {"double 2^63 into int64", Box::Of(kTwo63), i64, std::nullopt},
        {"double -2^63 into int64", Box::Of(-kTwo63), i64, Box::Of(i64min)},
        {"double 2^63 into uint64", Box::Of(kTwo63), u64, Box::Of(std::uint64_t{1} << 63)},
        {"double 0.1 into float", Box::Of(0.1), f32, Box::Of(0.1f)},
        {"double beyond float range", Box::Of(1e39), f32, Box::Of(std::numeric_limits<float>::infinity())},
        {"double just above FLT_MAX", Box::Of(3.4028235e38), f32, Box::Of(std::numeric_limits<float>::max())},
        {"double -beyond float range", Box::Of(-1e300), f32, Box::Of(-std::numeric_limits<float>::infinity())},
        {"double NaN into float", Box::Of(nan), f32, Box::Of(std::numeric_limits<float>::quiet_NaN())},
        {"float into double", Box::Of(0.1f), f64, Box::Of(static_cast<double>(0.1f))},
        {"int into float", Box::Of(16777217), f32, Box::Of(16777216.0f)},
        {"int64 into double", Box::Of(std::int64_t{-7}), f64, Box::Of(-7.0)},
        {"number into bool", Box::Of(std::int64_t{2}), boolean, Box::Of(true)},
        {"zero into bool", Box::Of(0.0), boolean, Box::Of(false)},
        {"bool into int", Box::Of(true), i32, Box::Of(1)},
        {"int into char", Box::Of(std::int64_t{65}), ch, Box::Of(u'A')},
        {"int above char range", Box::Of(std::int64_t{65536}), ch, std::nullopt},
        {"double into char", Box::Of(65.0), ch, std::nullopt},
        {"char into int", Box::Of(u'\u4e2d'), i32, Box::Of(0x4e2d)},
        {"int into enum", Box::Of(std::int64_t{100}), level, Box::Of(Level::High)},
        {"int beyond enum range", Box::Of(std::int64_t{300}), level, std::nullopt},
        {"enum into int", Box::Of(Level::High), i64, Box::Of(std::int64_t{100})},
        {"string is not parsed", Box::Of("12"), i32, std::nullopt},
        {"same type", Box::Of(5), i32, Box::Of(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(SameScalar(c.source.ConvertTo(c.target), c.expected));
    }
    // A null box has nothing to convert, and a number is not formatted as text, just as text is
    // not parsed into a number.
    EXPECT_EQ(Box().ConvertTo(i32), std::nullopt);
    EXPECT_EQ(Box::Of(5).ConvertTo(Reflect::TypeOf<std::string>()), std::nullopt);
    EXPECT_EQ(Box::Of(5).ConvertTo(*Reflect::Find("System.Object"))->type(), &i32);  // assignable: unchanged
}

TEST(ReflectConversion, ReadingNumbersIntoMembersConvertsToTheDeclaredType) {
    RegisterTypes();
    // What a reader does with a parsed number: convert to the member's declared type, then set.
    Box settings = Reflect::Create("Tests.Conversion.Settings");
    // The result is true only if both steps succeed. When the conversion is refused, the && skips
    // Set and the member is left untouched. The member name must be a registered one, since the
    // lookup result is used directly.
    auto assign = [&settings](const char* member, const Box& parsed) {
        const MemberInfo* info = settings.type()->FindMember(member);
        const std::optional<Box> converted = parsed.ConvertTo(info->type());
        return converted.has_value() && info->Set(settings, *converted);
    };
    EXPECT_TRUE(assign("count", Box::Of(std::int64_t{12})));
    // 2^40 is far above the int32 maximum of 2147483647, so count must still be the 12 from the
    // line before when it is checked below.
    EXPECT_FALSE(assign("count", Box::Of(std::int64_t{1} << 40)));  // keeps its value
    EXPECT_TRUE(assign("volume", Box::Of(0.7)));
    EXPECT_TRUE(assign("seed", Box::Of(std::numeric_limits<std::uint64_t>::max())));
    EXPECT_TRUE(assign("level", Box::Of(std::int64_t{100})));
    // Ref gives access to the object inside the box, so these checks read the real fields rather
    // than going back through reflection.
    const Settings& s = settings.Ref<Settings>();
    EXPECT_EQ(s.count, 12);
    // Exact equality is right here: narrowing the double 0.7 gives the same nearest float as the
    // literal 0.7f.
    EXPECT_EQ(s.volume, 0.7f);
    EXPECT_EQ(s.seed, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(s.level, Level::High);
}
