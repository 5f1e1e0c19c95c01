// Effect areas: what an activated area lists, its timed end, the growing sphere, the damage
// area's ticks with ignored entities and body parts, the projectile that leaves an area where
// it strikes, and the timing of visual effects.
#include <gtest/gtest.h>

#include <vector>

#include "combat/effects/base_fx.h"
#include "combat/effects/damage_over_time_area.h"
#include "combat/effects/effect_area.h"
#include "combat/effects/effect_growing_area.h"
#include "combat/explosions/explosion.h"
#include "combat/projectiles/effect_area_projectile.h"
#include "combat/ragdolls/body_part_damage_reciever.h"
#include "core/pool/pool_manager.h"
#include "platform/physics/sphere_collider.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;

namespace {

// Runs effect areas in a simulated scene, stepping frames of 0.02 s and reading back lists, health
// and flags. Activation switches an area's trigger on and fills its list from what already
// overlaps it; the end of the duration, or a call to deactivate, empties the list and switches the
// trigger off. The damage area goes further and turns colliders into entities, which it hurts once
// per period. Entities and areas meet only through the shared layer below. The last test uses no
// area and measures when a visual effect stops.
constexpr int kLayer = 9;

class AreaTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pool = GameObject::Create("Pool")->AddComponent<PoolManager>();
    }
    // An entity with a 1 m box at `position` and `health`.
    HitEntity* Entity(const Vector3& position, float health = 250.0f) {
        GameObject* object = GameObject::Create("Entity");
        object->layer = kLayer;
        object->transform()->set_position(position);
        object->AddComponent<BoxCollider>();
        auto* entity = object->AddComponent<HitEntity>();
        entity->Health.Setup(health, health);
        return entity;
    }
    // An inactive area of type A with a sphere trigger of `radius`, woken (trigger off).
    template <class A>
    A* Area(float radius, float duration) {
        GameObject* object = GameObject::Create("Area");
        // Stays inactive until the collider and settings are in place, because waking reads them:
        // an area with duration 0 starts itself at that moment.
        object->SetActive(false);
        object->AddComponent<SphereCollider>()->set_radius(radius);
        auto* area = object->AddComponent<A>();
        area->EffectDuration = duration;
        // A bit mask, not a layer number: bit 9 must be set for objects on layer 9 to be found.
        area->AffectedLayers = 1 << kLayer;
        object->SetActive(true);
        // Pushes positions set through transforms into the physics world, since tests call
        // Activate before any frame has run. Entities should therefore be created before the area.
        Physics::SyncTransforms();
        return area;
    }
    PoolManager* pool = nullptr;
};

} // namespace

TEST_F(AreaTest, AnActivatedAreaListsWhatIsAlreadyInsideAndEndsAfterItsDuration) {
    HitEntity* inside = Entity(Vector3(1, 0, 0));
    Entity(Vector3(6, 0, 0));   // outside
    // This box spans x from -1.5 to -0.5, well inside the radius of 2, so only the ignore list can
    // keep it out.
    GameObject* ignored = Entity(Vector3(-1, 0, 0))->gameObject();
    auto* area = Area<EffectArea>(2.0f, 1.0f);
    EXPECT_FALSE(area->TriggerCollider->enabled());
    EXPECT_TRUE(area->TriggerCollider->isTrigger());
    area->SetIgnorable({ignored->GetComponent<Collider>()});
    area->Activate();
    // Checked without a frame in between: Activate gathers the overlaps itself and does not wait
    // for trigger events.
    ASSERT_EQ(area->affectedColliders.size(), 1u);
    EXPECT_EQ(area->affectedColliders[0]->gameObject(), inside->gameObject());
    EXPECT_TRUE(area->TriggerCollider->enabled());
    // Activating again changes nothing; the duration ends it.
    const float started = area->activationTime;
    Frames(10);
    area->Activate();
    EXPECT_FLOAT_EQ(area->activationTime, started);
    // 55 frames are 1.1 s after the first start. Had the second call at 0.2 s restarted the clock,
    // the area would still be active until 1.2 s.
    Frames(45);
    EXPECT_FALSE(area->IsActive());
    EXPECT_TRUE(area->affectedColliders.empty());
    EXPECT_FALSE(area->TriggerCollider->enabled());
    area->Deactivate();   // inactive: nothing
    EXPECT_FALSE(area->IsActive());
}

