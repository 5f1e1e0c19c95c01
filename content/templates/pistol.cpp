// A 9 mm pistol: twelve rounds, a quick reload and a narrow cone.
#include "combat/weapons/ranged_weapon.h"
#include "content/templates/weapons.h"

namespace content {

using namespace game;

GameObject* BuildPistolTemplate(Scene& scene) {
    GameObject* root = scene.CreateTemplate("Pistol");
    GameObject* muzzle = GameObject::Create(RangedWeapon::MuzzleName, root->transform());
    muzzle->transform()->set_localPosition(Vector3(0, 0.05f, 0.2f));
    auto* pistol = root->AddComponent<RangedWeapon>();
    pistol->Name = "Pistol";
    pistol->WeaponNameInList = WeaponNameList::Pistol;
    pistol->Type = WeaponTypes::Pistol;
    pistol->AmmoType = AmmoTypes::mm9;
    pistol->RangedWeaponType = RangedWeaponType::Pistol;
    pistol->ShotSfx = ShotSFXType::Gun;
    pistol->WeaponDamageType = DamageType::Bullet;
    pistol->AttackDistance = 60;
    pistol->Damage = 20;
    pistol->AttackDelay = 0.35f;
    pistol->ScatterAngle = 2;
    pistol->FireKickPower = 1;
    pistol->AmmoCartridgeCapacity = 12;
    pistol->AmmoOutOfCartridgeCount = 48;
    // The cartridge starts empty: putting the gun in hand loads it from its holder's reserve,
    // so every round is counted once.
    pistol->ammoInCartridgeCount = 0;
    pistol->RechargeDelay = 1.2f;
    pistol->Muzzle = muzzle->transform();
    pistol->Tracer = muzzle;   // every shot draws its trace from the muzzle
    pistol->AimOffset = Vector2(0.05f, 0.0f);
    return root;
}

} // namespace content
