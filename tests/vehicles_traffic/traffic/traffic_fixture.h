/*
 * Builds a fresh traffic scene before each test and gives the derived fixtures pointers into it.
 * The road maps take the same route as real ones: Line links points into a chain and writes them
 * out as text, Asset wraps that text, and the manager gets it through its serialized map fields.
 * SetUp does not call AwakeDeferred, so a test can still swap a map, add weight objects or change
 * the pedestrian and vehicle limits, and then call it.
 */
#pragma once
// A small traffic scene: flat ground, a main camera at the origin over the sector grid's default 10 x 10
// sectors of 100 m, the pool, the factions, the parked car's templates as the only traffic car,
// a traffic driver and a police driver template, and a traffic manager reading two small road
// maps: a two-lane road along x at z = 50 with a point every 25 m from x = -300 to 300, and a
// sidewalk beside it at z = 56.
#include <memory>
#include <string>
#include <vector>

#include "character/factions/factions_manager.h"
#include "combat/npc/npc_list_scriptable.h"
#include "content/layers.h"
#include "content/templates/car.h"
#include "core/pool/pool_manager.h"
#include "core/world/sector_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/police/autopilot.h"
#include "vehicles_traffic/roads/road_map.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_list_scriptable.h"

namespace fixtures {

// A derived SetUp must call this one before anything else, since the pointers below are null until
// it has run.
class TrafficTest : public EngineTest {
protected:
    // A layer index, not a mask: physics queries and CollisionDetectionLayes need it shifted, 1 <<
    // 13.
    static constexpr int kBigDynamic = 13;

    void SetUp() override {
        EngineTest::SetUp();
        using namespace game;
        content::RegisterLayersAndTags();
        platform::Scene& scene = platform::SceneManager::GetActiveScene();
        GameObject* camera = GameObject::Create("Main Camera");
        // Camera::main() finds the camera by this tag; tests move it to bring cars into range.
        camera->tag = "MainCamera";
        camera->AddComponent<platform::Camera>();
        // The box is 1 high and centred at y = -0.5, so its top lies at y = 0.
        ColliderBox("Ground", 8, {0, -0.5f, 0}, {2000, 1, 2000});
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        sectors = GameObject::Create("SectorManager")->AddComponent<SectorManager>();
        GameObject* factionsObject = GameObject::Create("Factions");
        factions = factionsObject->AddComponent<FactionsManager>();

        carTemplate = content::BuildCarTemplates(scene);
        GameObject* driver = scene.CreateTemplate("TrafficDriver");
        driver->layer = 15;
        auto* trigger = driver->AddComponent<platform::BoxCollider>();
        trigger->set_isTrigger(true);
        trigger->set_size({2.0f, 1.5f, 2.0f});
        driverTemplate = driver->AddComponent<TrafficDriver>();
        GameObject* police = scene.CreateTemplate("Autopilot");
        police->AddComponent<Autopilot>();

        GameObject* trafficObject = GameObject::Create("TrafficManager");
        // Kept inactive until its fields are filled, so the manager first becomes active with its
        // prefabs, lists and maps in place.
        trafficObject->SetActive(false);
        traffic = trafficObject->AddComponent<TrafficManager>();
        traffic->VehiclesPrefab = {platform::Ref<DrivableVehicle>(carTemplate->GetComponent<DrivableVehicle>())};
        traffic->CopVehiclesPrefab = traffic->VehiclesPrefab;
        traffic->TrafficDriverPrefab = driverTemplate;
        traffic->AutopilotPrefab = police;
        traffic->CollisionDetectionLayes = 1 << kBigDynamic;
        // The driver tests rely on this width: eastbound lane n runs at z = 50 - 2 * (n - 0.5), so
        // lane 1 is at 49 and lane 2 at 47.
        traffic->RoadLineSize = 2.0f;
        traffic->SpawnedVehiclesList = ScriptableObject::CreateInstance<VehicleListScriptable>();
        traffic->SpawnedNPCsList = ScriptableObject::CreateInstance<NPCListScriptable>();
        traffic->SerializedMapForVehicle = Asset("Cars", Line(-300.0f, 300.0f, 25.0f, 50.0f, 0.0f, 2));
        traffic->SerializedMapForPedestrian = Asset("Walks", Line(-300.0f, 300.0f, 25.0f, 56.0f, 0.15f, 3));
        trafficObject->SetActive(true);
    }

    static std::shared_ptr<platform::TextAsset> Asset(const std::string& name, const std::string& text) {
        auto asset = std::make_shared<platform::TextAsset>();
        asset->name = name;
        asset->text = text;
        return asset;
    }

    // The text of a straight chain of points along x.
    static std::string Line(float from, float to, float step, float z, float y, int lanes) {
        game::RoadPointArray points;
        // Both ends are included when the step divides the range exactly: 10 to 90 by 20 gives 10,
        // 30, 50, 70 and 90. The step must be positive or the loop never ends.
        for (float x = from; x <= to; x += step) {
            auto point = std::make_shared<game::RoadPoint>();
            point->Point = platform::Vector3(x, y, z);
            point->LineCount = lanes;
            // Neighbours are linked both ways, so the chain can be travelled in either direction.
            // The new point is appended only afterwards, because back() must still be the previous
            // one here.
            if (!points.empty()) {
                auto forward = std::make_shared<game::RoadLink>();
                forward->Link = point;
                points.back()->RoadLinks.push_back(forward);
                auto back = std::make_shared<game::RoadLink>();
                back->Link = points.back();
                point->RoadLinks.push_back(back);
            }
            points.push_back(point);
        }
        // The text has to be written before the move below hands the points to the map.
        const std::string text = game::RoadMap::Write(points);
        game::RoadMap owner(std::move(points));
        return text;
    }

    // The road point at x on the road.
    std::shared_ptr<game::RoadPoint> RoadPointAt(float x) const {
        // Compares floats exactly, so x must be a point's own coordinate: 100 or 125 match on the
        // 25 m road, 110 yields null.
        for (const auto& point : traffic->listRoadPoints())
            if (point->Point.x == x) return point;
        return nullptr;
    }

    // Searches inactive objects too, then counts just those the pool has handed out.
    int TrafficDriversInUse() const {
        int count = 0;
        for (auto* driver : platform::FindObjectsOfType<game::TrafficDriver>(true))
            count += pool->InUse(driver->gameObject()) ? 1 : 0;
        return count;
    }

    game::PoolManager* pool = nullptr;
    game::SectorManager* sectors = nullptr;
    game::FactionsManager* factions = nullptr;
    game::TrafficManager* traffic = nullptr;
    platform::GameObject* carTemplate = nullptr;
    game::TrafficDriver* driverTemplate = nullptr;
};

} // namespace fixtures
