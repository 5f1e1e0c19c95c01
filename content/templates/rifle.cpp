// An assault rifle: thirty 5.56 mm rounds, a fast rate of fire.
#include "combat/weapons/ranged_weapon.h"
#include "content/templates/weapons.h"

namespace content {

using namespace game;

GameObject* BuildRifleTemplate(Scene& scene) {
    GameObject* root = scene.CreateTemplate("Rifle");
    GameObject* muzzle = GameObject::Create(RangedWeapon::MuzzleName, root->transform());
    muzzle->transform()->set_localPosition(Vector3(0, 0.05f, 0.8f));
    auto* rifle = root->AddComponent<RangedWeapon>();
    rifle->Name = "Rifle";
    rifle->WeaponNameInList = WeaponNameList::Rifle;
    rifle->Type = WeaponTypes::Rifle;
    rifle->AmmoType = AmmoTypes::NATO556mm;
    rifle->RangedWeaponType = RangedWeaponType::AssaultRifle;
    rifle->ShotSfx = ShotSFXType::Gun;
    rifle->AttackDistance = 100;
    rifle->Damage = 18;
    rifle->AttackDelay = 0.12f;
    rifle->ScatterAngle = 3;
    rifle->FireKickPower = 1.5f;
    rifle->AmmoCartridgeCapacity = 30;
    rifle->AmmoOutOfCartridgeCount = 90;
    rifle->RechargeDelay = 1.8f;
    rifle->Muzzle = muzzle->transform();
    rifle->Tracer = muzzle;   // every shot draws its trace from the muzzle
    return root;
}

} // namespace content
