/*
 * Builds the small world that the vehicle tests share and tears it down after each of them. Set-up
 * goes in order: layers, ground, pool, interactions, then the car template, from which the pool
 * hands out the one car under test. Tests then put the hero at the wheel with TakeWheel, feed
 * input through Axis and turn seconds into frame counts with Steps. The raw pointers belong to the
 * scene, so they hold only while their objects live.
 */
#pragma once
// A flat 2 km ground with the pool, the hero's vehicle link and the parked car's templates;
// one car taken from the pool at the origin.
#include <memory>

#include "character/vehicles/player_interactions_manager.h"
#include "content/layers.h"
#include "content/templates/car.h"
#include "core/pool/pool_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/controllers/car_controller.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_car.h"

namespace fixtures {

class VehicleTest : public EngineTest {
protected:
    using VirtualAxis = platform::CrossPlatformInputManager::VirtualAxis;

    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        platform::Scene& scene = platform::SceneManager::GetActiveScene();
        ground = platform::GameObject::Create("Ground");
        ground->layer = 8;
        ground->AddComponent<platform::BoxCollider>()->set_size({2000, 1, 2000});
        // The box is 1 high and centred half a unit down, so its top face lies at y = 0.
        ground->transform()->set_position({0, -0.5f, 0});
        pool = platform::GameObject::Create("PoolManager")->AddComponent<game::PoolManager>();
        interactions = platform::GameObject::Create("Interactions")->AddComponent<game::PlayerInteractionsManager>();
        carTemplate = content::BuildCarTemplates(scene);
        car = pool->GetFromPool<game::DrivableCar>(carTemplate);
        car->transform()->set_position({0, 0.5f, 0});
        body = car->MainRigidbody();
        for (const char* name : {"Horizontal", "Vertical"}) {
            auto axis = std::make_shared<VirtualAxis>(name);
            platform::CrossPlatformInputManager::RegisterVirtualAxis(axis);
        }
    }
    void TearDown() override {
        // The virtual axes live in static state that outlasts the fixture, so without this the
        // next test would start with them still registered.
        platform::CrossPlatformInputManager::Reset();
        EngineTest::TearDown();
    }

    // The hero takes the wheel of `vehicle` and sits in it.
    game::CarController* TakeWheel(game::DrivableVehicle* vehicle) {
        // Drive comes first because it is what fills vehicle->controller, read on return. The
        // result is null when there is no controller or it is not a CarController, so callers
        // assert on it before use.
        vehicle->Drive(nullptr);
        interactions->LastDrivableVehicle = vehicle;
        interactions->inVehicle = true;
        interactions->sitInVehicle = true;
        return dynamic_cast<game::CarController*>(vehicle->controller.get());
    }
    static void Axis(const char* name, float value) { platform::CrossPlatformInputManager::SetAxis(name, value); }
    float ForwardSpeed() const {
        return platform::Vector3::Dot(body->velocity(), car->transform()->forward());
    }
    // A step count for seconds of play at the fixed step.
    static int Steps(float seconds) { return static_cast<int>(seconds / 0.02f + 0.5f); }

    platform::GameObject* ground = nullptr;
    game::PoolManager* pool = nullptr;
    game::PlayerInteractionsManager* interactions = nullptr;
    platform::GameObject* carTemplate = nullptr;
    game::DrivableCar* car = nullptr;
    platform::Rigidbody* body = nullptr;
};

} // namespace fixtures
