#pragma once
// Places pooled pick-ups in the world. Here: the drops of people who die (money, health packs
// and ammunition), counted per kind.
#include <string>

#include "core/game.h"

namespace game {

enum class AmmoTypes;

class PickUpManager : public Behaviour {
    COMPONENT(PickUpManager)
public:
    enum class PickupType { Money = 0, Bullets = 1, HealthPack = 2, QuestItem = 3, EnegryPack = 4, Weapon = 5, Collection = 6 };
    enum class HealthPackType { Random = -1, Small = 0, Medium = 1, Large = 2 };

    // editor values: the pick-up templates
    Ref<GameObject> MoneyPickup;
    Ref<GameObject> HealthPackPickup;
    Ref<GameObject> BulletsPickup;
    Ref<GameObject> EnergyPickup;

    // The stored instance; when none has woken, a bare manager without templates is made.
    static PickUpManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Fails with "Pickup Money not assigned!" without a money template.
    void GenerateMoneyOnPoint(const Vector3& point);
    void GenerateHealthPackOnPoint(const Vector3& point, HealthPackType kind);
    void GenerateBulletsOnPoint(const Vector3& point, AmmoTypes type);
    void GenerateEnergyOnPoint(const Vector3& point);

    // Pick-ups placed per kind (tests, tools).
    int Placed(PickupType type) const { return placed_[static_cast<int>(type)]; }

private:
    void Place(GameObject* prefab, const Vector3& point, PickupType type);
    int placed_[7] = {};
    static inline Ref<PickUpManager> instance_;
};

} // namespace game
