/*
 * Turns trigger contacts into calls on a fighting NPC's controller. A collider entering the sight
 * trigger is searched for both a HitEntity and a vehicle above it, so one contact can add several
 * targets, and one leaving removes the HitEntity found above it. The side triggers report solid
 * colliders that do not belong to the NPC itself.
 */
#include "combat/npc/smart/npc_sensor.h"

#include "character/damage/hit_entity.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "core/scenes/game_manager.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

void NPCSensor::OnTriggerEnter(Collider& other) {
    SmartHumanoidController* controller = SmartNpcController.get();
    if (!controller || !controller->IsInited()) return;
    if (HitEntity* entity = other.GetComponentInParent<HitEntity>()) controller->AddTarget(entity, false);
    DrivableVehicle* vehicle = other.GetComponentInParent<DrivableVehicle>();
    if (!vehicle) return;
    VehicleStatus* status = vehicle->GetVehicleStatus();
    if (DriverStatus* driver = vehicle->CurrentDriver.get()) {
        // A driver who can be hit is added himself; behind the wheel of a closed vehicle, the
        // vehicle's status takes his place.
        if (vehicle->DriverIsVulnerable()) controller->AddTarget(driver, true);
        else if (status) controller->AddTarget(status, false);
    }
    // With this setting even a vehicle without a driver becomes a target.
    if (controller->VehiclesAsTargets) {
        if (status) controller->AddTarget(status, true);
        else if (GameManager::ShowDebugs) Debug::Log("Какая-то херь");
    }
}

void NPCSensor::OnTriggerExit(Collider& other) {
    SmartHumanoidController* controller = SmartNpcController.get();
    if (!controller) return;
    HitEntity* entity = other.GetComponentInParent<HitEntity>();
    if (!entity) return;
    if (DebugLog && GameManager::ShowDebugs) Debug::Log(entity->gameObject()->name);
    controller->RemoveTarget(entity, true);
}

void SmartHumanoidCollisionTrigger::OnTriggerStay(Collider& other) {
    if (other.isTrigger()) return;
    SmartHumanoidController* controller = HumanoidController.get();
    if (!controller || !controller->IsInited()) return;
    // The NPC's own body stands in nobody's way.
    if (BaseNPC* npc = controller->CurrentControlledNpc.get(); npc && other.transform()->IsChildOf(npc->transform()))
        return;
    // Repeated for as long as the contact lasts. Nothing is sent when the side clears; the reports
    // just stop.
    controller->UpdateSensorInfo(static_cast<SmartHumanoidController::HumanoidSensorType>(SensorType));
}

} // namespace game
