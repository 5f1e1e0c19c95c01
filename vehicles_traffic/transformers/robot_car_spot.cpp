/*
 * Polls on a slow timer driven by the fixed step and asks the traffic manager for a robot car once
 * the conditions hold. The spot remembers that car and its spawn time, and both hold back the next
 * one.
 */
#include "vehicles_traffic/transformers/robot_car_spot.h"

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/pool/pool_manager.h"
#include "core/world/sector_manager.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

void RobotCarSpot::Awake() { slowUpdateProc_ = SlowUpdateProc([this] { Check(); }, CheckPeriod); }

void RobotCarSpot::FixedUpdate() { slowUpdateProc_.ProceedOnFixedUpdate(); }

// A pooled car can still exist after its return, so the reference alone proves nothing; the pool
// must report it in use. A Failure from that lookup counts as no car.
DrivableVehicle* RobotCarSpot::CurrentCar() const {
    DrivableVehicle* car = car_.get();
    if (!car) return nullptr;
    try {
        return PoolManager::Instance().InUse(car->gameObject()) ? car : nullptr;
    } catch (const Failure&) {
        return nullptr;
    }
}

void RobotCarSpot::Check() {
    // The very low initial time lets the first car come without a wait; afterwards, with
    // RespawnTime 60, a car put down at 100 s blocks the next until 160 s.
    if (!RobotCarPrefab || CurrentCar() || Time::time - lastSpawnTime_ < RespawnTime) return;
    TrafficManager* traffic = TrafficManager::TryInstance();
    if (!traffic || !traffic->Awaked()) return;
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    if (!hero || hero->IsDead()) return;
    Vector3 offset = hero->transform()->position() - transform()->position();
    offset.y = 0.0f;
    if (offset.sqrMagnitude() > TriggerDistance * TriggerDistance) return;
    // Only once the view has come here too: a car put down in a quiet sector would be swept
    // straight back to the pool.
    SectorManager* sectors = SectorManager::Instance();
    if (!sectors || !sectors->IsInActiveSector(transform()->position())) return;
    // On a refusal the time stays unchanged, so the next check tries again instead of waiting out
    // RespawnTime.
    if (DrivableVehicle* car = traffic->SpawnTransformerVehicle(RobotCarPrefab.get(), transform()->position(), transform()->rotation())) {
        car_ = car;
        lastSpawnTime_ = Time::time;
    }
}

} // namespace game
