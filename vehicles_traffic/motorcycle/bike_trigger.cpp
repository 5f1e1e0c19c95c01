/*
 * Throws the rider off when the trigger volume touches something other than the hero or a sensor.
 * Init must run once the vehicle has its controller, because the reference is taken then and
 * OnTriggerEnter only reads it.
 */
#include "vehicles_traffic/motorcycle/bike_trigger.h"

#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"
#include "platform/frame/reset_hooks.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

namespace {
// An engine reset forgets the layer names, so the number is looked up again afterwards.
const ResetHook forgetSensorLayer([] { BikeTrigger::collisionSensorLayer = -1; });
} // namespace

void BikeTrigger::Awake() {
    // An unknown layer name also gives -1, so the next trigger to wake tries again.
    if (collisionSensorLayer == -1) collisionSensorLayer = LayerMask::NameToLayer("CollisionSensor");
}

void BikeTrigger::Init() {
    // A missing parent, grandparent or vehicle leaves the controller empty, and contacts then do
    // nothing.
    Transform* up = transform()->parent();
    up = up ? up->parent() : nullptr;
    DrivableVehicle* vehicle = up ? up->GetComponent<DrivableVehicle>() : nullptr;
    controller = vehicle ? vehicle->controller.get() : nullptr;
}

void BikeTrigger::OnTriggerEnter(Collider& other) {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->inVehicle) return;
    if (other.gameObject()->layer == collisionSensorLayer) return;
    Player* hero = interactions->Player();
    // The hero's limbs can carry colliders of their own, so his children are excluded as well.
    if (hero && (other.gameObject() == hero->gameObject() || other.transform()->IsChildOf(hero->transform()))) return;
    VehicleController* attached = controller.get();
    if (!attached || !attached->isActiveAndEnabled()) return;
    attached->DropFrom();
}

} // namespace game
