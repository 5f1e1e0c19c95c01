/*
 * Stands in for a driver as the target of damage on a vehicle's seat. Init copies health, defence
 * and faction from whoever sits there and notes whether he is a dummy or the hero; OnHit then uses
 * that to pass a hit to the hero or to take it as an ordinary entity. When the seat's health runs
 * out, OnDie reports the death to the matching side before the object returns to the pool.
 */
#include "vehicles_traffic/drivers/driver_status.h"

#include <cmath>

#include "character/factions/factions_manager.h"
#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/base_status_npc.h"
#include "core/pool/pool_manager.h"
#include "vehicles_traffic/drivers/dummy_driver.h"

namespace game {

namespace {

// The damageable status of an NPC template: its linked status, or one on its tree.
HitEntity* TemplateStatus(GameObject* npc) {
    if (!npc) return nullptr;
    if (BaseNPC* root = npc->GetComponent<BaseNPC>(); root && root->StatusNpc) return root->StatusNpc.get();
    if (auto* status = npc->GetComponentInChildren<BaseStatusNPC>(true)) return status;
    return npc->GetComponent<HitEntity>();
}

} // namespace

void DriverStatus::Init(GameObject* driver, bool vulnerable) {
    HitEntity::Initialization(true);
    DriverObject = driver;
    Vulnerable = vulnerable;
    InArmoredVehicle = !vulnerable;
    Dead = false;
    dummyDriver = nullptr;
    playerScript = nullptr;
    // These links are cleared before the early return, so a reused seat keeps nothing of its last
    // driver.
    IsPlayer = false;
    if (!driver) return;
    HitEntity* from = nullptr;
    if (auto* dummy = driver->GetComponent<game::DummyDriver>()) {
        dummyDriver = dummy;
        from = TemplateStatus(dummy->DriverNPC.get());
        if (!from) Debug::LogWarning(driver->name + ": the driver's NPC template has no status; the seat keeps its own values");
    } else if (auto* hero = driver->GetComponent<Player>()) {
        playerScript = hero;
        IsPlayer = true;
        from = hero;
    } else {
        from = driver->GetComponent<HitEntity>();
    }
    if (!from) return;
    // A template's status has never been set up: it stands at its full health.
    const bool isTemplate = dummyDriver && from->gameObject() != driver;
    // A template with Max 100 gives the seat 100 of 100; a hero at 40 of 100 gives 40 of 100. A
    // current health of zero or NaN also becomes the maximum.
    Health.Setup(isTemplate || !(from->Health.Current > 0.0f) ? from->Health.Max : from->Health.Current, from->Health.Max);
    Defence = from->Defence;
    Faction = from->Faction;
}

void DriverStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                         const Vector3& hitVector, float defenceReduction) {
    Player* hero = playerScript.get();
    // This stands before the faction call, so a hit stopped by the armour does not count as an
    // attack by the player.
    if (InArmoredVehicle && damageType != DamageType::Instant && !(IsPlayer && hero && hero->IsTransformer)) return;
    if (owner && owner->Faction == Faction::Player && !IsPlayer)
        if (FactionsManager* factions = FactionsManager::TryInstance()) factions->PlayerAttackHuman(this);
    if (IsPlayer && hero) {
        // The hero takes the hit; the vehicle still hears the damage its driver took.
        if (hero->Dead || !std::isfinite(damage)) return;
        hero->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        // Listeners get LastDamage as it stands after the hero's own OnHit, not the raw argument.
        if (!hero->Immortal) DamageEvent.Invoke(hero->LastDamage, owner);
        return;
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void DriverStatus::OnDie() {
    BaseDie();
    if (IsPlayer) {
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) interactions->DieInCar();
    } else if (game::DummyDriver* dummy = dummyDriver.get()) {
        // The dummy hears of the death first; the return to the pool below makes it forget this
        // status.
        dummy->DriverDie();
    }
    bool pooled = false;
    try {
        PoolManager& pool = PoolManager::Instance();
        pooled = pool.InUse(gameObject()) && pool.ReturnToPool(gameObject());
    } catch (const Failure&) {
    }
    if (!pooled && gameObject()->activeSelf()) gameObject()->SetActive(false);
}

} // namespace game
