// Explosions: the linear falloff measured to the nearest point of each collider's bounds, one
// hit per entity whatever its colliders, the blocker in the line of fire, knock-downs into
// ragdolls, the light bodies that are never pushed, and explosive objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/explosions/explosion.h"
#include "combat/explosions/explosion_sfx.h"
#include "combat/explosions/explosive_object.h"
#include "combat/ragdolls/body_part_damage_reciever.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_tank.h"
#include "tests/combat/npc_fixture.h"

using namespace game;

namespace {

// Sets off blasts among boxes, NPCs, a barrel and vehicles, and checks who is hit, how hard and on
// whose account. The fixture's blast sits at the origin with 100 damage and a 10 m range, so each
// metre to the nearest face takes off 10 damage. Targets are placed first, their transforms are
// synced into the physics, and then Init does all its damage within the call. Only the push on a
// vehicle's body needs a frame before it can be read.
constexpr int BlockerLayer = 11;

// Counts its hits.
class Target : public HitEntity {
    COMPONENT(Target)
public:
    // Counts calls and not damage, so a second hit from the same blast shows even if it took no
    // health.
    int hits = 0;
    HitEntity* lastOwner = nullptr;
    void OnHit(DamageType type, HitEntity* owner, float damage, const Vector3& pos, const Vector3& dir,
               float reduction) override {
        ++hits;
        lastOwner = owner;
        // The base class still takes the health, so a test can check the count and the damage on
        // the same target.
        HitEntity::OnHit(type, owner, damage, pos, dir, reduction);
    }
};

class Blast : public fixtures::NpcTest {
protected:
    void SetUp() override {
        NpcTest::SetUp();
        sfx = GameObject::Create("ExplosionSFX")->AddComponent<ExplosionSFX>();
        explosion = GameObject::Create("Explosion")->AddComponent<Explosion>();
        // The mask has one bit per layer. Just the wall is put on this layer, so targets don't
        // shield one another.
        explosion->ExplosionBlockerLayerMask = 1 << BlockerLayer;
        explosion->MaxDamage = 100.0f;
        explosion->ExplosionRange = 10.0f;
        initiator = GameObject::Create("Initiator")->AddComponent<HitEntity>();
    }
    // A 1 m box whose face nearest the origin (along +x) is at `distance`.
    Target* TargetAt(float distance) {
        GameObject* object = GameObject::Create("Target");
        // The box reaches 0.5 m from its centre, hence the offset. A distance of -0.5 centres the
        // box on the origin, with the blast inside it.
        object->transform()->set_position(Vector3(distance + 0.5f, 0, 0));
        object->AddComponent<BoxCollider>();
        auto* target = object->AddComponent<Target>();
        target->Initialization(true);
        return target;
    }
    void Explode() {
        // Physics queries work on synced positions; without this, boxes created or moved since the
        // last step could be missed or found in their old place.
        Physics::SyncTransforms();
        explosion->Init(initiator, {});
    }
    ExplosionSFX* sfx = nullptr;
    Explosion* explosion = nullptr;
    HitEntity* initiator = nullptr;
};

} // namespace

TEST_F(Blast, DamageFallsOffLinearlyToTheNearestFace) {
    struct Case {
        float distance;
        float damage;
    };
    // Damage is 100 x (1 - distance / 10): 5 m gives 50 and 7.5 m gives 25. Inside the box the
    // distance counts as 0, and from 10 m on nothing is left.
    for (const Case c : {Case{-0.5f, 100.0f}, Case{0.0f, 100.0f}, Case{5.0f, 50.0f}, Case{7.5f, 25.0f},
                         Case{10.0f, 0.0f}, Case{12.0f, 0.0f}}) {
        SCOPED_TRACE(c.distance);
        Target* target = TargetAt(c.distance);
        Explode();
        EXPECT_NEAR(target->Health.Current, 100.0f - c.damage, 1e-3f);
        // Whether a target at or past the edge gets a hit of zero damage is left open; just its
        // health is checked.
        if (c.damage > 0.0f) {
            EXPECT_EQ(target->hits, 1);
            EXPECT_EQ(target->lastOwner, initiator);
            EXPECT_EQ(target->LastDamageType, DamageType::Explosion);
        }
        // Destroyed at once, so that the next case's blast meets its own target alone.
        Object::DestroyImmediate(target->gameObject());
    }
    // One effect per blast, also for the two blasts that hurt nobody.
    EXPECT_EQ(sfx->EmitCount(), 6);
}

