/*
 * Pays out combo rewards to the hero or its weapon. The damage, defence and speed bursts share one
 * scheme: StartEffect records the untouched values once, AddStackEffect derives the boosted values
 * from that record, and ClearStacksEffects writes the record back and drops it. Recording comes
 * before the base class call, so no stack can alter a value before it is noted. The experience and
 * health bonuses act at once inside StartEffect and have nothing to undo.
 */
#include "combat/combos/combo_effects.h"

#include <algorithm>
#include <cmath>

#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/combos/weapon_combo_controller.h"
#include "combat/weapons/melee_weapon.h"
#include "progression/stats/level_manager.h"

namespace game {

namespace {

// Null while there is no interactions manager, so callers must check the result.
game::Player* Hero() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions ? interactions->Player() : nullptr;
}

} // namespace

// ---- damage ----

void DamageBurstCombo::StartEffect(ComboInfo& combo) {
    // A restart during a running effect must not record again, or the boosted damage would become
    // the new original and could not be undone.
    if (!recorded_) {
        SpecialWeaponComboController* controller = GetComponentInParent<SpecialWeaponComboController>();
        linkedWeapon = controller ? controller->LinkedWeapon.get() : nullptr;
        originalDamage = linkedWeapon ? linkedWeapon->Damage : 0.0f;
        // Without a weapon nothing counts as recorded: adding and clearing stacks then do nothing,
        // and the next start searches again.
        recorded_ = linkedWeapon != nullptr;
    }
    BaseComboEffect::StartEffect(combo);
}

// Does nothing once the weapon is gone. Melee weapons must take the value through their setter,
// while other kinds take it in the field.
void DamageBurstCombo::SetWeaponDamage(float damage) {
    Weapon* weapon = linkedWeapon.get();
    if (!weapon) return;
    if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) melee->SetDamage(damage);
    else weapon->Damage = damage;
}

void DamageBurstCombo::AddStackEffect() {
    // Computed from the original and not from the current damage, so repeated calls do not
    // compound: 50 damage at 10 percent with 3 stacks gives 50 + 50 * 10 * 3 / 100 = 65.
    if (recorded_) SetWeaponDamage(originalDamage + originalDamage * DamagePercentPerStack * currStacks / 100.0f);
}

void DamageBurstCombo::ClearStacksEffects() {
    if (!recorded_) return;
    SetWeaponDamage(originalDamage);
    // Dropping the record makes the next start read the weapon afresh, so a damage value changed
    // between two bursts is respected.
    recorded_ = false;
}

// ---- defence ----

void DefenceBurstCombo::StartEffect(ComboInfo& combo) {
    if (!recorded_) {
        if (game::Player* hero = Hero()) player = hero;
        if (player) originalDefence = player->Defence;
        recorded_ = player != nullptr;
    }
    BaseComboEffect::StartEffect(combo);
}

void DefenceBurstCombo::AddStackEffect() {
    // The whole bonus is set anew from the recorded defence, so currStacks alone decides its size,
    // however often this runs.
    if (recorded_ && player) player->Defence = originalDefence + DefencePerStack * static_cast<float>(currStacks);
}

void DefenceBurstCombo::ClearStacksEffects() {
    if (!recorded_) return;
    if (player) player->Defence = originalDefence;
    // The record is dropped even when the hero is gone, so the next start can record another one.
    recorded_ = false;
}

// ---- speed ----

void SpeedBurstCombo::StartEffect(ComboInfo& combo) {
    if (!recorded_) {
        game::Player* hero = Hero();
        animationController = hero ? hero->AnimController() : nullptr;
        if (AnimationController* animation = animationController.get()) {
            // All the speeds are recorded together under one flag, since the effect scales and
            // restores them as a set.
            originalSpeedMults = animation->SpeedMults();
            originalAirSpeed = animation->AirSpeed();
            originalClimbeSpeed = animation->ClimbingSpeed;
            recorded_ = true;
        }
    }
    BaseComboEffect::StartEffect(combo);
}

