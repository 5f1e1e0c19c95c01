// The vehicle guns: the shot cone of a carried gun, the machine's permitted arc, the tank
// barrel's pitch limits and turret torque, a tank shell that explodes on what it hits, and
// the helicopter's two guns firing together with rockets alternating between the pods.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/weapons/range_weapon_projectile.h"
#include "content/templates/projectiles.h"
#include "platform/physics/hinge_joint.h"
#include "tests/combat/weapons/weapon_fixture.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/guns/gun_aim.h"
#include "vehicles_traffic/guns/helicopter_gun_controller.h"
#include "vehicles_traffic/guns/mech_gun_controller.h"
#include "vehicles_traffic/guns/motorcycle_gun_controller.h"
#include "vehicles_traffic/guns/tank_gun_controller.h"
#include "vehicles_traffic/helicopter/drivable_helicopter.h"
#include "vehicles_traffic/helicopter/helicopter_controller.h"
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"

namespace weapon_tests {
namespace {

using platform::CrossPlatformInputManager;

// The yaw and pitch of a world direction in a carrier's frame, degrees.
struct YawPitch {
    // Yaw is measured from +z toward +x and pitch is positive upward, the opposite sign to the
    // local x Euler angle that the barrel tests read.
    float yaw, pitch;
};
// Works on a direction, so the carrier's position plays no part. The two atan2 calls give yaw in
// -180..180 and pitch in -90..90: a local (1, 0, 0) reads as yaw 90, pitch 0.
YawPitch InFrame(const Transform& frame, const Vector3& world) {
    const Vector3 d = frame.InverseTransformDirection(world).normalized();
    return {std::atan2(d.x, d.z) * Mathf::Rad2Deg, std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg};
}
// The inverse of InFrame for pitches within -90..90, giving a unit vector. Yaw 200, pitch 0 gives
// about (-0.34, 0, -0.94), which is 20 degrees off straight back.
Vector3 FromYawPitch(float yaw, float pitch) {
    const float y = yaw * Mathf::Deg2Rad, p = pitch * Mathf::Deg2Rad;
    return Vector3(std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y));
}

class GunAim : public fixtures::EngineTest {};

TEST_F(GunAim, AShotIsHeldWithinItsConeInDegreesAndNeverGoesBackward) {
    // A carrier turned to face east: the limits are taken in its frame, not the world's.
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    const Transform& frame = *carrier->transform();
    struct Case {
        const char* what;
        float yaw, pitch;          // asked, in the carrier's frame
        float wantYaw, wantPitch;  // given
    };
    // Yaw is held to 45 and pitch to 70 independently, so (-80, 80) loses on both axes and becomes
    // (-45, 70). Yaw 150 is about (0.5, 0, -0.87) in the frame; turning its z positive leaves yaw
    // 30, already inside the cone.
    const Case cases[] = {
        {"inside the cone", 20, -30, 20, -30},
        {"too far right", 60, 0, 45, 0},
        {"too far left and too high", -80, 80, -45, 70},
        {"too low", 10, -85, 10, -70},
        {"backward is mirrored ahead", 180 - 30, 0, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The asked angles go out to the world through the carrier and come back through InFrame,
        // so a clamp made against world axes would miss the expected values by the carrier's 90
        // degrees.
        const Vector3 world = frame.TransformDirection(FromYawPitch(c.yaw, c.pitch));
        const Vector3 shot = gun_aim::ClampShotDirection(frame, world, 45, 70);
        EXPECT_NEAR(shot.magnitude(), 1.0f, 1e-4f);
        const YawPitch got = InFrame(frame, shot);
        EXPECT_NEAR(got.yaw, c.wantYaw, 0.05f);
        EXPECT_NEAR(got.pitch, c.wantPitch, 0.05f);
    }
    // Nothing to aim along: straight ahead of the carrier.
    for (const Vector3& bad : {Vector3::zero, Vector3(NAN, 0, 1), Vector3(0, INFINITY, 0)}) {
        // A zero vector has no direction, and a NaN or infinite component would spread through a
        // normalization, so the result has to be the carrier's forward itself and not something
        // clamped from the input.
        const Vector3 shot = gun_aim::ClampShotDirection(frame, bad, 45, 70);
        EXPECT_NEAR(Vector3::Distance(shot, frame.forward()), 0.0f, 1e-5f);
    }
}

TEST_F(GunAim, TheMachinesPermittedArcAndThePointToLineDistance) {
    const Vector3 forward = Vector3::forward;
    struct Case {
        const char* what;
        bool limited;
        Vector3 direction;
        bool permitted;
    };
    // The limited arc is centred on straight back with 25 degrees to either side: yaw 200 is 20
    // away and passes, yaw 150 is 30 away and fails. The unlimited case asks for dead ahead, which
    // the limited one refuses.
    const Case cases[] = {
        {"no limits", false, Vector3::forward, true},
        {"straight back", true, Vector3::back, true},
        {"back and 20 degrees aside", true, FromYawPitch(180 + 20, 0), true},
        {"back and 30 degrees aside", true, FromYawPitch(180 - 30, 0), false},
        {"ahead", true, Vector3::forward, false},
        {"no direction", true, Vector3::zero, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gun_aim::DirectionPermitted(c.limited, forward, c.direction, 25.0f), c.permitted);
    }
    // 3 m off a line, wherever along it, and 0 on it or for a line of no length.
    EXPECT_NEAR(MotorcycleGunController::FindDistanceFromPointToLine(Vector3(3, 0, 7), Vector3::zero, Vector3(0, 0, 1)), 3.0f, 1e-4f);
    // The line is unbounded: this point lies 4 behind the start, 5 from it, and yet the answer is
    // 3. The second and third arguments are two points on the line, so equal ones define no
    // direction and give 0.
    EXPECT_NEAR(MotorcycleGunController::FindDistanceFromPointToLine(Vector3(0, 3, -4), Vector3::zero, Vector3(0, 0, 2)), 3.0f, 1e-4f);
    EXPECT_NEAR(MotorcycleGunController::FindDistanceFromPointToLine(Vector3(0, 0, 9), Vector3::zero, Vector3(0, 0, 1)), 0.0f, 1e-4f);
    EXPECT_EQ(MotorcycleGunController::FindDistanceFromPointToLine(Vector3(1, 0, 0), Vector3::one, Vector3::one), 0.0f);
    // The bike-relative yaw of the camera, in -180..180.
    EXPECT_NEAR(gun_aim::RelativeYaw(Vector3::forward, FromYawPitch(120, 10)), 120.0f, 0.01f);
    // Across the back the short way round counts: from 170 to -170 is +20, where a plain
    // subtraction would give -340. Swapping the two directions flips the sign.
    EXPECT_NEAR(gun_aim::RelativeYaw(FromYawPitch(170, 0), FromYawPitch(-170, 0)), 20.0f, 0.01f);
    EXPECT_NEAR(gun_aim::RelativeYaw(FromYawPitch(-170, 0), FromYawPitch(170, 0)), -20.0f, 0.01f);
}

// A hull with a turret on a hinge, a barrel and its muzzle mount, and a driven controller.
class VehicleGunTest : public WeaponTest {
protected:
    // The driver stands 30 behind the origin, away from the tank and the targets ahead of it, and
    // serves as the owner expected on weapons and hits.
    void SetUp() override {
        WeaponTest::SetUp();
        scene = &SceneManager::GetActiveScene();
        driver = Entity("Driver", Faction::Player, Vector3(0, 0, -30));
    }
    void TearDown() override {
        // The input manager is reached through static calls, so a button left down could carry
        // over into the next test. Hold records each name for this release.
        for (const std::string& name : pressed) CrossPlatformInputManager::SetButtonUp(name);
        WeaponTest::TearDown();
    }
    // The button stays down until TearDown, so every later Frame in the test sees it held.
    void Hold(const char* button) {
        CrossPlatformInputManager::SetButtonDown(button);
        pressed.push_back(button);
    }

    // A launcher template firing the city's rockets: one round a second from a big reserve.
    RangeWeaponProjectile* LauncherTemplate(const char* name) {
        // Callers change the fields they need on the returned template before handing it to a
        // gun's Init, as the helicopter test does with the delay and the cartridge.
        GameObject* root = scene->CreateTemplate(name);
        GameObject* muzzle = GameObject::Create(RangedWeapon::MuzzleName, root->transform());
        muzzle->transform()->set_localPosition(Vector3(0, 0, 0.5f));
        auto* launcher = root->AddComponent<RangeWeaponProjectile>();
        launcher->Muzzle = muzzle->transform();
        launcher->Projectile = content::ProjectileTemplate(*scene, "Rocket");
        launcher->AttackDistance = 150.0f;
        launcher->Damage = 50.0f;
        launcher->AttackDelay = 1.0f;
        // A single round per cartridge makes each shot empty the launcher, so holding the fire
        // button also runs into the recharge.
        launcher->AmmoCartridgeCapacity = 1;
        launcher->ammoInCartridgeCount = 1;
        launcher->IsFiniteAmmo = false;
        launcher->RechargeDelay = 0.5f;
        launcher->ProjectileSpeedRate = 40.0f;
        return launcher;
    }

    // Plain pointers to the objects BuildTank creates; the struct doesn't own them.
    struct Tank {
        Rigidbody* hull = nullptr;
        Transform* tower = nullptr;
        Transform* barrel = nullptr;
        Transform* out = nullptr;
        VehicleController* controller = nullptr;
        TankGunController* gun = nullptr;
    };
    // Builds the hull at height 1, the tower at 2, the barrel pivot at 2.2 and its mount 3 further
    // along the barrel. Init is left to the caller, so that LauncherPrefab can be set first.
    // Without the joint the tower has no body of its own, which leaves just the barrel's pitch to
    // test.
    Tank BuildTank(bool withJoint) {
        Tank tank;
        GameObject* hull = GameObject::Create("Tank");
        hull->transform()->set_position(Vector3(0, 1, 0));
        tank.hull = hull->AddComponent<Rigidbody>();
        // A kinematic hull stays put under gravity and under the turret's reaction through the
        // hinge, so aim angles are measured from a fixed base.
        tank.hull->set_isKinematic(true);
        GameObject* tower = GameObject::Create("Tower", hull->transform());
        tower->transform()->set_localPosition(Vector3(0, 1, 0));
        tank.tower = tower->transform();
        if (withJoint) {
            auto* body = tower->AddComponent<Rigidbody>();
            body->set_mass(1.0f);
            body->useGravity = false;
            auto* hinge = tower->AddComponent<HingeJoint>();
            // With the axis up and the hull as the connected body, the turret can turn in yaw but
            // can't tip or drift off its mount.
            hinge->axis = Vector3::up;
            hinge->connectedBody = tank.hull;
        }
        GameObject* barrel = GameObject::Create("MainGun", tower->transform());
        barrel->transform()->set_localPosition(Vector3(0, 0.2f, 1));
        tank.barrel = barrel->transform();
        GameObject* out = GameObject::Create("MainGunOut", barrel->transform());
        out->transform()->set_localPosition(Vector3(0, 0, 3));
        tank.out = out->transform();
        tank.controller = GameObject::Create("TankController")->AddComponent<VehicleController>();
        tank.gun = hull->AddComponent<TankGunController>();
        return tank;
    }

    Scene* scene = nullptr;
    Target* driver = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(VehicleGunTest, TheTankBarrelKeepsWithin25DegreesUpAnd10DownWhereverItIsAimed) {
    Tank tank = BuildTank(false);
    tank.gun->Init(tank.controller, tank.tower, tank.barrel, tank.out, driver);
    struct Case {
        const char* what;
        Vector3 target;        // relative to the barrel
        float wantPitch;       // the barrel's local pitch after settling, degrees (negative is up)
    };
    // Turning about +x tips the nose down, hence the negative values for up. The straight-up
    // target asks for about 89.9 degrees and is held at 25; the far-below one asks for about 83
    // down and is held at 10.
    const Case cases[] = {
        {"level", Vector3(0, 0, 20), 0.0f},
        {"15 up", FromYawPitch(0, 15) * 20, -15.0f},
        {"straight up", Vector3(0, 50, 0.1f), -25.0f},
        {"8 down", FromYawPitch(0, -8) * 20, 8.0f},
        {"far below", Vector3(0, -40, 5), 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tank.barrel->set_localRotation(Quaternion::identity);
        // MoveBarrel is called without running frames, so the pitch advances by these calls. The
        // limits are asserted after each one, which also catches an overshoot on the way to the
        // final angle.
        for (int i = 0; i < 200; ++i) {
            tank.gun->MoveBarrel(tank.barrel->position() + c.target);
            const Vector3 e = tank.barrel->localEulerAngles();
            // Euler angles come back in 0..360, so 335 is read as -25. The fmod expressions below
            // do the same for yaw and roll: 359.995 becomes -0.005, close to zero.
            const float pitch = e.x > 180 ? e.x - 360 : e.x;
            ASSERT_GE(pitch, -25.0f - 0.01f);
            ASSERT_LE(pitch, 10.0f + 0.01f);
            ASSERT_NEAR(std::fmod(e.y + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
            ASSERT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
        }
        const Vector3 e = tank.barrel->localEulerAngles();
        EXPECT_NEAR(e.x > 180 ? e.x - 360 : e.x, c.wantPitch, 0.2f);
    }
    // Put away, the barrel tips fully up; the launcher-less gun said why it cannot fire.
    tank.gun->DeInit();
    const Vector3 e = tank.barrel->localEulerAngles();
    EXPECT_NEAR(e.x - 360.0f, -25.0f, 0.01f);
    EXPECT_TRUE(log.ContainsSubstring("no launcher template"));
}

TEST_F(VehicleGunTest, TheTurretTurnsTowardTheAimWithinItsHingeLimits) {
    Tank tank = BuildTank(true);
    tank.gun->Init(tank.controller, tank.tower, tank.barrel, tank.out, driver);
    auto* hinge = tank.tower->GetComponent<HingeJoint>();
    // BuildTank leaves the hinge without limits, so these values and the speed cap below come from
    // Init.
    EXPECT_TRUE(hinge->useLimits);
    EXPECT_EQ(hinge->limits.min, -160.0f);
    EXPECT_EQ(hinge->limits.max, 160.0f);
    EXPECT_EQ(tank.tower->GetComponent<Rigidbody>()->maxAngularVelocity, 1.0f);
    Frame();
    // A point to the right: steer +x/|x| and the turret comes round toward it.
    const Vector3 right = tank.tower->position() + Vector3(20, 0, 0);
    // The call and the frame alternate because MoveBarrel drives the turret and the physics step
    // in Frame turns it. At 50 frames a second this is 3 s, and the cap of 1 rad/s allows about
    // 172 degrees, ample for a target at 90.
    for (int i = 0; i < 150; ++i) {
        tank.gun->MoveBarrel(right);
        Frame();
    }
    EXPECT_GT(gun_aim::RelativeYaw(Vector3::forward, tank.tower->forward()), 60.0f);
    // The small negative allowance covers a turret that already faces the point, where the steer
    // is close to zero.
    EXPECT_GT(tank.gun->inputSteer, -0.01f);
    // To the left now: the steer changes sign and the turret swings back past ahead.
    const Vector3 left = tank.tower->position() + Vector3(-20, 0, 0);
    // The steer is checked before any frame has run, so it must be set by the call itself and not
    // by the physics that follows.
    tank.gun->MoveBarrel(left);
    EXPECT_LT(tank.gun->inputSteer, 0.0f);
    // Twice as many frames as before, since the turret has to undo the first swing before it can
    // pass -60 on the other side.
    for (int i = 0; i < 300; ++i) {
        tank.gun->MoveBarrel(left);
        Frame();
    }
    EXPECT_LT(gun_aim::RelativeYaw(Vector3::forward, tank.tower->forward()), -60.0f);
}

TEST_F(VehicleGunTest, ATankShellFiredOnFireExplodesOnWhatItHitsAndKicksTheTurret) {
    Tank tank = BuildTank(true);
    // A free hull this time (no gravity, nothing under it), so the shot's kick can move it.
    tank.hull->set_isKinematic(false);
    tank.hull->useGravity = false;
    tank.hull->set_mass(1000.0f);
    RangeWeaponProjectile* cannon = LauncherTemplate("TankCannon");
    // Set before Init, which makes tankWeapon from it.
    tank.gun->LauncherPrefab = cannon;
    // Height 2.2 is the barrel's own, 1 + 1 + 0.2, so a level shot along +z meets the box.
    Target* wreck = Entity("ParkedCar", Faction::NoneFaction, Vector3(0, 2.2f, 25));
    wreck->GetComponent<BoxCollider>()->set_size(Vector3(2, 2, 4));
    tank.gun->Init(tank.controller, tank.tower, tank.barrel, tank.out, driver);
    ASSERT_TRUE(tank.gun->tankWeapon);
    // Kept as a plain pointer because DeInit clears tankWeapon, while the launcher object is still
    // inspected afterwards.
    RangeWeaponProjectile* launcher = tank.gun->tankWeapon.get();
    EXPECT_EQ(launcher->transform()->parent(), tank.out);
    EXPECT_EQ(launcher->WeaponOwner(), driver);
    Frame();
    // Levelled after the first frame, just before firing, so the shell leaves along the tower's
    // forward whatever that frame did to the barrel.
    tank.barrel->set_localRotation(Quaternion::identity);
    Hold("Fire");
    Frame();
    ASSERT_NE(launcher->LastProjectile(), nullptr);
    Frame();   // the kick lands in the next physics step
    // A negative dot product means the hull moves against the direction of fire. The shot acts on
    // the turret side, and the hinge passes the kick on to the free hull.
    EXPECT_LT(Vector3::Dot(tank.hull->velocity(), tank.tower->forward()), -0.1f);
    for (int i = 0; i < 100 && wreck->hits.empty(); ++i) Frame();
    ASSERT_FALSE(wreck->hits.empty());
    bool blast = false;
    // The blast may be one of several recorded hits, so all are searched. It must be credited to
    // the driver, not to the tank or its launcher.
    for (const Target::Hit& hit : wreck->hits) blast = blast || (hit.type == DamageType::Explosion && hit.owner == driver);
    EXPECT_TRUE(blast);
    // Held on, the cannon fires again only once it has reloaded.
    const float first = launcher->lastAttackTime;
    Frames(10);
    EXPECT_EQ(launcher->lastAttackTime, first);
    // Leaving the tank gives the launcher back.
    tank.gun->DeInit();
    EXPECT_FALSE(launcher->gameObject()->activeSelf());
    EXPECT_FALSE(tank.gun->tankWeapon);
}

TEST_F(VehicleGunTest, TheHelicopterFiresBothGunsInOneStepAndItsRocketsAlternatePods) {
    GameObject* heli = GameObject::Create("Helicopter");
    heli->transform()->set_position(Vector3(0, 30, 0));
    auto* helicopter = heli->AddComponent<DrivableHelicopter>();
    auto* controller = GameObject::Create("HelicopterController")->AddComponent<HelicopterController>();
    // The flight state is set by hand because nobody boards this helicopter. It has to count as
    // airborne, since the guns stay silent on the ground.
    controller->IsInitialized = true;
    controller->isGrounded = false;
    helicopter->controller = controller;
    GameObject* minigunPoint = GameObject::Create("MinigunPoint", heli->transform());
    std::vector<Ref<Transform>> pods;
    // The order matters: index 0 is the pod at -1.5 and index 1 the one at +1.5, and the rockets
    // are expected to start with index 0.
    for (float x : {-1.5f, 1.5f}) {
        GameObject* pod = GameObject::Create("RocketsPoint", heli->transform());
        pod->transform()->set_localPosition(Vector3(x, -0.5f, 1));
        pods.push_back(pod->transform());
    }
    GameObject* minigun = scene->CreateTemplate("HeliMinigun");
    auto* minigunTemplate = minigun->AddComponent<RangedWeapon>();
    // The launcher gets the same 0.1 s delay below, so both guns are ready in the same frame and
    // their attack times can be compared exactly.
    minigunTemplate->AttackDelay = 0.1f;
    minigunTemplate->IsFiniteAmmo = false;
    minigunTemplate->AmmoCartridgeCapacity = 100;
    minigunTemplate->ammoInCartridgeCount = 100;
    RangeWeaponProjectile* rockets = LauncherTemplate("HeliRockets");
    rockets->AttackDelay = 0.1f;
    rockets->AmmoCartridgeCapacity = 20;
    rockets->ammoInCartridgeCount = 20;

    auto* guns = heli->AddComponent<HelicopterGunController>();
    guns->MinigunPrefab = minigunTemplate;
    guns->LauncherPrefab = rockets;
    guns->Init(helicopter, driver, minigunPoint->transform(), pods);
    ASSERT_TRUE(guns->minigunInstance && guns->launcherInstance);
    EXPECT_EQ(guns->minigunInstance->Muzzle.get(), minigunPoint->transform());
    std::vector<Transform*> podsUsed;
    // The muzzle is read at the moment of each attack, because the gun moves it from pod to pod
    // between rockets.
    guns->launcherInstance->PerformAttackEvent.Subscribe(
        [&](Weapon* w) { podsUsed.push_back(static_cast<RangedWeapon*>(w)->Muzzle.get()); });
    Frames(2);

    Hold("Fire");
    Hold("Fire2");
    Frame();
    EXPECT_EQ(guns->minigunInstance->lastAttackTime, guns->launcherInstance->lastAttackTime);
    EXPECT_EQ(podsUsed.size(), 1u);
    // Forty frames are 0.8 s, room for about eight rockets at a 0.1 s delay; four are enough to
    // show two full rounds of the pods.
    Frames(40);
    ASSERT_GE(podsUsed.size(), 4u);
    for (std::size_t i = 0; i < podsUsed.size(); ++i) EXPECT_EQ(podsUsed[i], pods[i % 2].get()) << i;
    // Grounded, neither gun fires.
    controller->isGrounded = true;
    // Both buttons are still held here, so an unchanged count is due to the grounded flag and not
    // to a lack of input.
    const std::size_t fired = podsUsed.size();
    Frames(20);
    EXPECT_EQ(podsUsed.size(), fired);
    guns->DeInit();
    EXPECT_FALSE(guns->minigunInstance);
}

TEST_F(VehicleGunTest, AWeaponWithNoEntityAboveItBelongsToTheHeroUnderAMotorcycle) {
    GameObject* heroBody = GameObject::Create("Hero");
    auto* hero = heroBody->AddComponent<Player>();
    GameObject::Create("PlayerManager")->AddComponent<PlayerManager>()->Player = hero;
    GameObject* bike = GameObject::Create("Motorcycle");
    bike->AddComponent<DrivableMotorcycle>();
    GameObject* hand = GameObject::Create("Hand", bike->transform());
    GameObject* street = GameObject::Create("Street");
    Frame();
    struct Case {
        const char* what;
        GameObject* parent;
        bool heroActive;
        HitEntity* owner;
    };
    // The vehicle decides first: under a motorcycle the hero owns the weapon even while active.
    // Elsewhere he owns it just when his body is inactive, as when seated; otherwise there is no
    // owner.
    const Case cases[] = {
        {"under a motorcycle, the hero walking", hand, true, hero},
        {"on the street, the hero walking", street, true, nullptr},
        {"on the street, the hero's body switched off", street, false, hero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Switched before the weapon is made, because the owner is worked out from the state at
        // Init. A new pistol for each case keeps an earlier owner from carrying over.
        heroBody->SetActive(c.heroActive);
        auto* pistol = WeaponUnder<RangedWeapon>(c.parent);
        pistol->Init();
        EXPECT_EQ(pistol->WeaponOwner(), c.owner);
    }
}

} // namespace
} // namespace weapon_tests
