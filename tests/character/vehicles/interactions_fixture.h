#pragma once
// The parked-car fixture for getting in and out: the hero of the vehicle fixture with the
// get-in and get-out buttons and the seat's driver-status template; the hero's hooks add
// listeners to the game events he raises.
#include <vector>

#include "character/vehicles/player_interactions_manager.h"
#include "tests/character/hero_fixture.h"
#include "vehicles_traffic/drivers/driver_status.h"

namespace fixtures {

using namespace platform;
using namespace game;

class InteractionsTest : public fixtures::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        GameObject* canvas = GameObject::Create("Controls");
        getIn = GameObject::Create("GetIn", canvas->transform());
        getIn->AddComponent<Image>();
        getOut = GameObject::Create("GetOut", canvas->transform());
        interactions->GetInVehicleButton = getIn;
        interactions->GetOutVehicleButton = getOut;
        getIn->SetActive(false);
        getOut->SetActive(false);
        GameObject* status = SceneManager::GetActiveScene().CreateTemplate("DriverStatus");
        status->AddComponent<DriverStatus>();
        hero->DriverStatusPrefab = status;
        Frames(30);
    }
    // The hero stands at `offset` from the car, in the car's frame.
    void StandBy(DrivableVehicle* vehicle, const Vector3& offset) {
        hero->transform()->set_position(vehicle->transform()->TransformPoint(offset) - Vector3(0, 0.4f, 0));
    }
    void Enter() {
        interactions->LastDrivableVehicle = car;
        interactions->InteractionWithVehicle();
        Frames(20);
    }
    GameObject* Wall(const char* name, const Vector3& position, const Vector3& size) {
        GameObject* wall = GameObject::Create(name);
        wall->layer = 11;
        wall->AddComponent<BoxCollider>()->set_size(size);
        wall->transform()->set_position(position);
        return wall;
    }
    // A vehicle of kind V on the car's controller, taken from the pool at `at`: a box body with
    // the two side entry points (right first, then left).
    template <class V>
    V* Vehicle(const char* name, const Vector3& at) {
        Scene& scene = SceneManager::GetActiveScene();
        GameObject* root = scene.CreateTemplate(name);
        root->AddComponent<BoxCollider>()->set_size({0.6f, 1.0f, 2.0f});
        root->AddComponent<Rigidbody>()->set_mass(200.0f);
        auto* vehicle = root->AddComponent<V>();
        vehicle->VehicleControllerPrefab = scene.FindTemplate("CarController");
        for (const char* side : {"Right", "Left"}) {
            GameObject* point = GameObject::Create(side, root->transform());
            point->transform()->set_localPosition({side[0] == 'R' ? 1.0f : -1.0f, 0, 0});
            vehicle->VehiclePoints.EnterFromPositions.emplace_back(point->transform());
        }
        V* copy = pool->GetFromPool<V>(root);
        copy->transform()->set_position(at);
        return copy;
    }
    GameObject* getIn = nullptr;
    GameObject* getOut = nullptr;
};

// The hero's own hooks: his death, the character sensor's candidates, the HUD's map and the
// quest arrow, and the interactions that a running task or a reloading weapon block.
class HeroHooks : public InteractionsTest {
protected:
    void SetUp() override {
        InteractionsTest::SetUp();
        events->NpcKilled.Subscribe([this](Vector3, Faction faction, HitEntity* victim, HitEntity*) {
            killed.push_back({faction, victim});
        });
        events->PlayerDead.Subscribe([this](SuicideAchievment::DethType cause) { causes.push_back(cause); });
        deaths->FadeSpeed = 0.25f;
    }
    struct Killed {
        Faction faction;
        HitEntity* victim;
    };
    std::vector<Killed> killed;
    std::vector<SuicideAchievment::DethType> causes;
};

} // namespace fixtures
