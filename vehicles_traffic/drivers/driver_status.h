#pragma once
#include "character/damage/hit_entity.h"

namespace game {

// The damageable status on a vehicle's seat that takes the damage meant for its driver.
class DriverStatus : public HitEntity {
    COMPONENT(DriverStatus)
public:
    bool Vulnerable = true;
    Ref<GameObject> DriverObject;

    // Takes the driver's health, defence and faction; an armored vehicle's driver takes no hits.
    void Init(GameObject* driver, bool vulnerable) {
        DriverObject = driver;
        Vulnerable = vulnerable;
        Immortal = !vulnerable;
        Dead = false;
        if (HitEntity* entity = driver ? driver->GetComponent<HitEntity>() : nullptr) {
            Health.Setup(entity->Health.Current, entity->Health.Max);
            Defence = entity->Defence;
            Faction = entity->Faction;
        }
    }
};

} // namespace game
