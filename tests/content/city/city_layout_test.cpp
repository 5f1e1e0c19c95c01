// The demo city as the "Game" scene builds it: what stands where, on which layer, what the
// stash files and what the navigation mesh connects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/city/city.h"
#include "content/city/city_places.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "core/world/sector_manager.h"
#include "core/world/stash_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace platform;
namespace city = content::city;

constexpr int kTerrain = 8;
constexpr int kComplexStatic = 11;
constexpr int kWater = 4;
constexpr int kAmbient = 14;

class CityLayout : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
        SceneManager::LoadScene("Game");
        Frames(3, 1.0f / 60.0f);
        ASSERT_EQ(SceneManager::GetActiveScene().name(), "Game");
    }

    // The first thing below a point, looking down from 200 m above it.
    static bool Down(float x, float z, RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                     int mask = Physics::AllLayers) {
        return Physics::Raycast(Vector3(x, 200.0f, z), Vector3::down, hit, 400.0f, mask, triggers);
    }
    // A door marker of the parked car (`side` metres right of its centre), on the ground.
    static Vector3 DoorOfParkedCar(float side) {
        const Vector3 door = city::ParkedCar + Quaternion::Euler(0, city::ParkedCarHeading, 0) * Vector3(side, 0, 0.3f);
        return Vector3(door.x, city::SidewalkHeight, door.z);
    }
    static int LayerOf(const RaycastHit& hit) { return hit.collider ? hit.collider->gameObject()->layer : -1; }
};

// Looking down on the city's places finds the ground they stand on, open to the sky: no
// building, roof or prop covers a place the game sends the hero to.
TEST_F(CityLayout, EveryPlaceStandsOnOpenGroundAtItsHeight) {
    struct Place {
        const char* name;
        Vector3 at;
    };
    std::vector<Place> places = {
        {"spawn point", city::SpawnPoint},   {"hospital point", city::HospitalPoint},
        {"police point", city::PoliceStationPoint}, {"shop entrance", city::ShopEntrance},
        {"west port", city::PortWest},       {"east port", city::PortEast},
        {"parked car", city::ParkedCar},
        {"on the bridge", city::OverRiver},  {"avenue run end", city::AvenueRunEnd},
    };
    for (int k = 0; k < city::MetroCount; ++k) places.push_back({"metro", city::MetroStations[k]});
    for (int k = 0; k < city::QuestStartCount; ++k) places.push_back({"quest start", city::QuestStarts[k]});
    // Whoever stands there (the hero at the spawn point, a parked car) does not count.
    const int staticMask = Physics::AllLayers & ~((1 << 9) | (1 << 13));
    for (const auto& p : places) {
        RaycastHit hit;
        ASSERT_TRUE(Down(p.at.x, p.at.z, hit, QueryTriggerInteraction::Ignore, staticMask)) << p.name;
        EXPECT_EQ(LayerOf(hit), kTerrain) << p.name << " is covered by " << hit.collider->gameObject()->name;
        EXPECT_NEAR(hit.point.y, p.at.y, 0.01f) << p.name;
    }
    for (int k = 0; k < city::CollectionItemCount; ++k) {
        RaycastHit hit;
        ASSERT_TRUE(Down(city::CollectionItems[k].x, city::CollectionItems[k].z, hit));
        EXPECT_EQ(LayerOf(hit), kTerrain) << "collection item " << k;
        EXPECT_NEAR(city::CollectionItems[k].y - hit.point.y, 0.5f, 0.01f) << "collection item " << k;
    }
}

// The vehicle places (garage, resurrection points, ports) stand where the city keeps room
// for them.
TEST_F(CityLayout, VehiclePlacesStandAtTheCityPlaces) {
    struct Place {
        const char* path;
        Vector3 at;
    };
    const std::vector<Place> places = {
        {"RessurectPoints/HospitalRessurectPoint", city::HospitalPoint},
        {"RessurectPoints/PoliceRessurectPoint", city::PoliceStationPoint},
        {"RessurectPoints/PortWest", city::PortWest},
        {"RessurectPoints/PortEast", city::PortEast},
        {"GarageManager/ParkingSpot", city::ParkedCar},
    };
    for (const auto& p : places) {
        GameObject* object = GameObject::Find(p.path, true);
        ASSERT_NE(object, nullptr) << p.path;
        const Vector3 at = object->transform()->position();
        EXPECT_NEAR(at.x, p.at.x, 0.01f) << p.path;
        EXPECT_NEAR(at.z, p.at.z, 0.01f) << p.path;
    }
}

