/*
 * Steps small scenes frame by frame and checks how an animator turns a clip's root velocity into
 * movement of its object, and who applies it. The fixture builds an animator from a controller and
 * advances the engine in 0.125 s frames, so expected distances come from speed times elapsed time.
 * Two helper behaviours take part through the animator's callbacks, one moving the body and one
 * setting IK goals. The last tests cover bone lookup through an avatar and the clock that drives
 * an animator.
 */
#include <gtest/gtest.h>

#include "platform/animation/animation_module.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller_builder.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// An eighth of a second is exact in binary, so eight steps add up to exactly 1 s with no rounding
// drift.
constexpr float kDt = 0.125f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Drives the body from OnAnimatorMove, at half the animation's pace.
class HalfPace : public Behaviour {
    COMPONENT(HalfPace)
public:
    int moves = 0;
    void OnAnimatorMove() override {
        ++moves;
        auto* animator = GetComponent<Animator>();
        // Adds to the current position, so the animator must not apply the same delta as well: at
        // 2 units a second a frame reports 0.25 and this adds 0.125.
        transform()->set_position(transform()->position() + animator->deltaPosition() * 0.5f);
    }
};

// Aims the head and the left hand in the IK pass.
class Aim : public Behaviour {
    COMPONENT(Aim)
public:
    std::vector<int> layers;
    void OnAnimatorIK(int layer) override {
        layers.push_back(layer);
        auto* animator = GetComponent<Animator>();
        animator->SetLookAtWeight(1.0f, 0.2f, 2.5f);
        animator->SetLookAtPosition(Vector3(0, 2, 10));
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.75f);
        animator->SetIKPosition(AvatarIKGoal::LeftHand, Vector3(1, 1, 1));
        animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, 0.5f);
        animator->SetIKRotation(AvatarIKGoal::LeftHand, Quaternion::Euler(0, 90, 0));
        animator->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, 0.25f);
        animator->SetIKHintPosition(AvatarIKHint::LeftElbow, Vector3(-1, 1, 0));
    }
};

class RootMotionTest : public fixtures::EngineTest {
protected:
    // Takes the controller by value: a caller that passes a named pointer keeps its share, so
    // several animators can run from one controller.
    Animator* Make(std::shared_ptr<AnimatorController> controller, const char* name = "body") {
        auto* animator = GameObject::Create(name)->AddComponent<Animator>();
        animator->set_runtimeAnimatorController(std::move(controller));
        return animator;
    }
    // Moves at 2 units a second along local z while the clip plays, so a looping walker covers 2
    // units in eight steps and a 0.5 s one-shot stops after 1.
    static std::shared_ptr<AnimatorController> Walker(bool loop = true, float length = 1.0f) {
        return AnimatorControllerBuilder("Walker")
            .State("Walk").Clip("Walk", length, loop).RootMotion(Vector3(0, 0, 2))
            .Build();
    }
    void Step(int frames = 1) { Frames(frames, kDt); }
};

// The clip's motion is in the object's own space. Turned 90 degrees about y, local +z points along
// world +x, so 2 units a second for 0.125 s gives a world delta of 0.25 on x.
TEST_F(RootMotionTest, RootMotionMovesTheObjectAlongItsFacing) {
    Animator* animator = Make(Walker());
    animator->applyRootMotion = true;
    Transform* body = animator->transform();
    body->set_rotation(Quaternion::Euler(0, 90, 0));   // facing +x
    Step();
    ExpectNear(animator->deltaPosition(), Vector3(0.25f, 0, 0));
    ExpectNear(animator->velocity(), Vector3(2, 0, 0));
    Step(7);
    ExpectNear(body->position(), Vector3(2, 0, 0));
}

