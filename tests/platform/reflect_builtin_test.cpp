/*
 * Takes the reflection layer's built-in types from name to value and back: a type is looked up by
 * full name, built into a Box, overwritten in place, copied, and stored in a struct member of the
 * same type. CheckBuiltin walks one type along that path, using Scalars as the owner of the
 * member. Further tests pin down which type Box::Of chooses for a C++ value, and which names and
 * C++ types yield no object. The "Tests.Builtin" names exist only once RegisterTypes has run, so a
 * test that uses them calls it first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/reflect/reflect.h"

using namespace platform;

namespace {

// One field of every built-in type, to set and read them as members too.
struct Scalars {
    bool b = false;
    char16_t c = 0;
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string s;
};

// Registered although its pure virtual method makes it impossible to construct, so that a name can
// be found by Find and still give a null box from Create.
class AbstractShape {
public:
    virtual ~AbstractShape() = default;
    virtual int Corners() const = 0;
};

// Must stay out of RegisterTypes: the last test depends on this type having no description.
struct NeverRegistered {
    int32_t value = 0;
};

// The static local runs the registration once per process, however many tests call this. A plain
// repeat would fail, because adding a field name that a type already has throws Failure.
void RegisterTypes() {
    static const bool once = [] {
        Reflect::Class<Scalars>("Tests.Builtin.Scalars")
            .Field("b", &Scalars::b)
            .Field("c", &Scalars::c)
            .Field("i8", &Scalars::i8)
            .Field("u8", &Scalars::u8)
            .Field("i16", &Scalars::i16)
            .Field("u16", &Scalars::u16)
            .Field("i32", &Scalars::i32)
            .Field("u32", &Scalars::u32)
            .Field("i64", &Scalars::i64)
            .Field("u64", &Scalars::u64)
            .Field("f", &Scalars::f)
            .Field("d", &Scalars::d)
            .Field("s", &Scalars::s);
        Reflect::Class<AbstractShape>("Tests.Builtin.AbstractShape");
        return true;
    }();
    (void)once;
}

// Builds the built-in from its name, sets it in place and through a member, and reads it back.
template <class T>
void CheckBuiltin(const std::string& fullName, const std::string& shortName, TypeKind kind, PrimitiveKind primitive,
                  T sample, const char* member) {
    SCOPED_TRACE(fullName);
    const TypeInfo* type = Reflect::Find(fullName);
    ASSERT_NE(type, nullptr);
    // The addresses are compared, not the contents: lookup by name and lookup by C++ type must
    // arrive at one shared description.
    EXPECT_EQ(type, &Reflect::TypeOf<T>());
    EXPECT_EQ(type->name(), shortName);
    EXPECT_EQ(type->kind(), kind);
    EXPECT_EQ(type->primitive(), primitive);
    // This holds for System.String too. It has its own kind, yet it is a sealed value that is
    // copied, not a reference.
    EXPECT_TRUE(type->isSealed());
    EXPECT_FALSE(type->isReference());

    Box value = Reflect::Create(fullName);
    ASSERT_EQ(value.type(), type);
    EXPECT_TRUE(value.Is<T>());
    // A new built-in starts value-initialised: zero, false or the empty string.
    EXPECT_EQ(value.As<T>(), T{});
    value.Ref<T>() = sample;
    EXPECT_EQ(value.As<T>(), sample);

    // Values are copied with the box.
    Box copy = value;
    // Clearing the copy and then reading the original shows that the two boxes have separate
    // storage.
    copy.Ref<T>() = T{};
    EXPECT_EQ(value.As<T>(), sample);
    EXPECT_FALSE(copy.SameObject(value));

    Box owner = Reflect::Create("Tests.Builtin.Scalars");
    // Box::Of(sample) has exactly type T, which matters because Set does not convert between
    // types.
    ASSERT_TRUE(owner.Set(member, Box::Of(sample)));
    EXPECT_EQ(owner.Get(member).template As<T>(), sample);
    EXPECT_EQ(owner.Get(member).type(), type);
    EXPECT_EQ(owner.type()->FindMember(member)->type().fullName(), fullName);
}

} // namespace

TEST(ReflectBuiltins, EachBuiltinIsBuiltFromItsNameAndSetAndRead) {
    RegisterTypes();
    using K = TypeKind;
    using P = PrimitiveKind;
    CheckBuiltin<bool>("System.Boolean", "Boolean", K::Primitive, P::Boolean, true, "b");
    CheckBuiltin<char16_t>("System.Char", "Char", K::Primitive, P::Char, u'\u4e2d', "c");
    // The integer samples from here on lie outside the range of the other signedness at the same
    // width: -100 is no Byte, 200 is above the SByte maximum of 127, and 60000 is above the Int16
    // maximum of 32767.
    CheckBuiltin<std::int8_t>("System.SByte", "SByte", K::Primitive, P::SByte, -100, "i8");
    CheckBuiltin<std::uint8_t>("System.Byte", "Byte", K::Primitive, P::Byte, 200, "u8");
    CheckBuiltin<std::int16_t>("System.Int16", "Int16", K::Primitive, P::Int16, -30000, "i16");
    CheckBuiltin<std::uint16_t>("System.UInt16", "UInt16", K::Primitive, P::UInt16, 60000, "u16");
    CheckBuiltin<std::int32_t>("System.Int32", "Int32", K::Primitive, P::Int32, -2000000000, "i32");
    CheckBuiltin<std::uint32_t>("System.UInt32", "UInt32", K::Primitive, P::UInt32, 4000000000u, "u32");
    CheckBuiltin<std::int64_t>("System.Int64", "Int64", K::Primitive, P::Int64, std::numeric_limits<std::int64_t>::min(), "i64");
    // The largest 64-bit unsigned value has no exact double, so a detour through floating point
    // would change it.
    CheckBuiltin<std::uint64_t>("System.UInt64", "UInt64", K::Primitive, P::UInt64, std::numeric_limits<std::uint64_t>::max(), "u64");
    CheckBuiltin<float>("System.Single", "Single", K::Primitive, P::Single, 0.1f, "f");
    // Far beyond the range of float, so the value would not survive being narrowed on the way.
    CheckBuiltin<double>("System.Double", "Double", K::Primitive, P::Double, 1e300, "d");
    // The sample holds a quote and the three UTF-8 bytes of U+4E2D, the character used for
    // System.Char above. A string has no primitive kind, hence None.
    CheckBuiltin<std::string>("System.String", "String", K::String, P::None, std::string("ab\"\xe4\xb8\xad"), "s");
}

TEST(ReflectBuiltins, BoxOfPicksTheBuiltinOfTheCppType) {
    EXPECT_EQ(Box::Of(5).type()->fullName(), "System.Int32");
    EXPECT_EQ(Box::Of(0.5f).type()->fullName(), "System.Single");
    EXPECT_EQ(Box::Of(1.0).type()->fullName(), "System.Double");
    EXPECT_EQ(Box::Of(std::int64_t{7}).type()->fullName(), "System.Int64");
    EXPECT_EQ(Box::Of(true).type()->fullName(), "System.Boolean");
    EXPECT_EQ(Box::Of("ab").type()->fullName(), "System.String");
    EXPECT_EQ(Box::Of("ab").As<std::string>(), "ab");

    // A wrong type is a failure for As and none for TryAs; null holds nothing.
    const Box five = Box::Of(5);
    // The number 5 would fit in 64 bits, but Is compares types and does not widen.
    EXPECT_FALSE(five.Is<std::int64_t>());
    EXPECT_FALSE(five.TryAs<std::int64_t>().has_value());
    EXPECT_THROW(five.As<std::string>(), Failure);
    EXPECT_THROW(five.Ref<float>(), Failure);
    const Box null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.type(), nullptr);
    EXPECT_FALSE(null.Is<std::int32_t>());
    EXPECT_THROW(null.As<std::int32_t>(), Failure);

    // Moving leaves the source null.
    Box moved = Box::Of("text");
    Box target = std::move(moved);
    // The standard leaves a moved-from object in an unspecified state as a rule; Box promises
    // more, namely null.
    EXPECT_TRUE(moved.IsNull());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(target.As<std::string>(), "text");
}

TEST(ReflectBuiltins, OnlyRegisteredConstructibleTypesAreBuiltFromTheirNames) {
    RegisterTypes();
    // Names match exactly, so a trailing space or lower case is enough to miss. A list name fails
    // when its element type is unknown, while System.Object and AbstractShape are known but cannot
    // be created.
    for (const char* name : {"Game.NotAType", "", "System.Int32 ", "system.int32", "System.Object",
                             "Tests.Builtin.AbstractShape", "System.Collections.Generic.List`1[[Game.NotAType]]"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Reflect::Create(name).IsNull());
    }
    EXPECT_EQ(Reflect::Find("Game.NotAType"), nullptr);
    ASSERT_NE(Reflect::Find("Tests.Builtin.AbstractShape"), nullptr);
    EXPECT_FALSE(Reflect::Find("Tests.Builtin.AbstractShape")->canCreate());
    EXPECT_FALSE(Reflect::Find("System.Object")->canCreate());
    EXPECT_EQ(Reflect::Find("System.Object")->kind(), TypeKind::Object);
    EXPECT_FALSE(Reflect::Find("System.Object")->isSealed());

    // An unregistered C++ type has no description and cannot be boxed.
    EXPECT_EQ(Reflect::TryTypeOf<NeverRegistered>(), nullptr);
    EXPECT_THROW(Reflect::TypeOf<NeverRegistered>(), Failure);
    EXPECT_THROW(Box::Of(NeverRegistered{}), Failure);
    // Asking about an unregistered type is answered with false, whereas TypeOf and Box::Of throw
    // for it.
    EXPECT_FALSE(Box::Of(5).Is<NeverRegistered>());
}
