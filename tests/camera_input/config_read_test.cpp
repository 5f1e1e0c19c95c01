/*
 * Hand-built value trees go into ReadSets on live config components, and the tests check the
 * parameters, transition times and warnings that come out. The root table maps a set name to a
 * table of parameters, and each parameter is a list of its kind followed by its values; the key
 * "Transitions" holds times per set instead. The config is created anew for each test, so the
 * reading starts from the built-in sets. The second argument of ReadSets names the source and is
 * the prefix of the warnings. Some tests then switch the mode and step frames, to show that what
 * was read also drives the shown values.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "camera_input/config/car_config.h"
#include "camera_input/config/third_person_config.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

using Table = std::map<std::string, Box>;
using List = std::vector<Box>;

// Values as the text form's reader rebuilds them: tables of text to value, lists of values,
// numbers as 64-bit integers or doubles.
Box T(Table t) { return Box::Of(t); }
Box L(List l) { return Box::Of(l); }
Box N(double d) { return Box::Of(d); }
// The cast fixes the boxed type: on platforms where int64_t is long, a long long is a distinct
// type and would be boxed as such.
Box I(long long i) { return Box::Of(static_cast<int64_t>(i)); }
// Wrapped in std::string so that the box holds text and not a pointer to characters.
Box S(const char* s) { return Box::Of(std::string(s)); }

class ConfigReadTest : public fixtures::EngineTest {
protected:
    ThirdPersonConfig* config = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        config = GameObject::Create("Mode")->AddComponent<ThirdPersonConfig>();
    }
};

TEST_F(ConfigReadTest, OneParameterOverridesItsBuiltInValue) {
    // A Range lists value, minimum and maximum in that order, so this reads as 30 within 10 to
    // 120. The value is an integer and the limits are doubles; both number forms are accepted.
    config->ReadSets(T({{"Aim", T({{"FOV", L({S("Range"), I(30), N(10.0), N(120.0)})}})}}), "test.json");
    EXPECT_FLOAT_EQ(config->GetFloat("Aim", "FOV"), 30.0f);
    EXPECT_FLOAT_EQ(config->GetFloatMin("Aim", "FOV"), 10.0f);
    EXPECT_FLOAT_EQ(config->GetFloatMax("Aim", "FOV"), 120.0f);
    // Nothing else moved, and the parameter kept its place in the set.
    EXPECT_FLOAT_EQ(config->GetFloat("MeleeAim", "FOV"), 40.0f);
    EXPECT_FLOAT_EQ(config->GetFloat("Default", "FOV"), 60.0f);
    // "FOV" is still at index 0, so reading replaces the entry where it stands rather than
    // removing it and appending a new one.
    EXPECT_EQ(config->Params.Find("Aim")->NameAt(0), "FOV");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(ConfigReadTest, EveryKindReadsItsList) {
    // One parameter of each remaining kind. The Vector3 mixes a double, an integer and a number
    // written as text, and all three must convert. A Selection gives a zero-based index followed
    // by its options, so index 1 of A, B, C is "B".
    config->ReadSets(T({{"Default", T({{"Orthographic", L({S("Bool"), Box::Of(true)})},
                                       {"TargetOffset", L({S("Vector3"), N(0.5), I(1), S("2.25")})},
                                       {"DeadZone", L({S("Vector2"), N(0.1), N(0.2)})},
                                       {"Label", L({S("String"), S("hello")})},
                                       {"Mode", L({S("Selection"), I(1), S("A"), S("B"), S("C")})}})}}),
                     "test.json");
    EXPECT_TRUE(config->GetBool("Default", "Orthographic"));
    EXPECT_EQ(config->GetVector3("Default", "TargetOffset"), Vector3(0.5f, 1.0f, 2.25f));
    EXPECT_EQ(config->GetVector2("Default", "DeadZone"), Vector2(0.1f, 0.2f));
    EXPECT_EQ(config->GetString("Default", "Label"), "hello");
    EXPECT_EQ(config->GetSelection("Default", "Mode"), "B");
    // A parameter the built-in "Default" lacked is added to every set.
    EXPECT_EQ(config->GetString("Aim", "Label"), "hello");
}

TEST_F(ConfigReadTest, ANewSetIsAppendedAndCompletedFromDefault) {
    // "Swim" gives just its FOV. "Default" changes Distance to 3 in the same read, which tells the
    // two possible sources of the missing Distance apart: the built-in "Default" would give 2.
    config->ReadSets(T({{"Default", T({{"Distance", L({S("Range"), N(3.0), N(0.0), N(10.0)})}})},
                        {"Swim", T({{"FOV", L({S("Range"), N(70.0), N(20.0), N(100.0)})}})}}),
                     "test.json");
    // The 12 built-in sets plus "Swim" make 13, and the new set takes the last index, 12.
    ASSERT_EQ(config->Params.Count(), 13);
    EXPECT_EQ(config->Params.NameAt(12), "Swim");
    EXPECT_FLOAT_EQ(config->GetFloat("Swim", "FOV"), 70.0f);
    // Missing parameters come from the (read) "Default" set; a missing transition is 0.25 s.
    EXPECT_FLOAT_EQ(config->GetFloat("Swim", "Distance"), 3.0f);
    // The completed set has as many parameters as the first set, so getters without a set name
    // find their keys after a switch to it.
    EXPECT_EQ(config->Params.Find("Swim")->Count(), config->Params.At(0).Count());
    ASSERT_NE(config->Transitions.Find("Swim"), nullptr);
    EXPECT_FLOAT_EQ(*config->Transitions.Find("Swim"), 0.25f);

    // Switching to it eases like any built-in set.
    ASSERT_TRUE(config->SetCameraMode("Swim"));
    // 13 frames of 0.02 s are 0.26 s, just past the 0.25 s transition.
    Frames(13, 0.02f);
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 70.0f);
    EXPECT_FLOAT_EQ(config->GetFloat("Distance"), 3.0f);
}

TEST_F(ConfigReadTest, TransitionsAreAddedOrReplaced) {
    // Times may be a double, an integer or text holding a number. "Aim" and "Crouch" already have
    // times that are replaced, and "Ghost" is added.
    config->ReadSets(T({{"Transitions", T({{"Aim", N(0.5)}, {"Ghost", I(2)}, {"Crouch", S("0.1")}})}}), "test.json");
    EXPECT_FLOAT_EQ(*config->Transitions.Find("Aim"), 0.5f);
    EXPECT_FLOAT_EQ(*config->Transitions.Find("Crouch"), 0.1f);
    // A time for a set that does not exist stays in the table, unused.
    EXPECT_FLOAT_EQ(*config->Transitions.Find("Ghost"), 2.0f);
    EXPECT_FALSE(config->Params.Contains("Ghost"));

    config->SetCameraMode("Aim");
    // 25 frames of 0.02 s add up to the new time of 0.5 s; with the default 0.25 s the switch
    // would have ended halfway through.
    Frames(25, 0.02f);
    // GetTransitionTime gives the progress from 0 to 1, not seconds, so a finished 0.5 s
    // transition reads 1.
    EXPECT_FLOAT_EQ(config->GetTransitionTime("Aim"), 1.0f);
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 40.0f);
}

// One rejected value for "FOV": a label for the failure trace, the value itself, which need not be
// a list, and the end of the expected warning.
struct BadEntry {
    const char* what;
    Box list;
    const char* warning;
};

TEST_F(ConfigReadTest, BadParametersAreIgnoredWithAWarningAndTheRestIsRead) {
    // Kind names are matched with their case, and the kind must agree with the one the "Default"
    // set has, even when the entry belongs to another set. An empty list is reported for its
    // missing kind, while a bare number is reported for not being a list.
    const BadEntry bad[] = {
        {"kind changed", L({S("Bool"), Box::Of(true)}), "is of kind Bool where the set \"Default\" has Range"},
        {"unknown kind", L({S("Float"), N(1.0)}), "does not start with a parameter kind"},
        {"kind in other case", L({S("range"), N(1.0), N(0.0), N(2.0)}), "does not start with a parameter kind"},
        {"too short", L({S("Range"), N(1.0)}), "lacks values of its kind Range"},
        {"not a number", L({S("Range"), S("wide"), N(0.0), N(2.0)}), "lacks values of its kind Range"},
        {"not finite", L({S("Range"), Box::Of(std::numeric_limits<double>::quiet_NaN()), N(0.0), N(2.0)}),
         "lacks values of its kind Range"},
        {"not a list", N(45.0), "is not a list of its kind and values"},
        {"empty list", L({}), "does not start with a parameter kind"},
    };
    for (const BadEntry& b : bad) {
        SCOPED_TRACE(b.what);
        // The same config serves each case, so the log is emptied first; otherwise a warning from
        // an earlier case could satisfy this one.
        log.Clear();
        // The bad "FOV" sits beside a good "Distance" in one set, to show that a rejected entry
        // doesn't take its neighbours with it.
        config->ReadSets(T({{"Aim", T({{"FOV", b.list}, {"Distance", L({S("Range"), N(4.0), N(0.0), N(10.0)})}})}}),
                         "Config/ThirdPersonConfig");
        // The warning names the source, the parameter and the set, which is what someone editing
        // the text needs to find the entry.
        EXPECT_TRUE(log.ContainsSubstring(std::string("Config/ThirdPersonConfig: camera parameter 'FOV' of set 'Aim' ") +
                                          b.warning))
            << (log.Texts(LogType::Warning).empty() ? "" : log.Texts(LogType::Warning)[0]);
        EXPECT_FLOAT_EQ(config->GetFloat("Aim", "FOV"), 40.0f);
        EXPECT_FLOAT_EQ(config->GetFloat("Aim", "Distance"), 4.0f);
    }
    // The camera can still read the parameter as the kind it expects.
    config->SetCameraMode("Aim");
    Frames(13, 0.02f);
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 40.0f);
}

TEST_F(ConfigReadTest, SelectionOutsideItsOptionsIsIgnored) {
    // Two options allow the indexes 0 and 1, so 3 is out of range.
    config->ReadSets(T({{"Default", T({{"Mode", L({S("Selection"), I(3), S("A"), S("B")})}})}}), "test.json");
    EXPECT_TRUE(log.ContainsSubstring("selects option 3 outside its options"));
    // The whole entry is dropped: the index is not clamped, and no parameter with its options is
    // left behind.
    EXPECT_FALSE(config->Params.At(0).Contains("Mode"));
}

TEST_F(ConfigReadTest, RootsAndSetsThatAreNotTablesLeaveTheBuiltInSets) {
    // Three shapes of wrong input: an empty box as root, a list as root, and a proper root whose
    // sets are a number and an empty list. The empty list counts as the wrong type, not as a set
    // without parameters.
    config->ReadSets(Box(), "a.json");
    config->ReadSets(L({S("Default")}), "b.json");
    config->ReadSets(T({{"Aim", N(3.0)}, {"Crouch", L({})}}), "c.json");
    EXPECT_TRUE(log.ContainsSubstring("a.json: the camera parameter text is not a table of parameter sets"));
    EXPECT_TRUE(log.ContainsSubstring("b.json: the camera parameter text is not a table of parameter sets"));
    EXPECT_TRUE(log.ContainsSubstring("c.json: the camera parameter set 'Aim' is not a table"));
    EXPECT_TRUE(log.ContainsSubstring("c.json: the camera parameter set 'Crouch' is not a table"));
    EXPECT_EQ(config->Params.Count(), 12);
    EXPECT_FLOAT_EQ(config->GetFloat("Aim", "FOV"), 40.0f);
}

TEST_F(ConfigReadTest, ChangingOneVehicleSetLeavesTheOthers) {
    auto* car = GameObject::Create("Vehicle")->AddComponent<CarConfig>();
    car->ReadSets(T({{"Bike", T({{"Distance", L({S("Range"), N(3.5), N(0.0), N(10.0)})}})}}), "test.json");
    EXPECT_FLOAT_EQ(car->GetFloat("Bike", "Distance"), 3.5f);
    // The other sets keep 2.0 after "Bike" went to 3.5, which would fail if the vehicle sets
    // shared one parameter object.
    for (const char* set : {"Default", "Tank", "Helicopter"}) EXPECT_FLOAT_EQ(car->GetFloat(set, "Distance"), 2.0f);
}

} // namespace
} // namespace game
