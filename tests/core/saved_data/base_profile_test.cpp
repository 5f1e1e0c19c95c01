// The profile store: stored texts, reads with and without defaults, conversions, arrays, the
// new-game clear that keeps the settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/saved_data/base_profile.h"
#include "tests/core/saved_data/zorva_test_types.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;
using namespace zorva_tests;

namespace {

// Registers the test types before any read, because the stored texts name them by strings such as
// Tests.Zorva.Shape. The two helpers go straight to PlayerPrefs, past the conversions of
// BaseProfile, so a test can see and place the exact text.
class Profile : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
    }
    static std::string Stored(const std::string& key) { return PlayerPrefs::GetString(BaseProfile::StoredKey(key), "<none>"); }
    // Writes the text as it stands, which lets a test place truncated or mistyped content under
    // the same key a normal read uses.
    static void Put(const std::string& key, const std::string& text) { PlayerPrefs::SetString(BaseProfile::StoredKey(key), text); }
};

} // namespace

TEST_F(Profile, SettingsHaveTheirDefaultsAndStoredTypes) {
    EXPECT_EQ(BaseProfile::SoundVolume(), 1.0f);
    EXPECT_EQ(Stored("SoundVolume"), R"({"$content":1.0,"$type":"System.Double"})");
    EXPECT_EQ(BaseProfile::MusicVolume(), 1.0f);
    EXPECT_EQ(Stored("MusicVolume"), R"({"$content":1.0,"$type":"System.Single"})");
    EXPECT_FALSE(BaseProfile::SkipTraining());
    EXPECT_EQ(Stored("SkipTraining"), R"({"$content":false,"$type":"System.Boolean"})");

    BaseProfile::set_SoundVolume(0.7f);
    // The volume goes in as a float but is stored as a double, so the text shows 0.7f widened:
    // 0.699999988079071. Narrowing it on the next read gives exactly 0.7f again, which is why the
    // comparison below can be exact. The music volume is stored as a single and keeps the short
    // text 0.7.
    EXPECT_EQ(Stored("SoundVolume"), R"({"$content":0.699999988079071,"$type":"System.Double"})");
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.7f);
    BaseProfile::set_MusicVolume(0.7f);
    EXPECT_EQ(Stored("MusicVolume"), R"({"$content":0.7,"$type":"System.Single"})");
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.7f);
    BaseProfile::set_SkipTraining(true);
    EXPECT_TRUE(BaseProfile::SkipTraining());
}

TEST_F(Profile, EveryStoreIsSavedAtOnce) {
    BaseProfile::StoreValue(std::int32_t{5}, "X");
    EXPECT_EQ(Stored("X"), R"({"$content":5,"$type":"System.Int32"})");
    // No explicit Save stands between the store and this check, so StoreValue itself must have
    // left nothing pending.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    BaseProfile::StoreValue("text", "Y");
    EXPECT_EQ(Stored("Y"), R"({"$content":"text","$type":"System.String"})");
    EXPECT_TRUE(BaseProfile::HasKey("Y"));
    BaseProfile::ClearValue("Y");
    EXPECT_FALSE(BaseProfile::HasKey("Y"));
}

