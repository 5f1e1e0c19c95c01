// The visible side of shots: the muzzle flash light and burst per shot kind, the trace of each
// shot along its path (bullets and energy apart), and the laser beam with its kinks, its
// 100 m default, its fading and its return to the pool.
#include <gtest/gtest.h>

#include "character/hero/target_manager.h"
#include "character/people/gun_sfx.h"
#include "combat/shot_effects/laser_tracer.h"
#include "combat/shot_effects/trace_sfx.h"
#include "combat/shot_effects/weapon_manager.h"
#include "combat/weapons/fire_eyes.h"
#include "tests/combat/weapons/weapon_fixture.h"

namespace weapon_tests {
namespace {

// An object with one particle emitter and the emitter component T on it.
template <class T>
T* EmitterObject(const char* name) {
    GameObject* go = GameObject::Create(name);
    auto* particles = go->AddComponent<ParticleSystem>();
    // With autoplay, looping and the emission rate all off, the system makes no particles by
    // itself, so each one counted comes from an explicit emit by the code under test.
    particles->main.playOnAwake = false;
    particles->main.loop = false;
    particles->emission.rateOverTime = 0.0f;
    return go->AddComponent<T>();
}

// This is a running total, so a test that fires several shots through one emitter compares the
// values before and after a shot.
int64_t Emitted(Component* emitter) { return emitter->GetComponent<ParticleSystem>()->totalEmitted(); }

class ShotEffects : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        GameObject* root = GameObject::Create("WeaponManager");
        light = GameObject::Create("Flash", root->transform())->AddComponent<Light>();
        root->SetActive(false);   // set up as the editor would, then woken
        manager = root->AddComponent<WeaponManager>();
        manager->FlashLight = light;
        manager->GunShotSfx = EmitterObject<GunSFX>("Gun");
        manager->LaserShotSfx = EmitterObject<GunSFX>("Laser");
        // The manager wakes here, with the light and both bursts already assigned. Waking it
        // earlier would run its start-up code on null fields.
        root->SetActive(true);
        bulletTrace = EmitterObject<TraceSFX>("Trace");
        energyTrace = EmitterObject<LaserTraceSFX>("LaserTrace");
        // All bits set means a shot can hit any layer, including the default layer of the wall in
        // the beam test.
        GameObject::Create("Targets")->AddComponent<TargetManager>()->ShootingLayerMask = ~0;
        // The shooter's 1 m box ends at z = 0.5, so a muzzle at z = 1 is clear of it and a shot
        // does not begin inside the shooter's own collider.
        shooter = Entity("Shooter", Faction::Police, Vector3::zero);
        Frame();
    }

    // A loaded gun in the shooter's hand, its muzzle 1 m ahead, past its first cooldown.
    template <class W = RangedWeapon>
    W* Gun(DamageType type) {
        W* gun = WeaponUnder<W>(shooter->gameObject());
        // The child is the one WeaponUnder makes by default, so Find has something to return.
        gun->Muzzle = gun->transform()->Find("Muzzle");
        gun->WeaponDamageType = type;
        gun->AttackDistance = 30;
        gun->AttackDelay = 0.1f;
        gun->AmmoCartridgeCapacity = 10;
        gun->ammoInCartridgeCount = 10;
        Frame();
        gun->Init();
        Frames(10);
        return gun;
    }

    // These pointers are borrowed: the scene owns the components, and SetUp fills the pointers
    // again for each test.
    Light* light = nullptr;
    WeaponManager* manager = nullptr;
    TraceSFX* bulletTrace = nullptr;
    LaserTraceSFX* energyTrace = nullptr;
    Target* shooter = nullptr;
};

TEST_F(ShotEffects, TheFlashLightsAtTheMuzzleTimesOutAndASecondShotMovesIt) {
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
    Transform* first = GameObject::Create("First")->transform();
    Transform* second = GameObject::Create("Second")->transform();
    second->set_position(Vector3(5, 1, 0));

    manager->StartShootSFX(first, ShotSFXType::Gun);
    // The light follows the muzzle by becoming its child, not by copying its position.
    EXPECT_EQ(light->transform()->parent(), first);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    EXPECT_EQ(Emitted(manager->GunShotSfx.get()), 1);
    // Three frames are 0.06 s, so the second shot comes while the first flash still burns.
    Frames(3, 0.02f);
    manager->StartShootSFX(second, ShotSFXType::Laser);   // within the 0.1 s flash
    EXPECT_EQ(light->transform()->parent(), second);
    EXPECT_EQ(Emitted(manager->LaserShotSfx.get()), 1);
    EXPECT_EQ(manager->LaserShotSfx->transform()->position(), Vector3(5, 1, 0));
    // This is 0.12 s after the first shot but 0.06 s after the second. A timeout still counting
    // from the first shot would have put the light out by now.
    Frames(3, 0.02f);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f) << "the second shot restarted the timeout";
    // Now 0.12 s have passed since the second shot, beyond the 0.1 s flash.
    Frames(3, 0.02f);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
    EXPECT_FALSE(manager->isFlashing);

    // Destroying an object destroys its children, so a light left under a muzzle would be lost
    // together with that weapon.
    manager->ResetShootSFX();   // the light comes home, off any hero model
    EXPECT_EQ(light->transform()->parent(), manager->transform());
}