TEST_F(Blast, AnEntityWithManyCollidersIsHitOnce) {
    Target* target = TargetAt(2.0f);
    // With the box, these two spheres and the two body parts below, five colliders lead to one
    // entity.
    target->gameObject()->AddComponent<SphereCollider>();
    target->gameObject()->AddComponent<SphereCollider>()->set_center(Vector3(0, 1, 0));
    // Two body parts of the same entity, each rerouting to it.
    for (float y : {0.5f, 1.5f}) {
        GameObject* part = GameObject::Create("Part", target->transform());
        part->transform()->set_localPosition(Vector3(0, y, 0));
        part->AddComponent<BoxCollider>()->set_size(Vector3(0.3f, 0.3f, 0.3f));
        part->AddComponent<BodyPartDamageReciever>()->RerouteEntity = target;
    }
    Explode();
    EXPECT_EQ(target->hits, 1);
    // Counts entities and not colliders.
    EXPECT_EQ(explosion->LastBlastHits(), 1);
}

TEST_F(Blast, ABlockedTargetIsUntouched) {
    Target* hidden = TargetAt(6.0f);
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = BlockerLayer;
    wall->transform()->set_position(Vector3(3, 0, 0));
    // The wall fills x from 2.75 to 3.25, between the blast and the target's face at 6 m. In the
    // open that target would lose 40.
    wall->AddComponent<BoxCollider>()->set_size(Vector3(0.5f, 5, 5));
    Target* open = TargetAt(-0.5f);
    open->transform()->set_position(Vector3(0, 0, -6.5f));   // on the other side, in the open
    Explode();
    EXPECT_FLOAT_EQ(hidden->Health.Current, 100.0f);
    EXPECT_EQ(hidden->hits, 0);
    // The box centred at z -6.5 has its near face at -6: 100 x (1 - 6 / 10) = 40 lost.
    EXPECT_NEAR(open->Health.Current, 60.0f, 1e-3f);   // 6 m from its nearest face
}

TEST_F(Blast, IgnoredObjectsAndTheirChildrenAreSpared) {
    Target* spared = TargetAt(1.0f);
    GameObject* child = GameObject::Create("Child", spared->transform());
    child->AddComponent<BoxCollider>();
    // The child is an entity of its own with its own collider, so sparing the parent alone would
    // still leave it to be hit.
    auto* childTarget = child->AddComponent<Target>();
    childTarget->Initialization(true);
    Physics::SyncTransforms();
    // Called directly because Explode passes an empty ignore list.
    explosion->Init(initiator, {spared->gameObject()});
    EXPECT_EQ(spared->hits, 0);
    EXPECT_EQ(childTarget->hits, 0);
}

TEST_F(Blast, ACallersValuesApplyToItsBlastOnly) {
    Target* target = TargetAt(5.0f);
    Physics::SyncTransforms();
    explosion->Init(initiator, 40.0f, 20.0f, {});
    // The caller's 40 damage and 20 m range apply: 40 x (1 - 5 / 20) = 30 lost. With the
    // explosion's own values it would be 50.
    EXPECT_NEAR(target->Health.Current, 100.0f - 40.0f * 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(explosion->MaxDamage, 100.0f);
    EXPECT_FLOAT_EQ(explosion->ExplosionRange, 10.0f);
}

TEST_F(Blast, WithoutTheEffectPlayerItLogsAndStillDamages) {
    Object::DestroyImmediate(sfx->gameObject());
    Target* target = TargetAt(0.0f);
    Explode();
    EXPECT_FLOAT_EQ(target->Health.Current, 0.0f);
    EXPECT_TRUE(log.ContainsSubstring("no ExplosionSFX"));
}

TEST_F(Blast, KnocksNpcsDownIntoRagdollsAndKillsThoseAtTheCentre) {
    explosion->ChangeHumanOnRagdoll = true;
    GameObject* npcTemplate = NpcTemplate("Walker", Faction::Civilian);
    // The blast finds its victims through their colliders, so the template needs one before it is
    // spawned.
    npcTemplate->AddComponent<CapsuleCollider>();
    // At 6 m the falloff leaves this one alive, while the other, 0.2 m from the centre, takes
    // enough to die.
    HumanoidStatusNPC* knocked = Spawn(npcTemplate, Vector3(6, 0, 0));
    HumanoidStatusNPC* killed = Spawn(npcTemplate, Vector3(0.2f, 0, 0));
    Explode();
    EXPECT_FALSE(knocked->IsDead());
    // A knocked-down NPC is switched off but not dead; a ragdoll with its wake-uper stands in for
    // it.
    EXPECT_FALSE(knocked->gameObject()->activeSelf());
    ASSERT_NE(knocked->currentRagdoll.get(), nullptr);
    ASSERT_NE(knocked->currentWakeUper.get(), nullptr);
    EXPECT_EQ(knocked->currentWakeUper->CurrentState, RagdollState::Ragdolled);
    EXPECT_TRUE(killed->IsDead());
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(killed));
}