// Runs one integer read per table row against an otherwise empty store and compares three things:
// the value returned, the text left under the key and the number of warnings.
TEST_F(Profile, AnIntegerReadConvertsOrFallsBackToTheDefault) {
    // A missing, blank or null value gets the default stored; a damaged one keeps its text and
    // is reported once, naming the key.
    enum After { Kept, DefaultWritten, DamagedKept };
    struct Case {
        const char* what;
        // Not the same as an empty text: none leaves the key out, while "" is put in the store as
        // a value.
        std::optional<std::string> stored;  // none: no key
        std::int32_t expected;
        After after;
    };
    // Numbers are rounded but texts must already be whole: a double 2.5 reads as 2, while the
    // string "2.5" is damage. Blanks around a number in a string are accepted. 3000000000 is out
    // of range because an Int32 ends at 2147483647. The last rows make sure that very long or
    // deeply nested input ends in the default as well.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, 9, DefaultWritten},
        {"a double", R"({"$content":12.0,"$type":"System.Double"})", 12, Kept},
        {"a double half", R"({"$content":2.5,"$type":"System.Double"})", 2, Kept},
        {"a string of digits", R"({"$content":"12","$type":"System.String"})", 12, Kept},
        {"a string with blanks and sign", R"({"$content":" -3 ","$type":"System.String"})", -3, Kept},
        {"a boolean", R"({"$content":true,"$type":"System.Boolean"})", 1, Kept},
        {"an enumeration", R"({"$content":"Blue","$type":"Tests.Zorva.Hue"})", 2, Kept},
        {"an untyped number", "5", 5, Kept},
        {"a string of letters", R"({"$content":"abc","$type":"System.String"})", 9, DamagedKept},
        {"a string of a fraction", R"({"$content":"2.5","$type":"System.String"})", 9, DamagedKept},
        {"out of range", R"({"$content":3000000000,"$type":"System.Int64"})", 9, DamagedKept},
        {"empty", "", 9, DefaultWritten},
        {"blank", "  ", 9, DefaultWritten},
        {"null", "null", 9, DefaultWritten},
        {"truncated", R"({"$content":5,"$ty)", 9, DamagedKept},
        {"not JSON", "garbage", 9, DamagedKept},
        {"a null content", R"({"$content":null,"$type":"System.Int32"})", 9, DefaultWritten},
        {"its own type with the wrong content", R"({"$content":"abc","$type":"System.Int32"})", 9, DamagedKept},
        {"its own type with an object inside", R"({"$content":{"a":1},"$type":"System.Int32"})", 9, DamagedKept},
        {"a reference to nothing", R"({"$ref":"0"})", 9, DamagedKept},
        {"an abstract class", R"({"name":"x","$type":"Tests.Zorva.AbstractShape"})", 9, DamagedKept},
        {"a vector", R"({"x":1.0,"y":2.0,"z":3.0,"$type":"Engine.Vector3"})", 9, DamagedKept},
        {"a list", "[1,2,3]", 9, DamagedKept},
        {"a typed list", R"({"$content":[1,2],"$type":"System.Collections.Generic.List`1[[System.Int32]]"})", 9, DamagedKept},
        {"an unknown type", R"({"a":1,"$type":"Nobody.Knows"})", 9, DamagedKept},
        {"an object", R"({"name":"shape","sides":0,"$type":"Tests.Zorva.Shape"})", 9, DamagedKept},
        {"a huge number", std::string(5000, '9'), 9, DamagedKept},
        {"deep nesting", std::string(20000, '[') + std::string(20000, ']'), 9, DamagedKept},
    };
    for (const Case& c : cases) {
        // Without this, a default written by the row before would be found by a row that expects a
        // missing key.
        PlayerPrefs::DeleteAll();
        log.Clear();
        if (c.stored) Put("Count", *c.stored);
        // The default 9 is not the converted value of any row, so a 9 always means that the
        // fallback was taken.
        EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("Count", 9), c.expected) << c.what;
        const std::string after = Stored("Count");
        switch (c.after) {
            case DefaultWritten: EXPECT_EQ(after, R"({"$content":9,"$type":"System.Int32"})") << c.what; break;
            case Kept:
            case DamagedKept: EXPECT_EQ(after, *c.stored) << c.what; break;
        }
        // A missing, empty or null value is an ordinary first read and logs no warning; only
        // damage does.
        EXPECT_EQ(log.Count(LogType::Warning), c.after == DamagedKept ? 1 : 0) << c.what;
        if (c.after == DamagedKept) {
            // The message carries the key as stored, with its v1_3_ prefix, not the short name the
            // caller passed.
            EXPECT_TRUE(log.ContainsSubstring("key = v1_3_Count")) << c.what;
        }
    }
    // A value kept in the store under another kind than a string reads as missing.
    PlayerPrefs::DeleteAll();
    // SetInt bypasses the text form, so there is no string under the key to parse and the default
    // 9 is returned instead of 4.
    PlayerPrefs::SetInt(BaseProfile::StoredKey("Count"), 4);
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("Count", 9), 9);
}

// The first half goes through the store with ResolveValue, which answers a failed conversion with
// the default. The second half calls To directly, where the same failure is thrown to the caller.
TEST_F(Profile, ScalarsConvertToTheRequestedType) {
    Put("k", R"({"$content":"True","$type":"System.String"})");
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("k", false));
    Put("k", R"({"$content":"1.5","$type":"System.String"})");
    EXPECT_EQ(BaseProfile::ResolveValue<float>("k", 0.0f), 1.5f);
    Put("k", R"({"$content":5,"$type":"System.Int32"})");
    // One stored Int32 is read twice, as a string and as a double: a conversion serves the read
    // and leaves the text usable for the next one.
    EXPECT_EQ(BaseProfile::ResolveValue<std::string>("k", "none"), "5");
    EXPECT_EQ(BaseProfile::ResolveValue<double>("k", 0.0), 5.0);
    Put("k", R"({"$content":"Green","$type":"System.String"})");
    // The stored type is a plain string, so the enumeration value is found by its name.
    EXPECT_EQ(BaseProfile::ResolveValue<Hue>("k", Hue::Red), Hue::Green);
    Put("k", R"({"$content":0.25,"$type":"System.Single"})");
    EXPECT_EQ(BaseProfile::ResolveValue<std::string>("k", "none"), "0.25");
    // 0.25 rounds to 0. The result is not the default 7, so rounding away the fraction counts as a
    // successful conversion.
    EXPECT_EQ(BaseProfile::ResolveValue<std::int64_t>("k", 7), 0);

    // 3.5 becomes 4 while 2.5 in the integer test becomes 2: halves go to the even neighbour.
    EXPECT_EQ(BaseProfile::To<std::int32_t>(Box::Of(3.5)), 4);
    // 200 fits the range 0 to 255 of the target although it comes from a wider type; the -1 below
    // does not fit and throws.
    EXPECT_EQ(BaseProfile::To<std::uint8_t>(Box::Of(std::int64_t{200})), 200);
    EXPECT_EQ(BaseProfile::To<std::string>(Box::Of(false)), "False");
    // The letter takes two bytes in UTF-8 but one UTF-16 unit, so the text is decoded before its
    // length is judged.
    EXPECT_EQ(BaseProfile::To<char16_t>(Box::Of(std::string("é"))), u'\u00e9');
    // An empty Box is a proper value for an optional. For a plain integer it is a failure, as the
    // last line of this test shows.
    EXPECT_EQ(BaseProfile::To<std::optional<std::int32_t>>(Box()), std::nullopt);
    EXPECT_EQ(BaseProfile::To<std::optional<std::int32_t>>(Box::Of(2.0f)), 2);
    EXPECT_THROW(BaseProfile::To<std::uint8_t>(Box::Of(std::int64_t{-1})), Failure);
    // Exponent notation is not accepted in a string, even though 1000 would fit.
    EXPECT_THROW(BaseProfile::To<std::int32_t>(Box::Of(std::string("1e3"))), Failure);
    EXPECT_THROW(BaseProfile::To<std::int32_t>(Box()), Failure);
}

TEST_F(Profile, ObjectsComeBackAsStoredAndAnotherShapeReadsAsTheDefault) {
    auto polygon = std::make_shared<Polygon>();
    polygon->area = 9;
    BaseProfile::StoreValue(polygon, "Shape");
    // Asked for as the base class, the object must still come back as the Polygon its text names.
    // The assertion stops the test before the cast result is dereferenced.
    auto back = BaseProfile::ResolveValue<std::shared_ptr<Shape>>("Shape", nullptr);
    ASSERT_TRUE(std::dynamic_pointer_cast<Polygon>(back));
    EXPECT_EQ(std::dynamic_pointer_cast<Polygon>(back)->area, 9.0f);

    // An object of another class, or a scalar where an object is asked for: the default, one
    // warning, and the stored text stays until a store replaces it.
    auto fallback = std::make_shared<Shape>();
    BaseProfile::StoreValue(std::make_shared<Everything>(), "Shape");
    // Taken before the read, so the later comparison shows that the failed read did not write the
    // default over it.
    const std::string everything = Stored("Shape");
    log.Clear();
    std::shared_ptr<Shape> read;
    EXPECT_NO_THROW(read = BaseProfile::ResolveValue<std::shared_ptr<Shape>>("Shape", fallback));
    // Compares pointers: the caller gets its own fallback object back, not a copy of it.
    EXPECT_EQ(read, fallback);
    EXPECT_EQ(Stored("Shape"), everything);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring("key = v1_3_Shape"));

    BaseProfile::StoreValue(std::int32_t{1}, "Shape");
    EXPECT_EQ(BaseProfile::ResolveValue<std::shared_ptr<Shape>>("Shape", fallback), fallback);
    // A damaged or unfitting text is never replaced by a default here, unlike a missing one, so
    // the stored value can still be read by code that asks for the right type.
    EXPECT_EQ(Stored("Shape"), R"({"$content":1,"$type":"System.Int32"})");

    BaseProfile::StoreValue(polygon, "Shape");
    // A fitting store ends the fallback: the same call with the same fallback now gives the stored
    // Polygon.
    EXPECT_TRUE(std::dynamic_pointer_cast<Polygon>(BaseProfile::ResolveValue<std::shared_ptr<Shape>>("Shape", fallback)));
}

TEST_F(Profile, ATextThatRebuildsAsNothingIsDamageNotAbsence) {
    // Texts that name a fitting type but rebuild as no value: each read gives the default with
    // one warning naming the key, and the text stays for a later version to read.
    const std::vector<std::string> damaged = {
        R"({"name":"x","sides":3,"$type":"Tests.Zorva.AbstractShape"})",
        R"({"$ref":"0"})",
        R"({"$content":"abc","$type":"Tests.Zorva.Polygon"})",
        R"({"$content":[1],"$type":"Tests.Zorva.Shape"})",
    };
    // One fallback serves all rows and is compared by address, so a newly built empty Shape would
    // not pass for it.
    auto fallback = std::make_shared<Shape>();
    for (const std::string& text : damaged) {
        Put("Shape", text);
        log.Clear();
        EXPECT_EQ(BaseProfile::ResolveValue<std::shared_ptr<Shape>>("Shape", fallback), fallback) << text;
        EXPECT_EQ(Stored("Shape"), text);
        EXPECT_EQ(log.Count(LogType::Warning), 1) << text;
        EXPECT_TRUE(log.ContainsSubstring("key = v1_3_Shape")) << text;
        // Cleared between the two reads so that the warning of the second is counted by itself;
        // otherwise the count would be 2.
        log.Clear();
        // With no default to give, the result is a null pointer, and the warning is the same as
        // for the read with a default.
        EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::shared_ptr<Shape>>("Shape"), nullptr) << text;
        EXPECT_EQ(log.Count(LogType::Warning), 1) << text;
        EXPECT_EQ(Stored("Shape"), text);
    }
    // The quality level of a damaged settings store keeps its text as well.
    Put("QualityLevel", R"({"$content":"abc","$type":"System.Int32"})");
    // The 6 is only returned. The next line shows that it was not stored.
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("QualityLevel", 6), 6);
    EXPECT_EQ(Stored("QualityLevel"), R"({"$content":"abc","$type":"System.Int32"})");
    // A store of the key replaces the text.
    BaseProfile::StoreValue(std::int32_t{2}, "QualityLevel");
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("QualityLevel", 6), 2);
}

// A bad element costs only itself: the rest of the collection is returned in order, and the read
// as a whole does not fall back to the default.
TEST_F(Profile, ElementsLeftOutOfACollectionAreReportedOnceNamingTheKey) {
    struct Case {
        const char* what;
        const char* stored;
        std::vector<std::int32_t> expected;
        int warnings;
    };
    // In the last row 4 stays and 2.5 rounds to 2, while the other six elements are left out. The
    // boolean is among them, although a lone boolean converts to 1 when an integer is asked for.
    // Six losses still make a single warning.
    const std::vector<Case> cases = {
        {"whole", R"({"$content":[1,2,3],"$type":"System.Collections.Generic.List`1[[System.Int32]]"})", {1, 2, 3}, 0},
        {"a text among numbers", R"({"$content":[1,"x",3],"$type":"System.Collections.Generic.List`1[[System.Int32]]"})", {1, 3}, 1},
        {"many wrong elements", R"({"$content":[null,"a",{},[],4,true,1.5e99,2.5],"$type":"System.Collections.Generic.List`1[[System.Int32]]"})",
         {4, 2}, 1},
    };
    for (const Case& c : cases) {
        Put("Ids", c.stored);
        log.Clear();
        // The default {9} differs from each expected list, so a fallback could not be mistaken for
        // a partial result.
        EXPECT_EQ(BaseProfile::ResolveValue<std::vector<std::int32_t>>("Ids", {9}), c.expected) << c.what;
        EXPECT_EQ(log.Count(LogType::Warning), c.warnings) << c.what;
        if (c.warnings > 0) {
            EXPECT_TRUE(log.ContainsSubstring("key = v1_3_Ids")) << c.what;
            // Either wording is accepted: one speaks of the skipped element, the other of the type
            // that was expected in its place.
            EXPECT_TRUE(log.ContainsSubstring("an element of System.Collections.Generic.List`1[[System.Int32]] is skipped") ||
                        log.ContainsSubstring("where System.Int32 is expected"))
                << c.what;
        }
        // The shortened list is not written back, so the elements left out remain in the store.
        EXPECT_EQ(Stored("Ids"), c.stored) << c.what;
    }
    // A member of an object that cannot be rebuilt keeps its value, and is reported the same way.
    Put("Shape", R"({"name":"n","sides":"many","$type":"Tests.Zorva.Polygon"})");
    log.Clear();
    const auto shape = BaseProfile::ResolveValue<std::shared_ptr<Shape>>("Shape", nullptr);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->name, "n");
    // "many" is no number, so sides keeps the 0 of a newly built object, while the name beside it
    // is read normally.
    EXPECT_EQ(shape->sides, 0);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring("key = v1_3_Shape"));
}

