#pragma once
// The hit-scan firearm: pistols, revolvers, shotguns, rifles, laser guns and the guns of
// vehicles. It keeps a cartridge, draws on a reserve, tells its holder each step what the
// attack input may do, reloads in a timed routine, spreads its shots within a cone and casts
// each shot through the target manager.
#include <string>

#include "character/people/attack_state.h"
#include "combat/weapons/weapon.h"

namespace game {

class CastResult;
class JointAmmoContainer;
class Player;

class RangedWeapon : public Weapon {
    COMPONENT(RangedWeapon)
public:
    static constexpr const char* MuzzleName = "Muzzle";

    RangedWeapon() = default;
    RangedWeapon(const RangedWeapon& other) = default;

    // editor values
    game::RangedWeaponType RangedWeaponType = game::RangedWeaponType::None;
    bool BigGun = false;
    ShotSFXType ShotSfx = ShotSFXType::None;
    Ref<GameObject> Tracer;
    std::shared_ptr<AudioClip> RechargeSound;
    int ShotgunBulletsCount = 8;
    float RechargeDelay = 1.0f;
    float ScatterAngle = 0.0f;             // half-angle of the scatter cone, degrees
    float FireKickPower = 0.0f;
    bool IsFiniteAmmo = true;
    float ShootAlarmRange = 10.0f;
    Ref<Transform> Muzzle;
    bool IgnoreMuzzleDirection = false;
    bool IsRecharging = false;
    Ref<JointAmmoContainer> AmmoContainer;  // the hero's reserve, set at Init
    float RangedFireDistanceNPC = 15.0f;
    int AmmoCartridgeCapacity = 1;
    int AmmoOutOfCartridgeCount = 0;       // the reserve when there is no container
    int ammoInCartridgeCount = 0;
    float EnergyCost = 0.0f;

    // run-time state
    Vector3 LastHitDirectionVector;
    Vector3 LastHitPosition;
    float LastGetStateTime = 0.0f;
    float rechargeStartTime = 0.0f;
    Ref<Player> player;
    float maxScatterRadius = 0.0f;
    float originDamage = 0.0f;
    AttackEvent AmmoChangedEvent;
    AttackEvent RechargeStartedEvent;
    AttackEvent RechargeSuccessfullEvent;
    AttackEvent AfterAttackEvent;

    // lifecycle
    void Start() override;
    void Update() override;

    void Init() override;
    void DeInit() override;

    void Attack(HitEntity* owner) override;
    void Attack(HitEntity* owner, const Vector3& direction) override;
    void Attack(HitEntity* owner, HitEntity* victim) override;

    // ammunition
    virtual int AmmoInCartridgeCount() const;
    virtual void set_AmmoInCartridgeCount(int value);
    virtual int AmmoCount() const;               // cartridge plus reserve
    virtual std::string AmmoCountText() const;   // "7 / 30", or "7" without finite ammunition
    virtual RangedAttackState GetRangedAttackState();
    virtual void ChangeAmmo(int amount);
    bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
    // The reserve: the container's count, else AmmoOutOfCartridgeCount.
    int ReserveCount() const;

    // One random scatter offset to add to a unit aim direction.
    Vector3 GetScatterVector();
    Vector3 ScatterVector() { return GetScatterVector(); }

    // reloading
    void RechargeCall();
    float GetRechargeStatus() const;
    void RechargeFinish();
    void Discharge();

    // Applies (reset false) or removes (reset true) the hero's ranged-damage stat.
    void SetPlayerStats(bool reset);
    void PlayRechargeSound(AudioSource* source) const { PlaySound(source, RechargeSound); }

    // The layer "Character" and its mask, shared by every ranged weapon once computed.
    static int CharacterLayerNumber() { return characterLayerNumber_; }
    static int CharacterLayerMask() { return characterLayerMask_; }

protected:
    // The first step of every attack: false when the state is not Shoot; otherwise the shot
    // is paid for and announced.
    bool PrepareAttack();
    void CheckRecharge();
    Routine Recharge();
    // The friendly-fire test of the attack-state query; `needHuman` asks for a person.
    bool FriendlyInLineOfFire(bool needHuman);
    // The alarm of a hero's shot around the muzzle.
    void ShotAlarm(HitEntity* owner, HitEntity* victim);
    void ChangeReserve(int amount);
    // The visible trace of one shot, when the weapon has a tracer.
    void MakeShootTrace(const Vector3& direction, float rayLength);
    // What follows one pellet's cast: the damage to an enemy hit, the trace along `direction`,
    // the last hit, the after-attack event and the alarm. Reads the shared result first.
    void ResolveShot(HitEntity* owner, const CastResult& result, const Vector3& direction);
    Transform* ScatterFrame() const;
    bool OwnerIsHero() const;
    bool OwnerIsDefaultHero() const;

    static inline int characterLayerNumber_ = -1;
    static inline int characterLayerMask_ = 0;
};

} // namespace game
