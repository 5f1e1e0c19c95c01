#pragma once
// Fists, bats, knives, axes, blades: the damage comes from trigger colliders opened during an
// animation swing. The weapon picks a random swing; the swing state's cue opens that swing's
// trigger for the last four fifths of its length.
#include <vector>

#include "character/people/attack_state.h"
#include "combat/weapons/weapon.h"

namespace game {

class MeleeDamageTrigger;
class Player;

class MeleeWeapon : public Weapon {
    COMPONENT(MeleeWeapon)
public:
    using MeleeWeaponType = game::MeleeWeaponType;

    // One swing of the weapon.
    struct MeleeAnim {
        game::MeleeAttackState AnimationState = game::MeleeAttackState::PunchLeft1;
        Ref<MeleeDamageTrigger> DamageTrigger;
        float AnimationLength = 1.0f;   // seconds, scaled by the speed stat at run time
    };

    // The radius of the alarm of the hero's swing.
    static constexpr float AlarmRange = 5.0f;

    MeleeWeapon() { Archetype = WeaponArchetype::Melee; }
    MeleeWeapon(const MeleeWeapon& other) = default;

    // editor values
    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
    std::vector<MeleeAnim> MeleeAnimations;

    // run-time state
    int animationRandom = 0;
    float fistPlayerAttackSpeed = 1.0f;
    float meleeWeaponPlayerAttackSpeed = 1.0f;
    float baseDelay = 0.0f;
    std::vector<float> animationsLength;
    Ref<Player> player;

    // lifecycle
    void Start() override;

    void Init() override;
    void DeInit() override;
    // Swings come from the animation: these do nothing.
    void Attack(HitEntity*) override {}
    void Attack(HitEntity*, const Vector3&) override {}
    void Attack(HitEntity*, HitEntity*) override {}

    // Idle on cooldown, None without swings, else a random swing.
    game::MeleeAttackState GetMeleeAttackState();
    // Starts the swings of that state and raises the swing alarm.
    void MeleeAttack(int attackState);

    void UpdateStats(Player* hero);
    void UpdateDelay(float attackSpeed);
    void InitUpgrades();
    void HitAlarm();
    void DamageTriggerActivator(bool status);
    void SetDamage(float damage);
    Routine TriggerController(Ref<MeleeDamageTrigger> trigger, float timer, bool status);

    bool UpgradesInited() const { return upgradesInited_; }

private:
    bool upgradesInited_ = false;
};

} // namespace game