TEST_F(AreaTest, APermanentAreaFollowsItsObjectsEnabledState) {
    // A duration of 0 means no timed end, and the area is active without a call to Activate.
    auto* area = Area<EffectArea>(2.0f, 0.0f);
    EXPECT_TRUE(area->IsActive());
    Frames(200);
    EXPECT_TRUE(area->IsActive());
    area->gameObject()->SetActive(false);
    EXPECT_FALSE(area->IsActive());
    area->gameObject()->SetActive(true);
    EXPECT_TRUE(area->IsActive());
}

TEST_F(AreaTest, AGrowingSphereGrowsUntilItLeavesItsBounds) {
    GameObject* object = GameObject::Create("Area");
    // Built by hand because the radius limits must be set before the object wakes, when the sphere
    // takes MinRadius.
    object->SetActive(false);
    auto* sphere = object->AddComponent<SphereCollider>();
    auto* area = object->AddComponent<EffectGrowingArea>();
    area->EffectDuration = 10.0f;
    area->MinRadius = 1.0f;
    area->MaxRadius = 3.0f;
    area->GrowPerSecond = 1.0f;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(sphere->radius(), 1.0f);
    area->Activate();
    Frames(50);   // one second
    EXPECT_NEAR(sphere->radius(), 2.0f, 0.03f);
    // Four seconds in all would give a radius of 5 without the bound.
    Frames(150);
    // Growth stops at the first step past the bound.
    EXPECT_NEAR(sphere->radius(), 3.0f, 0.03f);
    // The bound is tested after growing, so the radius may overshoot by one step: 1 per second x
    // 0.02 s = 0.02, plus a little for float error.
    EXPECT_LE(sphere->radius(), 3.0f + 0.02f + 1e-4f);
    // The next activation starts from the default radius again.
    area->Deactivate();
    area->Activate();
    EXPECT_FLOAT_EQ(sphere->radius(), 1.0f);
}

TEST_F(AreaTest, ADamageAreaHitsEachEntityOncePerTickAndDropsTheDead) {
    HitEntity* victim = Entity(Vector3(1, 0, 0), 250.0f);
    HitEntity* spared = Entity(Vector3(-1, 0, 0), 250.0f);
    // A body with two parts inside, standing for one entity outside the area.
    HitEntity* owner = Entity(Vector3(20, 0, 0), 1000.0f);
    // Both parts lie about 1.1 m from the centre, inside the area, while the entity they stand for
    // is 20 m away. It can only be hurt through them.
    for (float z : {0.5f, -0.5f}) {
        GameObject* part = GameObject::Create("Part");
        part->layer = kLayer;
        part->transform()->set_position(Vector3(0, 1, z));
        part->AddComponent<SphereCollider>()->set_radius(0.2f);
        part->AddComponent<BodyPartDamageReciever>()->RerouteEntity = owner;
    }
    auto* initiator = GameObject::Create("Initiator")->AddComponent<HitEntity>();
    auto* area = Area<DamageOverTimeArea>(2.0f, 10.0f);
    area->TicPeriod = 1.0f;
    area->DamagePerTic = 100.0f;
    area->SetIgnorable(std::vector<HitEntity*>{spared});
    // Starts the tick clock now, so the first tick comes one period later whatever the field held
    // before.
    area->lastTicTime = Time::time;
    area->Activate(initiator);
    ASSERT_EQ(area->affectedHitEntities.size(), 2u);   // the victim and the body's owner, once
    // 52 frames are 1.04 s, enough for exactly one tick.
    Frames(52);
    EXPECT_FLOAT_EQ(victim->Health.Current, 150.0f);
    EXPECT_EQ(victim->LastHitOwner.get(), initiator);
    // One hit of 100 for the whole body; counting each part would leave 800.
    EXPECT_FLOAT_EQ(owner->Health.Current, 900.0f);
    EXPECT_FLOAT_EQ(spared->Health.Current, 250.0f);
    Frames(110);   // two more ticks (each comes on the first step a period after the last)
    // Three ticks of 100 exceed the 250 health. The check accepts a value below zero as well as
    // one held at zero.
    EXPECT_LE(victim->Health.Current, 0.0f);
    EXPECT_TRUE(victim->Dead);
    EXPECT_EQ(area->affectedHitEntities.size(), 1u);   // the dead one leaves the list
    // A destroyed entity inside is skipped.
    Object::DestroyImmediate(owner->gameObject());
    // Long enough for the next tick, which must cope with the destroyed owner although its two
    // parts are still inside.
    Frames(50);
    EXPECT_TRUE(area->affectedHitEntities.empty());
    EXPECT_FLOAT_EQ(spared->Health.Current, 250.0f);
}