TEST_F(Profile, NoReadOfAWrongShapeThrows) {
    const std::vector<std::string> damaged = {
        R"({"x":1.0,"y":2.0,"z":3.0,"$type":"Engine.Vector3"})",
        "[true]",
        R"({"$type":"Nobody.Knows"})",
        R"({"$content":"maybe","$type":"System.String"})",
        "{",
    };
    for (const std::string& text : damaged) {
        Put("Flag", text);
        // The default is true so that a damaged text read as false would fail the test.
        EXPECT_NO_THROW(EXPECT_TRUE(BaseProfile::ResolveValue<bool>("Flag", true))) << text;
        // The optional form tells "no value" from a stored false, which a plain bool could not
        // show.
        EXPECT_NO_THROW(EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::optional<bool>>("Flag"), std::nullopt)) << text;
        EXPECT_NO_THROW(EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::shared_ptr<Polygon>>("Flag"), nullptr)) << text;
        // The strict read is the exception to the rule of this test: it has no default to return
        // and reports the same texts by throwing.
        EXPECT_THROW(BaseProfile::GetValue<bool>("Flag"), BaseProfile::NullValueStoredExeption) << text;
        // Checked after all the reads above, so none of the four ways of reading touched the text.
        EXPECT_EQ(Stored("Flag"), text);
    }
    Put("Name", R"({"x":1.0,"y":2.0,"z":3.0,"$type":"Engine.Vector3"})");
    // A structure asked for as a string gives the default, not its own JSON text.
    EXPECT_NO_THROW(EXPECT_EQ(BaseProfile::ResolveValue<std::string>("Name", "d"), "d"));
}

