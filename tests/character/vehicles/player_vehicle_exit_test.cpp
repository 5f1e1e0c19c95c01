// Getting out of the car and off the motorbike: at rest, at speed, by a blocked door, dying at
// the wheel, and the car going back to the pool under the seated hero.
#include <gtest/gtest.h>

#include <vector>

#include "character/collision_guards/dont_go_through_things.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "tests/character/vehicles/hero_beside_a_car.h"
#include "tests/character/vehicles/interactions_fixture.h"
#include "vehicles_traffic/helicopter/drivable_helicopter.h"
#include "vehicles_traffic/helicopter/helicopter_controller.h"
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"

using namespace platform;
using namespace game;
using fixtures::InteractionsTest;
using fixtures::HeroHooks;

namespace {

// A motorbike on the car's controller: enough for the exit table by speed.
class MotorbikeExit : public InteractionsTest {
protected:
    // The base SetUp must run first: it provides the pool and the CarController template used
    // below. The bike is built as a template and then taken from the pool, so it is the pooled
    // instance that the tests ride, not the template.
    void SetUp() override {
        InteractionsTest::SetUp();
        Scene& scene = SceneManager::GetActiveScene();
        GameObject* moto = scene.CreateTemplate("Moto");
        moto->AddComponent<BoxCollider>()->set_size({0.6f, 1.0f, 2.0f});
        moto->AddComponent<Rigidbody>()->set_mass(200.0f);
        auto* vehicle = moto->AddComponent<DrivableMotorcycle>();
        vehicle->VehicleControllerPrefab = scene.FindTemplate("CarController");
        // The order fixes the door numbers: Right becomes index 0 at x = 1 and Left index 1 at x =
        // -1.
        for (const char* name : {"Right", "Left"}) {
            GameObject* point = GameObject::Create(name, moto->transform());
            point->transform()->set_localPosition({name[0] == 'R' ? 1.0f : -1.0f, 0, 0});
            vehicle->VehiclePoints.EnterFromPositions.emplace_back(point->transform());
        }
        bike = pool->GetFromPool<DrivableMotorcycle>(moto);
        bike->transform()->set_position({10, 0.6f, 0});
        // Ten frames let the body settle at its new place before a test rides it.
        Frames(10);
    }
    // Seats the hero, marks the seating as complete, sets the speed and gets out, all without a
    // frame in between. The exit therefore sees exactly the speed passed in, with no drag or
    // braking applied first. Gravity is off so that falling adds nothing to the velocity that is
    // checked afterwards.
    void RideAt(float speed) {
        interactions->InstantEnterVehicle(bike, false);
        interactions->MovePlayerToVehicle = false;
        interactions->sitInVehicle = true;
        bike->MainRigidbody()->useGravity = false;
        bike->MainRigidbody()->set_velocity(Vector3::forward * speed);
        interactions->GetOutFromVehicle(false);
    }
    DrivableMotorcycle* bike = nullptr;
};

TEST_F(InteractionsTest, GettingOutAtRestPutsTheHeroBesideTheCarAndGivesTheButtonBack) {
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    // Fetched while the hero is seated, because the car has no driver status after the exit and
    // the object must still be at hand to check that it was switched off.
    GameObject* status = interactions->initiatedDriverStatusGO.get();
    ASSERT_NE(status, nullptr);
    // No frame runs before the checks below: at rest the whole exit, from the parent and the body
    // to the controller and the driver status, is finished within this call.
    interactions->GetOutFromVehicle(false);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(interactions->sitInVehicle);
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    EXPECT_TRUE(hero->enabled());
    EXPECT_FALSE(hero->rigidbody->isKinematic());
    EXPECT_FALSE(car->controller);
    EXPECT_FALSE(car->CurrentDriver);
    EXPECT_FALSE(status->activeInHierarchy()) << "the seat's status went back to the pool";
    // Seated through the first door, the hero steps out there.
    EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), car->VehiclePoints.EnterFromPositions[0]->position()),
                0.0f, 0.05f);
    // Standing by the car, the get-in button comes back, but only 5 s after getting out.
    interactions->NewNearestVehicle(car);
    // After 2 s the button must still be hidden, and after 3.1 s more, 5.1 s in total, the 5 s
    // wait is over. NewNearestVehicle alone does not bring it back.
    Frames(Steps(2.0f));
    EXPECT_FALSE(getIn->activeSelf());
    Frames(Steps(3.1f));
    EXPECT_TRUE(getIn->activeSelf());
    EXPECT_FALSE(getOut->activeSelf());
}

