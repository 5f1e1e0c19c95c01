#pragma once
// The game's own hero beside the parked car of the game's templates, with the hero's vehicle
// link, the event router (the quest arrow), the camera collision and the shot effects' owner.
#include "camera_input/collision/camera_collision.h"
#include "camera_input/config/collision_config.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/shot_effects/weapon_manager.h"
#include "content/templates/car.h"
#include "progression/events/game_event_manager.h"
#include "tests/character/hero/hero_fixture.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/vehicles/drivable_car.h"

namespace game::testing {

class HeroBesideACar : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        interactions = GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        events = GameObject::Create("GameEventManager")->AddComponent<GameEventManager>();
        GameObject* collisionObject = GameObject::Create("CameraCollision");
        collisionObject->AddComponent<CollisionConfig>();
        collision = collisionObject->AddComponent<CameraCollision>();
        GameObject* weaponsObject = GameObject::Create("WeaponManager");
        flash = GameObject::Create("Flash", weaponsObject->transform())->AddComponent<Light>();
        weapons = weaponsObject->AddComponent<WeaponManager>();
        weapons->FlashLight = flash;
        GameObject* carTemplate = content::BuildCarTemplates(SceneManager::GetActiveScene());
        car = PoolManager::Instance().GetFromPool<DrivableCar>(carTemplate);
        car->transform()->set_position(Vector3(3, 0.5f, 0));
        model = SceneManager::GetActiveScene().FindTemplate("Hero");
        // The status the hero's seat carries while he drives, as the game scene gives it.
        GameObject* seat = SceneManager::GetActiveScene().CreateTemplate("PlayerDriverStatus");
        seat->AddComponent<DriverStatus>()->Faction = Faction::Player;
        hero->DriverStatusPrefab = seat;
        Steps(5);
    }
    PlayerInteractionsManager* interactions = nullptr;
    GameEventManager* events = nullptr;
    CameraCollision* collision = nullptr;
    WeaponManager* weapons = nullptr;
    Ref<Light> flash;
    DrivableCar* car = nullptr;
    GameObject* model = nullptr;
};

} // namespace game::testing
