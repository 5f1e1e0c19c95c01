// The demo city as the "Game" scene builds it: what stands where, on which layer, what the
// stash files and what the navigation mesh connects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "progression/respawners/object_respawner.h"
#include "content/city/city.h"
#include "character/collision_guards/dont_go_trow_building.h"
#include "core/world/pseudo_dynamic_object.h"
#include "vehicles_traffic/lights/traffic_light.h"
#include "content/city/city_places.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "core/world/sector_manager.h"
#include "core/world/stash_manager.h"
#include "vehicles_traffic/garage/garage_sensor.h"
#include "tests/fixtures/game_scene_fixture.h"

namespace {

using namespace platform;
namespace city = content::city;

constexpr int kIgnoreRaycast = 2;
constexpr int kTerrain = 8;
constexpr int kSimpleStatic = 10;
constexpr int kComplexStatic = 11;
constexpr int kWater = 4;
constexpr int kAmbient = 14;

class CityLayout : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
        fixtures::TodaysBonusTaken();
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
        {"GarageRespawner", city::ParkedCar},
        {"GarageSensor", city::ParkedCar},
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

// Each place the game looks up is an object of the city at its coordinates: the buildings
// with their boxes on "ComplexStaticObject" over their footprints, the markers in front of
// them, the metro entrances with their walls, the quest starts and collection items, the
// piers' decks and the bridge's deck on "Terrain".
TEST_F(CityLayout, EveryPlaceIsAnObjectOfTheCityWhereTheLayoutPutsIt) {
    struct Solid {
        std::string path;
        Vector3 center;   // of its footprint (y unused)
        Vector3 size;     // footprint x and z; y: its height
        int layer;
    };
    const std::vector<Solid> solids = {
        {"City/Places/Garage", city::Garage, city::GarageSize, kComplexStatic},
        {"City/Places/Hospital", city::Hospital, city::HospitalSize, kComplexStatic},
        {"City/Places/PoliceStation", city::PoliceStation, city::PoliceStationSize, kComplexStatic},
        {"City/Places/Shop", city::Shop, city::ShopSize, kComplexStatic},
        {"City/SeaBed/PierWest/Deck", city::PierWest, Vector3(city::PierWidth, 1.0f, city::PierLength), kTerrain},
        {"City/SeaBed/PierEast/Deck", city::PierEast, Vector3(city::PierWidth, 1.0f, city::PierLength), kTerrain},
        {"City/RiverBed/Bridge/Deck", city::OverRiver, Vector3(city::BridgeLength, city::BridgeDeckThickness,
                                                               city::AvenueWidth), kTerrain},
    };
    for (const auto& s : solids) {
        GameObject* object = GameObject::Find(s.path);
        ASSERT_NE(object, nullptr) << s.path;
        EXPECT_EQ(object->layer, s.layer) << s.path;
        auto* box = object->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << s.path;
        EXPECT_FALSE(box->isTrigger()) << s.path;
        const Bounds b = box->bounds();
        EXPECT_NEAR(b.center.x, s.center.x, 0.01f) << s.path;
        EXPECT_NEAR(b.center.z, s.center.z, 0.01f) << s.path;
        EXPECT_NEAR(b.size().x, s.size.x, 0.01f) << s.path;
        EXPECT_NEAR(b.size().y, s.size.y, 0.01f) << s.path;
        EXPECT_NEAR(b.size().z, s.size.z, 0.01f) << s.path;
    }

    struct Point {
        std::string path;
        Vector3 at;
    };
    std::vector<Point> points = {
        {"City/Places/SpawnPoint", city::SpawnPoint},
        {"City/Places/HospitalPoint", city::HospitalPoint},
        {"City/Places/PoliceStationPoint", city::PoliceStationPoint},
        {"City/Places/ShopEntrance", city::ShopEntrance},
    };
    for (int k = 0; k < city::MetroCount; ++k)
        points.push_back({"City/Places/Metro_" + std::to_string(k + 1), city::MetroStations[k]});
    for (int k = 0; k < city::QuestStartCount; ++k)
        points.push_back({"City/Places/QuestStart_" + std::to_string(k + 1), city::QuestStarts[k]});
    for (int k = 0; k < city::CollectionItemCount; ++k)
        points.push_back({"City/Places/CollectionItem_" + std::to_string(k + 1), city::CollectionItems[k]});
    for (const auto& p : points) {
        GameObject* object = GameObject::Find(p.path);
        ASSERT_NE(object, nullptr) << p.path;
        EXPECT_LT(Vector3::Distance(object->transform()->position(), p.at), 0.01f) << p.path;
    }
    // The spawn point faces north along the avenue.
    const Vector3 north = GameObject::Find("City/Places/SpawnPoint")->transform()->forward();
    EXPECT_NEAR(north.z, 1.0f, 1e-4f);

    // A metro entrance: three low walls on "SimpleStaticObject", open on one side, beside the
    // entrance without covering it.
    for (int k = 0; k < city::MetroCount; ++k) {
        const std::string path = "City/Places/Metro_" + std::to_string(k + 1);
        for (const char* wall : {"WallLeft", "WallRight", "WallBack"}) {
            GameObject* object = GameObject::Find(path + "/" + wall);
            ASSERT_NE(object, nullptr) << path << "/" << wall;
            EXPECT_EQ(object->layer, kSimpleStatic) << path << "/" << wall;
            const Bounds b = object->GetComponent<BoxCollider>()->bounds();
            EXPECT_FALSE(b.Contains(city::MetroStations[k] + Vector3(0, 0.5f, 0))) << path << "/" << wall;
            EXPECT_LT(Vector3::Distance(b.center, city::MetroStations[k]), 3.0f) << path << "/" << wall;
        }
    }
}

// Every avenue, along x and along z, between every pair of its crossings: an open
// carriageway at y = 0 and a sidewalk on each side at the kerb's height, both on "Terrain",
// with nothing standing on the sidewalk's centre line.
TEST_F(CityLayout, EveryAvenueHasItsCarriagewayAndBothSidewalksBetweenItsCrossings) {
    const int staticMask = Physics::AllLayers & ~((1 << 9) | (1 << 13));
    struct Across {
        float offset;   // from the avenue's axis
        float y;
        const char* what;
    };
    const Across across[] = {
        {-city::SidewalkOffset, city::SidewalkHeight, "sidewalk"}, {-2.0f, 0.0f, "carriageway"},
        {2.0f, 0.0f, "carriageway"}, {city::SidewalkOffset, city::SidewalkHeight, "sidewalk"},
    };
    int probes = 0;
    for (int k = 0; k < city::AvenueCount; ++k) {
        const float axis = city::AvenueFirst + city::AvenueSpacing * static_cast<float>(k);
        // The middle of each stretch between crossings, north of the shore and east of the river.
        for (float along = -350.0f; along < city::HalfSize; along += city::AvenueSpacing) {
            for (const bool alongZ : {true, false}) {
                for (const Across& a : across) {
                    const float x = alongZ ? axis + a.offset : along;
                    const float z = alongZ ? along : axis + a.offset;
                    RaycastHit hit;
                    ASSERT_TRUE(Down(x, z, hit, QueryTriggerInteraction::Ignore, staticMask)) << x << ", " << z;
                    EXPECT_EQ(LayerOf(hit), kTerrain) << a.what << " at " << x << ", " << z << ": "
                                                      << hit.collider->gameObject()->name;
                    EXPECT_NEAR(hit.point.y, a.y, 0.01f) << a.what << " at " << x << ", " << z;
                    ++probes;
                }
            }
        }
    }
    EXPECT_EQ(probes, city::AvenueCount * 9 * 2 * 4);
}

// Every crossing of the avenues (all 81 lie on land, east of the river and north of the
// shore) has a traffic light on each of its four corners, at the kerb and off the
// carriageways, in place of the stand-ins the lights generator replaced: each faces the cars
// of the approach on its kerbside and holds a barrier on "TrafficPseudoObstacles" across
// that approach's two lanes before the crossing; the lights of one avenue share their phase,
// the other avenue's run opposite (red against green). The crossing itself is open road.
TEST_F(CityLayout, EveryCrossingHasFourTrafficLightsAtItsCorners) {
    GameObject* container = GameObject::Find("City/Roads/Traffic Lights", true);
    ASSERT_NE(container, nullptr);
    std::map<std::pair<int, int>, std::vector<game::TrafficLight*>> byCrossing;
    for (game::TrafficLight* light : container->GetComponentsInChildren<game::TrafficLight>(true)) {
        const Vector3 p = light->transform()->position();
        byCrossing[{static_cast<int>(std::lround(p.x / 100.0f)), static_cast<int>(std::lround(p.z / 100.0f))}]
            .push_back(light);
    }
    int crossings = 0;
    for (int i = 0; i < city::AvenueCount; ++i) {
        for (int j = 0; j < city::AvenueCount; ++j) {
            const std::string path = "City/Roads/Crossing_" + std::to_string(i) + "_" + std::to_string(j);
            GameObject* crossing = GameObject::Find(path, true);
            ASSERT_NE(crossing, nullptr) << path;
            ++crossings;
            const Vector3 c(city::AvenueFirst + city::AvenueSpacing * static_cast<float>(i), 0.0f,
                            city::AvenueFirst + city::AvenueSpacing * static_cast<float>(j));
            EXPECT_LT(Vector3::Distance(crossing->transform()->position(), c), 0.01f) << path;
            for (int k = 0; k < crossing->transform()->childCount(); ++k)
                EXPECT_FALSE(crossing->transform()->GetChild(k)->gameObject()->activeSelf()) << path << " a stand-in is left";
            const auto& lights = byCrossing[{static_cast<int>(std::lround(c.x / 100.0f)),
                                             static_cast<int>(std::lround(c.z / 100.0f))}];
            ASSERT_EQ(lights.size(), 4u) << path;
            std::map<std::pair<bool, bool>, int> corners;
            std::map<bool, std::vector<bool>> redFirstByAvenue;   // along z (north-south) or not
            const float carriageway = city::AvenueWidth * 0.5f - city::SidewalkWidth;
            for (game::TrafficLight* light : lights) {
                Transform* post = light->transform()->Find("TrafficLightWorkpiece");
                ASSERT_NE(post, nullptr) << path;
                const Vector3 p = post->position();
                EXPECT_EQ(post->gameObject()->layer, kSimpleStatic) << path;
                EXPECT_GT(std::abs(p.x - c.x), carriageway) << path << " a light stands on the road";
                EXPECT_GT(std::abs(p.z - c.z), carriageway) << path << " a light stands on the road";
                EXPECT_LT(std::abs(p.x - c.x), city::AvenueWidth * 0.5f) << path;
                EXPECT_LT(std::abs(p.z - c.z), city::AvenueWidth * 0.5f) << path;
                ++corners[{p.x > c.x, p.z > c.z}];
                // The light faces its oncoming cars, which come from beyond its barrier.
                Transform* barrier = light->transform()->Find("Barrier");
                ASSERT_NE(barrier, nullptr) << path;
                EXPECT_EQ(barrier->gameObject()->layer, 16) << path;
                const Vector3 b = barrier->position();
                const Vector3 facing = light->transform()->forward();
                const bool alongZ = std::abs(facing.z) > 0.9f;
                EXPECT_TRUE(alongZ || std::abs(facing.x) > 0.9f) << path;
                const float out = alongZ ? b.z - c.z : b.x - c.x;        // along the approach
                const float across = alongZ ? b.x - c.x : b.z - c.z;     // across its lanes
                EXPECT_GT(std::abs(out), city::AvenueWidth * 0.5f) << path << " the barrier is in the crossing";
                EXPECT_GT(out * (alongZ ? facing.z : facing.x), 0.0f) << path << " the barrier is behind the light";
                EXPECT_LT(std::abs(across), carriageway) << path << " the barrier is off the carriageway";
                // Cars drive on the right: the approach's lanes are on the side of its post.
                EXPECT_GT(across * (alongZ ? p.x - c.x : p.z - c.z), 0.0f) << path;
                redFirstByAvenue[alongZ].push_back(light->RedFirst);
            }
            EXPECT_EQ(corners.size(), 4u) << path << ": one light on each corner";
            ASSERT_EQ(redFirstByAvenue[true].size(), 2u) << path;
            ASSERT_EQ(redFirstByAvenue[false].size(), 2u) << path;
            EXPECT_EQ(redFirstByAvenue[true][0], redFirstByAvenue[true][1]) << path;
            EXPECT_EQ(redFirstByAvenue[false][0], redFirstByAvenue[false][1]) << path;
            EXPECT_NE(redFirstByAvenue[true][0], redFirstByAvenue[false][0]) << path;
            RaycastHit hit;
            ASSERT_TRUE(Down(c.x, c.z, hit)) << path;
            EXPECT_EQ(LayerOf(hit), kTerrain) << path;
            EXPECT_NEAR(hit.point.y, 0.0f, 0.01f) << path;
        }
    }
    EXPECT_EQ(crossings, city::AvenueCount * city::AvenueCount);
    EXPECT_EQ(static_cast<int>(container->GetComponentsInChildren<game::TrafficLight>(true).size()),
              4 * city::AvenueCount * city::AvenueCount);
}

// The central crossing's lights run at the start: the avenue x = 0 shows red with its
// barriers up while the avenue z = 0 shows green with its barriers down.
TEST_F(CityLayout, TheCentralCrossingShowsRedOneWayAndGreenTheOther) {
    GameObject* container = GameObject::Find("City/Roads/Traffic Lights", true);
    ASSERT_NE(container, nullptr);
    int seen = 0;
    for (game::TrafficLight* light : container->GetComponentsInChildren<game::TrafficLight>(true)) {
        const Vector3 p = light->transform()->position();
        if (std::abs(p.x) > 10.0f || std::abs(p.z) > 10.0f) continue;
        ++seen;
        ASSERT_TRUE(light->gameObject()->activeInHierarchy());
        const bool alongZ = std::abs(light->transform()->forward().z) > 0.9f;
        using Color = game::TrafficLight::TrafficLightColor;
        EXPECT_EQ(light->CurrentColor(), alongZ ? Color::Red : Color::Green);
        EXPECT_EQ(light->transform()->Find("Barrier")->gameObject()->activeSelf(), alongZ);
        EXPECT_EQ(light->transform()->Find("RedLamp")->gameObject()->activeSelf(), alongZ);
        EXPECT_EQ(light->transform()->Find("GreenLamp")->gameObject()->activeSelf(), !alongZ);
        EXPECT_FALSE(light->transform()->Find("YellowLamp")->gameObject()->activeSelf());
    }
    EXPECT_EQ(seen, 4);
}

// The city's grid is the sector manager's: 10 x 10 sectors of 100 m from -500 to 500.
TEST_F(CityLayout, TheSectorGridCoversTheCityInTenByTenSectorsOfAHundredMetres) {
    auto* sectors = game::SectorManager::Instance();
    ASSERT_NE(sectors, nullptr);
    EXPECT_FLOAT_EQ(sectors->SectorSize, city::SectorSize);
    EXPECT_EQ(sectors->SectorLineCount, city::SectorLineCount);
    struct Probe {
        float x, z;
        int sector;
    };
    const std::vector<Probe> probes = {
        {-499.0f, -499.0f, 0}, {499.0f, -499.0f, 9}, {-499.0f, 499.0f, 90}, {499.0f, 499.0f, 99},
        {1.0f, 1.0f, 55},      {-1.0f, -1.0f, 44},   {-401.0f, 0.5f, 50},   {city::SpawnPoint.x, city::SpawnPoint.z, 55},
        {501.0f, 0.0f, -1},    {0.0f, -501.0f, -1},
    };
    for (const auto& p : probes)
        EXPECT_EQ(sectors->GetSector(Vector3(p.x, 0, p.z)), p.sector) << p.x << ", " << p.z;
}

// Each of the city's colliders is on the layer of its kind: ground and decks on "Terrain",
// buildings, pillars and the edge on "ComplexStaticObject", small props on
// "SimpleStaticObject", the traffic lights' barriers on "TrafficPseudoObstacles", and the
// only triggers are the water, the ambient zones, the buildings' inside guards and the
// barriers.
TEST_F(CityLayout, EveryColliderOfTheCityIsOnTheLayerOfItsKind) {
    const std::vector<std::pair<std::string, int>> kinds = {
        {"Block_", kTerrain},         {"Land", kTerrain},           {"SeaBed", kTerrain},
        {"RiverBed", kTerrain},       {"Deck", kTerrain},           {"Building_", kComplexStatic},
        {"Garage", kComplexStatic},   {"Hospital", kComplexStatic}, {"PoliceStation", kComplexStatic},
        {"Shop", kComplexStatic},     {"Pillar", kComplexStatic},
        {"SouthPark", kAmbient},      {"AvenueEast", kAmbient},     {"AvenueWest", kAmbient},
        {"North", kComplexStatic},
        {"South", kComplexStatic},    {"East", kComplexStatic},     {"West", kComplexStatic},
        {"LampPost_", kSimpleStatic}, {"Bin", kSimpleStatic},       {"Hydrant", kSimpleStatic},
        {"Tree_", kSimpleStatic},     {"Bench_", kSimpleStatic},    {"Bollard", kSimpleStatic},
        {"TrafficLightWorkpiece", kSimpleStatic}, {"Barrier", 16}, {"Rail", kSimpleStatic},  {"Wall", kSimpleStatic},
        {"Inside", kIgnoreRaycast},   {"Park", kAmbient},           {"Harbour", kAmbient},
        {"Traffic", kAmbient},
    };
    std::map<std::string, int> seen;
    GameObject* root = GameObject::Find("City");
    ASSERT_NE(root, nullptr);
    for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
        const std::string& name = c->gameObject()->name;
        const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                       [&](const auto& k) { return name.rfind(k.first, 0) == 0; });
        ASSERT_NE(kind, kinds.end()) << "a collider of no known kind: " << name;
        EXPECT_EQ(c->gameObject()->layer, kind->second) << name;
        const bool trigger = kind->second == kAmbient || kind->first == "Inside" || kind->first == "Barrier";
        EXPECT_EQ(c->isTrigger(), trigger) << name;
        ++seen[kind->first];
    }
    for (const auto& [prefix, layer] : kinds) EXPECT_GT(seen[prefix], 0) << "no " << prefix << " in the city";
    // The water volumes stand beside the city root, on "Water".
    for (const char* name : {"Sea", "River"}) {
        GameObject* water = GameObject::Find(name);
        ASSERT_NE(water, nullptr) << name;
        EXPECT_EQ(water->layer, kWater) << name;
        ASSERT_NE(water->GetComponent<BoxCollider>(), nullptr) << name;
        EXPECT_TRUE(water->GetComponent<BoxCollider>()->isTrigger()) << name;
    }
}

