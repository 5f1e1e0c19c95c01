/*
 * Starts buff effects as a combo climbs and ends them when the hero dies, enters or leaves a
 * vehicle, or the controller is destroyed. Start subscribes OnCombo to one of the combo manager's
 * events, and each step then updates the HUD meter and runs the triggers it has reached.
 * comboAllowed and stopCDTime form a gate: a finisher or DisallowCombo closes it, and
 * AutoAllowCombo, polled every frame, opens it again.
 */
#include "combat/combos/weapon_combo_controller.h"

#include "character/death/player_die_manager.h"
#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/weapons/weapon.h"

namespace game {

void SpecialWeaponComboController::Start() {
    ComboManager* combos = ComboManager::Instance();
    if (combos) {
        // OnDestroy chooses the event by the same flag, so WeaponDependent must not change after
        // Start, or the handler would stay on the event it was added to.
        ComboManager::ComboDelegate& source = WeaponDependent ? combos->WeaponComboEvent : combos->OverallComboEvent;
        source.Add(ComboManager::ComboDelegate::Handler(this, &SpecialWeaponComboController::OnCombo));
        subscribed_ = true;
    }
    if (WeaponDependent) {
        if (!LinkedWeapon) LinkedWeapon = GetComponent<Weapon>();
        if (!LinkedWeapon) {
            // stopCDTime is left at 0, which AutoAllowCombo takes as nothing to wait for, so this
            // block does not lift by itself.
            comboAllowed = false;
            if (DebugLog) Debug::LogError("Не выставленно комбо-оружие! Комбо заблокированно!");
        }
    }
    if (PlayerDieManager* deaths = PlayerDieManager::Instance())
        deaths->PlayerDiedEvent.Add(Event<float>::Handler(this, &SpecialWeaponComboController::OnPlayerDie));
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        if (game::Player* hero = interactions->Player()) {
            hero->PlayerGetInOutVehicleEvent.Clear();
            hero->PlayerGetInOutVehicleEvent.Add(
                Event<bool>::Handler(this, &SpecialWeaponComboController::OnPlayerEnterVehicle));
        }
}

void SpecialWeaponComboController::OnDestroy() {
    // Comes before the subscription test, so running effects give back what they changed even when
    // no combo manager was found.
    StopAllEffects();
    if (!subscribed_) return;
    if (ComboManager* combos = ComboManager::Instance()) {
        ComboManager::ComboDelegate& source = WeaponDependent ? combos->WeaponComboEvent : combos->OverallComboEvent;
        source.Remove(ComboManager::ComboDelegate::Handler(this, &SpecialWeaponComboController::OnCombo));
    }
}

void SpecialWeaponComboController::OnCombo(ComboInfo& combo) {
    ComboManager* combos = ComboManager::Instance();
    Weapon* weapon = LinkedWeapon.get();
    // A weapon-bound controller reacts only to its own weapon; a step made with another one hides
    // the meter and starts nothing.
    if (!comboAllowed || (WeaponDependent && (!weapon || combo.WeaponNameInList != weapon->WeaponNameInList))) {
        if (combos) combos->UpdateComboMeter(0, "", true);
        return;
    }
    if (DebugLog)
        Debug::Log("X" + std::to_string(combo.ComboMultiplier) + " COMBO with " + WeaponNameOf(combo.WeaponNameInList) + "!");
    std::string name = WeaponNameOf(combo.WeaponNameInList);
    if (WeaponDependent && weapon) name = weapon->Name.empty() ? WeaponNameOf(weapon->WeaponNameInList) : weapon->Name;
    if (combos) combos->UpdateComboMeter(combo.ComboMultiplier, name, false);
    for (ComboEffectTrigger& trigger : comboEffectTriggers) {
        // The multiplier is a minimum: with triggers at 3 and 5, a combo of 4 runs the first and a
        // combo of 5 runs both.
        if (trigger.ComboTriggerMultiplier > combo.ComboMultiplier) continue;
        for (Ref<BaseComboEffect>& ref : trigger.ComboEffects) {
            BaseComboEffect* effect = ref.get();
            if (!effect) continue;
            if (effect->IsFinisher) {
                // Stopping must come before the finisher's own start below, as it is in the same
                // list and would be stopped too.
                StopAllEffects();
                // Combos stay blocked for as long as the finisher lasts: started at second 20 with
                // a duration of 5, it frees them at 25.
                stopCDTime = Time::time + effect->EffectDuration;
                comboAllowed = false;
            }
            // Set before the start, so the effect already works with the combo's multiplier as its
            // stack count.
            if (effect->MultAsStackCount) effect->currStacks = combo.ComboMultiplier;
            effect->StartEffect(combo);
        }
    }
}

void SpecialWeaponComboController::StopAllEffects() {
    for (ComboEffectTrigger& trigger : comboEffectTriggers)
        for (Ref<BaseComboEffect>& ref : trigger.ComboEffects)
            if (BaseComboEffect* effect = ref.get()) effect->StopEffect();
}

void SpecialWeaponComboController::DisallowCombo(float cooldown) {
    comboAllowed = false;
    // Replaces a cooldown already running; the two are not added together.
    stopCDTime = Time::time + cooldown;
}

void SpecialWeaponComboController::AutoAllowCombo() {
    // A stopCDTime of 0 means no cooldown is pending. Without this test the weapon combo would be
    // wiped and the meter hidden every frame.
    if (stopCDTime == 0.0f || Time::time < stopCDTime) return;
    stopCDTime = 0.0f;
    comboAllowed = true;
    if (ComboManager* combos = ComboManager::Instance()) {
        // Kills made during the block have gone on counting, so the weapon combo restarts from 0;
        // the overall tally is kept.
        combos->ResetWeaponCombo();
        combos->UpdateComboMeter(0, "", true);
    }
}

void SpecialWeaponComboController::OnPlayerDie(float) { StopAllEffects(); }

void SpecialWeaponComboController::OnPlayerEnterVehicle(bool) { StopAllEffects(); }

} // namespace game