void SpeedBurstCombo::AddStackEffect() {
    AnimationController* animation = animationController.get();
    if (!recorded_ || !animation) return;
    // At 10 percent and 2 stacks k is 1.2; it multiplies the recorded speeds, so stacks add up
    // instead of compounding.
    const float k = 1.0f + SpeedPercentPerStack * currStacks / 100.0f;
    animation->set_SpeedMults(originalSpeedMults * k);
    animation->set_AirSpeed(originalAirSpeed * k);
    animation->ClimbingSpeed = originalClimbeSpeed * k;
}

void SpeedBurstCombo::ClearStacksEffects() {
    if (!recorded_) return;
    if (AnimationController* animation = animationController.get()) {
        animation->set_SpeedMults(originalSpeedMults);
        animation->set_AirSpeed(originalAirSpeed);
        animation->ClimbingSpeed = originalClimbeSpeed;
    }
    recorded_ = false;
}

// ---- knock-down immunity ----

void ImuneToFallCombo::StartEffect(ComboInfo& combo) {
    // The hero is looked up only while no immunity is held, so what was added is later taken from
    // the same hero that received it.
    if (addedCollision_ == 0 && addedExplosion_ == 0) {
        if (game::Player* hero = Hero()) player = hero;
        if (player) {
            originalCollisionInvul = player->RDCollInvul();
            originalExplosionInvul = player->RDExpInvul();
        }
    }
    BaseComboEffect::StartEffect(combo);
}

void ImuneToFallCombo::AddStackEffect() {
    game::Player* hero = player.get();
    if (!hero) return;
    if (CollisionInvul) {
        hero->set_RDCollInvul(true);
        // Each immunity switched on is counted, because clearing must switch off exactly as many.
        ++addedCollision_;
    }
    if (ExplosionInvul) {
        hero->set_RDExpInvul(true);
        ++addedExplosion_;
    }
}

void ImuneToFallCombo::ClearStacksEffects() {
    // What the effect added comes off again, and nothing that others hold.
    if (game::Player* hero = player.get()) {
        for (; addedCollision_ > 0; --addedCollision_) hero->set_RDCollInvul(false);
        for (; addedExplosion_ > 0; --addedExplosion_) hero->set_RDExpInvul(false);
    }
    // Reset even when the hero is gone; otherwise the next start would keep the lost hero and not
    // look for the present one.
    addedCollision_ = addedExplosion_ = 0;
}

// ---- one-off bonuses ----

void ExperienceBurstCombo::StartEffect(ComboInfo& combo) {
    if (game::Player* hero = Hero()) player = hero;
    HitEntity* victim = combo.LastVictim.get();
    LevelManager* levels = LevelManager::Instance();
    if (!victim || !levels) return;
    // At 0.05 per kill a combo of 5 pays a quarter of the victim's experience; with a cap of 1 the
    // share stops growing at 20 kills.
    const float share = std::min(PerKillExpMult * static_cast<float>(combo.ComboMultiplier), MaxAdditionalExpMult);
    // The fraction is cut off, so a share worth less than one point pays nothing.
    const int experience = static_cast<int>(share * victim->ExperienceForAKill);
    if (experience != 0) levels->AddExperience(experience, false);
}

void HPRegenCombo::StartEffect(ComboInfo& combo) {
    if (game::Player* hero = Hero()) player = hero;
    game::Player* hero = player.get();
    if (!hero || hero->Dead) return;
    // At 0.05 per kill a combo of 4 heals 20 percent of the maximum; a cap of 0.5 is reached at 10
    // kills.
    const float share = std::min(PerKillHPRegen * static_cast<float>(combo.ComboMultiplier), MaxAdditionalHPRegen);
    hero->Health.Change(share * hero->Health.Max);
}

// ---- placement ----

void CombosPlaceholder::Start() {
    // Without a combo manager the object keeps its present parent.
    if (ComboManager* combos = ComboManager::Instance()) transform()->SetParent(combos->transform(), true);
}

} // namespace game
