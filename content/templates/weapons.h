#pragma once
// The weapon templates the hero and the people use, their catalogue items and ammunition
// items, and the hero's weapon slots.
#include "core/game.h"

namespace game {
class GameItemAmmo;
class GameItemWeapon;
class WeaponController;
} // namespace game

namespace content {

// One builder per weapon template; each returns the template's root.
platform::GameObject* BuildFistsTemplate(platform::Scene& scene);
platform::GameObject* BuildBatTemplate(platform::Scene& scene);
platform::GameObject* BuildPistolTemplate(platform::Scene& scene);
platform::GameObject* BuildShotgunTemplate(platform::Scene& scene);
platform::GameObject* BuildRifleTemplate(platform::Scene& scene);
platform::GameObject* BuildMinigunTemplate(platform::Scene& scene);

// The catalogue's weapon item of a template ("Pistol" -> item "PistolItem").
game::GameItemWeapon* WeaponItem(platform::GameObject* weaponTemplate, int id);

// Item IDs of the weapons and their ammunition.
namespace weapon_ids {
constexpr int Fists = 1001, Bat = 1002, Pistol = 1003, Shotgun = 1004, Rifle = 1005, Minigun = 1006;
constexpr int Rpg = 1007, GrenadeLauncher = 1008;
constexpr int Ammo9mm = 2001, Ammo12 = 2002, Ammo556 = 2003, Ammo762 = 2004, AmmoRocket = 2005, AmmoGrenade = 2006;
} // namespace weapon_ids

// The scene's AmmoManager with a placed container per ammunition item.
void BuildAmmoManager(platform::Scene& scene);

// The hero's slots on its holder: 0 fists (None), 1 Melee, 2 Additional, 3 Main, 4 Heavy,
// 5 Universal, their placeholders under `hand` (or, without one, on the holder's body), and
// the weapons the new hero starts with.
void BuildHeroWeaponSet(platform::Scene& scene, game::WeaponController& holder, platform::Transform* hand);

} // namespace content