// Every building has its inside guard: a trigger a metre inside its walls and roof, off the
// ordinary casts, that sets a hero who got in back out on the street.
TEST_F(CityLayout, EveryBuildingHasATriggerAMetreInsideItsWallsAndRoof) {
    GameObject* root = GameObject::Find("City");
    int buildings = 0;
    for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
        GameObject* building = c->gameObject();
        const std::string& name = building->name;
        if (building->layer != kComplexStatic || name == "Pillar" || building->transform()->parent()->gameObject()->name == "Edge")
            continue;
        ++buildings;
        Transform* inside = building->transform()->Find("Inside");
        ASSERT_NE(inside, nullptr) << name;
        EXPECT_EQ(inside->gameObject()->layer, kIgnoreRaycast) << name;
        ASSERT_NE(inside->GetComponent<game::DontGoTrowBuilding>(), nullptr) << name;
        auto* guard = inside->GetComponent<BoxCollider>();
        ASSERT_NE(guard, nullptr) << name;
        EXPECT_TRUE(guard->isTrigger()) << name;
        const Bounds outer = c->bounds();
        const Bounds inner = guard->bounds();
        EXPECT_NEAR(inner.min().x, outer.min().x + 1.0f, 0.01f) << name;
        EXPECT_NEAR(inner.max().x, outer.max().x - 1.0f, 0.01f) << name;
        EXPECT_NEAR(inner.min().z, outer.min().z + 1.0f, 0.01f) << name;
        EXPECT_NEAR(inner.max().z, outer.max().z - 1.0f, 0.01f) << name;
        EXPECT_NEAR(inner.min().y, outer.min().y, 0.01f) << name;
        EXPECT_NEAR(inner.max().y, outer.max().y - 1.0f, 0.01f) << name;
    }
    EXPECT_GT(buildings, 200);
}