// The same 1 s walk runs under three settings. The delta is reported in each of them; what differs
// is whether 2 units, none, or the script's half of them reach the transform.
TEST_F(RootMotionTest, WhoAppliesTheMotion) {
    struct Case {
        const char* name;
        bool apply;
        bool script;
        float expectedZ;
    };
    const Case cases[] = {
        {"applied by the animator", true, false, 2.0f},
        {"reported but not applied", false, false, 0.0f},
        {"handed to the script", true, true, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Animator* animator = Make(Walker());
        auto* script = animator->gameObject()->AddComponent<HalfPace>();
        // The component stays attached but disabled, so the first two cases also show that
        // OnAnimatorMove skips it.
        if (!c.script) script->set_enabled(false);
        animator->applyRootMotion = c.apply;
        animator->rootMotionHandledByScript = c.script;
        Step(8);
        EXPECT_NEAR(animator->transform()->position().z, c.expectedZ, 1e-4f);
        ExpectNear(animator->deltaPosition(), Vector3(0, 0, 0.25f));
        EXPECT_EQ(script->moves, c.script ? 8 : 0) << "disabled components get no OnAnimatorMove";
        Object::Destroy(animator->gameObject());
        Step();
    }
}

TEST_F(RootMotionTest, TurningSpeedAndClipEnd) {
    // A quarter turn a second.
    auto turner = AnimatorControllerBuilder("Turner")
                      .State("Turn").Clip("Turn", 1.0f, true).RootMotion(Vector3::zero, Vector3(0, 90, 0))
                      .Build();
    Animator* t = Make(turner, "turner");
    t->applyRootMotion = true;
    Step(8);
    EXPECT_NEAR(Quaternion::Angle(t->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
    // The clip's turn rate is given in degrees, angularVelocity in radians: 90 degrees a second
    // reads as π/2.
    EXPECT_NEAR(t->angularVelocity().y, Mathf::PI / 2.0f, 1e-3f);

    // Twice the speed, twice the distance; a clip that does not loop stops moving at its end.
    Animator* fast = Make(Walker(), "fast");
    fast->applyRootMotion = true;
    fast->speed = 2.0f;
    Animator* once = Make(Walker(false, 0.5f), "once");
    once->applyRootMotion = true;
    Step(8);
    EXPECT_NEAR(fast->transform()->position().z, 4.0f, 1e-4f);
    // The clip ends after four of the eight frames, at 0.5 s × 2 = 1, so the last frame's delta is
    // zero.
    EXPECT_NEAR(once->transform()->position().z, 1.0f, 1e-4f);
    ExpectNear(once->deltaPosition(), Vector3::zero);
}

// The root motion of a blend is the weighted sum of its children: half of idle's zero plus half of
// run's 4 gives 2.
TEST_F(RootMotionTest, BlendTreesMixTheirChildrensMotion) {
    auto idle = AnimationClip::Create("Idle", 1.0f, true);
    auto run = AnimationClip::Create("Run", 1.0f, true);
    run->rootVelocity = Vector3(0, 0, 4);
    auto strafe = AnimationClip::Create("Strafe", 1.0f, true);
    strafe->rootVelocity = Vector3(3, 0, 0);
    auto controller = AnimatorControllerBuilder("Locomotion")
                          .Float("Forward").Float("Strafe")
                          .State("Line").BlendTree1D("Forward", {{0.0f, idle}, {1.0f, run}})
                          .Layer("Plane")
                          .State("Plane").BlendTree2D("Strafe", "Forward",
                                                      {{Vector2(0, 0), idle}, {Vector2(0, 1), run}, {Vector2(1, 0), strafe}})
                          .Build();
    Animator* animator = Make(controller);
    animator->SetFloat("Forward", 0.5f);
    Step();
    ExpectNear(animator->velocity(), Vector3(0, 0, 2));   // the base layer's 1D tree, half way
    const auto clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_FLOAT_EQ(clips[0].weight, 0.5f);
    EXPECT_EQ(clips[1].clip->name, "Run");

    // The 2D tree on the second layer: at a child's position that child has all the weight.
    animator->SetFloat("Strafe", 1.0f);
    // With Forward at 0 the base tree is all idle, so strafe's 3 units a second could show in the
    // velocity only if the second layer contributed to it.
    animator->SetFloat("Forward", 0.0f);
    Step();
    const auto plane = animator->GetCurrentAnimatorClipInfo(1);
    // Children with no weight are left out of the list, so only one of the three remains.
    ASSERT_EQ(plane.size(), 1u);
    EXPECT_EQ(plane[0].clip->name, "Strafe");
    EXPECT_FLOAT_EQ(plane[0].weight, 1.0f);
    ExpectNear(animator->velocity(), Vector3::zero);   // only the base layer moves the root
}

// The base layer gets the IK pass without asking and the second layer has it turned off, so three
// frames give three calls for layer 0 and none for layer 1.
TEST_F(RootMotionTest, IKPassRecordsGoalsForLayersThatAskForIt) {
    auto controller = AnimatorControllerBuilder("Aimer")
                          .State("Idle")
                          .Layer("Arms", 1.0f).IKPass(false)
                          .State("Hold")
                          .Build();
    Animator* animator = Make(controller);
    auto* aim = animator->gameObject()->AddComponent<Aim>();
    Step(3);
    EXPECT_EQ(aim->layers, (std::vector<int>{0, 0, 0}));
    EXPECT_FLOAT_EQ(animator->lookAtWeights().weight, 1.0f);
    EXPECT_FLOAT_EQ(animator->lookAtWeights().bodyWeight, 0.2f);
    EXPECT_FLOAT_EQ(animator->lookAtWeights().headWeight, 2.5f) << "recorded as given";
    EXPECT_FLOAT_EQ(animator->lookAtWeights().clampWeight, 0.5f);
    ExpectNear(animator->lookAtPosition(), Vector3(0, 2, 10));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.75f);
    ExpectNear(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.5f);
    EXPECT_TRUE(animator->GetIKRotation(AvatarIKGoal::LeftHand) == Quaternion::Euler(0, 90, 0));
    EXPECT_FLOAT_EQ(animator->GetIKHintPositionWeight(AvatarIKHint::LeftElbow), 0.25f);
    ExpectNear(animator->GetIKHintPosition(AvatarIKHint::LeftElbow), Vector3(-1, 1, 0));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
}

// Bones are found by name through several levels, with the head four below the animator. The
// lookup needs both a mapping in the avatar and a transform of that name; if either is missing the
// result is null.
TEST_F(RootMotionTest, BonesAreChildTransformsNamedByTheAvatar) {
    auto* hero = GameObject::Create("hero");
    auto* rig = GameObject::Create("metarig", hero->transform());
    auto* hips = GameObject::Create("hips", rig->transform());
    auto* spine = GameObject::Create("spine", hips->transform());
    auto* head = GameObject::Create("head", spine->transform());
    auto* animator = hero->AddComponent<Animator>();
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr) << "no avatar";

    animator->set_avatar(Avatar::Humanoid("HeroAvatar", {{HumanBodyBones::Hips, "hips"},
                                                         {HumanBodyBones::Head, "head"},
                                                         {HumanBodyBones::LeftToes, "toe.L"}}));
    EXPECT_TRUE(animator->isHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), hips->transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), head->transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftToes), nullptr) << "mapped, but absent";
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightHand), nullptr) << "not mapped";
    EXPECT_STREQ(HumanBoneName(HumanBodyBones::LeftUpperLeg), "LeftUpperLeg");

    Object::Destroy(head);
    Step();
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
    // The avatar is not set again: the new head is found because the name is looked up afresh once
    // the old transform is gone.
    auto* newHead = GameObject::Create("head", spine->transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), newHead->transform());

    // A default-built avatar is not humanoid, so its map entry is ignored although a transform
    // named hips exists.
    auto robot = std::make_shared<Avatar>();
    robot->humanBones[HumanBodyBones::Hips] = "hips";
    animator->set_avatar(robot);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), nullptr) << "a generic rig has no human bones";
}

