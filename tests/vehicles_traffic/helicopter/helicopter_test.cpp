// The helicopter's flight: the 5 s wait after getting in, the blades' spin-up before lift-off,
// the climb up to the ceiling, braking a climb before reversing it, and what it does when
// the hero leaves it on the ground and in the air.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/templates/helicopter.h"
#include "tests/vehicles_traffic/vehicle_fixture.h"
#include "vehicles_traffic/helicopter/drivable_helicopter.h"
#include "vehicles_traffic/helicopter/helicopter_controller.h"
#include "vehicles_traffic/helicopter/helicopter_details.h"

using namespace game;

namespace {

// Flies a pooled helicopter through the vertical input axis and checks the controller's state and
// the rigid body's motion frame by frame. SetUp registers that axis and lets the machine settle,
// so each test starts from rest on the ground. Board has to come first, since the wait and the
// spin-up count from getting in; WaitForBlades then lets both pass, and only after that can
// ClimbTo gain height. The axis keeps its last value until it is set again, so a test that wants
// the climb to end has to write zero or the opposite input.
class HelicopterFlight : public fixtures::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        auto axis = std::make_shared<VirtualAxis>(HelicopterController::VerticalMovementAxisName);
        platform::CrossPlatformInputManager::RegisterVirtualAxis(axis);
        GameObject* made = pool->GetFromPool(content::BuildHelicopterTemplates(platform::SceneManager::GetActiveScene()));
        helicopter = made->GetComponent<DrivableHelicopter>();
        helicopter->transform()->set_position({30, 0.05f, 30});
        heliBody = helicopter->MainRigidbody();
        Frames(5);   // settles on its skids
    }
    HelicopterController* Board() {
        TakeWheel(helicopter);
        return helicopter->Controller();
    }
    float Height() const { return helicopter->transform()->position().y; }
    // Steps until the blades can lift it (the 5 s wait, then 10 s of spin-up).
    void WaitForBlades() { Frames(Steps(HelicopterController::EnterInAnimationLength + 10.0f) + 2); }
    // Climbs at full input to about `height`, then lets go of the climb.
    void ClimbTo(float height) {
        Axis(HelicopterController::VerticalMovementAxisName, 1.0f);
        // The 60 s bound ends the loop for a machine that never climbs. Nothing fails here in that
        // case, so the caller's own checks have to notice the missing height.
        for (int i = 0; i < Steps(60.0f) && Height() < height; ++i) Frame();
        Axis(HelicopterController::VerticalMovementAxisName, 0.0f);
    }

    DrivableHelicopter* helicopter = nullptr;
    Rigidbody* heliBody = nullptr;
};

TEST_F(HelicopterFlight, NothingAnswersForFiveSecondsAndItLiftsOffOnlyOnceTheBladesAreFast) {
    HelicopterController* flight = Board();
    ASSERT_NE(flight, nullptr);
    Animator* cabin = dynamic_cast<HelicopterSpecific*>(flight->VehicleSpecific.get())->CabinAnimator.get();
    Frame();
    EXPECT_TRUE(cabin->GetBool(HelicopterSpecific::EnterInBool)) << "the cabin opens for getting in";
    Axis(HelicopterController::VerticalMovementAxisName, 1.0f);

    // One frame has already run, so at 0.02 s a step this stops after 1 + 245 = 246 frames, or
    // 4.92 s, just short of the 5 s wait. The climb input is held all along and must have no
    // effect yet.
    Frames(Steps(HelicopterController::EnterInAnimationLength) - 5);
    EXPECT_FALSE(flight->IsInitialized) << "the cockpit is still closing";
    EXPECT_EQ(helicopter->bladesRotateSpeed, 0.0f);
    EXPECT_LT(Height(), 0.3f);

    // This brings the total to 246 + 475 = 721 frames, or 14.42 s: about 9.4 s of spin-up, close
    // to the lift-off threshold but still below it.
    Frames(Steps(9.5f));
    EXPECT_TRUE(flight->IsInitialized);
    EXPECT_NEAR(heliBody->angularDrag, flight->RigidbodyAngularDrag, 1e-6f);
    EXPECT_GT(helicopter->bladesRotateSpeed, 9.0f);
    EXPECT_FALSE(flight->avaibleToFly);
    EXPECT_TRUE(helicopter->IsGrounded());
    EXPECT_LT(Height(), 0.3f) << "the blades are not fast enough to lift it";

    // A hundred more frames reach 16.42 s, which leaves over a second past the 15 s mark to gain
    // the metre of height.
    Frames(Steps(2.0f));
    EXPECT_TRUE(flight->avaibleToFly);
    EXPECT_GT(Height(), 1.0f) << "it lifts off";
    EXPECT_FALSE(helicopter->IsGrounded());
}