TEST_F(Profile, AReadWithoutADefaultLogsAndStoresNothing) {
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::shared_ptr<Shape>>("Nothing"), nullptr);
    // An absent key is reported as a plain log entry, whereas damaged text in the tests above
    // gives a warning.
    EXPECT_TRUE(log.Contains(LogType::Log, "BaseProfile: Error loading value with key = v1_3_Nothing"));
    EXPECT_FALSE(BaseProfile::HasKey("Nothing"));
    // A plain number has no way to say "missing", so it comes back as 0; the optional on the next
    // line can tell the two apart.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::int32_t>("Nothing"), 0);
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::optional<std::int32_t>>("Nothing"), std::nullopt);
    Put("Number", R"({"$content":"x","$type":"System.String"})");
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::optional<float>>("Number"), std::nullopt);
    EXPECT_EQ(Stored("Number"), R"({"$content":"x","$type":"System.String"})");
    Put("Number", R"({"$content":4,"$type":"System.Int32"})");
    // The conversions still apply without a default: a stored Int32 4 is read as the float 4.0.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::optional<float>>("Number"), 4.0f);
}

TEST_F(Profile, AStrictReadFailsWithoutAUsableValue) {
    // Missing, null and unparsable values all end in this one exception type, so a caller cannot
    // tell them apart by it.
    EXPECT_THROW(BaseProfile::GetValue<std::int32_t>("Missing"), BaseProfile::NullValueStoredExeption);
    Put("Null", "null");
    EXPECT_THROW(BaseProfile::GetValue<std::int32_t>("Null"), BaseProfile::NullValueStoredExeption);
    Put("Broken", "{");
    EXPECT_THROW(BaseProfile::GetValue<std::int32_t>("Broken"), BaseProfile::NullValueStoredExeption);
    Put("Value", R"({"$content":7,"$type":"System.Int64"})");
    // Strict refers to having a value, not to its type: an Int64 7 still converts to Int32.
    EXPECT_EQ(BaseProfile::GetValue<std::int32_t>("Value"), 7);
    // The failed read at the top left no default behind.
    EXPECT_FALSE(BaseProfile::HasKey("Missing"));
}