// What is under a point, by kind of place: the raised blocks, the carriageways, buildings
// and their roofs, the sea bed, the river bed and the bridge over it.
TEST_F(CityLayout, GroundRoadsBuildingsSeaAndRiverAreWhereTheLayoutPutsThem) {
    struct Probe {
        const char* what;
        float x, z;
        int layer;
        float y;       // the surface's height; NAN: only "above 20 m" (a roof)
    };
    const std::vector<Probe> probes = {
        {"carriageway of x = 0", 0.0f, 50.0f, kTerrain, 0.0f},
        {"crossing at the centre", 0.0f, 0.0f, kTerrain, 0.0f},
        {"sidewalk", city::SidewalkOffset, 50.0f, kTerrain, city::SidewalkHeight},
        {"hospital roof", city::Hospital.x, city::Hospital.z, kComplexStatic,
         city::SidewalkHeight + city::HospitalSize.y},
        {"garage roof", city::Garage.x, city::Garage.z, kComplexStatic, city::SidewalkHeight + city::GarageSize.y},
        {"sea bed", 0.0f, -480.0f, kTerrain, city::SeaBedY},
        {"river bed", city::RiverCenterX, 200.0f, kTerrain, city::RiverBedY},
        {"bridge deck", city::RiverCenterX, city::BridgeZ, kTerrain, 0.0f},
        {"pier deck", city::PierEast.x, city::PierEast.z, kTerrain, city::PierDeckY},
        {"quay", 50.0f, city::ShoreZ + 20.0f, kTerrain, city::SidewalkHeight},
        {"carriageway down to the shore", 0.0f, city::ShoreZ + 2.0f, kTerrain, 0.0f},
    };
    for (const auto& p : probes) {
        RaycastHit hit;
        ASSERT_TRUE(Down(p.x, p.z, hit)) << p.what;
        EXPECT_EQ(LayerOf(hit), p.layer) << p.what << ": " << hit.collider->gameObject()->name;
        EXPECT_NEAR(hit.point.y, p.y, 0.01f) << p.what;
    }
    // The river and the sea are water volumes on "Water" whose objects stand at the surface.
    for (const auto& [what, x, z] : {std::tuple{"sea", 0.0f, -480.0f}, std::tuple{"river", city::InRiver.x, city::InRiver.z}}) {
        RaycastHit hit;
        ASSERT_TRUE(Down(x, z, hit, QueryTriggerInteraction::Collide, 1 << kWater)) << what;
        EXPECT_TRUE(hit.collider->isTrigger()) << what;
        EXPECT_NEAR(hit.point.y, city::SeaLevel, 0.01f) << what;
        EXPECT_FLOAT_EQ(hit.collider->transform()->position().y, city::SeaLevel) << what;
    }
    // Off the bridge over the river there is no ground at y = 0.
    RaycastHit hit;
    ASSERT_TRUE(Down(city::InRiver.x, city::InRiver.z, hit));
    EXPECT_LT(hit.point.y, city::SeaLevel);
}

