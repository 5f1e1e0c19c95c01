/*
 * Times the swings of a melee weapon and the windows in which their triggers can hit. A query
 * picks a random swing once the cooldown is over; MeleeAttack later receives that state and starts
 * two coroutines that open and close the trigger. Init needs the owner to be set, as it hands
 * owner and damage to the triggers. Start records the unscaled delay and lengths, from which each
 * speed change is computed.
 */
#include "combat/weapons/melee_weapon.h"

#include "character/damage/hit_entity.h"
#include "character/hero/player.h"
#include "combat/registry/entity_manager.h"
#include "combat/weapons/melee_damage_trigger.h"
#include "progression/stats/stats_manager.h"

namespace game {

namespace {

// The hero's attack speed; 0 without its stats (then nothing is applied).
float HeroAttackSpeed() {
    StatsManager* stats = StatsManager::Instance();
    return stats ? stats->GetPlayerStat(StatsList::MeleeWeaponAttackSpeed) : 0.0f;
}

} // namespace

void MeleeWeapon::Start() {
    Weapon::Start();
    Archetype = WeaponArchetype::Melee;
    player = dynamic_cast<Player*>(WeaponOwner() ? WeaponOwner() : ResolveOwner());
    InitUpgrades();
}

// Records the unscaled delay and lengths, so it must run before UpdateDelay has divided them;
// afterwards the scaled values would become the new base.
void MeleeWeapon::InitUpgrades() {
    baseDelay = AttackDelay;
    animationsLength.clear();
    for (MeleeAnim& swing : MeleeAnimations) {
        if (MeleeDamageTrigger* trigger = swing.DamageTrigger.get()) {
            trigger->Init(this);
            trigger->Damage = Damage;
            trigger->SetAttackStatus(false);
        }
        animationsLength.push_back(swing.AnimationLength);
    }
    upgradesInited_ = true;
    if (player) {
        const float speed = HeroAttackSpeed();
        if (speed > 0.0f) {
            meleeWeaponPlayerAttackSpeed = speed;
            UpdateDelay(speed);
        }
    }
}

void MeleeWeapon::UpdateDelay(float attackSpeed) {
    if (!upgradesInited_) return;
    // The negated test refuses NaN as well as zero and negative speeds.
    if (!(attackSpeed > 0.0f)) {
        Debug::LogWarning(name + ": an attack speed of " + std::to_string(attackSpeed) + " is ignored");
        return;
    }
    // Divides the recorded base, not the current value, so repeated calls don't add up: a base
    // delay of 1 s at speed 1.25 gives 0.8 s each time.
    AttackDelay = baseDelay / attackSpeed;
    for (size_t i = 0; i < MeleeAnimations.size() && i < animationsLength.size(); ++i)
        MeleeAnimations[i].AnimationLength = animationsLength[i] / attackSpeed;
}

void MeleeWeapon::UpdateStats(Player*) {
    const float speed = HeroAttackSpeed();
    if (speed > meleeWeaponPlayerAttackSpeed) {
        UpdateDelay(speed);
        meleeWeaponPlayerAttackSpeed = speed;
    }
}

MeleeAttackState MeleeWeapon::GetMeleeAttackState() {
    // Asking doesn't start the cooldown; lastAttackTime moves only when MeleeAttack finds a
    // matching swing.
    if (AttackDelay > Time::time - lastAttackTime) return MeleeAttackState::Idle;
    if (MeleeAnimations.empty()) return MeleeAttackState::None;
    animationRandom = Random::Range(0, static_cast<int>(MeleeAnimations.size()));
    return MeleeAnimations[static_cast<size_t>(animationRandom)].AnimationState;
}

void MeleeWeapon::MeleeAttack(int attackState) {
    if (!isActiveAndEnabled()) return;
    for (const MeleeAnim& swing : MeleeAnimations) {
        if (static_cast<int>(swing.AnimationState) != attackState) continue;
        lastAttackTime = Time::time;
        // The window is the last four fifths of the swing.
        StartCoroutine(TriggerController(swing.DamageTrigger, swing.AnimationLength / 5.0f, true));
        // Both timers take the length as it is now, so a later speed change doesn't move this
        // window. A 1 s swing opens at 0.2 s and closes at 1 s.
        StartCoroutine(TriggerController(swing.DamageTrigger, swing.AnimationLength, false));
        PerformAttackEvent.Invoke(this);
    }
    HitAlarm();
}

Routine MeleeWeapon::TriggerController(Ref<MeleeDamageTrigger> trigger, float timer, bool status) {
    co_await WaitForSeconds(timer);
    // The trigger may be gone after the wait, so it is tested here and not before.
    if (trigger) trigger->SetAttackStatus(status);
}

void MeleeWeapon::HitAlarm() {
    Player* hero = dynamic_cast<Player*>(WeaponOwner());
    if (!hero) return;
    EntityManager::Instance().OverallAlarm(hero, nullptr, transform()->position(), AlarmRange);
}

void MeleeWeapon::Init() {
    Weapon::Init();
    player = dynamic_cast<Player*>(WeaponOwner());
    DamageTriggerActivator(true);
}

void MeleeWeapon::DeInit() { DamageTriggerActivator(false); }

void MeleeWeapon::DamageTriggerActivator(bool status) {
    for (MeleeAnim& swing : MeleeAnimations) {
        MeleeDamageTrigger* trigger = swing.DamageTrigger.get();
        if (!trigger) continue;
        // Closed in both directions, so a trigger never comes back with a window left open from
        // its last use.
        trigger->SetAttackStatus(false);
        trigger->gameObject()->SetActive(status);
        if (status) {
            trigger->Damage = Damage;
            trigger->owner = WeaponOwner();
            trigger->parentWeapon = this;
        }
    }
}

void MeleeWeapon::SetDamage(float damage) {
    Damage = damage;
    for (MeleeAnim& swing : MeleeAnimations)
        if (swing.DamageTrigger) swing.DamageTrigger->Damage = damage;
}

} // namespace game
