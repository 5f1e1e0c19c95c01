/*
 * Checks what a CameraEvent changes when colliders enter and leave it, and how that is undone. A
 * test fills in the event's public fields, calls OnTriggerEnter and OnTriggerExit itself, and
 * mostly reads the result from the third-person mode's Config. The event is active while
 * cameraTrigger holds a collider; the restore flags decide what ends that and whether the old
 * value returns. Where time matters, Frames advances the engine in steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/config/config.h"
#include "camera_input/effects/effect_manager.h"
#include "camera_input/effects/stomp.h"
#include "camera_input/events/camera_event.h"
#include "camera_input/events/camera_trigger.h"
#include "camera_input/math/interpolation.h"
#include "content/camera_rig.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

// Counts the messages a custom-message event sends.
class MessageCounter : public Behaviour {
    COMPONENT(MessageCounter)
public:
    int entered = 0, left = 0;
    void OnEntered() { ++entered; }
    void OnLeft() { ++left; }
};

} // namespace

// The event finds the handlers by these strings, which the message test puts in StringParam0 and
// StringParam1.
METHODS(MessageCounter, {"OnEntered", &MessageCounter::OnEntered}, {"OnLeft", &MessageCounter::OnLeft});

namespace {

// The game's camera rig in third person, a camera event volume, two marked colliders (the
// hero's and another) and an unmarked one. Entering and leaving are the engine's trigger
// hooks, called here directly.
class CameraEventTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::BuildCameraRig(GameObject::Create("Hero")->transform());
        // Run before the manager is asked for its current mode. The config taken from that mode is
        // kept for the whole test, even when a test switches modes.
        Frame();
        config = CameraManager::Instance()->GetCurrentCameraMode()->Configuration();
        ASSERT_NE(config, nullptr);
        GameObject* volume = GameObject::Create("Volume");
        volume->AddComponent<BoxCollider>()->set_isTrigger(true);
        event = volume->AddComponent<CameraEvent>();
        hero = Marked("HeroCollider");
        other = Marked("OtherMarked");
        plain = GameObject::Create("Plain")->AddComponent<SphereCollider>();
    }
    // The CameraTrigger component is the mark. The collider is returned, not the object, because
    // the trigger hooks take one.
    Collider* Marked(const char* name) {
        GameObject* obj = GameObject::Create(name);
        obj->AddComponent<CameraTrigger>();
        return obj->AddComponent<SphereCollider>();
    }
    // Only prepares the event: nothing changes until a marked collider enters. The restore and
    // smoothing flags are left for each test to choose.
    void ChangeFov(float to) {
        event->Type = CameraEvent::EventType::ConfigParam;
        event->StringParam0 = "FOV";
        event->ConfigParamValueType = Config::ConfigValue::Range;
        event->ConfigParamFloat = to;
    }
    // Reads the Default set by name, whichever set or camera mode is current.
    float Fov() const { return config->GetFloat("Default", "FOV"); }

    Config* config = nullptr;
    CameraEvent* event = nullptr;
    Collider* hero = nullptr;
    Collider* other = nullptr;
    Collider* plain = nullptr;
};

// The entry of other is ignored because hero already holds the event, and its exit because it is
// not the collider in cameraTrigger.
TEST_F(CameraEventTest, WithRestoreOnExitOnlyTheColliderThatSetItOffUndoesIt) {
    ChangeFov(30.0f);
    event->RestoreOnExit = true;
    event->OnTriggerEnter(*plain);   // not marked: nothing
    EXPECT_FLOAT_EQ(Fov(), 60.0f);
    event->OnTriggerEnter(*hero);
    EXPECT_FLOAT_EQ(Fov(), 30.0f);
    event->OnTriggerEnter(*other);   // the event is active: ignored
    event->OnTriggerExit(*other);
    EXPECT_FLOAT_EQ(Fov(), 30.0f);
    event->OnTriggerExit(*hero);
    EXPECT_FLOAT_EQ(Fov(), 60.0f);
    EXPECT_EQ(event->cameraTrigger.get(), nullptr);
}

// With RestoreOnExit off, the leaving collider is not compared with the one that entered: even
// plain, which has no mark, frees the event for the next entry.
TEST_F(CameraEventTest, WithoutRestoreAnyLeavingReleasesTheEventWithoutUndoing) {
    ChangeFov(30.0f);
    event->OnTriggerEnter(*hero);
    EXPECT_FLOAT_EQ(Fov(), 30.0f);
    event->OnTriggerExit(*plain);
    EXPECT_EQ(event->cameraTrigger.get(), nullptr);
    EXPECT_FLOAT_EQ(Fov(), 30.0f);
    event->ConfigParamFloat = 45.0f;
    event->OnTriggerEnter(*other);   // sets it off again
    EXPECT_FLOAT_EQ(Fov(), 45.0f);
    EXPECT_EQ(event->cameraTrigger.get(), other);
}

// Hero enters at 0 s and plain at 2 s. At 4.8 s the value still stands, though more than 3 s have
// passed since hero; at 5.1 s it has been put back.
TEST_F(CameraEventTest, RestoreOnTimeoutUndoesAfterTheLastEntry) {
    ChangeFov(30.0f);
    event->RestoreOnTimeout = true;
    event->RestoreTimeout = 3.0f;
    event->OnTriggerEnter(*hero);
    Frames(100);   // 2 s
    event->OnTriggerEnter(*plain);   // any collider restarts the count-down
    Frames(140);   // 2.8 s since
    EXPECT_FLOAT_EQ(Fov(), 30.0f);
    Frames(15);    // past 3 s
    EXPECT_FLOAT_EQ(Fov(), 60.0f);
    EXPECT_EQ(event->cameraTrigger.get(), nullptr);
}

// The fraction is elapsed time over SmoothTimeout: 5 frames are 0.1 s of 0.5 s, so 0.2, and 15
// frames give 0.6. After 26 frames, 0.52 s, the value must be the target and the tween gone. The
// way back swaps start and end.
TEST_F(CameraEventTest, SmoothChangesEaseThereAndBackAlongTheSCurve) {
    ChangeFov(30.0f);
    event->SmoothFloatParams = true;
    event->SmoothTimeout = 0.5f;
    event->RestoreOnExit = true;
    event->OnTriggerEnter(*hero);
    Frames(5);   // 0.1 s
    EXPECT_NEAR(Fov(), Interpolation::LerpS(60.0f, 30.0f, 0.2f), 1e-3f);
    Frames(10);   // 0.3 s
    EXPECT_NEAR(Fov(), Interpolation::LerpS(60.0f, 30.0f, 0.6f), 1e-3f);
    Frames(11);
    EXPECT_FLOAT_EQ(Fov(), 30.0f);
    EXPECT_TRUE(event->tweens.empty());
    event->OnTriggerExit(*hero);
    Frames(5);
    EXPECT_NEAR(Fov(), Interpolation::LerpS(30.0f, 60.0f, 0.2f), 1e-3f);
    Frames(21);
    EXPECT_FLOAT_EQ(Fov(), 60.0f);
}

TEST_F(CameraEventTest, OtherKindsOfParameterAreSetAndPutBack) {
    struct Case {
        const char* key;
        Config::ConfigValue kind;
        void (*set)(CameraEvent&);
        bool (*changed)(const Config&);
    };
    const Case cases[] = {
        {"TargetOffset", Config::ConfigValue::Vector3, [](CameraEvent& e) { e.ConfigParamVector3 = Vector3(1, 2, 3); },
         [](const Config& c) { return c.GetVector3("Default", "TargetOffset") == Vector3(1, 2, 3); }},
        {"DeadZone", Config::ConfigValue::Vector2, [](CameraEvent& e) { e.ConfigParamVector2 = Vector2(1, 2); },
         [](const Config& c) { return c.GetVector2("Default", "DeadZone") == Vector2(1, 2); }},
        {"Orthographic", Config::ConfigValue::Bool, [](CameraEvent& e) { e.ConfigParamBool = true; },
         [](const Config& c) { return c.GetBool("Default", "Orthographic"); }},
    };
    // One event serves all the cases, so each must be undone before the next enters; RestoreOnExit
    // makes hero's exit do that.
    for (const Case& c : cases) {
        event->Type = CameraEvent::EventType::ConfigParam;
        event->StringParam0 = c.key;
        event->ConfigParamValueType = c.kind;
        event->RestoreOnExit = true;
        c.set(*event);
        event->OnTriggerEnter(*hero);
        EXPECT_TRUE(c.changed(*config)) << c.key;
        event->OnTriggerExit(*hero);
        EXPECT_FALSE(c.changed(*config)) << c.key;
    }
    Frame();
    EXPECT_FALSE(CameraManager::Instance()->VelmoCamera->orthographic);
}

TEST_F(CameraEventTest, AConfigModeEventSwitchesTheSetAndBack) {
    event->Type = CameraEvent::EventType::ConfigMode;
    event->StringParam0 = "Aim";
    event->RestoreOnExit = true;
    event->OnTriggerEnter(*hero);
    EXPECT_EQ(config->GetCurrentMode(), "Aim");
    event->OnTriggerExit(*hero);
    EXPECT_EQ(config->GetCurrentMode(), "Default");
    // Its set already current: recorded, not switched, and not switched back.
    auto* second = GameObject::Create("Volume2")->AddComponent<CameraEvent>();
    second->Type = CameraEvent::EventType::ConfigMode;
    second->StringParam0 = "Default";
    second->RestoreOnExit = true;
    second->OnTriggerEnter(*hero);
    // Moves to another set while second is active. An exit that switched back would lose Crouch,
    // so the check below shows that second had nothing to undo.
    config->SetCameraMode("Crouch");
    second->OnTriggerExit(*hero);
    EXPECT_FALSE(second->paramChanged);
    EXPECT_EQ(config->GetCurrentMode(), "Crouch");
}

TEST_F(CameraEventTest, EffectsMessagesAndLookAtRestores) {
    event->Type = CameraEvent::EventType::Effect;
    event->CameraEffect = CameraEffects::Type::Stomp;
    event->OnTriggerEnter(*hero);
    auto* stomp = EffectManager::Instance()->Create<Stomp>();
    EXPECT_TRUE(stomp->Playing);
    // RestoreOnExit is still off here; leaving just releases the event so that it can be used
    // again for the message.
    event->OnTriggerExit(*hero);

    auto* counter = GameObject::Create("Listener")->AddComponent<MessageCounter>();
    event->Type = CameraEvent::EventType::CustomMessage;
    event->CustomObject = counter->gameObject();
    event->StringParam0 = "OnEntered";
    event->StringParam1 = "OnLeft";
    event->RestoreOnExit = true;
    event->OnTriggerEnter(*hero);
    event->OnTriggerExit(*hero);
    EXPECT_EQ(counter->entered, 1);
    EXPECT_EQ(counter->left, 1);

    event->Type = CameraEvent::EventType::LookAt;
    event->LookAtFrom = true;
    event->LookAtFromObject = counter->transform();
    event->RestoreConfiguration = true;
    event->RestoreConfigurationName = "Crouch";
    event->OnTriggerEnter(*hero);
    event->OnTriggerExit(*hero);
    EXPECT_EQ(CameraManager::Instance()->GetCameraModeByType(CameraMode::Type::ThirdPerson)->DefaultConfiguration,
              "Crouch");
}

TEST_F(CameraEventTest, AModeWithoutParameterSetsIsLeftAlone) {
    // config still belongs to the third-person mode, so Fov() shows that the event did not reach
    // past the current Shop mode to change it.
    CameraManager::Instance()->SetMode(CameraMode::Type::Shop, false);
    ChangeFov(30.0f);
    event->RestoreOnExit = true;
    event->OnTriggerEnter(*hero);
    event->OnTriggerExit(*hero);
    Frames(3);
    EXPECT_FLOAT_EQ(Fov(), 60.0f);
}

} // namespace