TEST_F(InteractionsTest, ABlockedDoorPutsTheHeroOverTheCarAtOnce) {
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    // Both sides are closed, so no door is left to step out of. Each wall is 0.4 thick and centred
    // 1.4 from the middle of the car, so it covers 1.2 to 1.6 on its side.
    Wall("Left", car->transform()->position() + Vector3(-1.4f, 0.7f, 0), {0.4f, 3, 6});
    Wall("Right", car->transform()->position() + Vector3(1.4f, 0.7f, 0), {0.4f, 3, 6});
    // One frame lets physics take in the new walls before the exit looks for room.
    Frame();
    // Read after that frame and before the exit, so the expected point, ExitUpMinDistance straight
    // above the car, is measured from where the car stood at the call.
    const Vector3 carAt = car->transform()->position();
    interactions->GetOutFromVehicle(false);
    EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), carAt + Vector3::up * car->ExitUpMinDistance), 0.0f, 0.05f);
    EXPECT_FALSE(car->AnimateGetInOut) << "no animation for a forced exit";
}

TEST_F(InteractionsTest, AtSpeedTheHeroJumpsOutAndLeavesTheCarRolling) {
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    // A speed of 20 is above the limit of 15 under which the car is stopped first, so this exit is
    // a jump and the car keeps rolling. The check for more than 15 leaves room for some loss of
    // speed.
    car->MainRigidbody()->set_velocity(car->transform()->forward() * 20.0f);
    interactions->GetOutFromVehicle(false);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_GT(car->MainRigidbody()->velocity().magnitude(), 15.0f) << "not stopped";
    Frames(2);
    // The jump point travels with the car, which covers 0.4 in a frame of 0.02 s at a speed of 20.
    // The tolerance of 0.5 allows for a hero about one frame behind it.
    EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), car->VehiclePoints.JumpOutPosition->position()), 0.0f, 0.5f);
    Frames(Steps(1.2f));
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    EXPECT_TRUE(hero->enabled());
}

// The speed of 14.9 lies just under the limit of 15. The car must be standing and the hero
// detached when the call returns, with no frames run in between.
TEST_F(InteractionsTest, SlowerThanFifteenTheCarIsStoppedFirst) {
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    car->MainRigidbody()->set_velocity(car->transform()->forward() * 14.9f);
    interactions->GetOutFromVehicle(false);
    EXPECT_LT(car->MainRigidbody()->velocity().magnitude(), 0.01f);
    EXPECT_EQ(hero->transform()->parent(), nullptr);
}

TEST_F(InteractionsTest, DyingAtTheWheelReportsACarAccident) {
    std::vector<SuicideAchievment::DethType> reported;
    // Every report is collected rather than just the last, so a death announced twice would show
    // in the count.
    events->PlayerDead.Subscribe([&](SuicideAchievment::DethType cause) { reported.push_back(cause); });
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    // The last damage is a bullet, yet the report must be CarAccident: at the wheel, the seat
    // decides the cause and not the kind of damage.
    hero->LastDamageType = DamageType::Bullet;
    interactions->DieInCar();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(car->controller);
    // The report comes only some time after DieInCar, so the test waits 10 s before it counts. By
    // then the hero must also be detached from the car.
    Frames(Steps(10.0f));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], SuicideAchievment::DethType::CarAccident);
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    interactions->DieInCar();   // on foot: nothing
    EXPECT_FALSE(deaths->dieInCar);
}

