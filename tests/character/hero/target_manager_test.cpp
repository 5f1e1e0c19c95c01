/*
 * Fires casts through the target manager at boxes placed in the scene and checks how each hit is
 * classified: the target type, the entity found and the ray's end. Person builds the entities, and
 * the shooter passed to ShootFromAt supplies the side they are judged from. The last test leaves
 * casting and covers the saved auto-aim setting.
 */
#include "character/damage/hit_entity.h"
#include "tests/character/hero/hero_fixture.h"
#include "vehicles_traffic/status/vehicle_status.h"

namespace game::testing {
namespace {

using Shots = HeroFixture;

// A 1 m box on the "Character" layer with an entity of the faction.
HitEntity* Person(const char* name, const Vector3& at, Faction faction) {
    GameObject* body = HeroFixture::ColliderBox(name, 9, at, Vector3(1, 2, 1));
    auto* entity = body->AddComponent<HitEntity>();
    entity->Faction = faction;
    return entity;
}

TEST_F(Shots, ACastTellsFriendFoeAndPlainObjects) {
    HitEntity* friendly = Person("Friend", Vector3(-3, 1, 4), Faction::Player);
    HitEntity* foe = Person("Foe", Vector3(3, 1, 4), Faction::Gang);
    struct Case {
        const char* what;
        Vector3 towards;
        TargetType type;
        HitEntity* entity;
    } cases[] = {
        {"friend", Vector3(-3, 1, 4), TargetType::Default, friendly},
        {"foe", Vector3(3, 1, 4), TargetType::Enemy, foe},
        {"wall", Vector3(0, 1, 8), TargetType::Default, nullptr},
        {"sky", Vector3(0, 50, 1), TargetType::None, nullptr},
    };
    // The start is level with the entities' centres, so the rays to them run flat; the difference
    // c.towards - from is not normalised, yet HitVector must come back with length 1.
    const Vector3 from(0, 1, 0);
    for (const Case& c : cases) {
        CastResult& result = targets->ShootFromAt(hero, from, c.towards - from, 30.0f);
        EXPECT_EQ(result.TargetType, c.type) << c.what;
        EXPECT_EQ(result.HitEntity.get(), c.entity) << c.what;
        EXPECT_NEAR(result.HitVector.magnitude(), 1.0f, 1e-4f);
    }
    // Nothing hit: the result ends at the cast's full length.
    CastResult& miss = targets->ShootFromAt(hero, from, Vector3::up, 30.0f);
    EXPECT_FLOAT_EQ(miss.RayLength, 30.0f);
    // The start height of 1 plus the full 30 upward gives 31.
    EXPECT_NEAR(miss.HitPosition.y, 31.0f, 1e-3f);
}

TEST_F(Shots, TheShootersOwnColliderAndADeadEntityAreNotTargets) {
    // The ray runs from z -2 to z 3, across the hero himself.
    CastResult& self = targets->ShootFromAt(hero, Vector3(0, 1, -2), Vector3::forward, 5.0f);
    EXPECT_EQ(self.TargetType, TargetType::Default);
    EXPECT_EQ(self.HitEntity.get(), nullptr);
    HitEntity* dead = Person("Dead", Vector3(3, 1, 4), Faction::Gang);
    // The box still stops the ray and its entity is still reported; death changes just the type,
    // from Enemy to Default.
    dead->Dead = true;
    CastResult& body = targets->ShootFromAt(hero, Vector3(3, 1, 0), Vector3::forward, 10.0f);
    EXPECT_EQ(body.TargetType, TargetType::Default);
    EXPECT_EQ(body.HitEntity.get(), dead);
}

TEST_F(Shots, ACastWithoutAShooterCountsAsNoFaction) {
    HitEntity* foe = Person("Foe", Vector3(0, 1, 4), Faction::Gang);
    CastResult& result = targets->ShootFromAt(nullptr, Vector3(0, 1, 1), Vector3::forward, 10.0f);
    EXPECT_EQ(result.HitEntity.get(), foe);
    // Without a shooter there is no side to judge by, so the test asks just that the hit is not
    // lost.
    EXPECT_NE(result.TargetType, TargetType::None);
}

// A shot into an enemy vehicle reaches an occupant up to 4 m behind the hit surface.
TEST_F(Shots, AShotPiercesAVehicleToItsOccupantWithinFourMetres) {
    struct Case { float behind; bool reachesDriver; } cases[] = {{3.0f, true}, {5.0f, false}};
    for (const Case& c : cases) {
        GameObject* car = ColliderBox("Car", 13, Vector3(0, 1, 5), Vector3(2, 1.5f, 0.5f));
        auto* status = car->AddComponent<VehicleStatus>();
        status->Faction = Faction::Gang;
        // The car's near face is at 5 - 0.25 = 4.75, and adding half the driver's depth puts his
        // near face exactly c.behind past it. With 3 he stands at z 8.25 and is reached; with 5
        // his face is at 9.75, beyond the 4 m, and the vehicle's own status stays the result.
        HitEntity* driver = Person("Driver", Vector3(0, 1, 4.75f + c.behind + 0.5f), Faction::Gang);
        // Makes the colliders just placed visible to the cast, as no physics step runs before it.
        Physics::SyncTransforms();
        CastResult& result = targets->ShootFromAt(hero, Vector3(0, 1, 1), Vector3::forward, 30.0f);
        EXPECT_EQ(result.TargetType, TargetType::Enemy);
        EXPECT_EQ(result.HitEntity.get(), c.reachesDriver ? driver : status) << c.behind;
        // Removed at once, so the next case's ray doesn't meet this car or driver.
        Object::DestroyImmediate(car);
        Object::DestroyImmediate(driver->gameObject());
    }
}

TEST_F(Shots, AFreshProfileHasAutoAimOnAndTheToggleIsSaved) {
    targets->LoadAutoAim();
    EXPECT_TRUE(targets->UseAutoAim);
    targets->ChangeAutoAim();
    EXPECT_FALSE(targets->UseAutoAim);
    // Changes the value in memory without saving, so the false read afterwards can come from the
    // stored setting alone.
    targets->UseAutoAim = true;
    targets->LoadAutoAim();
    EXPECT_FALSE(targets->UseAutoAim);
}

} // namespace
} // namespace game::testing
