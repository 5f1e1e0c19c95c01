#pragma once
// The hero's weapon holder: one weapon in hand at a time out of the loadout slots. It records
// the attack the hero's update asks for and performs it on the animation's cue, turns every
// hit of the weapon in hand into damage on the victim, plays the attack and reload sounds,
// triggers the muzzle flash and the camera kick, keeps the HUD's ammunition text and weapon
// picture current, and equips, unequips and locks the slots, writing the saved loadout.
#include <string>
#include <vector>

#include "combat/weapons/attack_target_parameters.h"
#include "combat/weapons/weapon.h"
#include "combat/weapons/weapon_set.h"
#include "core/game.h"

namespace game {

class GameItemWeapon;
class HitEntity;
class Player;
class PlayerStoreProfile;
class RangedWeapon;
class UIGame;
class Weapon;

class WeaponController : public Behaviour {
    COMPONENT(WeaponController)
public:
    WeaponController() = default;
    WeaponController(const WeaponController& other) = default;

    // editor values
    bool DebugLog = false;
    Ref<platform::AudioSource> AudioSource;
    Ref<HitEntity> Owner;                 // found at initialization
    Ref<Text> AmmoText;                   // required on a hero
    Ref<Image> WeaponImage;
    std::vector<Ref<Weapon>> Weapons;     // the switchable list
    Ref<Weapon> StartWeapon;
    game::WeaponSet WeaponSet;

    // run-time state
    int currentSlotIndex = 0;
    int currentWeaponIndex = 0;
    AttackTargetParameters attackTargetParameters;
    Ref<PlayerStoreProfile> playerProfile;
    Ref<Player> player;
    float meleeWeaponDamageMultipler = 1.0f;   // the MeleeWeaponDamage stat once applied

    Weapon* CurrentWeapon() const { return currentWeapon_.get(); }

    // lifecycle
    void Start() override;
    void OnDestroy() override;

    // initialization and teardown
    void Initialization();
    void Deinitialization();
    void OnExitToMenu();

    // the weapon in hand
    void ActivateFists();
    void ChooseSlot(int slotIndex);
    void HideWeapon();
    void ShowWeapon();
    bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const;
    bool WeaponSlotIsEmpty(int slotIndex) const;
    void CheckReloadOnWakeUp();
    void InitWeapon();
    void InitWeapon(int index);
    void DeInitWeapon(Weapon* weapon);

    // the switchable list
    void SwitchWeapon(bool right);
    Weapon* GetWeapon(int index);
    Weapon* GetWeapon(const std::string& name);
    bool ActivateWeaponByType(WeaponArchetype archetype);
    void AddWeaponInList(Weapon* weapon);
    void RemoveWeaponFromList(Weapon* weapon);

    // empty hooks
    void Aim() {}
    void Hold() {}
    void LostCurrentWeapon() {}

    // attacks: record now, perform on the animation's cue
    void Attack();
    void Attack(HitEntity* entity);
    void Attack(const Vector3& direction);
    void AttackWithWeapon();
    void MeleeWeaponAttack(int attackState);

    // the handlers of the weapon in hand
    void PerformAttackEvent(Weapon* weapon);
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, Vector3 hitPos, Vector3 hitVector,
                            float defenceReduction);
    void AmmoChanged(Weapon* weapon);
    void RechargeStarted(Weapon* weapon);
    void MakeShotFlash(Transform* muzzle, ShotSFXType type);
    void MakeShotFireKick(float kickPower);
    void UpdateAmmoText();
    void UpdateAmmoText(RangedWeapon* weapon);

    // equipping
    static WeaponSlotTypes GetTargetSlot(const Weapon* weapon);
    static WeaponSlotTypes GetTargetSlot(WeaponTypes type);
    // The item ID the slot held before (0 when none), or -1 when refused.
    int EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool temporary);
    void UnEquipWeapon(int slotIndex);
    void UpdateWeaponSlotPlaceholder(int slotIndex);
    void LockWeponSet() { WeaponSet.Locked = true; }
    void UnlockWeponSet() { WeaponSet.Locked = false; }
    void UpdatePlayerStats();

private:
    bool OwnerIsHero() const;
    void SaveLoadout();
    void SetWeaponVisible(bool visible);
    // Listens to the HUD's exit to the menu (once per HUD).
    void SubscribeExitToMenu();

    // The HUD listened to; a copy of the holder listens to nothing until it initialises.
    struct HudListening {
        Ref<UIGame> hud;
        EventToken token = 0;
        HudListening() = default;
        HudListening(const HudListening&) {}
        HudListening& operator=(const HudListening&) { return *this; }
    };

    Ref<Weapon> currentWeapon_;
    HudListening exitToMenu_;
};

} // namespace game