// Buildings stand in every ordinary block, 20 to 60 m high, on "ComplexStaticObject", and
// never on the avenues or their sidewalks.
TEST_F(CityLayout, BuildingsFillTheBlocksAndLeaveTheAvenuesClear) {
    int buildings = 0;
    for (GameObject* object : SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (object->name != "City") continue;
        for (Collider* c : object->GetComponentsInChildren<Collider>(true)) {
            if (c->gameObject()->name.rfind("Building_", 0) != 0) continue;
            ++buildings;
            EXPECT_EQ(c->gameObject()->layer, kComplexStatic);
            const Bounds b = c->bounds();
            EXPECT_GE(b.size().y, 19.99f);
            EXPECT_LE(b.size().y, 60.01f);
            for (int k = 0; k < city::AvenueCount; ++k) {
                const float avenue = city::AvenueFirst + city::AvenueSpacing * static_cast<float>(k);
                const float clear = city::AvenueWidth * 0.5f;
                EXPECT_FALSE(b.min().x < avenue + clear && b.max().x > avenue - clear) << c->gameObject()->name;
                EXPECT_FALSE(b.min().z < avenue + clear && b.max().z > avenue - clear) << c->gameObject()->name;
            }
        }
    }
    EXPECT_GT(buildings, 200);
    // The avenue the hero runs along is clear at body height from the spawn point to its end.
    const Vector3 from = city::AvenueRunStart + Vector3(0, 1.0f, 0);
    const Vector3 to = city::AvenueRunEnd + Vector3(0, 1.0f, 0);
    EXPECT_FALSE(Physics::Linecast(from, to));
    for (float side : {-0.45f, 0.45f})
        EXPECT_FALSE(Physics::Linecast(from + Vector3(side, 0, 0), to + Vector3(side, 0, 0))) << side;
}

// The places' zones are triggers on "AmbiantSound".
TEST_F(CityLayout, AmbientZonesAreTriggersOnTheirLayer) {
    for (const char* name : {"City/AmbientZones/Park", "City/AmbientZones/Harbour", "City/AmbientZones/Traffic"}) {
        GameObject* zone = GameObject::Find(name);
        ASSERT_NE(zone, nullptr) << name;
        EXPECT_EQ(zone->layer, kAmbient) << name;
        auto* box = zone->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isTrigger()) << name;
    }
}

// The stash has filed the props and traffic lights by sector: those near the camera are
// on, those in sectors far from it are off.
TEST_F(CityLayout, TheStashSwitchesOffPropsOutsideTheActiveSectors) {
    auto* stash = game::StashManager::Instance();
    ASSERT_NE(stash, nullptr);
    auto* sectors = game::SectorManager::Instance();
    const int near = sectors->GetSector(Vector3(10, 0, 10));
    const int far = sectors->GetSector(Vector3(450, 0, 450));
    ASSERT_NE(stash->SectorObjects(near), nullptr);
    ASSERT_NE(stash->SectorObjects(far), nullptr);
    ASSERT_FALSE(stash->SectorObjects(far)->empty());
    for (const auto& ref : *stash->SectorObjects(near)) {
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->activeSelf()) << ref->name;
    }
    for (const auto& ref : *stash->SectorObjects(far)) {
        ASSERT_TRUE(ref);
        EXPECT_FALSE(ref->activeSelf()) << ref->name;
    }
}

// The navigation mesh is baked from the city on first use: the hero's home connects with
// the hospital and the shop along the sidewalks, across the bridge to the west bank, and
// the water is no part of it.
TEST_F(CityLayout, NavigationConnectsThePlacesOverTheBridgeButNotThroughWater) {
    struct Route {
        const char* what;
        Vector3 from, to;
    };
    const std::vector<Route> routes = {
        {"home to hospital", city::SpawnPoint, city::HospitalPoint},
        {"home to shop", city::SpawnPoint, city::ShopEntrance},
        {"home to police", city::SpawnPoint, city::PoliceStationPoint},
        {"over the bridge", city::SpawnPoint, Vector3(-485.0f, city::SidewalkHeight, 10.0f)},
        {"to the east pier", city::SpawnPoint, city::PortEast},
        // The doors of the parked car, where the hero walks to get in (its door markers).
        {"to the car's right door", city::SpawnPoint, DoorOfParkedCar(1.5f)},
        {"to the car's left door", city::SpawnPoint, DoorOfParkedCar(-1.5f)},
    };
    for (const auto& r : routes) {
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(r.from, r.to, NavMesh::AllAreas, path)) << r.what;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << r.what;
        ASSERT_FALSE(path.corners.empty()) << r.what;
        EXPECT_LT(Vector3::Distance(path.corners.back(), r.to), 1.0f) << r.what;
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(city::RiverCenterX, 0.0f, 200.0f), hit, 2.0f, NavMesh::AllAreas))
        << "nothing walkable within 2 m of the river's surface";
}

} // namespace