TEST_F(ShotEffects, EachShotOfAGunWithATracerEmitsTheTraceOfItsKindAlongTheShot) {
    // The last two columns are the emissions expected from one shot. The third row shows that a
    // gun with no Tracer leaves no trace, whatever its damage type.
    struct Case { DamageType type; bool tracer; int bullets; int energy; } cases[] = {
        {DamageType::Bullet, true, 1, 0},
        {DamageType::Energy, true, 0, 1},
        {DamageType::Bullet, false, 0, 0},
    };
    for (const Case& c : cases) {
        RangedWeapon* gun = Gun(c.type);
        // Both emitters live through the whole loop, so each case measures its own increase.
        const int64_t bullets = Emitted(bulletTrace), energy = Emitted(energyTrace);
        // Here the tracer object just has to be non-null, and the muzzle object serves.
        if (c.tracer) gun->Tracer = gun->Muzzle->gameObject();
        gun->Attack(shooter, Vector3(1, 0, 1));
        EXPECT_EQ(Emitted(bulletTrace) - bullets, c.bullets) << static_cast<int>(c.type) << c.tracer;
        EXPECT_EQ(Emitted(energyTrace) - energy, c.energy) << static_cast<int>(c.type) << c.tracer;
        // Removed at once, so the next gun is the only weapon under the shooter.
        Object::DestroyImmediate(gun->gameObject());
    }
    // The bullet trace stands at the muzzle, facing the shot.
    EXPECT_EQ(bulletTrace->transform()->position(), Vector3(0, 0, 1));
    // The trace comes from the first case, the last one to emit a bullet trace. It has outlived
    // its gun, so it is placed at the muzzle and is not a child of it. The dot product of two unit
    // vectors is 1 when they point the same way.
    EXPECT_NEAR(Vector3::Dot(bulletTrace->transform()->forward(), Vector3(1, 0, 1).normalized()), 1.0f, 1e-4f);
}

class LaserBeams : public ShotEffects {
protected:
    // Adds a tracer of type T to a gun that is already initialised. The prefab is assigned before
    // the frame runs, so the tracer has it when it starts.
    template <class T = LaserTracer>
    T* Beam(RangedWeapon* gun) {
        GameObject* beam = SceneManager::GetActiveScene().CreateTemplate("Beam");
        beam->AddComponent<LineRenderer>();
        auto* tracer = gun->gameObject()->AddComponent<T>();
        tracer->LaserPrefab = beam->GetComponent<LineRenderer>();
        // Without scatter the kinks fall on the straight line of the shot, which lets the tests
        // compare exact points.
        tracer->LaserScatter = 0.0f;
        Frame();
        return tracer;
    }
};

TEST_F(LaserBeams, ABeamKinksEverySegmentToTheHitAndRunsAHundredMetresWithoutOne) {
    RangedWeapon* gun = Gun(DamageType::Energy);
    LaserTracer* tracer = Beam(gun);
    // A wall 12 m from the muzzle along +z.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->set_position(Vector3(0, 0, 13.5f));
    wall->AddComponent<BoxCollider>()->set_size(Vector3(10, 10, 1));
    // The wall was moved after its creation and no frame has run since, so physics must be told of
    // its new place before the shot is cast.
    Physics::SyncTransforms();
    gun->Attack(shooter, Vector3::forward);
    ASSERT_TRUE(tracer->currentLaser);
    LineRenderer* line = tracer->currentLaser.get();
    // The wall's near face is at 13.5 - 0.5 = 13, which is 12 m from the muzzle at z = 1. Segments
    // of 5 m give points at z = 1, 6, 11 and 13.
    ASSERT_EQ(line->positionCount(), 4);   // the muzzle, kinks at 5 and 10, the end
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 6));
    EXPECT_NEAR(line->GetPosition(3).z, 13.0f, 1e-3f);

    // A zero hit position stands for no hit, so the beam takes its default length: from z = 1 to z
    // = 101, with points at 0, 5, ... 100 m, 21 in all. The same line renderer is drawn again, so
    // the pointer taken above still serves.
    gun->LastHitPosition = Vector3::zero;
    tracer->ShootLaser();
    EXPECT_NEAR(line->GetPosition(line->positionCount() - 1).z, 101.0f, 1e-3f);
    EXPECT_EQ(line->positionCount(), 21);

    Frames(30, 0.02f);   // past the half-second life
    EXPECT_EQ(line->positionCount(), 0);
    // Running out of life empties the line's points. Disabling the tracer makes it let go of the
    // line itself.
    tracer->set_enabled(false);
    EXPECT_FALSE(tracer->currentLaser);
}

TEST_F(LaserBeams, FireEyesDrawASecondBeamFromTheSecondMuzzle) {
    auto* eyes = Gun<FireEyes>(DamageType::Energy);
    GameObject* second = GameObject::Create("SecondMuzzle", eyes->transform());
    second->transform()->set_localPosition(Vector3(0.5f, 0, 1));
    // The weapon and the shooter stand unrotated at the origin, so this muzzle's local offset is
    // also the world point expected for the second beam's start.
    eyes->SecondMuzzle = second->transform();
    auto* tracer = Beam<FireEyesTracer>(eyes);
    eyes->Attack(shooter, Vector3::forward);
    ASSERT_TRUE(tracer->currentLaser);
    ASSERT_TRUE(tracer->secondLaser);
    EXPECT_EQ(tracer->secondLaser->GetPosition(0), Vector3(0.5f, 0, 1));
    // 0.6 s is past the beam's half-second life, and the second beam must run out like the first.
    Frames(30, 0.02f);
    EXPECT_EQ(tracer->secondLaser->positionCount(), 0);
    tracer->set_enabled(false);
    EXPECT_FALSE(tracer->secondLaser);
}

} // namespace
} // namespace weapon_tests
