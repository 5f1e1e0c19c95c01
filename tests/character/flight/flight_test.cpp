#include "character/flight/hero_flight.h"
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {
namespace {

class Flight : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        flight = hero->GetComponent<HeroFlight>();
        body = hero->GetComponent<Rigidbody>();
    }
    void Place(const Vector3& at) {
        body->set_position(at);
        hero->transform()->set_position(at);
        Physics::SyncTransforms();
    }
    // Presses the fly button for one step (the hero's default move state turns to Fly).
    void ToggleFly() {
        Hold(InputType::Fly);
        Steps(1);
        Hold(InputType::Fly, false);
        Steps(1);
    }
    Vector3 Horizontal(const Vector3& v) const { return Vector3(v.x, 0, v.z); }
    static bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    HeroFlight* flight = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(Flight, AFastFallWithRoomBelowGlidesAtTheFixedSpeedsWithoutSlowingTheFall) {
    ASSERT_TRUE(flight);
    Place(Vector3(0, 60, 0));
    for (int i = 0; i < 200 && !moves->IsGliding(); ++i) Steps(1);
    ASSERT_TRUE(moves->IsGliding());
    EXPECT_LT(Velocity().y, -moves->fallToGlideSpeed);
    EXPECT_TRUE(moves->flyCameraEnabled);
    Steps(3);
    // No stick: the body's horizontal forward at superheroAirSpeed.
    EXPECT_NEAR(Horizontal(Velocity()).magnitude(), flight->superheroAirSpeed, 0.3f);
    EXPECT_TRUE(Anim().GetBool("Gliding"));
    // The stick forward (0.8 without sprint) adds 0.8 x superheroFastAirSpeed along it.
    Stick(0, 1);
    Steps(3);
    EXPECT_NEAR(Horizontal(Velocity()).magnitude(), flight->superheroAirSpeed + 0.8f * flight->superheroFastAirSpeed, 0.5f);
    // The fall goes on as a free fall: faster every step, limited only by MaxFallSpeed.
    float before = Velocity().y;
    Steps(10);
    EXPECT_LT(Velocity().y, before - 1.5f);
    Stick(0, 0);
    for (int i = 0; i < 400 && !moves->AnimOnGround; ++i) Steps(1);
    EXPECT_TRUE(moves->AnimOnGround);
    EXPECT_FALSE(moves->IsGliding());
    EXPECT_FALSE(moves->flyCameraEnabled);
}

TEST_F(Flight, NoRoomBelowNoGlide) {
    // Falling past 10 m/s with a roof less than 5 m below: the probe sees it, no glide.
    ColliderBox("Roof", 11, Vector3(0, 29, 0), Vector3(10, 2, 10));
    Place(Vector3(0, 34, 0));
    body->set_velocity(Vector3(0, -12, 0));
    bool glided = false;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        glided = glided || moves->IsGliding();
    }
    EXPECT_FALSE(glided);
    EXPECT_NEAR(Position().y, 30.0f, 0.2f);
    EXPECT_TRUE(moves->AnimOnGround);
}

