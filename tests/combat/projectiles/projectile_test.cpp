// Launchers and projectiles: ballistic flight under gravity, the blast on contact and its
// stat scaling, homing flights at a position and at a moving target, the launcher's own
// rules (ammunition, the shooter as target), and flights that must end by themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "character/hero/player.h"
#include "combat/explosions/explosion.h"
#include "combat/projectiles/ballistic_projectile.h"
#include "combat/projectiles/homing_projectile.h"
#include "combat/weapons/range_weapon_projectile.h"
#include "content/layers.h"
#include "content/templates/projectiles.h"
#include "platform/physics/sphere_collider.h"
#include "tests/combat/weapons/weapon_fixture.h"

namespace weapon_tests {
namespace {

// Where each projectile of this kind went off.
std::vector<Vector3> blastsAt;

class SpyBallistic : public BallisticProjectile {
    COMPONENT(SpyBallistic)
public:
    void onHit() override {
        if (InFlight()) blastsAt.push_back(transform()->position());
        BallisticProjectile::onHit();
    }
};

class SpyHoming : public HomingProjectile {
    COMPONENT(SpyHoming)
public:
    void onHit() override {
        if (InFlight()) blastsAt.push_back(transform()->position());
        HomingProjectile::onHit();
    }
};

class LauncherTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        blastsAt.clear();
        Scene& scene = SceneManager::GetActiveScene();
        blast = scene.CreateTemplate("Blast")->AddComponent<Explosion>();
        blast->ExplosionBlockerLayerMask = 0;
        blast->MaxForce = 0.0f;
        shooter = Entity("Shooter", Faction::Gang, Vector3::zero);
        shooter->GetComponent<BoxCollider>()->set_enabled(false);   // out of its own rockets' way
    }

    template <class P>
    P* ProjectileTemplate(const char* name, bool gravity, bool kinematic = false) {
        GameObject* root = SceneManager::GetActiveScene().CreateTemplate(name);
        root->layer = LayerMask::NameToLayer("SmallDynamic");
        root->AddComponent<SphereCollider>()->set_radius(0.1f);
        auto* body = root->AddComponent<Rigidbody>();
        body->useGravity = gravity;
        body->set_isKinematic(kinematic);
        body->set_collisionDetectionMode(CollisionDetectionMode::Swept);   // as the game's projectiles fly
        auto* projectile = root->AddComponent<P>();
        projectile->ExplosionPrefab = blast->gameObject();
        projectile->ExplosionDamage = 40.0f;
        projectile->ExplosionRange = 3.0f;
        projectile->ExplosionForce = 0.0f;
        projectile->ProjectileDamage = 15.0f;
        return projectile;
    }

    // A launcher held by the shooter at `height`, its muzzle 1 m ahead, loaded with `rounds`.
    RangeWeaponProjectile* Launcher(Projectile* projectile, float speed, int rounds = 5, float height = 0.5f) {
        auto* launcher = WeaponUnder<RangeWeaponProjectile>(shooter->gameObject());
        launcher->transform()->set_localPosition(Vector3(0, height, 0));
        launcher->Projectile = projectile->gameObject();
        launcher->ProjectileSpeedRate = speed;
        launcher->Damage = 15.0f;
        launcher->WeaponDamageType = DamageType::Bullet;
        launcher->AttackDelay = 0.01f;   // one shot a fixed step
        launcher->AmmoCartridgeCapacity = rounds;
        launcher->ammoInCartridgeCount = rounds;
        Frame();
        launcher->Init();
        Frame();
        return launcher;
    }

    // Plays fixed steps until `done` or `seconds` have passed.
    template <class F>
    void PlayUntil(F done, float seconds) {
        for (float t = 0.0f; t < seconds && !done(); t += 0.02f) Frame();
    }

    Explosion* blast = nullptr;
    Target* shooter = nullptr;
};

} // namespace

