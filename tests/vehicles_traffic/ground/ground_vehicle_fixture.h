#pragma once
// A flat 2 km ground with the pool, the hero's vehicle link and the virtual axes, on which a
// vehicle of the city's templates is taken from the pool and driven by the hero's controls.
#include <memory>

#include "character/vehicles/player_interactions_manager.h"
#include "content/layers.h"
#include "core/pool/pool_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace fixtures {

class GroundVehicleTest : public EngineTest {
protected:
    using VirtualAxis = platform::CrossPlatformInputManager::VirtualAxis;

    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        ground = ColliderBox("Ground", 8, {0, -0.5f, 0}, {2000, 1, 2000});
        pool = platform::GameObject::Create("PoolManager")->AddComponent<game::PoolManager>();
        interactions = platform::GameObject::Create("Interactions")->AddComponent<game::PlayerInteractionsManager>();
        for (const char* name : {"Horizontal", "Vertical", "Lean"})
            platform::CrossPlatformInputManager::RegisterVirtualAxis(std::make_shared<VirtualAxis>(name));
    }
    void TearDown() override {
        platform::CrossPlatformInputManager::Reset();
        EngineTest::TearDown();
    }

    // A vehicle of the template from the pool, `lift` above the ground, settled for a second.
    template <class V>
    V* Take(platform::GameObject* vehicleTemplate, float lift, const platform::Vector3& at = platform::Vector3::zero) {
        V* vehicle = pool->GetFromPool<V>(vehicleTemplate);
        vehicle->transform()->set_position(at + platform::Vector3(0, lift, 0));
        Frames(10);
        return vehicle;
    }
    // The hero takes the vehicle and sits on it; the controller it took.
    template <class C>
    C* Ride(game::DrivableVehicle* vehicle) {
        vehicle->Drive(nullptr);
        interactions->LastDrivableVehicle = vehicle;
        interactions->inVehicle = true;
        interactions->sitInVehicle = true;
        Frames(50);
        return dynamic_cast<C*>(vehicle->controller.get());
    }
    static void Axis(const char* name, float value) { platform::CrossPlatformInputManager::SetAxis(name, value); }
    // A contact of the vehicle against `other` at `speed` along the normal (into the vehicle).
    static platform::Collision Contact(platform::Collider* other, const platform::Vector3& point,
                                       const platform::Vector3& normal, float speed) {
        platform::Collision c;
        c.collider = other;
        c.gameObject = other->gameObject();
        c.transform = other->transform();
        platform::ContactPoint p;
        p.point = point;
        p.normal = normal;
        c.contacts.push_back(p);
        c.relativeVelocity = normal * speed;
        return c;
    }

    platform::GameObject* ground = nullptr;
    game::PoolManager* pool = nullptr;
    game::PlayerInteractionsManager* interactions = nullptr;
};

} // namespace fixtures