// The clip lasts 1 s, so normalised time equals the seconds that an animator's clock has
// delivered.
TEST_F(RootMotionTest, UpdateModesChooseTheClock) {
    auto controller = AnimatorControllerBuilder("Clock").State("Idle").Clip("Idle", 1.0f, true).Build();
    Animator* normal = Make(controller, "normal");
    Animator* physics = Make(controller, "physics");
    physics->updateMode = AnimatorUpdateMode::AnimatePhysics;
    Animator* unscaled = Make(controller, "unscaled");
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Toggled with its state kept, this animator ends up disabled without having been stepped, so
    // its time must still read 0.
    Animator* off = Make(controller, "off");
    off->set_enabled(false);
    off->keepAnimatorStateOnDisable = true;
    off->set_enabled(true);
    off->set_enabled(false);

    Frame(0.05f);   // two fixed steps of 0.02
    EXPECT_FLOAT_EQ(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f);
    // Two fixed steps give 0.04; the remaining 0.01 s has not reached the physics clock.
    EXPECT_FLOAT_EQ(physics->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.04f);
    EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f);
    EXPECT_FLOAT_EQ(off->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "a disabled animator stands still";

    Time::timeScale = 0.0f;
    Frame(0.125f);
    EXPECT_FLOAT_EQ(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f);
    EXPECT_FLOAT_EQ(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.175f);
    Time::timeScale = 1.0f;

    // The disabled animator is not counted, which leaves three of the four.
    EXPECT_EQ(AnimationModule::Instance().animatorCount(), 3);
    Object::Destroy(normal->gameObject());
    Step();
    EXPECT_EQ(AnimationModule::Instance().animatorCount(), 2);
}

} // namespace