TEST_F(Blast, AnExplosiveObjectExplodesOnceWhenItDies) {
    GameObject* barrelObject = GameObject::Create("Barrel");
    barrelObject->transform()->set_position(Vector3(0, 0, -20));
    auto* barrel = barrelObject->AddComponent<ExplosiveObject>();
    GameObject* blast = GameObject::Create("BarrelBlast", barrelObject->transform());
    blast->transform()->set_localPosition(Vector3::zero);
    auto* barrelExplosion = blast->AddComponent<Explosion>();
    barrel->ExplosionEffect = barrelExplosion;
    Target* near = TargetAt(0.0f);
    // The near face is at z -17.5, 2.5 m from the barrel, within the range a new Explosion has by
    // default.
    near->transform()->set_position(Vector3(0, 0, -17));
    Physics::SyncTransforms();
    // The death and the blast both happen inside this call, so the results are read without a
    // frame passing.
    barrel->OnHit(DamageType::Bullet, initiator, 200.0f, Vector3::zero, Vector3::zero);
    EXPECT_TRUE(barrel->IsDead());
    EXPECT_FALSE(barrelObject->activeSelf());
    EXPECT_EQ(near->hits, 1);
    EXPECT_EQ(near->lastOwner, initiator);   // the blast is the attacker's
    // Neither another hit nor a direct OnDie may set off a second blast; the neighbour's count
    // would show it.
    barrel->OnHit(DamageType::Bullet, initiator, 200.0f, Vector3::zero, Vector3::zero);
    barrel->OnDie();
    EXPECT_EQ(near->hits, 1);
}

namespace {

// A vehicle's status is pushed with its vehicle's body: away from the blast, by the car's
// factor or the smaller heavy-vehicle factor of a tank, and only when the blast knocks down.
TEST_F(Blast, VehiclesArePushedByTheirKindsFactorOnlyWhenTheBlastKnocksDown) {
    struct Case {
        bool knocksDown;
        bool tank;
        float horizontalSpeed;   // impulse (1000 x falloff 0.5 x factor) over the 100 kg body
    };
    // Taken from the defaults, so the expected speeds follow if the factors are retuned.
    const ForceMultipliers factors;
    for (const Case c : {Case{true, false, 5.0f * factors.car}, Case{true, true, 5.0f * factors.hevyVehicle},
                         Case{false, false, 0.0f}}) {
        SCOPED_TRACE(std::string(c.tank ? "tank" : "car") + (c.knocksDown ? "" : ", no knock-down"));
        explosion->ChangeHumanOnRagdoll = c.knocksDown;
        explosion->MaxForce = 1000.0f;
        GameObject* vehicle = GameObject::Create(c.tank ? "Tank" : "Car");
        vehicle->transform()->set_position(Vector3(5.5f, 0, 0));   // the near face at 5 m
        auto* body = vehicle->AddComponent<Rigidbody>();
        body->set_mass(100.0f);
        // Without gravity, the upward speed checked below can come from the blast alone.
        body->useGravity = false;
        if (c.tank) vehicle->AddComponent<DrivableTank>();
        // Collider and status sit on a child, while the Rigidbody is on the parent: the push has
        // to find its way up.
        GameObject* hull = GameObject::Create("Body", vehicle->transform());
        hull->AddComponent<BoxCollider>();
        auto* status = hull->AddComponent<VehicleStatus>();
        status->Initialization(true);
        Explode();
        EXPECT_EQ(status->Health.Current, status->Health.Max - 50.0f) << "hit once, half the damage";
        // The push becomes velocity in the physics step, so a frame must pass before it is read.
        Frame();
        Vector3 v = body->velocity();
        EXPECT_NEAR(v.x, c.horizontalSpeed, 0.05f);
        EXPECT_NEAR(v.z, 0.0f, 1e-3f);
        if (c.knocksDown) {
            EXPECT_GT(v.y, 0.0f) << "lifted";
        }
        // The next vehicle is placed on the same spot and must not share its blast with this one.
        Object::DestroyImmediate(vehicle);
    }
}

} // namespace