TEST_F(LauncherTest, ABallisticShotLandsWhereItsAngleAndSpeedSendIt) {
    // A wide ground whose top is y = 0; the muzzle stands at y = 0.5, 1 m ahead of the shooter.
    fixtures::EngineTest::ColliderBox("Ground", LayerMask::NameToLayer("Terrain"), Vector3(0, -0.5f, 100),
                                      Vector3(400, 1, 400));
    auto* grenade = ProjectileTemplate<SpyBallistic>("Grenade", true);
    RangeWeaponProjectile* launcher = Launcher(grenade, 20.0f);
    const float g = 9.81f, v = 20.0f, h = 0.5f - 0.1f;   // the centre touches at its radius
    for (float degrees : {15.0f, 30.0f, 45.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        blastsAt.clear();
        const float a = degrees * Mathf::Deg2Rad;
        launcher->Attack(shooter, Vector3(0, std::sin(a), std::cos(a)));
        PlayUntil([] { return !blastsAt.empty(); }, 10.0f);
        ASSERT_EQ(blastsAt.size(), 1u);
        const float vy = v * std::sin(a), vz = v * std::cos(a);
        const float range = 1.0f + vz * (vy + std::sqrt(vy * vy + 2 * g * h)) / g;
        EXPECT_NEAR(blastsAt[0].z, range, 0.03f * range + 0.3f);
        EXPECT_NEAR(blastsAt[0].x, 0.0f, 0.05f);
        EXPECT_FALSE(launcher->LastProjectile()->InFlight());
    }
    EXPECT_EQ(launcher->ammoInCartridgeCount, 1);
}

TEST_F(LauncherTest, AContactHitsWhatItTouchesThenTheBlastHitsAroundIt) {
    auto* rocket = ProjectileTemplate<SpyBallistic>("Rocket", false);
    RangeWeaponProjectile* launcher = Launcher(rocket, 30.0f);
    Target* wall = Entity("Wall", Faction::Police, Vector3(0, 0.5f, 10));
    wall->GetComponent<BoxCollider>()->set_size(Vector3(4, 2, 1));
    launcher->Attack(shooter, Vector3::forward);
    Projectile* flying = launcher->LastProjectile();
    ASSERT_NE(flying, nullptr);
    EXPECT_TRUE(flying->InFlight());
    PlayUntil([] { return !blastsAt.empty(); }, 3.0f);
    ASSERT_EQ(blastsAt.size(), 1u);
    EXPECT_NEAR(blastsAt[0].z, 9.4f, 0.7f);
    // First the contact with the launcher's damage kind and the projectile's damage, then the blast.
    ASSERT_EQ(wall->hits.size(), 2u);
    EXPECT_EQ(wall->hits[0].type, DamageType::Bullet);
    EXPECT_FLOAT_EQ(wall->hits[0].damage, 15.0f);
    EXPECT_EQ(wall->hits[0].owner, shooter);
    EXPECT_EQ(wall->hits[1].type, DamageType::Explosion);
    EXPECT_EQ(wall->hits[1].owner, shooter);
    EXPECT_GT(wall->hits[1].damage, 0.0f);
    // Back in its pool, trail off and owner cleared; nothing flies on.
    EXPECT_FALSE(flying->InFlight());
    EXPECT_FALSE(flying->gameObject()->activeSelf());
    EXPECT_EQ(flying->Owner(), nullptr);
    Frames(50);
    EXPECT_EQ(blastsAt.size(), 1u);
}

TEST_F(LauncherTest, TheHerosBlastIsScaledByHisExplosionStatsAndAnNpcsIsNot) {
    HeroStats({{StatsList::ExplosionDamageMult, 1.5f}, {StatsList::ExplosionForceMult, 1.2f}});
    auto* rocket = ProjectileTemplate<BallisticProjectile>("Rocket", false);
    GameObject* heroObject = GameObject::Create("Hero");
    auto* hero = heroObject->AddComponent<Player>();
    struct Case {
        HitEntity* owner;
        float damage;
        float force;
    };
    for (const Case c : {Case{hero, 60.0f, 0.0f}, Case{shooter, 40.0f, 0.0f}}) {
        GameObject* copy = Instantiate(rocket->gameObject());
        auto* projectile = copy->GetComponent<BallisticProjectile>();
        projectile->ExplosionForce = 10.0f;
        projectile->Init(c.owner, -1.0f, 5.0f, DamageType::Bullet, 0.0f);
        EXPECT_FLOAT_EQ(projectile->finalExplosionDamage, c.damage);
        EXPECT_FLOAT_EQ(projectile->finalExplosionForce, c.owner == hero ? 12.0f : 10.0f);
        EXPECT_FLOAT_EQ(projectile->ProjectileDamage, 5.0f);
        projectile->DeInit();
    }
}

TEST_F(LauncherTest, AHomingRocketClimbsFirstThenGoesOffWhereItWasSent) {
    auto* rocket = ProjectileTemplate<SpyHoming>("Homing", false, true);
    rocket->GetComponent<SphereCollider>()->set_enabled(false);
    rocket->FirstPoint = Vector3(0, 3, 4);
    rocket->Speed = 20.0f;
    RangeWeaponProjectile* launcher = Launcher(rocket, 0.0f);
    const Vector3 muzzle = launcher->Muzzle->position();
    launcher->HomingAttack(shooter, Vector3(10, 0.5f, 20));
    auto* homing = dynamic_cast<HomingProjectile*>(launcher->LastProjectile());
    ASSERT_NE(homing, nullptr);
    EXPECT_TRUE(homing->homingToFirstPos);
    EXPECT_FALSE(homing->GetComponent<SphereCollider>()->enabled());   // it cannot hit its launcher
    // The first leg: straight to the point 3 up and 4 ahead of the muzzle, at Speed.
    const Vector3 first = muzzle + Vector3(0, 3, 4);
    PlayUntil([&] { return homing->homingToTarget; }, 2.0f);
    EXPECT_NEAR(Vector3::Distance(homing->transform()->position(), first), 0.0f, 0.11f);
    EXPECT_TRUE(homing->GetComponent<SphereCollider>()->enabled());
    // The second leg ends at the position with a blast there.
    PlayUntil([] { return !blastsAt.empty(); }, 3.0f);
    ASSERT_EQ(blastsAt.size(), 1u);
    EXPECT_NEAR(Vector3::Distance(blastsAt[0], Vector3(10, 0.5f, 20)), 0.0f, 0.02f);
    EXPECT_FALSE(homing->InFlight());
}

TEST_F(LauncherTest, AHomingRocketFollowsAMovingTargetAndFliesOnWhenItIsGone) {
    auto* rocket = ProjectileTemplate<SpyHoming>("Homing", false, false);
    rocket->FirstPoint = Vector3(0, 2, 2);
    rocket->Speed = 15.0f;
    RangeWeaponProjectile* launcher = Launcher(rocket, 0.0f, 5);
    struct Case {
        bool destroyMidFlight;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.destroyMidFlight);
        blastsAt.clear();
        Target* runner = Entity("Runner", Faction::Police, Vector3(-5, 0.5f, 15));
        runner->GetComponent<BoxCollider>()->set_size(Vector3(0.6f, 1.8f, 0.6f));
        launcher->HomingAttack(shooter, runner);
        auto* homing = dynamic_cast<HomingProjectile*>(launcher->LastProjectile());
        ASSERT_NE(homing, nullptr);
        EXPECT_TRUE(homing->haveTarget);
        Vector3 lastSeen = runner->transform()->position();
        for (int i = 0; i < 400 && blastsAt.empty(); ++i) {
            if (runner) {
                runner->transform()->set_position(runner->transform()->position() + Vector3(0.05f, 0, 0));
                lastSeen = runner->transform()->position();
            }
            if (c.destroyMidFlight && runner && homing->homingToTarget) {
                Object::DestroyImmediate(runner->gameObject());
                runner = nullptr;
            }
            Frame();
        }
        ASSERT_EQ(blastsAt.size(), 1u);
        EXPECT_LT(Vector3::Distance(blastsAt[0], lastSeen), 1.0f);
        if (runner) {
            EXPECT_FALSE(runner->hits.empty());
            Object::DestroyImmediate(runner->gameObject());
        }
        EXPECT_FALSE(homing->InFlight());
        Frames(5);
    }
}