// An array is spread over several keys: one per element, the name followed by its index, and one
// for the count, the name followed by Length. These checks pin that layout, because arrays already
// stored depend on it.
TEST_F(Profile, ArraysNeverWrittenAppendedStoredAndCleared) {
    // Reading an array that was never written returns none, yet it stores a count of 0, as the
    // next line shows.
    EXPECT_EQ(BaseProfile::ResolveArray<std::int32_t>("Ids"), std::nullopt);
    EXPECT_EQ(Stored("IdsLength"), R"({"$content":0,"$type":"System.Int32"})");

    // With no count stored, the append begins at index 0 and sets the count to 1. The second
    // append then goes to Names1.
    BaseProfile::StoreLastElementOfArray<std::string>("first", "Names");
    EXPECT_EQ(Stored("Names0"), R"({"$content":"first","$type":"System.String"})");
    EXPECT_EQ(Stored("NamesLength"), R"({"$content":1,"$type":"System.Int32"})");
    BaseProfile::StoreLastElementOfArray<std::string>("second", "Names");
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("Names"), (std::vector<std::string>{"first", "second"}));

    BaseProfile::StoreArray<float>({1.5f, -2.0f, 0.1f}, "Values");
    EXPECT_EQ(BaseProfile::ResolveArray<float>("Values"), (std::vector<float>{1.5f, -2.0f, 0.1f}));
    BaseProfile::ClearArray<float>("Values");
    // Clearing removes the element keys but keeps the count, set to 0. The array then reads as
    // none, the same as one that was never written.
    EXPECT_FALSE(BaseProfile::HasKey("Values0"));
    EXPECT_FALSE(BaseProfile::HasKey("Values2"));
    EXPECT_EQ(Stored("ValuesLength"), R"({"$content":0,"$type":"System.Int32"})");
    EXPECT_EQ(BaseProfile::ResolveArray<float>("Values"), std::nullopt);
}

