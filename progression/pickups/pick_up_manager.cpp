#include "progression/pickups/pick_up_manager.h"

#include "core/pool/pool_or_none.h"

namespace game {

PickUpManager* PickUpManager::Instance() {
    if (!instance_) {
        GameObject* holder = GameObject::Create("PickUpManager");
        instance_ = holder->AddComponent<PickUpManager>();
    }
    return instance_.get();
}

void PickUpManager::Awake() {
    if (!instance_) instance_ = this;
}

void PickUpManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void PickUpManager::Place(GameObject* prefab, const Vector3& point, PickupType type) {
    ++placed_[static_cast<int>(type)];
    if (!prefab) return;
    if (PoolManager* pool = PoolOrNone()) pool->GetFromPool(prefab, point, Quaternion::identity);
}

void PickUpManager::GenerateMoneyOnPoint(const Vector3& point) {
    if (!MoneyPickup) throw Failure("Pickup Money not assigned!");
    Place(MoneyPickup.get(), point, PickupType::Money);
}

void PickUpManager::GenerateHealthPackOnPoint(const Vector3& point, HealthPackType) {
    Place(HealthPackPickup.get(), point, PickupType::HealthPack);
}

void PickUpManager::GenerateBulletsOnPoint(const Vector3& point, AmmoTypes) {
    Place(BulletsPickup.get(), point, PickupType::Bullets);
}

void PickUpManager::GenerateEnergyOnPoint(const Vector3& point) { Place(EnergyPickup.get(), point, PickupType::EnegryPack); }

} // namespace game