TEST_F(Flight, TheFlyButtonSwitchesSuperFlightOnAndOffWithItsEffects) {
    int started = 0, stopped = 0;
    moves->StartSuperFlyEvent.Subscribe([&] { ++started; });
    moves->StopSuperFlyEvent.Subscribe([&] { ++stopped; });
    moves->RDCollInvulOnFly = true;
    ToggleFly();
    EXPECT_TRUE(hero->IsFlying());
    EXPECT_TRUE(moves->IsSuperFlying);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(body->drag, 1.0f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(hero->RDCollInvul());
    EXPECT_FALSE(hero->RDExpInvul());
    EXPECT_EQ(moves->CurAnimState(), AnimState::Fly);
    Steps(60);   // hovering: gravity stays off
    EXPECT_GT(Position().y, -0.05f);

    Steps(30);
    ToggleFly();
    EXPECT_FALSE(moves->IsSuperFlying);
    EXPECT_EQ(stopped, 1);
    EXPECT_FLOAT_EQ(body->drag, moves->defaultDrag);
    EXPECT_FALSE(hero->RDCollInvul());   // withdrawn exactly once
    EXPECT_NEAR(hero->transform()->rotation().eulerAngles().x, 0.0f, 0.01f);
    EXPECT_EQ(moves->capsule->direction(), 1);
}

TEST_F(Flight, FlightFollowsTheCameraAtTheNormalAndSprintSpeedsFromTheStats) {
    flight->UpdatePlayerStats(1.0f);
    Place(Vector3(0, 20, 0));
    ToggleFly();
    ASSERT_TRUE(moves->IsSuperFlying);
    // The camera looks north and 30 degrees up.
    camera->transform()->set_rotation(Quaternion::Euler(-30, 0, 0));
    Stick(0, 1);
    Steps(20);
    Vector3 along = camera->transform()->forward();
    EXPECT_NEAR(Vector3::Dot(Velocity(), along), 0.8f * flight->SuperFlySpeed, 0.3f);
    EXPECT_GT(Velocity().y, 3.0f);
    Hold(InputType::Sprint);
    Steps(30);
    EXPECT_EQ(hero->state, Player::MoveState::FlySprint);
    EXPECT_NEAR(Velocity().magnitude(), flight->SuperFlySprintSpeed, 1.0f);
    EXPECT_EQ(moves->capsule->direction(), 2);   // lying along the flight

    // The speed multiplier stat scales both speeds; half of the normal speed sideways and back.
    struct Case {
        float mult, speed, side, sprint;
    };
    for (const Case& c : {Case{1.0f, 10, 5, 30}, Case{1.5f, 15, 7.5f, 45}, Case{0.0f, 10, 5, 30}, Case{NAN, 10, 5, 30}}) {
        flight->UpdatePlayerStats(c.mult);
        EXPECT_FLOAT_EQ(flight->SuperFlySpeed, c.speed);
        EXPECT_FLOAT_EQ(flight->SuperFlyStrafeSpeed, c.side);
        EXPECT_FLOAT_EQ(flight->SuperFlyBackwardsSpeed, c.side);
        EXPECT_FLOAT_EQ(flight->SuperFlySprintSpeed, c.sprint);
    }
}

TEST_F(Flight, NearTheGroundAFlightDownwardLevelsOutAndTheNoseStaysLow) {
    ToggleFly();
    ASSERT_TRUE(moves->IsSuperFlying);
    camera->transform()->set_rotation(Quaternion::Euler(40, 0, 0));   // looking down at the ground
    Stick(0, 1);
    Steps(30);
    EXPECT_NEAR(Velocity().y, 0.0f, 0.3f);
    EXPECT_GT(Velocity().z, 5.0f);
    EXPECT_GT(Position().y, -0.1f);
    // Sprinting with the camera pitched up: near the ground the nose ends 5 degrees down at most.
    camera->transform()->set_rotation(Quaternion::Euler(-40, 0, 0));
    Hold(InputType::Sprint);
    Place(Vector3(0, 0.1f, 0));
    moves->AnimOnGround = true;
    Steps(1);
    float pitch = hero->transform()->rotation().eulerAngles().x;
    EXPECT_TRUE(pitch <= flight->MaxAngleNearTheGround + 0.01f || pitch > 300.0f) << pitch;
}

// The lowest point of the hero's capsule as it is turned now.
float LowestPointOfBody(const Player& hero, const CapsuleCollider& capsule) {
    const Transform* t = hero.transform();
    Vector3 centre = t->TransformPoint(capsule.center());
    Vector3 axis = capsule.direction() == 2 ? Vector3::forward : capsule.direction() == 0 ? Vector3::right : Vector3::up;
    float reach = Mathf::Max(capsule.height() * 0.5f - capsule.radius(), 0.0f);
    return centre.y - Mathf::Abs((t->rotation() * axis).y) * reach - capsule.radius();
}

TEST_F(Flight, ASteepSprintJustAboveTheGroundNeverPitchesTheLyingBodyIntoIt) {
    // Sprinting in flight, the body lies along the camera's pitch; a little above the ground
    // (too high for the grounded nose limit) a steep dive or climb would swing its head or
    // feet below the ground. Free air keeps the full pitch.
    struct Case {
        float cameraPitch, height;
        bool clipped;
    };
    for (const Case& c : {Case{85, 0.8f, true}, Case{-80, 0.4f, true}, Case{60, 0.6f, true}, Case{85, 20.0f, false}}) {
        SCOPED_TRACE(::testing::Message() << "camera pitch " << c.cameraPitch << " at " << c.height);
        if (!moves->IsSuperFlying) ToggleFly();
        ASSERT_TRUE(moves->IsSuperFlying);
        camera->transform()->set_rotation(Quaternion::Euler(c.cameraPitch, 0, 0));
        Stick(0, 0);
        Hold(InputType::Sprint);
        hero->transform()->set_rotation(Quaternion::identity);
        body->set_rotation(Quaternion::identity);
        Place(Vector3(0, c.height, 0));
        body->set_velocity(Vector3::zero);
        float lowest = 1e9f, steepest = 0.0f;
        for (int i = 0; i < 10; ++i) {
            Steps(1);
            ASSERT_EQ(moves->capsule->direction(), 2);
            lowest = std::min(lowest, LowestPointOfBody(*hero, *moves->capsule));
            float pitch = hero->transform()->rotation().eulerAngles().x;
            steepest = std::max(steepest, Mathf::Abs(pitch > 180.0f ? pitch - 360.0f : pitch));
        }
        if (c.clipped) {
            EXPECT_GE(lowest, -0.02f);
            EXPECT_GT(steepest, 5.0f);   // eased, not levelled out altogether
        } else {
            EXPECT_NEAR(steepest, Mathf::Abs(c.cameraPitch), 1.0f);
        }
        Hold(InputType::Sprint, false);
    }
}

TEST_F(Flight, TurningTheBodyBesideAWallNeverSwingsItIntoTheWall) {
    // The wall's face is at z = 8. Turned about the feet, a body lying along a steep climb
    // facing away from the wall, or an upright one pitched down toward it (the rope's pull to
    // a low point), would put its middle half a metre to a metre into the wall in one step.
    enum class Taken { AboutTheFeet, AboutTheMiddle, Not };
    struct Case {
        const char* pose;
        Vector3 at;
        Quaternion turn;
        bool horizontal;
        Taken taken;
    };
    const Case cases[] = {
        {"lying along a climb, back to the wall", Vector3(0, 2, 7.6f), Quaternion::Euler(-81, 180, 0), true, Taken::AboutTheMiddle},
        {"upright, pitched down at the wall", Vector3(0, 2, 7.0f), Quaternion::Euler(82, 0, 0), false, Taken::AboutTheMiddle},
        // Lying toward the wall it would reach into it however it turned: it waits.
        {"upright, pitched down close to the wall", Vector3(0, 2, 7.6f), Quaternion::Euler(82, 0, 0), false, Taken::Not},
        {"lying along a climb in free air", Vector3(0, 6, -10), Quaternion::Euler(-81, 180, 0), true, Taken::AboutTheFeet},
    };
    ToggleFly();
    ASSERT_TRUE(moves->IsSuperFlying);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        moves->SetCapsuleToVertical();
        hero->transform()->set_rotation(Quaternion::identity);
        body->set_rotation(Quaternion::identity);
        Place(c.at);
        const Vector3 middle = hero->transform()->TransformPoint(moves->capsule->center());
        HeroFlight::TurnBody(*moves, c.turn, c.horizontal);
        const Vector3 now = hero->transform()->TransformPoint(moves->capsule->center());
        switch (c.taken) {
        case Taken::AboutTheFeet:
            EXPECT_LT(Quaternion::Angle(hero->transform()->rotation(), c.turn), 1.0f);
            EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), c.at), 0.0f, 1e-4f);
            break;
        case Taken::AboutTheMiddle:
            EXPECT_LT(Quaternion::Angle(hero->transform()->rotation(), c.turn), 1.0f);
            EXPECT_EQ(moves->capsule->direction(), c.horizontal ? 2 : 1);
            EXPECT_NEAR(Vector3::Distance(now, middle), 0.0f, 1e-3f);
            break;
        case Taken::Not:
            EXPECT_LT(Quaternion::Angle(hero->transform()->rotation(), Quaternion::identity), 0.01f);
            EXPECT_EQ(moves->capsule->direction(), 1);
            EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), c.at), 0.0f, 1e-4f);
            break;
        }
        EXPECT_LT(now.z + moves->capsule->radius(), 8.05f) << "the body stays out of the wall";
    }
    // A few steps of flight after such a turn keep the body out of the wall.
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        EXPECT_LT(hero->transform()->TransformPoint(moves->capsule->center()).z, 8.0f);
    }
}