TEST_F(Profile, DamagedArrayCounts) {
    // More elements counted than stored: the missing ones read as empty values.
    BaseProfile::StoreValue(std::int32_t{3}, "ShapesLength");
    BaseProfile::StoreValue(std::make_shared<Shape>(), "Shapes1");
    auto shapes = BaseProfile::ResolveArray<std::shared_ptr<Shape>>("Shapes");
    ASSERT_TRUE(shapes);
    // The size follows the count of 3, not the single element found, so Shapes1 keeps its index 1.
    ASSERT_EQ(shapes->size(), 3u);
    EXPECT_EQ((*shapes)[0], nullptr);
    EXPECT_NE((*shapes)[1], nullptr);
    // A negative count: an empty array, not none.
    BaseProfile::StoreValue(std::int32_t{-2}, "NegativeLength");
    // Only a count of 0 reads as none; -2 gives an array that is present and empty.
    EXPECT_EQ(BaseProfile::ResolveArray<std::int32_t>("Negative"), std::vector<std::int32_t>{});
    // An enormous count is damage: none, logged, and clearing it stays bounded.
    BaseProfile::StoreValue(std::int32_t{2000000000}, "HugeLength");
    // The count is turned down before that many elements are looked up or allocated.
    EXPECT_EQ(BaseProfile::ResolveArray<std::int32_t>("Huge"), std::nullopt);
    EXPECT_TRUE(log.ContainsSubstring("BaseProfile: the array with key = v1_3_Huge is damaged"));
    // Stored again so that the append starts from the large count whatever the read before has
    // left there.
    BaseProfile::StoreValue(std::int32_t{2000000000}, "HugeLength");
    BaseProfile::StoreLastElementOfArray<std::int32_t>(1, "Huge");
    // Appending adds one to the count without visiting the elements: 2000000001 is still below the
    // Int32 limit of 2147483647.
    EXPECT_EQ(Stored("HugeLength"), R"({"$content":2000000001,"$type":"System.Int32"})");
}

