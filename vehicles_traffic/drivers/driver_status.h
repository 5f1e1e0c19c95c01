#pragma once
#include "character/damage/hit_entity.h"

namespace game {

class DummyDriver;
class Player;

// The damageable status on a vehicle's seat that takes the damage meant for its driver: an AI
// driver's seat (a DummyDriver's) takes hits as an ordinary entity and tells its dummy when
// he dies; the hero's seat passes every hit on to the hero. In an armoured vehicle only
// Instant damage reaches the driver (the hero as a robot takes everything).
class DriverStatus : public HitEntity {
    COMPONENT(DriverStatus)
public:
    // run-time state
    bool Vulnerable = true;
    Ref<GameObject> DriverObject;              // the driver's object: a DummyDriver's, or the hero's
    Ref<game::DummyDriver> dummyDriver;
    Ref<Player> playerScript;
    bool IsPlayer = false;
    bool InArmoredVehicle = false;

    // Takes the driver's health, defence and faction: from the dummy's NPC template for a
    // dummy driver, from the hero for the hero, else from a damageable entity on the object.
    void Init(GameObject* driver, bool vulnerable);

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    // The ordinary death; the hero dies in his vehicle, a dummy driver dies in his seat; then
    // the status object goes back to the pool.
    void OnDie() override;
};

} // namespace game
