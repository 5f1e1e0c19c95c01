#pragma once
// Turns the steps of a combo into timed effects: each trigger names the multiplier from which
// its effects start, and every later kill of the same combo starts them again. A finisher
// stops the running effects, starts itself and blocks combos until its time is up. Sits on a
// special weapon (following its weapon combo) or stands alone (following the overall combo).
#include <vector>

#include "combat/combos/combo_manager.h"

namespace game {

class Weapon;

class SpecialWeaponComboController : public Behaviour {
    COMPONENT(SpecialWeaponComboController)
public:
    struct ComboEffectTrigger {
        int ComboTriggerMultiplier = 0;
        std::vector<Ref<BaseComboEffect>> ComboEffects;
    };

    // editor values
    bool DebugLog = false;
    bool WeaponDependent = true;
    Ref<Weapon> LinkedWeapon;
    std::vector<ComboEffectTrigger> comboEffectTriggers;

    // run-time state
    bool comboAllowed = true;
    float stopCDTime = 0.0f;

    // lifecycle
    void Start() override;
    void Update() override { AutoAllowCombo(); }
    void OnDestroy() override;

    void OnCombo(ComboInfo& combo);
    void StopAllEffects();
    void DisallowCombo(float cooldown);
    void AutoAllowCombo();
    void OnPlayerDie(float deathTime);
    void OnPlayerEnterVehicle(bool entered);

private:
    bool subscribed_ = false;
};

} // namespace game