// The city's own homing rocket, as the machine's pods fire it: sent at a point behind a
// building's wall it goes off at the wall, not beyond it; and a plain attack (the simple
// flight) flies it by physics from the launch velocity.
TEST_F(LauncherTest, TheCitysHomingRocketGoesOffAtAWallInItsWayAndFliesWhenLaunchedPlainly) {
    Scene& scene = SceneManager::GetActiveScene();
    auto* rocket = content::ProjectileTemplate(scene, "HomingRocket")->GetComponent<HomingProjectile>();
    ASSERT_NE(rocket, nullptr);
    rocket->ExplosionPrefab = blast->gameObject();
    // A building's wall: a static collider on the buildings' layer, 4 m thick, 15 m ahead.
    fixtures::EngineTest::ColliderBox("Wall", content::layers::ComplexStaticObject, Vector3(0, 2, 17), Vector3(20, 10, 4));
    RangeWeaponProjectile* launcher = Launcher(rocket, 30.0f);
    struct Case {
        const char* flight;
        bool guided;
    };
    for (const Case c : {Case{"guided at a point behind the wall", true}, Case{"a plain attack", false}}) {
        SCOPED_TRACE(c.flight);
        if (c.guided) launcher->HomingAttack(shooter, Vector3(0, 2, 40));
        else launcher->Attack(shooter, Vector3::forward);
        Projectile* flying = launcher->LastProjectile();
        ASSERT_NE(flying, nullptr);
        Vector3 last = flying->transform()->position();
        for (int i = 0; i < 300 && flying->InFlight(); ++i) {
            last = flying->transform()->position();
            Frame();
        }
        EXPECT_FALSE(flying->InFlight());
        // It went off at the wall's near face (z = 15), having come that far.
        EXPECT_GT(last.z, 12.0f);
        EXPECT_LT(last.z, 15.5f);
        Frames(5);
    }
}

