#pragma once
// The game's hero on a 600 m navigable plain with the city's police car, its officer and its
// autopilot: a police car is put down as traffic spawns one (the car, its autopilot at the
// driver's seat, the officer at the wheel) and starts its chase.
#include "character/factions/factions_manager.h"
#include "content/templates/npc_templates.h"
#include "content/templates/police_car.h"
#include "tests/character/vehicles/hero_beside_a_car.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/police/autopilot.h"

namespace game::testing {

class PoliceChase : public HeroBesideACar {
protected:
    struct PoliceCar {
        DrivableCar* car = nullptr;
        Autopilot* pilot = nullptr;
        DummyDriver* officer = nullptr;
    };

    void SetUp() override {
        HeroBesideACar::SetUp();
        PoolManager::Instance().ReturnToPool(car->gameObject());   // the parked car is not needed
        GameObject* plain = ColliderBox("Plain", 8, Vector3(0, -0.5f, 0), Vector3(600, 1, 600));
        plain->AddComponent<NavMeshSource>()->size = Vector3(600, 1, 600);
        GameObject* factionsObject = GameObject::Create("Factions");
        factionsObject->SetActive(false);
        factions = factionsObject->AddComponent<FactionsManager>();
        factionsObject->SetActive(true);
        Scene& scene = SceneManager::GetActiveScene();
        content::BuildNpcTemplates(scene);
        made = content::BuildPoliceCarTemplates(scene);
        Steps(2);
    }

    PoliceCar Spawn(const Vector3& at, float heading) {
        PoolManager& pool = PoolManager::Instance();
        PoliceCar spawned;
        GameObject* carObject = pool.GetFromPool(made.policeCar, at, Quaternion::Euler(0, heading, 0));
        spawned.car = carObject->GetComponent<DrivableCar>();
        Transform* seat = spawned.car->VehiclePoints.TrafficDriverPosition.get();
        GameObject* pilotObject = pool.GetFromPool(made.autopilot, seat->position(), seat->rotation());
        pilotObject->transform()->SetParent(carObject->transform());
        spawned.pilot = pilotObject->GetComponent<Autopilot>();
        spawned.officer = DummyDriver::SeatNew(made.policeDriver->GetComponent<DummyDriver>(), spawned.car);
        spawned.pilot->InitChase(spawned.car->MainRigidbody());
        return spawned;
    }

    static float FlatDistance(const Vector3& a, const Vector3& b) {
        return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
    }

    FactionsManager* factions = nullptr;
    content::PoliceCarTemplates made;
};

} // namespace game::testing