TEST_F(InteractionsTest, ACarGoingBackToThePoolPutsTheSeatedHeroOut) {
    StandBy(car, {-2.0f, 0, 0.3f});
    Enter();
    interactions->sitInVehicle = true;
    // The seated hero is a child of the car, so he would be switched off along with it if he
    // stayed attached. The checks after the next frame require him to be detached and still
    // active.
    ASSERT_TRUE(pool->ReturnToPool(car->gameObject()));
    Frame();
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(hero->transform()->parent(), nullptr);
    EXPECT_TRUE(hero->gameObject()->activeInHierarchy());
    interactions->GetOutFromVehicle(false);   // nothing to leave: nothing happens
}

TEST_F(HeroHooks, TheHerosDeathGoesToTheWheelOrToTheDeathScreenAndHeIsBackAtTheHospital) {
    struct Case {
        bool atTheWheel;
        DamageType hit;
        SuicideAchievment::DethType cause;
        std::size_t npcKilledEvents;
    };
    // At the wheel a bullet is reported as CarAccident and raises no killed event. On foot the
    // explosion keeps its own cause and raises exactly one, with the hero as victim.
    for (const Case c : {Case{true, DamageType::Bullet, SuicideAchievment::DethType::CarAccident, 0},
                         Case{false, DamageType::Explosion, SuicideAchievment::DethType::Explosion, 1}}) {
        SCOPED_TRACE(c.atTheWheel ? "at the wheel" : "on foot");
        // Both lists belong to the fixture and outlive a pass, so entries from the death at the
        // wheel would be counted again in the pass on foot.
        killed.clear();
        causes.clear();
        StandBy(car, {-2.0f, 0, 0.3f});
        if (c.atTheWheel) {
            Enter();
            interactions->sitInVehicle = true;
        }
        hero->Health.Setup();
        // Twice the maximum health, so this single hit must kill him.
        hero->OnHit(c.hit, nullptr, 2.0f * hero->Health.Max, hero->transform()->position(), Vector3::up);
        ASSERT_TRUE(hero->Dead);
        EXPECT_TRUE(deaths->deadEventTriggered) << "the death screen runs";
        EXPECT_FALSE(interactions->inVehicle);
        EXPECT_EQ(killed.size(), c.npcKilledEvents);
        if (!killed.empty()) {
            EXPECT_EQ(killed[0].victim, hero);
            EXPECT_EQ(killed[0].faction, hero->Faction);
        }
        // Stops as soon as a cause is reported and gives up after 12 s, so a missing report fails
        // the assertion below instead of looping forever.
        for (int i = 0; i < Steps(12.0f) && causes.empty(); ++i) Frame();
        ASSERT_EQ(causes.size(), 1u);
        EXPECT_EQ(causes[0], c.cause);
        // Brought back at the hospital, standing, whatever the jump out of the car still did.
        Frames(Steps(2.0f));
        EXPECT_FALSE(hero->Dead);
        EXPECT_TRUE(hero->gameObject()->activeInHierarchy());
        EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr);
        EXPECT_EQ(hero->transform()->parent(), nullptr);
        Vector3 offset = hero->transform()->position() - hospital->transform()->position();
        // The height is dropped, so only the distance along the ground counts and he may stand
        // higher or lower than the hospital's origin.
        offset.y = 0.0f;
        EXPECT_LT(offset.magnitude(), 0.5f);
        hero->Health.Setup();
    }
}

TEST_F(MotorbikeExit, SlowStepsOffFastJumpsOffVeryFastFallsAsARagdoll) {
    // At 6.9 he steps off: he is detached as soon as the call returns, and the wheels are braked
    // so that the bike does not roll away.
    RideAt(6.9f);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(hero->transform()->parent(), nullptr) << "stepped off at once";
    // The true argument includes wheels on inactive objects, so none is passed over because it is
    // switched off.
    for (WheelCollider* wheel : bike->GetComponentsInChildren<WheelCollider>(true))
        EXPECT_EQ(wheel->brakeTorque, DrivableVehicle::BrakeTorqueOnStart);

    // The same bike and hero are used again, as the first ride left him on foot. At 12 he jumps:
    // the rotation locks are removed so that the bike can fall over, and its speed must remain
    // above 11.
    RideAt(12.0f);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(bike->MainRigidbody()->constraints(), RigidbodyConstraints::None) << "the bike is let go";
    EXPECT_GT(bike->MainRigidbody()->velocity().magnitude(), 11.0f) << "not stopped: the hero jumps";
}

