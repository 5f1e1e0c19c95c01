#include "combat/weapons/melee_damage_trigger.h"

#include "combat/weapons/melee_weapon.h"

namespace game {

void MeleeDamageTrigger::Init(MeleeWeapon* weapon) { parentWeapon = Ref<MeleeWeapon>(weapon); }
void MeleeDamageTrigger::SetAttackStatus(bool status) {
    if (Collider* collider = TriggerCollider()) collider->set_enabled(status);
    if (status) hitedObjectsList.clear();
}
bool MeleeDamageTrigger::IsOpen() const {
    Collider* collider = TriggerCollider();
    return collider && collider->enabled();
}
void MeleeDamageTrigger::OnTriggerEnter(Collider&) {}
Collider* MeleeDamageTrigger::TriggerCollider() const {
    if (DamageTrigger) return DamageTrigger.get();
    return GetComponent<Collider>();
}

} // namespace game
