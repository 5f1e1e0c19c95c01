#pragma once
// The effects a combo step starts: bursts of damage, defence and speed while they last,
// immunity to being knocked down, and one-off experience and health bonuses. Each records what
// it changes when it starts and puts back exactly that when it ends.
#include "character/damage/defence.h"
#include "combat/combos/combo_manager.h"

namespace game {

class AnimationController;
class Player;
class Weapon;

// The controller's weapon hits harder by DamagePercentPerStack per stack.
class DamageBurstCombo : public BaseComboEffect {
    COMPONENT(DamageBurstCombo)
public:
    float DamagePercentPerStack = 10.0f;
    Ref<Weapon> linkedWeapon;
    float originalDamage = 0.0f;

    void StartEffect(ComboInfo& combo) override;

protected:
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    void SetWeaponDamage(float damage);
    bool recorded_ = false;
};

// The hero's defence grows by DefencePerStack per stack.
class DefenceBurstCombo : public BaseComboEffect {
    COMPONENT(DefenceBurstCombo)
public:
    game::Defence DefencePerStack;
    game::Defence originalDefence;
    Ref<game::Player> player;

    void StartEffect(ComboInfo& combo) override;

protected:
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    bool recorded_ = false;
};

// The hero moves, flies and climbs SpeedPercentPerStack faster per stack.
class SpeedBurstCombo : public BaseComboEffect {
    COMPONENT(SpeedBurstCombo)
public:
    float SpeedPercentPerStack = 10.0f;
    Ref<AnimationController> animationController;
    Vector2 originalSpeedMults;
    float originalAirSpeed = 0.0f;
    float originalClimbeSpeed = 0.0f;

    void StartEffect(ComboInfo& combo) override;

protected:
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    bool recorded_ = false;
};

// The hero cannot be knocked down by collisions and/or explosions while it lasts.
class ImuneToFallCombo : public BaseComboEffect {
    COMPONENT(ImuneToFallCombo)
public:
    bool CollisionInvul = true;
    bool ExplosionInvul = true;
    Ref<game::Player> player;
    bool originalCollisionInvul = false;
    bool originalExplosionInvul = false;

    void StartEffect(ComboInfo& combo) override;

protected:
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    // The immunities this effect added, taken back one for one.
    int addedCollision_ = 0;
    int addedExplosion_ = 0;
};

// Each start pays a share of the last victim's experience again.
class ExperienceBurstCombo : public BaseComboEffect {
    COMPONENT(ExperienceBurstCombo)
public:
    float PerKillExpMult = 0.05f;
    float MaxAdditionalExpMult = 1.0f;
    Ref<game::Player> player;

    void StartEffect(ComboInfo& combo) override;
    void StopEffect(ComboInfo&) override {}
    void StopEffect() override {}
};

// Each start heals a share of the hero's maximum health.
class HPRegenCombo : public BaseComboEffect {
    COMPONENT(HPRegenCombo)
public:
    float PerKillHPRegen = 0.05f;
    float MaxAdditionalHPRegen = 0.5f;
    Ref<game::Player> player;

    void StartEffect(ComboInfo& combo) override;
    void StopEffect(ComboInfo&) override {}
    void StopEffect() override {}
};

// Only the timed buff and its visual effect.
class EnrageCombo : public BaseComboEffect {
    COMPONENT(EnrageCombo)
};

// Moves its object under the combo manager's when it starts.
class CombosPlaceholder : public Behaviour {
    COMPONENT(CombosPlaceholder)
public:
    void Start() override;
};

} // namespace game