TEST_F(Flight, ADiveAtSprintSpeedEndsOnTheGroundNotInIt) {
    // Lying along a dive at 30 m/s the body covers 0.6 m a step, more than the contacts catch.
    ToggleFly();
    ASSERT_TRUE(moves->IsSuperFlying);
    camera->transform()->set_rotation(Quaternion::Euler(80, 0, 0));
    for (float height : {3.0f, 3.3f, 6.15f}) {
        SCOPED_TRACE(::testing::Message() << "from " << height << " m");
        Hold(InputType::Sprint);
        Stick(0, 1);
        hero->transform()->set_rotation(Quaternion::identity);
        body->set_rotation(Quaternion::identity);
        Place(Vector3(-5, height, -10));
        body->set_velocity(Vector3::zero);
        float lowest = 1e9f;
        for (int i = 0; i < 40; ++i) {
            Steps(1);
            if (moves->capsule->direction() == 2) lowest = std::min(lowest, LowestPointOfBody(*hero, *moves->capsule));
            EXPECT_GT(Position().y, -0.05f);
            // The speed it leaves the step with never carries it below the ground in the next.
            if (moves->capsule->direction() == 2) {
                EXPECT_GE(LowestPointOfBody(*hero, *moves->capsule) + Velocity().y * Dt, -0.02f) << "step " << i;
            }
        }
        EXPECT_GE(lowest, -0.05f);
        EXPECT_LT(lowest, 0.3f) << "it did reach the ground";
        Stick(0, 0);
        Hold(InputType::Sprint, false);
        Steps(5);
    }
}