// The stash files every prop and traffic light of the city, each into the sector it stands
// in, and nothing twice.
TEST_F(CityLayout, TheStashFilesEveryPropIntoTheSectorItStandsIn) {
    auto* stash = game::StashManager::Instance();
    auto* sectors = game::SectorManager::Instance();
    ASSERT_NE(stash, nullptr);
    ASSERT_NE(sectors, nullptr);
    std::map<int, int> filed;   // instance id -> times filed
    for (int s = 0; s < city::SectorLineCount * city::SectorLineCount; ++s) {
        const auto* objects = stash->SectorObjects(s);
        ASSERT_NE(objects, nullptr) << s;
        for (const auto& ref : *objects) {
            ASSERT_TRUE(ref) << s;
            EXPECT_EQ(sectors->GetSector(ref->transform()->position()), s) << ref->name;
            ++filed[ref->GetInstanceID()];
        }
    }
    GameObject* root = GameObject::Find("City");
    int expected = 0;
    auto count = [&](GameObject* object) {
        ++expected;
        EXPECT_EQ(filed[object->GetInstanceID()], 1) << object->name << " at " << object->transform()->position().x
                                                     << ", " << object->transform()->position().z;
    };
    for (auto* prop : root->GetComponentsInChildren<game::PseudoDynamicObject>(true)) count(prop->gameObject());
    for (auto* light : root->GetComponentsInChildren<game::TrafficLight>(true)) count(light->gameObject());
    // The places where the demo's people stand come back with their sector too, the people
    // of a quest among them (who are there only while their quest runs as well).
    for (auto* respawner : FindObjectsOfType<game::ObjectRespawner>(true)) count(respawner->gameObject());
    // So does the garage's sensor, which retries a waiting vehicle only while switched on.
    for (auto* sensor : FindObjectsOfType<game::GarageSensor>(true)) count(sensor->gameObject());
    EXPECT_EQ(static_cast<int>(filed.size()), expected);
    EXPECT_GT(expected, 300);
}

// The two parks hold trees and benches and no building.
TEST_F(CityLayout, TheParksHoldTreesAndBenchesAndNoBuilding) {
    GameObject* root = GameObject::Find("City");
    for (const auto& park : city::Parks) {
        const float hx = park.size.x * 0.5f, hz = park.size.z * 0.5f;
        auto inside = [&](const Vector3& p) {
            return std::abs(p.x - park.center.x) < hx && std::abs(p.z - park.center.z) < hz;
        };
        int trees = 0, benches = 0, buildings = 0;
        for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
            const std::string& name = c->gameObject()->name;
            // The transform's place: a prop stashed with its sector has no bounds in the world.
            if (!inside(c->transform()->position())) continue;
            if (name.rfind("Tree_", 0) == 0) ++trees;
            if (name.rfind("Bench_", 0) == 0) ++benches;
            if (c->gameObject()->layer == kComplexStatic) ++buildings;
        }
        EXPECT_GE(trees, 8) << park.center.x << ", " << park.center.z;
        EXPECT_EQ(benches, 4) << park.center.x << ", " << park.center.z;
        EXPECT_EQ(buildings, 0) << park.center.x << ", " << park.center.z;
    }
}

} // namespace