TEST_F(AreaTest, AnAreaProjectileLeavesItsAreaWhereItStrikes) {
    Scene& scene = SceneManager::GetActiveScene();
    auto* blast = scene.CreateTemplate("Blast")->AddComponent<Explosion>();
    blast->MaxForce = 0.0f;
    GameObject* areaTemplate = scene.CreateTemplate("Fire");
    areaTemplate->AddComponent<SphereCollider>()->set_radius(2.0f);
    auto* fire = areaTemplate->AddComponent<DamageOverTimeArea>();
    fire->EffectDuration = 2.0f;
    fire->AffectedLayers = 1 << kLayer;
    GameObject* shellTemplate = scene.CreateTemplate("Shell");
    shellTemplate->AddComponent<SphereCollider>()->set_radius(0.1f);
    // Without gravity the shell flies straight along z and meets the wall's centre.
    shellTemplate->AddComponent<Rigidbody>()->useGravity = false;
    auto* shellValues = shellTemplate->AddComponent<EffectAreaProjectile>();
    shellValues->ExplosionPrefab = blast->gameObject();
    shellValues->AreaEffectPrefab = areaTemplate;
    shellValues->ReturnToPoolDelay = 1.0f;
    fixtures::EngineTest::ColliderBox("Wall", 0, Vector3(0, 0, 10), Vector3(4, 4, 1));
    auto* thrower = GameObject::Create("Thrower")->AddComponent<HitEntity>();

    GameObject* shell = pool->GetFromPool(shellTemplate, Vector3::zero, Quaternion::identity);
    shell->GetComponent<Rigidbody>()->AddForce(Vector3(0, 0, 20), ForceMode::VelocityChange);
    auto* projectile = shell->GetComponent<EffectAreaProjectile>();
    projectile->Init(thrower);
    // At 20 m/s the shell covers 0.4 m a frame and needs about 24 frames; the limit of 100 turns a
    // miss into a failure instead of an endless loop.
    for (int i = 0; i < 100 && projectile->InFlight(); ++i) Frame();
    EXPECT_FALSE(projectile->InFlight());
    auto* area = projectile->effectAreaScript.get();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IsActive());
    EXPECT_EQ(area->areaInitiator.get(), thrower);
    // The wall's near face is at 10 - 0.5 = 9.5, and the shell's radius of 0.1 puts its centre at
    // 9.4 on contact. The tolerance allows for more than one frame of travel.
    EXPECT_NEAR(area->transform()->position().z, 9.4f, 0.6f);
    // Active for its duration, then back in the pool after the delay.
    Frames(110);
    EXPECT_FALSE(area->IsActive());
    // At 2.2 s the effect is over but the 1 s delay is not, so the object is still taken; by 3.4 s
    // it must be back.
    EXPECT_TRUE(pool->InUse(area->gameObject()));
    Frames(60);
    EXPECT_FALSE(pool->InUse(area->gameObject()));
}

TEST_F(AreaTest, AStackableVisualEffectRestartedEarlyRunsOnFromItsOldStopTime) {
    struct Case {
        bool stackable;
        float endsAfter;   // seconds from the first start
    };
    // Both cases restart at 2 s. The stackable effect adds 5 s to its old stop time of 5 s and
    // ends at 10 s; the other counts 5 s from the restart and ends at 7 s.
    for (const Case c : {Case{true, 10.0f}, Case{false, 7.0f}}) {
        SCOPED_TRACE(c.stackable);
        GameObject* object = GameObject::Create("FX");
        auto* shown = GameObject::Create("Shown", object->transform());
        shown->SetActive(false);
        auto* fx = object->AddComponent<BaseGameObjectsVFX>();
        fx->GameObjects = {shown};
        fx->EffectDuration = 5.0f;
        fx->StackableDuration = c.stackable;
        Frame();
        const float start = Time::time;
        fx->StartEffect();
        EXPECT_TRUE(shown->activeSelf());
        Frames(100);   // 2 s
        fx->StartEffect();
        while (fx->IsActive() && Time::time - start < 20.0f) Frame();
        // The loop gives up at 20 s, so an effect that never stops fails here. The tolerance is
        // about two frames.
        EXPECT_NEAR(Time::time - start, c.endsAfter, 0.05f);
        EXPECT_FALSE(shown->activeSelf());
        Object::DestroyImmediate(object);
    }
}