TEST_F(Flight, FlyingIntoWaterRidesOnItsSurfaceAndThePoseStaysFinite) {
    ToggleFly();
    ASSERT_TRUE(moves->IsSuperFlying);
    Place(Vector3(-30, -3.0f, 0));   // under the pool's surface (y = -0.5), above its floor (-4)
    Stick(0, 1);
    camera->transform()->set_rotation(Quaternion::Euler(60, -90, 0));   // diving west, toward the floor
    for (int i = 0; i < 60; ++i) {   // 1.2 s: still over the pool
        Steps(1);
        ASSERT_TRUE(Finite(Position()));
        ASSERT_TRUE(Finite(Velocity()));
    }
    EXPECT_GT(Position().y, -4.0f);   // never through the floor
    EXPECT_NEAR(Position().y, -0.5f, 0.6f);
}

TEST_F(Flight, FlyButtonsToggleOnceInsideTheirCooldownAndComeBackByThemselves) {
    GameObject* a = GameObject::Create("FlyUp");
    GameObject* b = GameObject::Create("FlyDown");
    a->SetActive(false);
    b->SetActive(false);
    flight->FlyInputs = {a, b};
    flight->FlyInputsCDstart = -100.0f;
    flight->ToggleFlyInputs();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    flight->ToggleFlyInputs();   // inside the 1 s cooldown: skipped
    EXPECT_TRUE(a->activeSelf());
    Steps(55);
    flight->ToggleFlyInputs();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    Steps(55);   // the cooldown passes: the fixed step shows them again
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(Flight, TouchingAWallInFlightSlidesAlongIt) {
    ToggleFly();
    Place(Vector3(0, 2, 6));
    Stick(0, 1);
    camera->transform()->set_rotation(Quaternion::Euler(0, 20, 0));   // north-north-east, into the wall at z = 8
    Steps(30);   // reaches the face after about 0.25 s, then slides east along it
    EXPECT_TRUE(moves->FlyNearWalls());
    EXPECT_LT(Position().z, 8.0f);
    EXPECT_GT(Position().x, 1.5f);
    EXPECT_GT(Velocity().x, 1.0f);   // along the face
    EXPECT_NEAR(Velocity().z, 0.0f, 1.0f);
}

TEST_F(Flight, FlyingHeadOnIntoAWallAtFullSpeedHitsOnceAtAnyFrameRate) {
    // Frames of 1/50 s carry one step each; at 60 and 45 frames a second some frames carry
    // none (and at 30 some carry two): the wall is one contact however the frames fall.
    for (const float frame : {1.0f / 50.0f, 1.0f / 60.0f, 1.0f / 45.0f, 1.0f / 30.0f}) {
        SCOPED_TRACE(frame);
        ReleaseAll();
        if (moves->IsSuperFlying) ToggleFly();
        hero->Health.Setup();
        Place(Vector3(0, 2, -15));
        Steps(20);   // past the fly button's cooldown
        ToggleFly();
        ASSERT_TRUE(moves->IsSuperFlying);
        Place(Vector3(0, 2, -15));
        int hits = 0;
        float damage = 0.0f;
        EventToken token = hero->DamageEvent.Subscribe([&](float amount, HitEntity*) {
            if (hero->LastDamageType != DamageType::Collision) return;
            ++hits;
            damage += amount;
        });
        Stick(0, 1);
        Hold(InputType::Sprint);
        const int frames = static_cast<int>(2.5f / frame);
        for (int i = 0; i < frames; ++i) Frame(frame);
        hero->DamageEvent.Unsubscribe(token);
        EXPECT_LT(Position().z, 8.0f) << "stopped at the wall's face";
        EXPECT_EQ(hits, 1);
        EXPECT_GT(damage, 10.0f) << "the one hit is the full-speed one";
    }
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

class FlightDeath : public HeroFixture {};

TEST_F(FlightDeath, AHeroWhoDiedFlyingComesBackStandingWithTheFlightStoppedOnce) {
    int started = 0, stopped = 0;
    moves->StartSuperFlyEvent.Subscribe([&] { ++started; });
    moves->StopSuperFlyEvent.Subscribe([&] { ++stopped; });
    moves->RDCollInvulOnFly = true;
    Hold(InputType::Fly);
    Steps(1);
    Hold(InputType::Fly, false);
    Steps(30);
    ASSERT_TRUE(moves->IsSuperFlying);
    ASSERT_EQ(started, 1);

    hero->Die();
    Steps(10);
    const int startedBefore = started;
    const Quaternion west = Quaternion::Euler(0, -90, 0);
    hero->Resurrect();
    hero->transform()->set_rotation(west);
    hero->GetComponent<Rigidbody>()->set_rotation(west);
    Steps(30);

    // He stands: no flight restarted by the reset, the stop steps run, and he keeps his heading.
    EXPECT_FALSE(moves->IsSuperFlying);
    EXPECT_FALSE(hero->IsFlying());
    EXPECT_EQ(started, startedBefore);
    EXPECT_GE(stopped, 1);
    EXPECT_FLOAT_EQ(hero->GetComponent<Rigidbody>()->drag, moves->defaultDrag);
    EXPECT_FALSE(hero->RDCollInvul());
    EXPECT_GT(Vector3::Dot(hero->transform()->forward(), Vector3(-1, 0, 0)), 0.9999f);
}

} // namespace
} // namespace game::testing
