#pragma once
// Holds the pick-up templates by kind, places the drops of people who die, keeps at most
// MaxPlacedPickups drops in the world (the oldest goes back when a new one comes), plays the
// taking sound and remembers which pick-ups were taken, so that respawners know whether to wait
// before placing them again.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/game.h"

namespace platform {
class AudioClip;
}

namespace game {

enum class AmmoTypes;
class BulletsPickup;
class CollectionPickup;
class EnergyPickup;
class HealthPickup;
class MoneyPickup;
class PickUp;
class WeaponPickup;

class PickUpManager : public Behaviour {
    COMPONENT(PickUpManager)
public:
    enum class PickupType { Money = 0, Bullets = 1, HealthPack = 2, QuestItem = 3, EnegryPack = 4, Weapon = 5, Collection = 6 };
    enum class HealthPackType { Random = -1, Small = 0, Medium = 1, Large = 2 };

    static constexpr int MaxPlacedPickups = 20;
    static inline int MinMoney = 80;
    static inline int MaxMoney = 120;

    PickUpManager() = default;
    // A copy files its own templates when it wakes; it keeps no drops of the original.
    PickUpManager(const PickUpManager& other)
        : Behaviour(other), Pickups(other.Pickups), MoneyPickupSound(other.MoneyPickupSound),
          BulletsPickupSound(other.BulletsPickupSound), HealthPackPickupSound(other.HealthPackPickupSound),
          QuestItemPickupSound(other.QuestItemPickupSound), WeaponItemPickupSound(other.WeaponItemPickupSound) {}

    // editor values
    std::vector<Ref<GameObject>> Pickups;   // the pick-up templates, filed by their class on waking
    std::shared_ptr<AudioClip> MoneyPickupSound;
    std::shared_ptr<AudioClip> BulletsPickupSound;
    std::shared_ptr<AudioClip> HealthPackPickupSound;
    std::shared_ptr<AudioClip> QuestItemPickupSound;
    std::shared_ptr<AudioClip> WeaponItemPickupSound;

    // The templates by kind, in the order of Pickups (the key: the template's component).
    std::vector<Ref<MoneyPickup>> moneyPickupPrefabs;
    std::vector<Ref<BulletsPickup>> bulletsPickupPrefabs;
    std::vector<Ref<HealthPickup>> healthPackPrefabs;
    std::vector<Ref<EnergyPickup>> energyPackPrefabs;
    std::vector<Ref<WeaponPickup>> weaponPackPrefabs;
    std::vector<Ref<CollectionPickup>> CollectionPackPrefabs;

    // The stored instance; when none has woken, a bare manager without templates is made.
    static PickUpManager* Instance();
    // The stored instance, or none (never makes one: asked while objects go back to the pool,
    // as a scene ends).
    static PickUpManager* InstanceOrNone() { return instance_.get(); }

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

    // Drops; each fails with its fixed text when no template of the kind is filed.
    void GenerateMoneyOnPoint(const Vector3& point);
    void GenerateBulletsOnPoint(const Vector3& point, AmmoTypes bulletsType);
    void GenerateEnergyOnPoint(const Vector3& point);
    void GenerateHealthPackOnPoint(const Vector3& point, HealthPackType healthPackType);

    // A pooled copy of the template at the point with no rotation, registered as a drop.
    PickUp* PlacePickupPrefab(PickUp* prefab, const Vector3& point);
    // Appends a drop; with MaxPlacedPickups registered already, the oldest one goes back to the
    // pool first and counts as taken.
    void RegisterPickup(PickUp* pickUp);
    // A pick-up was taken: its sound, into the taken set, out of the drop list.
    void OnTakedPickup(PickUp* pickUp);
    bool PickupWasTaked(const PickUp* pickUp) const;
    // A pooled copy is out in the world again (a respawner placed it): its earlier taking is
    // forgotten, so that leaving with its sector later is not taken for a taking.
    void ForgetTaking(const PickUp* pickUp);
    // The clip of the pick-up's kind (money, bullets, health, quest item), or none.
    std::shared_ptr<AudioClip> PickupSound(const PickUp* pickup) const;

    // Files every entry of Pickups by its class (run on waking).
    void FilePickups();

    // Drops placed per kind since waking, and the drops in the world (tests, tools).
    int Placed(PickupType type) const { return placed_[static_cast<int>(type)]; }
    const std::vector<Ref<PickUp>>& DropedPickups() const { return dropedPickup; }

private:
    PickUp* Place(PickUp* prefab, const Vector3& point, PickupType type);

    std::vector<Ref<PickUp>> dropedPickup;
    std::set<int> takedPickup;   // by the pick-up object's instance id
    int placed_[7] = {};
    static inline Ref<PickUpManager> instance_;
};

} // namespace game
