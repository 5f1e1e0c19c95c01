/*
 * Sorts the templates by kind, turns drop requests into pooled copies and tracks what becomes of
 * them. A Generate call picks a template and goes through Place and PlacePickupPrefab to
 * RegisterPickup, which keeps the drop list within its limit. When a pick-up is taken,
 * OnTakedPickup moves it from that list to the set of taken ids. A pooled object keeps its
 * instance id when reused, so its id has to leave the set whenever it is placed again.
 */
#include "progression/pickups/pick_up_manager.h"

#include <algorithm>

#include "combat/weapons/weapon_enums.h"
#include "core/pool/pool_or_none.h"
#include "platform/audio/audio_source.h"
#include "progression/pickups/bullets_pickup.h"
#include "progression/pickups/collection_pickup.h"
#include "progression/pickups/energy_pickup.h"
#include "progression/pickups/health_pickup.h"
#include "progression/pickups/money_pickup.h"
#include "progression/pickups/quest_pick_up.h"
#include "progression/pickups/weapon_pickup.h"

namespace game {

PickUpManager* PickUpManager::Instance() {
    // A manager made here has no templates, so its Generate calls throw until Pickups is filled
    // and FilePickups is run.
    if (!instance_) {
        GameObject* holder = GameObject::Create("PickUpManager");
        instance_ = holder->AddComponent<PickUpManager>();
    }
    return instance_.get();
}

void PickUpManager::Awake() {
    instance_ = this;
    FilePickups();
}

void PickUpManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void PickUpManager::FilePickups() {
    // Emptying the lists first lets the filing run again without listing a template twice.
    moneyPickupPrefabs.clear();
    bulletsPickupPrefabs.clear();
    healthPackPrefabs.clear();
    energyPackPrefabs.clear();
    weaponPackPrefabs.clear();
    CollectionPackPrefabs.clear();
    for (const Ref<GameObject>& entry : Pickups) {
        GameObject* prefab = entry.get();
        if (!prefab) continue;
        if (auto* bullets = prefab->GetComponent<BulletsPickup>()) {
            bulletsPickupPrefabs.emplace_back(bullets);
        } else if (auto* health = prefab->GetComponent<HealthPickup>()) {
            healthPackPrefabs.emplace_back(health);
        } else {
            // Bullets and health are exclusive, but a prefab carrying several of the components
            // below is filed under each of them.
            bool filed = false;
            if (auto* money = prefab->GetComponent<MoneyPickup>()) moneyPickupPrefabs.emplace_back(money), filed = true;
            if (auto* energy = prefab->GetComponent<EnergyPickup>()) energyPackPrefabs.emplace_back(energy), filed = true;
            if (auto* weapon = prefab->GetComponent<WeaponPickup>()) weaponPackPrefabs.emplace_back(weapon), filed = true;
            if (auto* item = prefab->GetComponent<CollectionPickup>()) CollectionPackPrefabs.emplace_back(item), filed = true;
            if (!filed) Debug::LogWarning("PickUpManager: " + prefab->name + " is no pick-up template of a known kind");
        }
    }
}

// ---------------------------------------------------------------- drops

void PickUpManager::GenerateMoneyOnPoint(const Vector3& point) {
    // The first filed money template is used for every money drop.
    if (moneyPickupPrefabs.empty() || !moneyPickupPrefabs.front()) throw Failure("Pickup Money not assigned!");
    Place(moneyPickupPrefabs.front().get(), point, PickupType::Money);
}

void PickUpManager::GenerateBulletsOnPoint(const Vector3& point, AmmoTypes bulletsType) {
    for (const Ref<BulletsPickup>& prefab : bulletsPickupPrefabs) {
        if (prefab && prefab->BulletType == bulletsType) {
            Place(prefab.get(), point, PickupType::Bullets);
            return;
        }
    }
    throw Failure("Pickup bullets for weapon " + std::string(game::ToString(bulletsType)) + " not assigned!");
}

void PickUpManager::GenerateEnergyOnPoint(const Vector3& point) {
    // Unlike money, energy uses the last filed template.
    if (energyPackPrefabs.empty() || !energyPackPrefabs.back()) throw Failure("Energy prefab not assigned!");
    Place(energyPackPrefabs.back().get(), point, PickupType::EnegryPack);
}

void PickUpManager::GenerateHealthPackOnPoint(const Vector3& point, HealthPackType healthPackType) {
    HealthPackType type = healthPackType;
    // The upper bound is exclusive, so this draws 0, 1 or 2: Small, Medium or Large.
    if (type == HealthPackType::Random) type = static_cast<HealthPackType>(Random::Range(0, 3));
    for (const Ref<HealthPickup>& prefab : healthPackPrefabs) {
        if (prefab && prefab->HealthPackType == type) {
            Place(prefab.get(), point, PickupType::HealthPack);
            return;
        }
    }
    // Reports the requested type, so a random request shows -1 whichever size was drawn.
    throw Failure("Pickup for Helathpack type of " + std::to_string(static_cast<int>(healthPackType)) +
                  " not assigned!");
}

PickUp* PickUpManager::Place(PickUp* prefab, const Vector3& point, PickupType type) {
    PickUp* placed = PlacePickupPrefab(prefab, point);
    // Counts only copies that really came out of the pool; direct calls to PlacePickupPrefab are
    // not counted. The kind's value is the array index, so a new kind needs a larger placed_.
    if (placed) ++placed_[static_cast<int>(type)];
    return placed;
}

PickUp* PickUpManager::PlacePickupPrefab(PickUp* prefab, const Vector3& point) {
    if (!prefab) return nullptr;
    PoolManager* pool = PoolOrNone();
    if (!pool) {
        Debug::LogError("PickUpManager: no PoolManager; the pick-up " + prefab->gameObject()->name + " is not placed");
        return nullptr;
    }
    auto* pickUp = pool->GetFromPool<PickUp>(prefab, point, Quaternion::identity);
    if (!pickUp) return nullptr;
    RegisterPickup(pickUp);
    return pickUp;
}

void PickUpManager::RegisterPickup(PickUp* pickUp) {
    if (!pickUp) return;
    // Drops that are gone already (destroyed, or sent back to the pool by the sector check) do
    // not count, and a pooled copy handed out again is listed once, as the newest.
    std::erase_if(dropedPickup, [pickUp](const Ref<PickUp>& drop) {
        return !drop || drop.get() == pickUp || !drop->gameObject()->activeSelf();
    });
    // With 20 live drops one pass leaves 19, and the append below brings the list back to 20. The
    // clean-up above has removed empty references, so the oldest entry can be used without a
    // check.
    while (static_cast<int>(dropedPickup.size()) >= MaxPlacedPickups) {
        PickUp* oldest = dropedPickup.front().get();
        // The pointer was copied out beforehand because erasing destroys the reference at the
        // front.
        dropedPickup.erase(dropedPickup.begin());
        takedPickup.insert(oldest->gameObject()->GetInstanceID());
        oldest->ReturnPickup();
    }
    dropedPickup.emplace_back(pickUp);
    // A reused copy may still carry the id of an earlier taking, which would make PickupWasTaked
    // true for a drop lying in the world.
    takedPickup.erase(pickUp->gameObject()->GetInstanceID());
}

// ---------------------------------------------------------------- taking

std::shared_ptr<AudioClip> PickUpManager::PickupSound(const PickUp* pickup) const {
    // The casts also match derived classes, so a CustomMoneyPickup gets the money clip; kinds not
    // listed here get none and are taken silently.
    if (dynamic_cast<const MoneyPickup*>(pickup)) return MoneyPickupSound;
    if (dynamic_cast<const BulletsPickup*>(pickup)) return BulletsPickupSound;
    if (dynamic_cast<const HealthPickup*>(pickup)) return HealthPackPickupSound;
    if (dynamic_cast<const QuestPickUp*>(pickup)) return QuestItemPickupSound;
    return nullptr;
}

// PickUp::TakePickUp calls this before returning the object, while its position and id can still
// be read. Pick-ups that were never registered as drops are recorded too; the list removal then
// finds nothing.
void PickUpManager::OnTakedPickup(PickUp* pickUp) {
    if (!pickUp) return;
    if (std::shared_ptr<AudioClip> clip = PickupSound(pickUp)) {
        AudioSource::PlayClipAtPoint(clip, pickUp->transform()->position());
    }
    takedPickup.insert(pickUp->gameObject()->GetInstanceID());
    std::erase_if(dropedPickup, [pickUp](const Ref<PickUp>& drop) { return drop.get() == pickUp; });
}

void PickUpManager::ForgetTaking(const PickUp* pickUp) {
    if (pickUp) takedPickup.erase(pickUp->gameObject()->GetInstanceID());
}

// Also true for drops pushed out by the limit, but not for those that only left with their sector,
// since ReturnPickup alone does not touch the set.
bool PickUpManager::PickupWasTaked(const PickUp* pickUp) const {
    return pickUp && takedPickup.count(pickUp->gameObject()->GetInstanceID()) > 0;
}

} // namespace game
