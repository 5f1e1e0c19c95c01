/*
 * Follows a weapon's grip point to the animator's left-hand goal. Showing the weapon links the
 * grip to the handler, a frame then carries the grip and hint positions to the handler's targets,
 * and OnAnimatorIK passes those targets to the animator while the aiming flag is set. The tests
 * call OnAnimatorIK themselves, so the frame that moves the targets has to come before it.
 */
#include "character/hero/animation_controller.h"
#include "character/ik/ik_point_on_gun.h"
#include "character/ik/shootin_ik_handler.h"
#include "tests/fixtures/engine_fixture.h"

namespace game::testing {
namespace {

// A body with an animator, the movement controller (for its aiming flag) and the grip
// handler with its hand target and elbow hint; a weapon model whose grip point drives them.
class HandIKTest : public fixtures::EngineTest {
protected:
    ShootinIKHandler* handler = nullptr;
    AnimationController* moves = nullptr;
    Animator* animator = nullptr;
    GameObject* weapon = nullptr;
    IKAnimation::IKPointOnGun* grip = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* body = GameObject::Create("Body");
        animator = body->AddComponent<Animator>();
        moves = body->AddComponent<AnimationController>();
        handler = body->AddComponent<ShootinIKHandler>();
        handler->leftIKHandTarget = GameObject::Create("HandTarget", body->transform())->transform();
        handler->leftIKHandHint = GameObject::Create("HandHint", body->transform())->transform();
        // Lets the body's components start before a weapon exists.
        Frame();
        weapon = GameObject::Create("Rifle");
        // Hidden while it is being built, so the grip wakes when a test shows the weapon, with its
        // hint already assigned.
        weapon->SetActive(false);
        GameObject* point = GameObject::Create("Grip", weapon->transform());
        // The weapon stays at the world origin without rotation, so these local offsets are also
        // the world positions the tests expect.
        point->transform()->set_localPosition(Vector3(0, 1.2f, 0.6f));
        point->transform()->set_localRotation(Quaternion::Euler(0, 0, 30));
        grip = point->AddComponent<IKAnimation::IKPointOnGun>();
        grip->LeftHandHintOnWeapon = GameObject::Create("Hint", weapon->transform())->transform();
        grip->LeftHandHintOnWeapon->set_localPosition(Vector3(-0.3f, 1.0f, 0.2f));
    }
};

TEST_F(HandIKTest, TheShownWeaponDrivesTheLeftHandOnlyWhileTheHeroAims) {
    weapon->SetActive(true);
    // Checked before any frame has run: showing the weapon is enough to switch the handling on and
    // hand the grip its target.
    EXPECT_TRUE(handler->DoIKAnimation);
    EXPECT_EQ(grip->LeftHandTargetOnPlayer.get(), handler->leftIKHandTarget.get());
    Frame();
    EXPECT_NEAR(Vector3::Distance(handler->leftIKHandTarget->position(), Vector3(0, 1.2f, 0.6f)), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(handler->leftIKHandHint->position(), Vector3(-0.3f, 1.0f, 0.2f)), 0.0f, 1e-4f);

    // Not aiming: no goal at all, even with the grip shown.
    handler->OnAnimatorIK(0);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);

    moves->isAiming = true;
    // Sets the rotation directly, so the goal's expected 30 degrees rests on what the handler
    // reads from its target and not on how the grip turned it.
    handler->leftIKHandTarget->set_rotation(Quaternion::Euler(0, 0, 30));
    handler->OnAnimatorIK(0);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.0f);   // the rotation is set, not weighted
    EXPECT_NEAR(Vector3::Distance(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(0, 1.2f, 0.6f)), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(animator->GetIKRotation(AvatarIKGoal::LeftHand), Quaternion::Euler(0, 0, 30)), 0.0f, 0.01f);
    // The elbow hint gets full weight together with the hand, which fixes the way the arm bends.
    EXPECT_EQ(animator->GetIKHintPositionWeight(AvatarIKHint::LeftElbow), 1.0f);
    EXPECT_NEAR(Vector3::Distance(animator->GetIKHintPosition(AvatarIKHint::LeftElbow), Vector3(-0.3f, 1.0f, 0.2f)), 0.0f, 1e-4f);

    // Holstering releases the hand.
    weapon->SetActive(false);
    EXPECT_FALSE(handler->DoIKAnimation);
    // The earlier pass left the weight at 1, so it is cleared by hand; a zero after the next pass
    // then shows that the handler no longer raises it.
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.0f);
    handler->OnAnimatorIK(0);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
}

TEST_F(HandIKTest, AGripWithoutAHandlerInTheSceneDoesNothing) {
    // Destroyed at once, taking the animator and movement controller with it, so the grip finds no
    // handler when the weapon is shown on the next line.
    Object::DestroyImmediate(handler->gameObject());
    weapon->SetActive(true);
    Frame();
    EXPECT_FALSE(grip->IKHandler);
    weapon->SetActive(false);
    // Covers showing, a frame and hiding: each of them has to cope with the empty handler
    // reference without throwing.
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

} // namespace
} // namespace game::testing