TEST_F(LauncherTest, AHomingAttackAtTheShooterSpendsTheRoundAndLaunchesNothing) {
    auto* rocket = ProjectileTemplate<SpyHoming>("Homing", false, true);
    RangeWeaponProjectile* launcher = Launcher(rocket, 0.0f, 3);
    launcher->HomingAttack(shooter, shooter);
    EXPECT_EQ(launcher->ammoInCartridgeCount, 2);
    EXPECT_EQ(launcher->LastProjectile(), nullptr);
    Frame();
    // A direction that is not a finite number launches nothing either, and is logged.
    launcher->Attack(shooter, Vector3(NAN, 0, 1));
    EXPECT_EQ(launcher->ammoInCartridgeCount, 1);
    EXPECT_EQ(launcher->LastProjectile(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("not a finite direction"));
}

TEST_F(LauncherTest, AThousandShotsAtRandomTargetsAllEnd) {
    // Some fly into targets, some into the open sky, some down through a hole in the world.
    auto* rocket = ProjectileTemplate<SpyBallistic>("Rocket", true);
    rocket->MaxLifeTime = 6.0f;
    RangeWeaponProjectile* launcher = Launcher(rocket, 40.0f, 1000);
    PoolManager::PoolConfig config;
    config.Prefab = rocket->gameObject();
    config.MaximumCount = 1000;
    PoolManager::Instance().InitCustomConfig(config);
    std::vector<Target*> targets;
    for (int i = 0; i < 20; ++i) {
        const float a = i * 18.0f * Mathf::Deg2Rad;
        targets.push_back(Entity("T", Faction::Police, Vector3(std::sin(a) * 15, 1, std::cos(a) * 15)));
    }
    std::vector<Projectile*> fired;
    Random::InitState(7);
    for (int shot = 0; shot < 1000; ++shot) {
        const Vector3 direction(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        launcher->Attack(shooter, direction.sqrMagnitude() > 0 ? direction : Vector3::forward);
        ASSERT_EQ(launcher->ammoInCartridgeCount, 999 - shot);
        if (shot % 100 == 50 && !targets.empty()) {   // targets destroyed while shots are in the air
            Object::DestroyImmediate(targets.back()->gameObject());
            targets.pop_back();
        }
        if (Projectile* p = launcher->LastProjectile()) fired.push_back(p);
        Frame();
    }
    EXPECT_EQ(fired.size(), 1000u);
    EXPECT_FALSE(log.ContainsSubstring("No such pool"));
    Frames(400);
    int stillFlying = 0;
    for (Projectile* copy : fired)
        if (copy->InFlight()) ++stillFlying;
    EXPECT_EQ(stillFlying, 0);
}

} // namespace weapon_tests