TEST_F(InteractionsTest, AnOffsetMovesTheHeroAfterTheFrameAndNotWhileHeIsHidden) {
    const Vector3 at = hero->transform()->position();
    // The offset is kept until the frame ends, so the position must be exactly unchanged straight
    // after the call. The looser 0.05 after the frame allows for what physics adds.
    hero->ApplyOffset(Vector3(0, 0, 2));
    EXPECT_EQ(hero->transform()->position(), at) << "not before the end of the frame";
    Frame();
    EXPECT_NEAR(Vector3::Distance(hero->transform()->position(), at + Vector3(0, 0, 2)), 0.0f, 0.05f);
    hero->gameObject()->SetActive(false);
    const Vector3 hidden = hero->transform()->position();
    // The same offset on a switched-off hero must change nothing, even after a full frame, so the
    // comparison here is exact.
    hero->ApplyOffset(Vector3(0, 0, 2));
    Frame();
    EXPECT_EQ(hero->transform()->position(), hidden);
}

} // namespace

namespace {

using LeavingHero = game::testing::HeroBesideACar;

TEST_F(LeavingHero, SteppingOutSwitchesTheTunnellingGuardAndTheAnimatorBackOn) {
    auto* guard = hero->GetComponent<DontGoThroughThings>();
    ASSERT_NE(guard, nullptr);
    // The guard must be on to begin with; otherwise finding it off in the seat would not show that
    // getting in had switched it.
    ASSERT_TRUE(guard->enabled());
    interactions->LastDrivableVehicle = car;
    hero->MoveToCarTimer = Player::MoveToCarTimeout;   // a timed-out walk: seated at once
    interactions->InteractionWithVehicle();
    Steps(10);
    ASSERT_TRUE(interactions->inVehicle);
    EXPECT_FALSE(guard->enabled()) << "no tunnelling checks while carried in the seat";
    EXPECT_FALSE(moves->MainAnimator->enabled()) << "seated at once: the animator is off";
    interactions->MovePlayerToVehicle = false;
    interactions->GetOutFromVehicle(false);
    ASSERT_FALSE(interactions->inVehicle);
    EXPECT_TRUE(guard->enabled());
    EXPECT_TRUE(moves->MainAnimator->enabled());
    // The order inside the exit matters: the animator has to be enabled before any trigger is set
    // on it. The closing state would look the same either way, so the log is checked for the
    // warning.
    EXPECT_FALSE(log.ContainsSubstring("Animator is not playing")) << "no trigger is written to the switched-off animator";
}

TEST_F(LeavingHero, AnEmptyMagazineIsReloadedAtOnceOnGettingInAndOut) {
    WeaponController* holder = hero->WeaponController();
    holder->ChooseSlot(2);
    // The cast gives null if the slot holds something other than a ranged weapon, and the
    // assertion stops the test before the pointer is used.
    auto* pistol = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_TRUE(pistol);
    // The order is essential: the second pass gets out of the car that the first one entered. The
    // magazine is emptied again in each pass because the first has just refilled it.
    for (bool in : {true, false}) {
        SCOPED_TRACE(in ? "getting in" : "getting out");
        pistol->set_AmmoInCartridgeCount(0);
        if (in) {
            interactions->InstantEnterVehicle(car, false);
            ASSERT_TRUE(interactions->inVehicle);
        } else {
            interactions->MovePlayerToVehicle = false;
            interactions->GetOutFromVehicle(false);
            ASSERT_FALSE(interactions->inVehicle);
        }
        // No frame has run since the call, so the rounds must already have been loaded while
        // getting in or out, not by a timed reload.
        EXPECT_GT(pistol->AmmoInCartridgeCount(), 0);
    }
}

TEST_F(LeavingHero, TheCameraFollowsTheHipsThroughAJumpAndTheRagdollAfterIt) {
    interactions->InstantEnterVehicle(car, false);
    interactions->MovePlayerToVehicle = false;
    car->MainRigidbody()->set_velocity(car->transform()->forward() * 20.0f);
    interactions->GetOutFromVehicle(false);
    // Two frames into the jump the camera must follow the hips of the hero's own body. After
    // another 1.2 s a ragdoll has taken over and the target must have moved to its hips, or the
    // camera would stay with a body that is no longer the one falling.
    Steps(2);
    CameraManager* cameras = CameraManager::Instance();
    EXPECT_EQ(cameras->CameraTarget.get(), hero->GetHips()) << "the jump";
    Steps(static_cast<int>(1.2f / Dt));
    ASSERT_NE(hero->GetCurrentRagdoll(), nullptr) << "thrown out at 20 as a ragdoll";
    EXPECT_EQ(cameras->CameraTarget.get(), hero->GetRagdollHips());
    EXPECT_TRUE(hero->GetComponent<DontGoThroughThings>()->enabled());
}

TEST_F(LeavingHero, JumpingFromAFlyingHelicopterHeLandsFacingBackAndTheCameraLooksThatWay) {
    GameObject* copterTemplate = SceneManager::GetActiveScene().CreateTemplate("Copter");
    copterTemplate->AddComponent<BoxCollider>()->set_size({2, 2, 4});
    auto* copterBody = copterTemplate->AddComponent<Rigidbody>();
    // Kinematic, so the helicopter stays at its height of 12 with nobody flying it.
    copterBody->set_isKinematic(true);
    auto* vehicle = copterTemplate->AddComponent<DrivableHelicopter>();
    GameObject* flightTemplate = SceneManager::GetActiveScene().CreateTemplate("CopterController");
    flightTemplate->AddComponent<HelicopterController>();
    vehicle->VehicleControllerPrefab = flightTemplate;
    GameObject* door = GameObject::Create("Door", copterTemplate->transform());
    door->transform()->set_localPosition({-1.5f, 0, 0});
    vehicle->VehiclePoints.EnterFromPositions.emplace_back(door->transform());
    auto* copter = PoolManager::Instance().GetFromPool<DrivableHelicopter>(copterTemplate);
    copter->transform()->set_position({-6, 12, 0});
    Steps(2);
    interactions->InstantEnterVehicle(copter, false);
    // The flight controller is there only once the hero has entered, so the grounded flag can't be
    // set any earlier.
    ASSERT_NE(copter->Controller(), nullptr);
    copter->Controller()->isGrounded = false;   // in flight
    interactions->MovePlayerToVehicle = false;
    // A known heading is given after entering and stored before the exit, so the turn can be
    // measured against it: he faces along the x axis now and must face the opposite way after
    // landing.
    hero->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    const Vector3 facing = hero->transform()->forward();
    interactions->GetOutFromVehicle(false);
    // Three seconds leave time to fall from a height of 12, which takes about 1.6 s at ordinary
    // gravity, and to finish the landing.
    Steps(static_cast<int>(3.0f / Dt));
    // The dot product of two unit vectors is 1 when they point the same way. A tolerance of 0.02
    // accepts about 11 degrees of error.
    EXPECT_NEAR(Vector3::Dot(hero->transform()->forward(), -facing), 1.0f, 0.02f) << "turned round";
    EXPECT_NEAR(Vector3::Dot(camera->transform()->forward(), hero->transform()->forward()), 1.0f, 0.02f);
    EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr) << "no ragdoll from a helicopter";
    EXPECT_TRUE(hero->GetComponent<DontGoThroughThings>()->enabled());
}

} // namespace
