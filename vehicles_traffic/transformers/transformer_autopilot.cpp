/*
 * Turns a traffic car into a hunting robot when its driver is told to get out. DropPassangers
 * stops the car, takes a robot from the pool at the car's pose and hands it the car through
 * Transformer::Transform, then gives the driver object itself back. Two hooks on the robot link
 * back here: its death sets DriverWasKilled, and its return to the pool frees the traffic slot and
 * undoes the set-up.
 */
#include "vehicles_traffic/transformers/transformer_autopilot.h"

#include "character/damage/hit_entity.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/sensors/water_sensor.h"
#include "combat/npc/base_npc.h"
#include "core/pool/pool_manager.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/transformers/car_transformer.h"
#include "vehicles_traffic/transformers/transformer.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

void TransformerAutopilot::DropPassangers() {
    DriverExit = true;
    isWorking = false;
    Rigidbody* body = RootBody.get();
    DrivableVehicle* vehicle = body ? body->GetComponent<DrivableVehicle>() : GetComponentInParent<DrivableVehicle>();
    if (!body && vehicle) body = vehicle->MainRigidbody();
    if (body) {
        // Clearing the speed stops the car now, and the brake torque keeps the wheels from rolling
        // while the robot climbs out.
        body->set_velocity(Vector3::zero);
        body->set_angularVelocity(Vector3::zero);
        for (WheelCollider* wheel : body->GetComponentsInChildren<WheelCollider>(true)) wheel->brakeTorque = WheelBrake;
    }
    GameObject* carObject = vehicle ? vehicle->gameObject() : nullptr;
    CarTransformer* marker = carObject ? carObject->transform()->root()->GetComponent<CarTransformer>() : nullptr;
    PoolManager& pool = PoolManager::Instance();
    // Without a template no robot appears and no slot is taken, but the driver is still returned
    // at the end.
    if (!marker || !marker->NPCRobotPrefab) {
        Debug::LogError(std::string(carObject ? carObject->name : gameObject()->name) +
                        ": a robot car without its robot template stays a car");
    } else if (GameObject* robot = pool.GetFromPool(marker->NPCRobotPrefab.get(), carObject->transform()->position(),
                                                    carObject->transform()->rotation())) {
        // Pairs with TakeTransformerVehicleSlot below, which runs for any robot obtained, even one
        // lacking a Transformer. Each slot taken is given back when that robot is pooled.
        pool.AddBeforeReturnEvent(robot, PoolEventProcessor::PoolEvent(this, &TransformerAutopilot::OnRobotReturned));
        if (auto* status = robot->GetComponentInChildren<HitEntity>(true)) {
            robotStatus_ = status;
            diedToken_ = status->DiedEvent.Subscribe(this, &TransformerAutopilot::DropedCopKillEvent);
        }
        if (auto* npc = robot->GetComponent<BaseNPC>(); npc && npc->WaterSensor) npc->WaterSensor->Reset();
        if (auto* robotForm = robot->GetComponent<Transformer>()) {
            Debug::Log(carObject->name + " turns into a robot, " + robot->name + ", that hunts the hero");
            transformer = robotForm;
            // Must come before Transform, which picks the direction from currentForm: a robot
            // fresh from the pool may still read Robot and would try to become a car.
            robotForm->currentForm = TransformerForm::Car;
            HitEntity* hero = nullptr;
            if (PlayerManager* players = PlayerManager::Instance()) hero = players->Player.get();
            robotForm->Transform(carObject, hero);
        } else {
            Debug::LogError(robot->name + ": a robot template without its Transformer");
        }
        if (TrafficManager* traffic = TrafficManager::TryInstance()) traffic->TakeTransformerVehicleSlot();
    }
    // The car may have taken its driver back with it already.
    if (pool.InUse(gameObject()) && !pool.ReturnToPool(gameObject())) Destroy(gameObject());
}

void TransformerAutopilot::DropedCopKillEvent() { DriverWasKilled = true; }

void TransformerAutopilot::ChangeDropedCopKillEvent() {
    // The robot is pooled and will be reused, so a later death must not be reported to this
    // driver.
    if (HitEntity* status = robotStatus_.get()) status->DiedEvent.Unsubscribe(diedToken_);
    robotStatus_ = nullptr;
}

void TransformerAutopilot::OnRobotReturned(GameObject* robot) {
    if (TrafficManager* traffic = TrafficManager::TryInstance()) {
        traffic->FreeTransformerVehicleSlot();
        Debug::Log((robot ? robot->name : std::string("A robot")) + " leaves; robot cars and robots out: " +
                   std::to_string(traffic->currentTransformersCount()));
    }
    // Clears inited, so the next use of this pooled robot sets it up again.
    if (auto* robotForm = robot ? robot->GetComponent<Transformer>() : nullptr) robotForm->DeInit();
    ChangeDropedCopKillEvent();
}

} // namespace game
