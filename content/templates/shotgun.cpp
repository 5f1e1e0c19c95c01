// A pump shotgun: eight pellets a shot in a wide cone, six shells.
#include "combat/weapons/ranged_weapon.h"
#include "content/templates/weapons.h"

namespace content {

using namespace game;

GameObject* BuildShotgunTemplate(Scene& scene) {
    GameObject* root = scene.CreateTemplate("Shotgun");
    GameObject* muzzle = GameObject::Create(RangedWeapon::MuzzleName, root->transform());
    muzzle->transform()->set_localPosition(Vector3(0, 0.05f, 0.7f));
    auto* shotgun = root->AddComponent<RangedWeapon>();
    shotgun->Name = "Shotgun";
    shotgun->WeaponNameInList = WeaponNameList::Shotgun;
    shotgun->Type = WeaponTypes::Shotgun;
    shotgun->AmmoType = AmmoTypes::cal12;
    shotgun->RangedWeaponType = RangedWeaponType::Shotgun;
    shotgun->ShotSfx = ShotSFXType::Gun;
    shotgun->AttackDistance = 30;
    shotgun->Damage = 12;
    shotgun->AttackDelay = 0.9f;
    shotgun->ScatterAngle = 7;
    shotgun->ShotgunBulletsCount = 8;
    shotgun->FireKickPower = 4;
    shotgun->AmmoCartridgeCapacity = 6;
    shotgun->AmmoOutOfCartridgeCount = 24;
    shotgun->RechargeDelay = 2.0f;
    shotgun->Muzzle = muzzle->transform();
    shotgun->Tracer = muzzle;   // every shot draws its trace from the muzzle
    return root;
}

} // namespace content
