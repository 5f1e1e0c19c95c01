/*
 * Exercises enumerations through reflection: names to numbers and back, boxing, use as a member,
 * combined flag names and repeated registration. Numeric values travel as std::int64_t whatever
 * the underlying type, and the tests check that this loses nothing for an unsigned 64-bit type and
 * refuses what a narrow type cannot hold. The fixture registers the types before each test body,
 * and the tests then share those process-wide registrations, so the last test also checks that a
 * rejected registration leaves the existing one intact.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/reflect/reflect.h"

using namespace platform;

namespace {

// The gap between 2 and 5 gives the tests a value, 3, that is in range but has no name.
enum class Faction { NoneFaction = 0, Police = 1, Gang = 2, Army = 5 };
// FireBlast is the union of two other members (1 | 2 = 3), which is what makes the two flag
// matching modes give different answers.
enum class Damage : std::uint8_t { None = 0, Fire = 1, Blast = 2, Poison = 4, FireBlast = 3 };
// Top uses only the highest bit, so its value turns negative when carried in a signed 64-bit
// integer.
enum class Wide : std::uint64_t { Low = 1, Top = 0x8000000000000000ull };
enum class Tiny : std::int8_t { Minus = -1, Plus = 1 };

// Faction starts at Police rather than at zero, so reading the member shows that the field
// initializer ran.
struct Soldier {
    Faction faction = Faction::Police;
    Damage resists = Damage::None;
};

// The static initializer runs once per process, so the calls made before later tests do nothing.
void RegisterTypes() {
    static const bool once = [] {
        Reflect::Enum<Faction>("Tests.Enum.Faction", {{"NoneFaction", Faction::NoneFaction},
                                                      {"Police", Faction::Police},
                                                      {"Gang", Faction::Gang},
                                                      {"Army", Faction::Army}});
        // Registered out of value order: flag names still come out in ascending value order.
        Reflect::Enum<Damage>("Tests.Enum.Weapon+Damage", {{"Poison", Damage::Poison},
                                                           {"None", Damage::None},
                                                           {"FireBlast", Damage::FireBlast},
                                                           {"Fire", Damage::Fire},
                                                           {"Blast", Damage::Blast}})
            .Flags();
        Reflect::Enum<Wide>("Tests.Enum.Wide", {{"Top", Wide::Top}, {"Low", Wide::Low}}).Flags(true);
        Reflect::Enum<Tiny>("Tests.Enum.Tiny", {{"Minus", Tiny::Minus}, {"Plus", Tiny::Plus}});
        Reflect::Class<Soldier>("Tests.Enum.Soldier").Field("faction", &Soldier::faction).Field("resists", &Soldier::resists);
        return true;
    }();
    (void)once;
}

class ReflectEnum : public ::testing::Test {
protected:
    void SetUp() override { RegisterTypes(); }
};

} // namespace

TEST_F(ReflectEnum, NamesAndValuesOfAPlainEnumeration) {
    const TypeInfo& faction = Reflect::TypeOf<Faction>();
    EXPECT_EQ(faction.kind(), TypeKind::Enum);
    EXPECT_EQ(faction.name(), "Faction");
    EXPECT_EQ(faction.primitive(), PrimitiveKind::Int32);
    EXPECT_TRUE(faction.isSealed());
    EXPECT_FALSE(faction.isFlags());
    EXPECT_EQ(faction.enumMembers().size(), 4u);

    // Lookup goes by value, not by position: there are four members, and 5 still finds Army.
    EXPECT_EQ(faction.EnumName(5), "Army");
    EXPECT_EQ(faction.EnumName(3), std::nullopt);
    EXPECT_EQ(faction.EnumValue("Gang"), 2);
    // Names are matched with their exact case.
    EXPECT_EQ(faction.EnumValue("gang"), std::nullopt);
    EXPECT_EQ(faction.FormatEnum(1), "Police");
    EXPECT_EQ(faction.FormatEnum(3), std::nullopt);

    const Box army = Box::Of(Faction::Army);
    EXPECT_EQ(army.type(), &faction);
    EXPECT_EQ(army.EnumValue(), 5);
    EXPECT_EQ(army.As<Faction>(), Faction::Army);
    // Creating an enumeration by name yields its zero value.
    EXPECT_EQ(Reflect::Create("Tests.Enum.Faction").As<Faction>(), Faction::NoneFaction);
    EXPECT_EQ(Box::FromEnumValue(faction, 2)->As<Faction>(), Faction::Gang);
    EXPECT_EQ(Box::FromEnumValue(faction, 7)->EnumValue(), 7);  // unnamed values are still values
    // A box can be made from a number only for an enumeration type; an int type is refused even
    // though 2 would fit. In the same way, a boxed int on the next line has no enumeration value.
    EXPECT_EQ(Box::FromEnumValue(Reflect::TypeOf<int>(), 2), std::nullopt);
    EXPECT_EQ(Box::Of(5).EnumValue(), std::nullopt);

    // As a member.
    Box soldier = Reflect::Create("Tests.Enum.Soldier");
    EXPECT_EQ(soldier.Get("faction").As<Faction>(), Faction::Police);
    // The usual route from text to a field: the name gives the number 5, the number gives a typed
    // box, and the box is accepted because its type is the member's own.
    ASSERT_TRUE(soldier.Set("faction", *Box::FromEnumValue(faction, *faction.EnumValue("Army"))));
    EXPECT_EQ(soldier.Ref<Soldier>().faction, Faction::Army);
    EXPECT_FALSE(soldier.Set("faction", Box::Of(5)));        // an int is not the enumeration
    EXPECT_FALSE(soldier.Set("faction", Box::Of(Damage::Fire)));
}

TEST_F(ReflectEnum, FlagsFormatAndParseCombinedNames) {
    const TypeInfo& damage = Reflect::TypeOf<Damage>();
    EXPECT_TRUE(damage.isFlags());
    EXPECT_EQ(damage.primitive(), PrimitiveKind::Byte);
    EXPECT_EQ(damage.fullName(), "Tests.Enum.Weapon+Damage");
    EXPECT_EQ(damage.name(), "Damage");

    // FireBlast (3) shares a bit with Fire and with Blast, and is contained only in 3 and 7.
    using M = FlagMatch;
    struct Case {
        std::int64_t value;
        const char* separator;
        FlagMatch match;
        std::optional<std::string> text;
    };
    // Take 5, which is 4 + 1. SharesBit names each nonzero member with any bit in common: Fire
    // (1), FireBlast (3 & 5 = 1) and Poison (4). Contained wants all bits of the member present,
    // so FireBlast drops out. Zero shares no bit with anything and is named by the member whose
    // value is 0.
    const Case cases[] = {
        {4, ", ", M::SharesBit, "Poison"},
        {1, ", ", M::SharesBit, "Fire, FireBlast"},
        {5, ", ", M::SharesBit, "Fire, FireBlast, Poison"},
        {5, ",", M::SharesBit, "Fire,FireBlast,Poison"},
        {6, ",", M::SharesBit, "Blast,FireBlast,Poison"},
        {0, ",", M::SharesBit, "None"},
        {9, ",", M::SharesBit, "Fire,FireBlast"},  // bits without a name are left out
        {8, ",", M::SharesBit, std::nullopt},      // nothing to name
        {1, ", ", M::Contained, "Fire"},
        {5, ", ", M::Contained, "Fire, Poison"},
        {3, ",", M::Contained, "Fire,Blast,FireBlast"},
        {0, ",", M::Contained, "None"},
        {9, ",", M::Contained, std::nullopt},      // bit 8 has no name: it would not read back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << (c.match == M::SharesBit ? " shares bit" : " contained"));
        const std::optional<std::string> text = damage.FormatEnum(c.value, c.separator, c.match);
        EXPECT_EQ(text, c.text);
        // Only Contained text reads back to the same number. SharesBit writes 1 as "Fire,
        // FireBlast", which would parse as 1 | 3 = 3.
        if (text && c.match == M::Contained) {
            EXPECT_EQ(damage.ParseEnum(*text), c.value);
        }
    }

    EXPECT_EQ(damage.ParseEnum("Fire"), 1);
    // Parsing combines the listed values with a bitwise or, so overlapping names do no harm: 2 | 3
    // | 4 gives 7 two lines below.
    EXPECT_EQ(damage.ParseEnum("Fire,Poison"), 5);
    EXPECT_EQ(damage.ParseEnum(" Fire , Poison "), 5);
    EXPECT_EQ(damage.ParseEnum("Blast,FireBlast,Poison"), 7);
    EXPECT_EQ(damage.ParseEnum("None"), 0);
    // One bad part rejects the whole text, whether it is empty, in the wrong case or unknown; no
    // partial value is returned.
    for (const char* bad : {"", "Fire,", ",Fire", "Fire,,Blast", "fire", "Fire,Ice"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(damage.ParseEnum(bad), std::nullopt);
    }
    // A plain enumeration parses single names (and or'ed lists, as the flags form does).
    EXPECT_EQ(Reflect::TypeOf<Faction>().ParseEnum("Police"), 1);
}

TEST_F(ReflectEnum, WideAndNarrowUnderlyingTypesKeepTheirValues) {
    const TypeInfo& wide = Reflect::TypeOf<Wide>();
    EXPECT_EQ(wide.primitive(), PrimitiveKind::UInt64);
    const Box top = Box::Of(Wide::Top);
    // The bit 2^63 arrives as the int64 minimum. Casting it back to unsigned restores the
    // original, and the same signed form is what FromEnumValue and EnumName take.
    const std::int64_t bits = *top.EnumValue();
    EXPECT_EQ(static_cast<std::uint64_t>(bits), 0x8000000000000000ull);
    EXPECT_EQ(Box::FromEnumValue(wide, bits)->As<Wide>(), Wide::Top);
    EXPECT_EQ(wide.EnumName(bits), "Top");
    // Unsigned order: the top bit comes last.
    EXPECT_EQ(wide.FormatEnum(bits | 1, ","), "Low,Top");
    EXPECT_EQ(wide.FormatEnum(bits | 1), "Low, Top");

    const TypeInfo& tiny = Reflect::TypeOf<Tiny>();
    EXPECT_EQ(tiny.primitive(), PrimitiveKind::SByte);
    EXPECT_EQ(Box::Of(Tiny::Minus).EnumValue(), -1);
    EXPECT_EQ(tiny.EnumName(-1), "Minus");
    // The limits are those of the underlying type, not of the named members: -128 is accepted for
    // a signed byte and 200 is not. For the unsigned byte of Damage, -1 and 256 lie just outside
    // either end.
    EXPECT_EQ(Box::FromEnumValue(tiny, -128)->EnumValue(), -128);
    EXPECT_EQ(Box::FromEnumValue(tiny, 200), std::nullopt);
    EXPECT_EQ(Box::FromEnumValue(Reflect::TypeOf<Damage>(), -1), std::nullopt);
    EXPECT_EQ(Box::FromEnumValue(Reflect::TypeOf<Damage>(), 256), std::nullopt);
}

TEST_F(ReflectEnum, RegisteringAgainMustRepeatTheSameMembers) {
    // Repeating a registration with the same name and members is allowed and returns the existing
    // type, as the equal addresses show.
    EXPECT_EQ(&Reflect::Enum<Tiny>("Tests.Enum.Tiny", {{"Minus", Tiny::Minus}, {"Plus", Tiny::Plus}}).type(),
              &Reflect::TypeOf<Tiny>());
    // Leaving out a member is a conflict, and so is using a name that belongs to another
    // enumeration, as on the next line.
    EXPECT_THROW(Reflect::Enum<Tiny>("Tests.Enum.Tiny", {{"Plus", Tiny::Plus}}), Failure);
    EXPECT_THROW(Reflect::Enum<Tiny>("Tests.Enum.Faction", {{"Plus", Tiny::Plus}}), Failure);
    // The failed attempts must not have replaced or shortened the member list.
    EXPECT_EQ(Reflect::TypeOf<Tiny>().enumMembers().size(), 2u);
}
