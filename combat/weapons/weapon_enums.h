#pragma once
// The enumerations of the weapon model; saved data and the weapon templates use their values.
#include <string_view>
#include <utility>

namespace game {

enum class WeaponArchetype { Ranged = 0, Grenade = 1, Melee = 2 };

// Decides the kind of slot a weapon goes into.
enum class WeaponTypes { None = -1, Melee = 0, Pistol = 1, Rifle = 2, Heavy = 3, Shotgun = 4, SMG = 5 };

// Which reserve a weapon draws on.
enum class AmmoTypes {
    None = -1,
    mm9 = 0,
    Magnum357 = 1,
    NATO556mm = 2,
    mm762 = 3,
    cal12 = 4,
    Rocket = 5,
    HomingRocket = 6,
    Grenade = 7,
    Battery = 8,
    HVBattery = 9,
};

inline constexpr std::pair<AmmoTypes, std::string_view> AmmoTypesMembers[] = {
    {AmmoTypes::None, "None"},           {AmmoTypes::mm9, "mm9"},
    {AmmoTypes::Magnum357, "Magnum357"}, {AmmoTypes::NATO556mm, "NATO556mm"},
    {AmmoTypes::mm762, "mm762"},         {AmmoTypes::cal12, "cal12"},
    {AmmoTypes::Rocket, "Rocket"},       {AmmoTypes::HomingRocket, "HomingRocket"},
    {AmmoTypes::Grenade, "Grenade"},     {AmmoTypes::Battery, "Battery"},
    {AmmoTypes::HVBattery, "HVBattery"},
};

// The enumeration name of an ammunition type ("mm9"); the number for a value without a name.
std::string_view ToString(AmmoTypes type);

// Selects shotgun behaviour and the character's aiming animations.
enum class RangedWeaponType {
    None = -1,
    Pistol = 0,
    Revolver = 1,
    Shotgun = 2,
    SemiRiffle = 3,
    AssaultRifle = 4,
    Launcher = 5,
    Lasergun = 6,
    RocketLauncher = 7,
    Minigun = 8,
    FireEyes = 9,
};

// The muzzle effect kind of a shot.
enum class ShotSFXType { None = -1, Gun = 0, Laser = 1, AlternativeLaser = 2 };

// How a recorded attack is performed.
enum class AttackMethod { None = -1, Attack = 0, AttackByDirection = 1, AttackEntity = 2 };

enum class WeaponSlotTypes { None = -1, Melee = 0, Additional = 1, Main = 2, Heavy = 3, Universal = 4 };

// The character's animation set for a melee weapon (MeleeWeapon::MeleeWeaponType).
enum class MeleeWeaponType { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };

} // namespace game
