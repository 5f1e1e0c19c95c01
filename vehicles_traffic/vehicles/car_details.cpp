/*
 * Matches a car's details to the last vehicle driven by having that vehicle colour its body
 * renderers, and on release copies the template's transforms back over the animated parts.
 */
#include "vehicles_traffic/vehicles/car_details.h"

#include "character/vehicles/player_interactions_manager.h"
#include "core/pool/pool_manager.h"
#include "core/utils/utils.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

void CarSpecific::Init() {
    if (BodyRenderers.empty()) return;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (DrivableVehicle* last = interactions ? interactions->LastDrivableVehicle.get() : nullptr)
        last->ChangeBodyColor(BodyRenderers);
}

void CarSpecific::DeInit() {
    // Put the doors back as the template has them.
    if (!CarAnimator) return;
    GameObject* prefab = nullptr;
    try {
        prefab = PoolManager::Instance().PrefabOf(gameObject());
    } catch (const Failure&) {
        return;
    }
    // If the pool knows no template, or the template has no animator to copy from, the parts stay
    // as they are.
    auto* ethalon = prefab ? prefab->GetComponent<CarSpecific>() : nullptr;
    if (ethalon && ethalon->CarAnimator) Utils::CopyTransforms(ethalon->CarAnimator->transform(), CarAnimator->transform());
}

} // namespace game
