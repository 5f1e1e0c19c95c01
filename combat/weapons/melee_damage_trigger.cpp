/*
 * Turns trigger contacts of a melee weapon into hits. Init links the weapon and its owner,
 * SetAttackStatus opens and closes the collider for a swing, and OnTriggerEnter filters each
 * contact before it raises the weapon's InflictDamageEvent.
 */
#include "combat/weapons/melee_damage_trigger.h"

#include <algorithm>

#include "character/damage/hit_entity.h"
#include "character/factions/factions_manager.h"
#include "combat/ragdolls/body_part_damage_reciever.h"
#include "combat/ragdolls/ragdoll_damage_reciever.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/weapons/melee_weapon.h"
#include "core/scenes/game_manager.h"

namespace game {

void MeleeDamageTrigger::Init(MeleeWeapon* weapon) {
    parentWeapon = weapon;
    // A null weapon leaves the earlier owner in place.
    if (weapon) owner = weapon->WeaponOwner();
}

Collider* MeleeDamageTrigger::TriggerCollider() const {
    if (DamageTrigger) return DamageTrigger.get();
    return GetComponent<Collider>();
}

void MeleeDamageTrigger::SetAttackStatus(bool status) {
    if (Collider* collider = TriggerCollider()) collider->set_enabled(status);
    // Emptying the list on opening lets a new swing hit the same victims again.
    if (status) hitedObjectsList.clear();
}

bool MeleeDamageTrigger::IsOpen() const {
    Collider* collider = TriggerCollider();
    return collider && collider->enabled();
}

void MeleeDamageTrigger::OnTriggerEnter(Collider& other) {
    if (!IsOpen()) return;
    HitEntity* victim = other.GetComponent<HitEntity>();
    // Body parts and ragdoll bones are replaced by the entity they belong to before the duplicate
    // test, so touching an arm and a leg in one swing counts as one hit. A part without such an
    // entity yields null and is dropped below.
    if (auto* part = dynamic_cast<BodyPartDamageReciever*>(victim)) victim = part->RerouteEntity.get();
    else if (auto* bone = dynamic_cast<RagdollDamageReciever*>(victim)) victim = bone->RdStatus.get();
    HitEntity* attacker = owner.get();
    if (!victim || victim == attacker) return;
    if (std::find(hitedObjectsList.begin(), hitedObjectsList.end(), Ref<HitEntity>(victim)) != hitedObjectsList.end()) return;
    if (DebugLog && GameManager::ShowDebugs) Debug::Log("Boom");
    // Without an attacker, NoneFaction stands in for the relation test.
    const Faction attackerFaction = attacker ? attacker->Faction : Faction::NoneFaction;
    if (FactionsManager::GetRelationsOrNeutral(attackerFaction, victim->Faction) == Relations::Friendly) return;
    const Vector3 at = transform()->position();
    const Vector3 hitVector = (victim->transform()->position() + victim->NPCShootVectorOffset() - at).normalized();
    if (MeleeWeapon* weapon = parentWeapon.get()) {
        weapon->InflictDamageEvent.Invoke(weapon, attacker, victim, at, hitVector, 0.0f);
        weapon->PlayHitSound(at);
    }
    hitedObjectsList.emplace_back(victim);
}

} // namespace game
