// The launchers: heavy guns that fire a projectile a shot from a one-round cartridge.
#include "combat/combos/combo_effects.h"
#include "combat/combos/weapon_combo_controller.h"
#include "combat/weapons/range_weapon_projectile.h"
#include "content/templates/projectiles.h"

namespace content {

using namespace game;

namespace {

RangeWeaponProjectile* LauncherRoot(Scene& scene, const char* name, WeaponNameList entry, const char* projectile,
                                    float muzzleAhead) {
    GameObject* root = scene.CreateTemplate(name);
    GameObject* tube = GameObject::Create(std::string(name) + "Body", root->transform());
    GameObject* muzzle = GameObject::Create(RangedWeapon::MuzzleName, tube->transform());
    muzzle->transform()->set_localPosition(Vector3(0, 0.05f, muzzleAhead));
    auto* launcher = root->AddComponent<RangeWeaponProjectile>();
    launcher->Name = name;
    launcher->WeaponNameInList = entry;
    launcher->Type = WeaponTypes::Heavy;
    launcher->ShotSfx = ShotSFXType::Gun;
    launcher->Muzzle = muzzle->transform();
    launcher->Projectile = ProjectileTemplate(scene, projectile);
    return launcher;
}

// The RPG's combo: from the second kill in a row it heals the hero a little with each kill,
// from the third his rockets hit a quarter harder and blasts cannot knock him over for 5 s.
void AddRpgCombos(RangeWeaponProjectile& rpg) {
    auto* controller = rpg.gameObject()->AddComponent<SpecialWeaponComboController>();
    // The combo and its effects say when they step in and end, in every build: the log is what
    // a headless game shows of them (the demo session expects these lines in the release build).
    controller->DebugLog = true;
    GameObject* holder = GameObject::Create("Combos", rpg.transform());
    auto* heal = GameObject::Create("HPRegenCombo", holder->transform())->AddComponent<HPRegenCombo>();
    auto* damage = GameObject::Create("DamageBurstCombo", holder->transform())->AddComponent<DamageBurstCombo>();
    damage->DamagePercentPerStack = 25.0f;
    auto* steady = GameObject::Create("ImuneToFallCombo", holder->transform())->AddComponent<ImuneToFallCombo>();
    steady->CollisionInvul = false;
    steady->ExplosionInvul = true;
    heal->DebugLog = damage->DebugLog = steady->DebugLog = true;
    controller->comboEffectTriggers = {{2, {heal}}, {3, {damage, steady}}};
}

} // namespace

GameObject* BuildRpgTemplate(Scene& scene) {
    auto* rpg = LauncherRoot(scene, "RPG", WeaponNameList::RPG, "Rocket", 1.0f);
    rpg->AmmoType = AmmoTypes::Rocket;
    rpg->RangedWeaponType = RangedWeaponType::RocketLauncher;
    rpg->AttackDistance = 150;
    rpg->Damage = 50;
    rpg->AttackDelay = 1.0f;
    rpg->FireKickPower = 3;
    rpg->AmmoCartridgeCapacity = 1;
    rpg->AmmoOutOfCartridgeCount = 4;
    rpg->RechargeDelay = 2.0f;
    rpg->ShootAlarmRange = 40.0f;
    rpg->ProjectileSpeedRate = 40.0f;
    AddRpgCombos(*rpg);
    return rpg->gameObject();
}

GameObject* BuildGrenadeLauncherTemplate(Scene& scene) {
    auto* launcher = LauncherRoot(scene, "Launcher", WeaponNameList::Launcher, "Grenade", 0.8f);
    launcher->AmmoType = AmmoTypes::Grenade;
    launcher->RangedWeaponType = RangedWeaponType::Launcher;
    launcher->AttackDistance = 60;
    launcher->Damage = 10;
    launcher->AttackDelay = 1.0f;
    launcher->FireKickPower = 2;
    launcher->AmmoCartridgeCapacity = 1;
    launcher->AmmoOutOfCartridgeCount = 6;
    launcher->RechargeDelay = 1.5f;
    launcher->ShootAlarmRange = 30.0f;
    launcher->ProjectileSpeedRate = 25.0f;
    launcher->CurveRate = 0.15f;
    return launcher->gameObject();
}

} // namespace content