TEST_F(Profile, ClearingTheProfileRemovesEverything) {
    BaseProfile::set_SoundVolume(0.5f);
    // Written under its bare name, without the profile's key prefix, to show that the clear
    // empties the whole preference store and not just the profile's own keys.
    PlayerPrefs::SetString("VersionKey", "1");
    BaseProfile::ClearProfile();
    EXPECT_FALSE(BaseProfile::HasKey("SoundVolume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("VersionKey"));
}

namespace {

// Counts its live copies, so that a test sees whether a read let go of all it built.
struct Tracked {
    // Shared by every instance in the process, so a test that uses Tracked has to bring it back to
    // 0 before it ends.
    static inline int alive = 0;
    Tracked() { ++alive; }
    // Written out because a copy must be counted too: its destructor will subtract one. A new
    // member has to be added to this list by hand, or copies lose it.
    Tracked(const Tracked& other) : id(other.id), self(other.self), others(other.others), anything(other.anything) { ++alive; }
    // Assignment makes no new object, so the count stays as it is.
    Tracked& operator=(const Tracked&) = default;
    virtual ~Tracked() { --alive; }
    std::int32_t id = 0;
    std::shared_ptr<Tracked> self;
    std::vector<std::shared_ptr<Tracked>> others;
    // An untyped slot can also hold a link back to the owner, one that no declared pointer type
    // gives away.
    Box anything;
};

void RegisterTracked() {
    static const bool once = [] {
        // The class is named on its own first, because its fields refer to Tracked again, as a
        // pointer and as a list of pointers.
        Reflect::Class<Tracked>("Tests.Zorva.Tracked");
        Reflect::Class<Tracked>("Tests.Zorva.Tracked")
            .Field("id", &Tracked::id)
            .Field("self", &Tracked::self)
            .Field("others", &Tracked::others)
            .Field("anything", &Tracked::anything);
        return true;
    }();
    (void)once;
}

} // namespace

TEST_F(Profile, StoredObjectsThatReferToThemselvesAreFreedWithTheirLastHolder) {
    RegisterTracked();
    const std::string type = R"("$type":"Tests.Zorva.Tracked")";
    struct Case {
        const char* what;
        std::string stored;
    };
    // "$id" gives an object a number and "$ref" points to it. The "$id" stands at the end of its
    // object, so the inner references name an object that is still being read. In the two-object
    // row, object 1 holds 2 in both its list and its member, and 2 points back to 1.
    const std::vector<Case> cases = {
        {"through a member", R"({"id":1,"self":{"$ref":"0"},)" + type + R"(,"$id":"0"})"},
        {"through a list", R"({"id":1,"others":[{"$ref":"0"},{"$ref":"0"}],)" + type + R"(,"$id":"0"})"},
        {"through a slot of no type", R"({"id":1,"anything":{"$ref":"0"},)" + type + R"(,"$id":"0"})"},
        {"two objects holding each other",
         R"({"id":1,"others":[{"id":2,"self":{"$ref":"0"},)" + type + R"(,"$id":"1"}],"self":{"$ref":"1"},)" + type + R"(,"$id":"0"})"},
        {"a cycle below a plain object", R"({"id":1,"others":[{"id":2,"self":{"$ref":"1"},)" + type + R"(,"$id":"1"}],)" + type + "}"},
    };
    for (const Case& c : cases) {
        Put("Tracked", c.stored);
        // Repeated so that anything the reader keeps from one pass would show in the count of the
        // next.
        for (int read = 0; read < 3; ++read) {
            // Read as its own class, used and let go.
            {
                const auto value = BaseProfile::ResolveValue<std::shared_ptr<Tracked>>("Tracked", nullptr);
                ASSERT_TRUE(value) << c.what;
                EXPECT_EQ(value->id, 1) << c.what;
            }
            // The block above has ended, so the last outside holder is gone. Objects that own each
            // other through shared_ptr would never reach a use count of zero by themselves, so 0
            // means that their links were undone.
            EXPECT_EQ(Tracked::alive, 0) << c.what << ": read as its class";
            // Read as another class: the default, and nothing kept.
            EXPECT_EQ(BaseProfile::ResolveValue<std::shared_ptr<Shape>>("Tracked", nullptr), nullptr) << c.what;
            // The objects are built before the class is found not to fit, and they must be
            // released although the caller never received them.
            EXPECT_EQ(Tracked::alive, 0) << c.what << ": read as another class";
            // Read with no type asked for.
            { const Box value = ZorvaSerializier::JSONDeserialize(c.stored); }
            EXPECT_EQ(Tracked::alive, 0) << c.what << ": read untyped";
        }
        EXPECT_EQ(Stored("Tracked"), c.stored);
    }
}

TEST_F(Profile, ObjectsOfAReadThatTheCallerStillHoldsKeepTheirLinks) {
    RegisterTracked();
    const std::string type = R"("$type":"Tests.Zorva.Tracked")";
    // Object 1 holds object 2 twice, in its list and in self, and object 2 holds object 1 in self.
    // Dropping either outside pointer alone leaves both reachable from the other.
    Put("Tracked", R"({"id":1,"others":[{"id":2,"self":{"$ref":"0"},)" + type + R"(,"$id":"1"}],"self":{"$ref":"1"},)" + type +
                       R"(,"$id":"0"})");
    std::shared_ptr<Tracked> inner;
    {
        const auto outer = BaseProfile::ResolveValue<std::shared_ptr<Tracked>>("Tracked", nullptr);
        ASSERT_TRUE(outer);
        ASSERT_EQ(outer->others.size(), 1u);
        inner = outer->others[0];
    }
    // The object first read is gone from the caller's hands but still reached from the one kept.
    ASSERT_TRUE(inner->self);
    EXPECT_EQ(inner->self->id, 1);
    // The link leads back to the very object that is held, not to a second copy built from the
    // same text.
    EXPECT_EQ(inner->self->self, inner);
    // Both objects must survive while one is held: undoing the links when outer went away would
    // have emptied inner->self.
    EXPECT_EQ(Tracked::alive, 2);
    // The caller's own cycle is the caller's to undo.
    inner->self->self.reset();
    // Object 1 holds object 2 in two places, so both have to go. This must happen before inner is
    // reset, because object 1 is reached only through it; the reset then frees object 2, which
    // frees object 1.
    inner->self->others.clear();
    inner.reset();
    EXPECT_EQ(Tracked::alive, 0);
}
