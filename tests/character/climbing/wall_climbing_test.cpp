/*
 * Plays whole climbs against the fixture's house: Place sets the hero down, Stick and Jump give
 * the input, and StepsChecked advances the game while checking the pose at each step. StepsChecked
 * also returns when its count runs out, without failing, so the state waited for has to be
 * asserted afterwards. Two tests skip the play and call the angle check and the contact handler
 * directly.
 */
#include "tests/character/climbing/climb_fixture.h"

namespace game::testing {
namespace {

using WallClimbing = ClimbFixture;

TEST_F(WallClimbing, AJumpAtAWallSticksTheHeroWhichClimbsHopsOverTheTopAndStandsOnTheRoof) {
    // One metre before the house's face at z = 5, looking straight at it.
    Place(Vector3(15, 0, 4.0f));
    Stick(0, 1);
    Jump();
    StepsChecked(40, [&] { return Climbing(); });
    ASSERT_TRUE(Climbing());
    EXPECT_TRUE(moves->hasWall());
    EXPECT_FALSE(hero->GetComponent<Rigidbody>()->useGravity);
    StepsChecked(20);
    EXPECT_TRUE(Anim().GetBool("NearWall"));
    EXPECT_TRUE(Anim().GetCurrentAnimatorStateInfo(0).IsName("WallClimb"));
    EXPECT_NEAR(hero->transform()->forward().z, 1.0f, 0.01f);   // facing the wall
    const float climbing = Position().y;
    StepsChecked(25);
    EXPECT_GT(Position().y, climbing + 0.5f);   // the clips carry the hero up the wall

    // Being on the ground is not enough to stop: the height makes sure that the ground meant is
    // the roof.
    StepsChecked(400, [&] { return moves->AnimOnGround && Position().y > RoofY - 0.1f; });
    StepsChecked(20);
    EXPECT_NEAR(Position().y, RoofY, 0.1f);
    EXPECT_GT(Position().z, 5.2f);   // over the edge, on the roof
    EXPECT_TRUE(moves->AnimOnGround);
    EXPECT_EQ(moves->CurAnimState(), AnimState::Move);
    EXPECT_FALSE(moves->hasWall());
    EXPECT_FALSE(moves->tweening);
}

TEST_F(WallClimbing, JumpingOffPushesAwayAlongTheWallsNormalAndTheHeroDoesNotStickAgainAtOnce) {
    Place(Vector3(15, 0, 4.0f));
    Stick(0, 1);
    Jump();
    StepsChecked(40, [&] { return Climbing(); });
    StepsChecked(30);
    ASSERT_TRUE(Climbing());
    EXPECT_NEAR(moves->WallNormal.z, -1.0f, 0.01f);
    // With the stick released, no input steers the hero back to the wall after the jump.
    Stick(0, 0);
    Jump();
    EXPECT_FALSE(Climbing());
    EXPECT_TRUE(hero->GetComponentInChildren<ClimbingSensors>()->disabled);
    StepsChecked(3);
    // 500 / 75 is about 6.7 m/s away from the wall, so the bound leaves wide room for the drag.
    EXPECT_LT(Velocity().z, -2.5f);   // 500 N s on 75 kg, less the air's pull
    bool stuck = false;
    // The assignment keeps the first contact in mind and also ends the run there.
    StepsChecked(40, [&] { return stuck = stuck || Climbing(); });
    EXPECT_FALSE(stuck);
    StepsChecked(200, [&] { return moves->AnimOnGround; });
    EXPECT_NEAR(Position().y, 0.0f, 0.1f);
    EXPECT_LT(Position().z, 4.5f);
}

TEST_F(WallClimbing, AJumpHeldWhileRisingBesideTheWallOnlyBringsOutTheFists) {
    Place(Vector3(15, 0, 4.0f));
    Hold(InputType::Jump);
    bool climbedWhileRising = false;
    StepsChecked(12, [&] {
        // Climbing counts here only while the hero still moves up; sticking once the rise is over
        // is allowed.
        climbedWhileRising = climbedWhileRising || (Climbing() && Velocity().y > 0.0f);
        return false;
    });
    EXPECT_FALSE(climbedWhileRising);
    EXPECT_TRUE(moves->hasWall());
    // The wall was already noticed, so letting go of the button is what the climb was waiting for.
    Hold(InputType::Jump, false);
    StepsChecked(10, [&] { return Climbing(); });
    EXPECT_TRUE(Climbing());
}

TEST_F(WallClimbing, AWallThatDisappearsMidClimbDropsTheHeroBackOntoTheGround) {
    Place(Vector3(15, 0, 4.0f));
    Stick(0, 1);
    Jump();
    StepsChecked(40, [&] { return Climbing(); });
    StepsChecked(40);
    ASSERT_TRUE(Climbing());
    // High enough that the landing at y = 0 below proves a real fall.
    ASSERT_GT(Position().y, 1.0f);
    Object::Destroy(house);
    // Fault() reads the house at each step while the pointer is set, so it has to be cleared
    // before the next step.
    house = nullptr;
    StepsChecked(30, [&] { return !Climbing(); });
    EXPECT_FALSE(Climbing());
    Stick(0, 0);
    StepsChecked(300, [&] { return moves->AnimOnGround; });
    EXPECT_TRUE(moves->AnimOnGround);
    EXPECT_NEAR(Position().y, 0.0f, 0.1f);
    EXPECT_FALSE(moves->hasWall());
}

// The tilt shows in the normal's y: sin 25 is about 0.42 and passes, sin 35 is about 0.57 and does
// not; the limit, sin 30, is 0.5. Floors and ceilings, at 1 and -1, are both refused.
TEST_F(WallClimbing, OnlySurfacesWithinThirtyDegreesOfVerticalAreClimbAngles) {
    struct Case {
        Vector3 normal;
        bool climb;
    } cases[] = {
        {Vector3(0, 0, -1), true},
        {Vector3(1, 0, 0), true},
        {Quaternion::Euler(25, 0, 0) * Vector3(0, 0, -1), true},
        {Quaternion::Euler(35, 0, 0) * Vector3(0, 0, -1), false},
        {Vector3(0, 1, 0), false},
        {Vector3(0, -1, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(moves->IsClimbAngle(c.normal), c.climb) << c.normal.y;
}

// The wall's normal is the normalised sum of the wall contacts' normals. Two faces at 90 degrees
// give (-1, 0, -1) before normalising and count as an inside corner; two at 30 degrees are
// averaged the same way but do not.
TEST_F(WallClimbing, TheContactsTurnTheHeroToTheWallAndAnInsideCornerStopsThePushForward) {
    struct Case {
        std::vector<Vector3> normals;
        bool reverseTurn;
        Vector3 wallNormal;
    } cases[] = {
        {{Vector3(0, 0, -1)}, false, Vector3(0, 0, -1)},
        {{Vector3(0, 0, -1), Vector3(-1, 0, 0)}, true, Vector3(-1, 0, -1).normalized()},
        {{Vector3(0, 0, -1), Vector3(-0.5f, 0, -0.866f)}, false, Vector3(-0.5f, 0, -1.866f).normalized()},
        {{Vector3(0, 1, 0)}, false, Vector3::zero},   // the floor: no wall to face
    };
    Place(Vector3(0, 3, 0), 90.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normals.size());
        // Set again for each case, as the handler changes the facing and the normal. No step runs
        // in between, so only the contacts can alter them.
        moves->animState = AnimState::WallClimb;
        moves->set_hasWall(true);
        hero->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
        Collision touch;
        for (const Vector3& n : c.normals) {
            ContactPoint point;
            point.point = Vector3(0, 1, 1);
            point.normal = n;
            touch.contacts.push_back(point);
        }
        moves->OnCollisionStay(touch);
        EXPECT_EQ(moves->reverseTurn, c.reverseTurn);
        EXPECT_NEAR(Vector3::Distance(moves->WallNormal, c.wallNormal), 0.0f, 1e-3f);
        // The hero looks against the normal. With the floor alone it keeps the +x it was given,
        // and the normal left by the case before must be gone.
        Vector3 facing = c.wallNormal == Vector3::zero ? Vector3(1, 0, 0) : -c.wallNormal;
        EXPECT_NEAR(Vector3::Distance(hero->transform()->forward(), facing), 0.0f, 1e-3f);
    }
}

TEST_F(WallClimbing, WithoutTheAbilityTheHeroFallsPastTheWall) {
    moves->EnableClimbWalls = false;
    Place(Vector3(15, 0, 4.0f));
    Stick(0, 1);
    Jump();
    bool climbed = false;
    // Twice the 40 steps within which the same approach has to stick when the ability is on.
    StepsChecked(80, [&] { return climbed = climbed || Climbing(); });
    EXPECT_FALSE(climbed);
    EXPECT_FALSE(moves->hasWall());
}

} // namespace
} // namespace game::testing
