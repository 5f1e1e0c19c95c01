#include "progression/pickups/pick_up.h"

#include "character/damage/damage_types.h"
#include "character/sensors/character_sensor.h"
#include "core/pool/pool_or_none.h"
#include "core/world/sector_manager.h"
#include "progression/pickups/pick_up_manager.h"
#include "ui/hud/in_game_log_manager.h"
#include "vehicles_traffic/status/vehicle_status.h"

namespace game {

METHODS(PickUp, {"TakePickUp", &PickUp::TakePickUp}, {"ReturnPickup", &PickUp::ReturnPickup});

void PickUp::OnEnable() {
    // The first check comes a full period after the pick-up appears, once the sector grid has
    // had its first update.
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod);
    slowUpdateProc.updateCurrentTime = SlowUpdatePeriod;
}

void PickUp::Update() {
    Transform* spinning = RotateCenter ? RotateCenter.get() : transform();
    spinning->Rotate(Vector3::up, DegreesPerFrame);
}

void PickUp::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

void PickUp::SlowUpdate() {
    const SectorManager* sectors = nullptr;
    try {
        sectors = SectorManager::Instance();
    } catch (const Failure&) {
        return;   // a scene without the sector grid keeps its pick-ups
    }
    if (!sectors->IsInActiveSector(Position())) ReturnPickup();
}

bool PickUp::IsTaker(Collider& other) {
    if (other.gameObject()->GetComponent<CharacterSensor>()) return true;
    const VehicleStatus* vehicle = other.GetComponentInParent<VehicleStatus>();
    return vehicle && vehicle->Faction == Faction::Player;
}

void PickUp::OnTriggerEnter(Collider& other) {
    // Two takers entering in one step: the first one takes it.
    if (!gameObject()->activeInHierarchy() || !isActiveAndEnabled()) return;
    if (IsTaker(other)) TakePickUp();
}

void PickUp::TakePickUp() {
    PickUpManager::Instance()->OnTakedPickup(this);
    ReturnPickup();
}

void PickUp::PostMessage(MessageType type, const std::string& text) {
    if (InGameLogManager::InstanceExist()) InGameLogManager::Instance().RegisterNewMessage(type, text);
}

void PickUp::ReturnPickup() {
    PoolManager* pool = PoolOrNone();
    if (!pool || !pool->ReturnToPool(gameObject())) Object::Destroy(gameObject());
}

} // namespace game
