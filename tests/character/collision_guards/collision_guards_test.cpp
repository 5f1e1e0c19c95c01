#include "character/collision_guards/dont_go_through_things.h"
#include "character/collision_guards/dont_go_trow_building.h"
#include "content/city/city.h"
#include "tests/character/climbing/climb_fixture.h"

namespace game::testing {
namespace {

using CollisionGuards = ClimbFixture;

TEST_F(CollisionGuards, AHeroFlyingAtSixtyMetresASecondStaysOnItsSideOfAThinWall) {
    GameObject* sheet = ColliderBox("Sheet", 11, Vector3(-10, 3, 12), Vector3(6, 6, 0.1f));
    Physics::SyncTransforms();
    ASSERT_NE(hero->GetComponent<DontGoThroughThings>(), nullptr);
    for (float speed : {30.0f, 60.0f}) {
        SCOPED_TRACE(speed);
        Place(Vector3(-10, 2.0f, 4.0f));
        hero->GetComponent<Rigidbody>()->set_velocity(Vector3(0, 0, speed));
        for (int i = 0; i < 25; ++i) {
            Steps(1);
            ASSERT_LT(Position().z, sheet->transform()->position().z) << "through the wall at step " << i;
            ASSERT_EQ(Fault(), "");
        }
    }
}

TEST_F(CollisionGuards, AfterATeleportThePreviousPositionIsTheNewOne) {
    auto* guard = hero->GetComponent<DontGoThroughThings>();
    ColliderBox("Sheet", 11, Vector3(-10, 3, 12), Vector3(6, 6, 0.1f));
    Place(Vector3(-10, 2.0f, 4.0f));
    // A teleport across the wall, told to the guard, is not taken back.
    Vector3 beyond(-10, 2.0f, 16.0f);
    guard->SetPrevPostion(beyond + guard->offset);
    hero->transform()->set_position(beyond);
    hero->GetComponent<Rigidbody>()->set_position(beyond);
    Steps(1);
    EXPECT_GT(Position().z, 12.0f);
}

TEST_F(CollisionGuards, AHeroInsideABuildingIsProbedOutOntoTheStreet) {
    content::city::GuardBuildings(house->transform()->parent() ? house->transform()->parent() : house->transform());
    Steps(1);
    ASSERT_NE(house->GetComponentInChildren<DontGoTrowBuilding>(), nullptr);
    Random::InitState(17);
    Place(Vector3(15, 2.0f, 10.0f));   // in the middle of the house
    StepsChecked(30);
    Vector3 p = Position();
    EXPECT_FALSE(p.x > 10 && p.x < 20 && p.z > 5 && p.z < 15) << p.x << " " << p.z;
    EXPECT_NEAR(p.y, 0.0f, 0.1f);   // set down on the street, then landed
}

TEST_F(CollisionGuards, WithoutAnyStreetBelowTheProbeLeavesTheHeroAboveTheLastSurfaceFound) {
    // No ground of the walkable layer anywhere: every probe finds the plain, and the last one
    // is where the hero is set down, a metre above it.
    for (const char* name : {"Ground", "Step", "PoolFloor"}) GameObject::Find(name)->layer = 0;
    ColliderBox("Plain", 0, Vector3(0, -0.5f, 0), Vector3(600, 1, 600));
    GameObject* volume = ColliderBox("Volume", 2, Vector3(-12, 1, -12), Vector3(4, 2, 4), true);
    volume->AddComponent<DontGoTrowBuilding>();
    Physics::SyncTransforms();
    Random::InitState(3);
    Vector3 start(-12, 0.0f, -12);
    hero->transform()->set_position(start);
    hero->GetComponent<Rigidbody>()->set_position(start);
    Steps(2);
    Vector3 p = Position();
    EXPECT_GT(Vector3::Distance(Vector3(p.x, 0, p.z), start), 2.0f);
    EXPECT_NEAR(p.y, 1.0f, 0.1f);
}

} // namespace
} // namespace game::testing
