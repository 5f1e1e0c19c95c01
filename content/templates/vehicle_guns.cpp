/*
 * Builds the weapons mounted on helicopters and walking machines, together with the controllers
 * that fire them. Each entry point returns its controller's template if the scene has it;
 * otherwise a shared helper makes two weapon templates, the launcher gets its projectile, and the
 * controller is created last and pointed at both. The weapons are templates of their own, not
 * children of the controller.
 */
#include "content/templates/vehicle_guns.h"

#include "combat/weapons/range_weapon_projectile.h"
#include "combat/weapons/ranged_weapon.h"
#include "content/layers.h"
#include "content/templates/projectiles.h"
#include "vehicles_traffic/guns/helicopter_gun_controller.h"
#include "vehicles_traffic/guns/mech_gun_controller.h"

namespace content {

using namespace game;

namespace {

// Gun may be any weapon component with these fields. A launcher's Projectile is not among them, as
// the plain RangedWeapon goes through here too, so the caller sets it afterwards. The cartridge
// size fills both the capacity and the current count, so a gun starts loaded.
template <class Gun>
Gun* MountedGun(Scene& scene, const char* name, float damage, float delay, int cartridge, float reload) {
    GameObject* root = scene.CreateTemplate(name);
    GameObject* muzzle = GameObject::Create(RangedWeapon::MuzzleName, root->transform());
    auto* gun = root->AddComponent<Gun>();
    gun->Name = name;
    gun->Type = WeaponTypes::Heavy;
    gun->ShotSfx = ShotSFXType::Gun;
    gun->IsFiniteAmmo = false;
    gun->AttackDistance = 120;
    gun->Damage = damage;
    gun->AttackDelay = delay;
    gun->ScatterAngle = 2;
    gun->AmmoCartridgeCapacity = cartridge;
    gun->ammoInCartridgeCount = cartridge;
    gun->RechargeDelay = reload;
    gun->Muzzle = muzzle->transform();
    return gun;
}

} // namespace

GameObject* HelicopterGunsTemplate(Scene& scene) {
    if (GameObject* made = scene.FindTemplate("HelicopterGuns")) return made;
    // A hundred rounds 0.08 s apart give about 8 s of fire before the 2 s reload.
    auto* minigun = MountedGun<RangedWeapon>(scene, "HeliMinigun", 12.0f, 0.08f, 100, 2.0f);
    auto* rockets = MountedGun<RangeWeaponProjectile>(scene, "HeliRockets", 60.0f, 0.6f, 8, 4.0f);
    rockets->Projectile = ProjectileTemplate(scene, "Rocket");
    GameObject* root = scene.CreateTemplate("HelicopterGuns");
    // Keeps the source silent until the controller's sounds are started.
    root->AddComponent<AudioSource>()->playOnAwake = false;
    auto* guns = root->AddComponent<HelicopterGunController>();
    guns->MinigunPrefab = minigun;
    guns->LauncherPrefab = rockets;
    return root;
}

GameObject* MechGunsTemplate(Scene& scene) {
    if (GameObject* made = scene.FindTemplate("MechGuns")) return made;
    auto* laser = MountedGun<RangedWeapon>(scene, "MechLaser", 20.0f, 0.25f, 30, 2.0f);
    auto* launcher = MountedGun<RangeWeaponProjectile>(scene, "MechLauncher", 80.0f, 1.5f, 4, 5.0f);
    launcher->Projectile = ProjectileTemplate(scene, "HomingRocket");
    GameObject* root = scene.CreateTemplate("MechGuns");
    root->AddComponent<AudioSource>()->playOnAwake = false;
    auto* guns = root->AddComponent<MechGunController>();
    guns->RangedWeaponPrefab = laser;
    guns->LauncherPrefab = launcher;
    guns->LimitedShotDirections = true;
    // Vehicles and people are left out of the mask, so only terrain and static objects count as
    // ground.
    guns->GroundLayerMask = layers::Mask(layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject);
    return root;
}

} // namespace content