TEST_F(HelicopterFlight, AtTheCeilingItIsPushedDownAtFullForce) {
    HelicopterController* flight = Board();
    WaitForBlades();
    Axis(HelicopterController::VerticalMovementAxisName, 1.0f);
    float highest = 0.0f;
    bool pushedDown = false;
    for (int i = 0; i < Steps(60.0f); ++i) {
        const float before = Height();
        Frame();
        highest = std::max(highest, Height());
        // The height from before the frame is used because the force is chosen during it; the
        // height afterwards could already lie on the other side of the limit. The 0.1 m margin
        // keeps borderline frames out of the exact comparison.
        if (before >= HelicopterController::MaximumHelicopterY + 0.1f) {
            pushedDown = true;
            EXPECT_EQ(flight->verticalForce, -flight->MaxVerticalVelocity) << "at " << before;
        }
    }
    // Without this check the test would also pass if the ceiling were never reached, as the
    // comparison in the loop would never run.
    EXPECT_TRUE(pushedDown) << "it reached the ceiling; highest " << highest;
    EXPECT_LT(highest, HelicopterController::MaximumHelicopterY + 15.0f) << "it never gets far past the ceiling";
    EXPECT_GT(Height(), HelicopterController::MaximumHelicopterY - 30.0f) << "it keeps flying just under the ceiling";
}

TEST_F(HelicopterFlight, AClimbIsBrakedToNothingBeforeItTurnsIntoADescent) {
    HelicopterController* flight = Board();
    WaitForBlades();
    ClimbTo(20.0f);
    // ClimbTo has let go of the input, so full climb is applied again to build up a force worth
    // braking.
    Axis(HelicopterController::VerticalMovementAxisName, 1.0f);
    Frames(20);
    ASSERT_GT(flight->verticalForce, 3.0f);
    Axis(HelicopterController::VerticalMovementAxisName, -1.0f);
    float previous = flight->verticalForce;
    int brakingSteps = 0;
    // With a brake of 6 and a 0.02 s step, each frame keeps 1 - 0.12 = 0.88 of the force: 3.0
    // becomes 2.64, then 2.32, and drops below 0.5 at the 15th step. The cap of 200 ends the loop
    // if the force stops shrinking.
    while (flight->verticalForce > 0.5f && brakingSteps < 200) {
        Frame();
        // Braking, the force shrinks by the brake's lerp (6 × step), not by the input's 0.2.
        EXPECT_NEAR(flight->verticalForce, previous * (1.0f - flight->VerticalMovementBrakeForce * 0.02f), 1e-3f);
        previous = flight->verticalForce;
        ++brakingSteps;
    }
    EXPECT_GT(brakingSteps, 5);
    // The loop ends while the force may still be slightly positive, so these frames cover the rest
    // of the braking and the start of the descent.
    Frames(10);
    EXPECT_LT(flight->verticalForce, -0.5f) << "once braked, the input turns it into a descent";
}

TEST_F(HelicopterFlight, LeftOnTheGroundItSettlesAndLeftInTheAirItTipsOverAndFalls) {
    {
        HelicopterController* flight = Board();
        WaitForBlades();
        Frames(Steps(3.0f));   // blades at full speed, still on the ground without climbing
        ASSERT_TRUE(helicopter->IsGrounded());
        helicopter->GetOut();
        EXPECT_TRUE(heliBody->useGravity);
        EXPECT_NEAR(heliBody->angularDrag, 0.05f, 1e-6f);
        // The controller is still read after GetOut, so the test relies on it outliving the hero's
        // exit. Blades that were at full speed must be back at or below the lift-off threshold at
        // once.
        EXPECT_LE(helicopter->bladesRotateSpeed, flight->AvaibleToFlyBladesRotateSpeed);
        EXPECT_FALSE(flight->IsInvoking("EvacuationTilt"));
        Frames(Steps(5.0f));
        EXPECT_LT(Height(), 0.3f);
        EXPECT_GT(Vector3::Dot(helicopter->transform()->up(), Vector3::up), 0.99f) << "it stays upright";
    }
    // Clears the hero's in-vehicle state by hand so that he can board a second time within the
    // same test.
    interactions->inVehicle = interactions->sitInVehicle = false;
    {
        HelicopterController* flight = Board();
        WaitForBlades();
        ClimbTo(30.0f);
        Frames(Steps(2.0f));
        const float left = Height();
        helicopter->GetOut();
        EXPECT_TRUE(flight->IsInvoking("EvacuationTilt"));
        // Stops five frames before the tilt is due; the ten frames run further down then straddle
        // it.
        Frames(Steps(HelicopterController::JumpOutFromHelicopterAnimationLenght) - 5);
        EXPECT_FALSE(heliBody->useGravity) << "it hangs on while the hero jumps out";
        // The axes and the sideways speed are taken before the shove, because the body turns once
        // it is hit. Comparing the change in speed keeps earlier drift out of the result.
        const Vector3 right = helicopter->transform()->right();
        const Vector3 forward = helicopter->transform()->forward();
        const float sideways = Vector3::Dot(heliBody->velocity(), right);
        Frames(10);
        EXPECT_TRUE(heliBody->useGravity);
        EXPECT_NEAR(Vector3::Dot(heliBody->velocity(), right) - sideways, HelicopterController::EvacuationForce, 0.3f)
            << "it is thrown to its right";
        // A positive turn about the forward axis lifts the right side, so a roll to the right
        // shows as a negative value.
        EXPECT_LT(Vector3::Dot(heliBody->angularVelocity(), forward), -0.03f) << "and rolls over to the right";
        Frames(Steps(4.0f));
        EXPECT_LT(Height(), left - 10.0f) << "and falls";
    }
}

} // namespace
