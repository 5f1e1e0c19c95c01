#pragma once
// The collider of a swing: while open it hits each non-friendly entity that enters it once.
#include <vector>

#include "core/game.h"

namespace game {

class HitEntity;
class MeleeWeapon;

class MeleeDamageTrigger : public Behaviour {
    COMPONENT(MeleeDamageTrigger)
public:
    bool DebugLog = false;
    Ref<Collider> DamageTrigger;        // its own collider when not set
    float Damage = 0.0f;                // kept equal to the weapon's Damage
    Ref<HitEntity> owner;
    Ref<MeleeWeapon> parentWeapon;
    std::vector<Ref<HitEntity>> hitedObjectsList;  // the victims of the current window

    void Init(MeleeWeapon* weapon);
    // Opens (clearing the victims of the last window) or closes the trigger.
    void SetAttackStatus(bool status);
    bool IsOpen() const;

    // physics
    void OnTriggerEnter(Collider& other) override;

private:
    Collider* TriggerCollider() const;
};

} // namespace game
