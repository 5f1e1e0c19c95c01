/*
 * These tests drive a config component the way the game does: switch the mode, step frames, read
 * values. Getters with a set name read what that set stores, while getters without one read the
 * values on show for the current mode. SetCameraMode starts a transition and the engine advances
 * it on each frame, so eased numbers move with the next Frame call while bools and strings change
 * at once. Further tests cover callbacks, pausing, missing keys, and adding, deleting and copying
 * sets.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "camera_input/config/collision_config.h"
#include "camera_input/config/config_builder.h"
#include "camera_input/config/third_person_config.h"
#include "camera_input/math/interpolation.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class ConfigTest : public fixtures::EngineTest {
protected:
    // Puts the component on an object of its own, so a test can pick the config class whose
    // built-in sets it needs.
    template <class C>
    C* Make(const std::string& name = "Mode") {
        return GameObject::Create(name)->AddComponent<C>();
    }
};

// Expected values come from the library's own easing function, so the tests pin down the start,
// end and timing of a transition, not the shape of the curve.
float Eased(float from, float to, float t) { return Interpolation::LerpS2(from, to, t); }

TEST_F(ConfigTest, SwitchingEasesNumbersOverTheTransitionAndTheRestAtOnce) {
    auto* config = Make<ThirdPersonConfig>();
    ASSERT_EQ(config->GetCurrentMode(), "Default");
    // Written to the stored "Aim" set before the switch, so that there is a bool whose change can
    // be seen without a frame passing.
    config->SetBool("Aim", "Orthographic", true);

    ASSERT_TRUE(config->SetCameraMode("Aim"));
    // Stored values of the new set show at once; eased ones wait for the next step.
    EXPECT_TRUE(config->GetBool("Orthographic"));
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), 60.0f);

    // Stepped once per frame by the engine: 0.25 s is 12.5 frames of 0.02 s.
    for (int frame = 1; frame <= 13; ++frame) {
        Frame(0.02f);
        // Progress is elapsed time over 0.25 s: frame 1 gives 0.08, frame 12 gives 0.96, and frame
        // 13 would give 1.04 and is capped at 1.
        const float t = Mathf::Min(frame * 0.02f / 0.25f, 1.0f);
        SCOPED_TRACE(frame);
        EXPECT_NEAR(config->GetFloat("FOV"), Eased(60.0f, 40.0f, t), 2e-4f);
        EXPECT_NEAR(config->GetFloat("FollowCoef"), Eased(1.0f, 0.0f, t), 1e-5f);
        // "Distance" and "RotationYMax" have the same value in both sets, so easing between them
        // must not disturb them on any step.
        EXPECT_FLOAT_EQ(config->GetFloat("Distance"), 2.0f);
        EXPECT_FLOAT_EQ(config->GetFloat("RotationYMax"), 80.0f);
    }
    // Compared exactly, unlike the steps before: a finished transition has to land on the stored
    // value without rounding left over.
    EXPECT_EQ(config->GetFloat("FOV"), 40.0f);
    EXPECT_EQ(config->GetFloat("FollowCoef"), 0.0f);
    EXPECT_FLOAT_EQ(config->GetTransitionTime("Aim"), 1.0f);
}

TEST_F(ConfigTest, SwitchingBackMidwayStartsFromTheValuesOnShow) {
    auto* config = Make<ThirdPersonConfig>();
    config->SetCameraMode("Aim");
    Frames(6, 0.02f);   // t = 0.48
    const float halfway = config->GetFloat("FOV");
    // Bounds are enough here, because the value serves as the starting point of the way back.
    EXPECT_LT(halfway, 60.0f);
    EXPECT_GT(halfway, 40.0f);

    ASSERT_TRUE(config->SetCameraMode("Default"));
    // Switching in the middle of a transition must not make the picture jump, so the shown value
    // is unchanged until a frame passes.
    EXPECT_FLOAT_EQ(config->GetFloat("FOV"), halfway);
    Frame(0.02f);
    // The way back starts its own 0.25 s at zero: one frame gives 0.02 / 0.25 = 0.08, measured
    // from the halfway value and not from 40.
    EXPECT_NEAR(config->GetFloat("FOV"), Eased(halfway, 60.0f, 0.08f), 1e-4f);
    // With the frame above this makes 13 frames, or 0.26 s, enough to finish.
    Frames(12, 0.02f);
    EXPECT_EQ(config->GetFloat("FOV"), 60.0f);
}

TEST_F(ConfigTest, RefusedSwitchesChangeNothing) {
    auto* config = Make<ThirdPersonConfig>();
    std::vector<std::string> starts;
    // Records each start as "from>to", so that a refused switch leaves the list empty.
    config->TransitionStartCallback = [&](const std::string& from, const std::string& to) {
        starts.push_back(from + ">" + to);
    };
    std::vector<float> progress;
    config->TransitCallback = [&](const std::string&, float t) { progress.push_back(t); };

    EXPECT_FALSE(config->SetCameraMode("Default"));   // already current
    EXPECT_FALSE(config->SetCameraMode("NoSuchSet"));
    EXPECT_FALSE(config->SetCameraMode("aim"));        // names are exact
    EXPECT_TRUE(starts.empty());

    EXPECT_TRUE(config->SetCameraMode("Crouch"));
    EXPECT_EQ(starts, std::vector<std::string>{"Default>Crouch"});
    // 20 frames run well past the end, so callbacks made after the transition would show up in the
    // count.
    Frames(20, 0.02f);
    // Called while the transition runs (0 < t < 1) only.
    ASSERT_EQ(progress.size(), 12u);
    // Twelve calls run from 1 * 0.02 / 0.25 = 0.08 to 12 * 0.02 / 0.25 = 0.96. The 13th step
    // reaches 1 and makes no call.
    EXPECT_FLOAT_EQ(progress.front(), 0.08f);
    EXPECT_FLOAT_EQ(progress.back(), 0.96f);
}

TEST_F(ConfigTest, TransitionTimeZeroAndThePause) {
    auto* config = Make<ThirdPersonConfig>();
    config->Transitions.Put("Aim", 0.0f);
    config->SetCameraMode("Aim");
    // Paused: no time has passed, 0 / 0 counts as done rather than NaN.
    Time::timeScale = 0.0f;
    Frame(0.02f);
    EXPECT_EQ(config->GetFloat("FOV"), 40.0f);
    // The time scale is static state, so it goes back to 1 before the frames that are meant to
    // count.
    Time::timeScale = 1.0f;

    config->Transitions.Put("Default", 0.25f);
    config->SetCameraMode("Default");
    Time::timeScale = 0.0f;
    Frames(5, 0.02f);   // a paused game holds the transition
    EXPECT_EQ(config->GetFloat("FOV"), 40.0f);
    Time::timeScale = 1.0f;
    Frame(0.02f);
    // The five paused frames added nothing: the first running frame stands at 0.08, as if it
    // directly followed the switch.
    EXPECT_NEAR(config->GetFloat("FOV"), Eased(40.0f, 60.0f, 0.08f), 1e-4f);
}

TEST_F(ConfigTest, EditsOfTheCurrentSetReachTheValuesAtTheNextStep) {
    auto* config = Make<ThirdPersonConfig>();
    // 0.4 s is longer than a 0.25 s transition, so none is in progress and an edit is expected in
    // full after a single step.
    Frames(20, 0.02f);
    config->SetFloat("Default", "Distance", 5.0f);
    // The stored value is 5 already, while the shown one stays at 2 until the next step copies it
    // over.
    EXPECT_FLOAT_EQ(config->GetFloat("Distance"), 2.0f);
    EXPECT_FLOAT_EQ(config->GetFloat("Default", "Distance"), 5.0f);
    EXPECT_FLOAT_EQ(config->GetFloatMin("Default", "Distance"), 0.0f);   // limits stay
    EXPECT_FLOAT_EQ(config->GetFloatMax("Default", "Distance"), 10.0f);
    Frame(0.02f);
    EXPECT_FLOAT_EQ(config->GetFloat("Distance"), 5.0f);

    config->SetVector3("Default", "TargetOffset", Vector3(0, 1, 0));
    // GetVector3Direct reads the current set's stored value and so sees the edit one step before
    // GetVector3 does.
    EXPECT_EQ(config->GetVector3Direct("TargetOffset"), Vector3(0, 1, 0));
    EXPECT_EQ(config->GetVector3("TargetOffset"), Vector3::zero);
    Frame(0.02f);
    EXPECT_EQ(config->GetVector3("TargetOffset"), Vector3(0, 1, 0));
    // Sets are separate copies: "Crouch" kept its own values.
    EXPECT_FLOAT_EQ(config->GetFloat("Crouch", "Distance"), 2.0f);
}

TEST_F(ConfigTest, NamedSetGettersGiveFixedValuesWhenMissing) {
    auto* config = Make<CollisionConfig>();
    struct Missing { std::string set, key; };
    // Two ways to miss: a real key in an unknown set, and an unknown key in a real set. Both must
    // give the same fixed values.
    for (const Missing& m : {Missing{"NoSuchSet", "MinDistance"}, Missing{"Default", "NoSuchKey"}}) {
        SCOPED_TRACE(m.set + "/" + m.key);
        EXPECT_FALSE(config->GetBool(m.set, m.key));
        // -1 stands for a missing number, so a caller can't tell it from a stored -1; text and
        // selections return an empty optional instead.
        EXPECT_EQ(config->GetFloat(m.set, m.key), -1.0f);
        EXPECT_EQ(config->GetFloatMin(m.set, m.key), -1.0f);
        EXPECT_EQ(config->GetFloatMax(m.set, m.key), -1.0f);
        EXPECT_EQ(config->GetVector3(m.set, m.key), Vector3::zero);
        EXPECT_EQ(config->GetVector2(m.set, m.key), Vector2::zero);
        EXPECT_EQ(config->GetString(m.set, m.key), std::nullopt);
        EXPECT_EQ(config->GetSelection(m.set, m.key), std::nullopt);
        // Setters do nothing.
        config->SetFloat(m.set, m.key, 3.0f);
        config->SetString(m.set, m.key, "x");
    }
    EXPECT_EQ(config->GetString("Default", "IgnoreCollisionTag"), "Player");
    EXPECT_EQ(config->GetSelection("CollisionAlgorithm"), "Simple");
    EXPECT_TRUE(config->IsBool("ConeRadius"));   // any kind
    EXPECT_TRUE(config->IsFloat("ConeRadius"));
    EXPECT_FALSE(config->IsFloat("NoSuchKey"));

    // The forms without a set name are caller errors for missing keys and other kinds.
    EXPECT_THROW(config->GetFloat("NoSuchKey"), Failure);
    EXPECT_THROW(config->GetFloat("IgnoreCollisionTag"), Failure);
    // Naming the set excuses a missing key but not a wrong kind: "MinDistance" exists and is not a
    // bool, so this throws.
    EXPECT_THROW(config->GetBool("Default", "MinDistance"), Failure);
    EXPECT_THROW(config->GetTransitionTime("NoSuchSet"), Failure);
}

TEST_F(ConfigTest, SelectionsAndStrings) {
    auto* config = Make<CollisionConfig>();
    // The std::string argument picks the setter that looks up an option by its text; an integer
    // picks the one that stores an index.
    config->SetSelection("Transformer", "CollisionAlgorithm", std::string("Volumetric"));
    EXPECT_EQ(config->GetSelection("Transformer", "CollisionAlgorithm"), "Volumetric");
    config->SetSelection("Transformer", "CollisionAlgorithm", std::string("NoSuchOption"));
    // An unknown option leaves the earlier choice in place.
    EXPECT_EQ(config->GetSelection("Transformer", "CollisionAlgorithm"), "Volumetric");
    EXPECT_EQ(config->GetSelection("Default", "CollisionAlgorithm"), "Simple");

    config->SetString("Transformer", "IgnoreCollisionTag", "Robot");
    ASSERT_TRUE(config->SetCameraMode("Transformer"));
    EXPECT_EQ(config->GetString("IgnoreCollisionTag"), "Robot");   // at once, not eased

    // The index setter does not check; reading an index outside the options fails.
    config->SetSelection("Transformer", "CollisionAlgorithm", 7);
    // "Transformer" is the current mode here, so the getter without a set name meets the stored 7
    // and fails on reading.
    EXPECT_THROW(config->GetSelection("CollisionAlgorithm"), Failure);
}

TEST_F(ConfigTest, AddingAndDeletingSets) {
    auto* config = Make<CollisionConfig>();
    // Changed before AddMode, so that 2.0 in the new set shows it is copied from "Default" as it
    // stands now, not as built in.
    config->SetFloat("Default", "MinDistance", 2.0f);
    config->AddMode("Tight");
    EXPECT_EQ(config->Params.Names(), (std::vector<std::string>{"Default", "Transformer", "Tight"}));
    EXPECT_FLOAT_EQ(config->GetFloat("Tight", "MinDistance"), 2.0f);
    EXPECT_FLOAT_EQ(*config->Transitions.Find("Tight"), 0.25f);
    EXPECT_THROW(config->AddMode("Tight"), Failure);

    // Index 2 is where "Tight" sits. Deleting it would leave the index past the end of the two
    // remaining sets, so it falls back to 0.
    config->ModeIndex = 2;
    config->DeleteMode("Tight");
    // Deleting an unknown set is accepted silently, while adding an existing one throws.
    config->DeleteMode("NoSuchSet");
    EXPECT_EQ(config->ModeIndex, 0);
    EXPECT_FALSE(config->Params.Contains("Tight"));
    EXPECT_EQ(config->Transitions.Find("Tight"), nullptr);
}

TEST_F(ConfigTest, CopiesOwnTheirParameters) {
    auto* config = Make<ThirdPersonConfig>();
    GameObject* copy = Instantiate(config->gameObject());
    auto* other = copy->GetComponent<ThirdPersonConfig>();
    ASSERT_NE(other, nullptr);
    // The edit goes to the copy and both sides are read back. With shared parameter objects, one
    // camera's settings would change another's.
    other->SetFloat("Default", "FOV", 90.0f);
    EXPECT_FLOAT_EQ(config->GetFloat("Default", "FOV"), 60.0f);
    EXPECT_FLOAT_EQ(other->GetFloat("Default", "FOV"), 90.0f);
}

} // namespace
} // namespace game
