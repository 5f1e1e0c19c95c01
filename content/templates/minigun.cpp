// A minigun: a big gun shown only while in use, its barrel spun up for two seconds first.
#include "combat/weapons/minigun_ranged_weapon.h"
#include "content/templates/weapons.h"

namespace content {

using namespace game;

GameObject* BuildMinigunTemplate(Scene& scene) {
    GameObject* root = scene.CreateTemplate("Minigun");
    GameObject* body = GameObject::Create("MinigunBody", root->transform());
    GameObject* barrel = GameObject::Create("Barrel", body->transform());
    GameObject* muzzle = GameObject::Create(RangedWeapon::MuzzleName, barrel->transform());
    muzzle->transform()->set_localPosition(Vector3(0, 0, 1.0f));
    auto* minigun = root->AddComponent<MinigunRangedWeapon>();
    minigun->Name = "Minigun";
    minigun->WeaponNameInList = WeaponNameList::Minigun;
    minigun->Type = WeaponTypes::Heavy;
    minigun->AmmoType = AmmoTypes::mm762;
    minigun->RangedWeaponType = RangedWeaponType::Minigun;
    minigun->ShotSfx = ShotSFXType::Gun;
    minigun->BigGun = true;
    minigun->WeaponObjects = {body};
    minigun->AttackDistance = 80;
    minigun->Damage = 14;
    minigun->AttackDelay = 0.06f;
    minigun->ScatterAngle = 5;
    minigun->FireKickPower = 0.5f;
    minigun->AmmoCartridgeCapacity = 200;
    minigun->AmmoOutOfCartridgeCount = 400;
    minigun->RechargeDelay = 3.0f;
    minigun->RotatedObject = barrel;
    minigun->RotateToShooting = 2.0f;
    minigun->CrankingCounter = 1.0f;
    minigun->Muzzle = muzzle->transform();
    minigun->Tracer = muzzle;   // every shot draws its trace from the muzzle
    return root;
}

} // namespace content
