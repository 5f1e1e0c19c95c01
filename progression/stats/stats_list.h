/*
 * Names the hero's stats twice, as enum values for code and as strings for storage. StatsManager
 * turns a value into its string by walking the table here and uses that string as the profile key,
 * so enum and table have to be changed together.
 */
#pragma once
// The hero's stats; each name is also the profile key of the points spent on the stat.
#include <string_view>
#include <utility>

namespace game {

// A new stat needs a value here and a row in StatsListMembers. `none` sits at -1, outside the run
// from 0 to 22, and marks a field with no stat chosen.
enum class StatsList {
    none = -1,
    Health = 0,
    HealthRegeneration = 1,
    Stamina = 2,
    StaminaRegeneration = 3,
    DrivingMaxSpeed = 4,
    CarAcceleration = 5,
    MeleeWeaponDamage = 6,
    MeleeWeaponAttackSpeed = 7,
    ScatterBullets = 8,
    SpecialWeaponDamage = 9,
    SpecialWeaponStaminaCost = 10,
    SuperFlySpeedMult = 11,
    SuperFlySprintStaminaCost = 12,
    ExplosionDamageMult = 13,
    ExplosionForceMult = 14,
    BulletsDefence = 15,
    EnergyDefence = 16,
    ExplosionsDefence = 17,
    MeleeHitDefence = 18,
    RangedWeaponDamage = 19,
    RunSpeed = 20,
    JumpHeight = 21,
    Flying = 22,
};

// The strings are storage keys: changing one makes points saved under the old string read as 0. A
// stat without a row would be stored under its number instead, Flying as "22" for example.
inline constexpr std::pair<StatsList, std::string_view> StatsListMembers[] = {
    {StatsList::none, "none"},
    {StatsList::Health, "Health"},
    {StatsList::HealthRegeneration, "HealthRegeneration"},
    {StatsList::Stamina, "Stamina"},
    {StatsList::StaminaRegeneration, "StaminaRegeneration"},
    {StatsList::DrivingMaxSpeed, "DrivingMaxSpeed"},
    {StatsList::CarAcceleration, "CarAcceleration"},
    {StatsList::MeleeWeaponDamage, "MeleeWeaponDamage"},
    {StatsList::MeleeWeaponAttackSpeed, "MeleeWeaponAttackSpeed"},
    {StatsList::ScatterBullets, "ScatterBullets"},
    {StatsList::SpecialWeaponDamage, "SpecialWeaponDamage"},
    {StatsList::SpecialWeaponStaminaCost, "SpecialWeaponStaminaCost"},
    {StatsList::SuperFlySpeedMult, "SuperFlySpeedMult"},
    {StatsList::SuperFlySprintStaminaCost, "SuperFlySprintStaminaCost"},
    {StatsList::ExplosionDamageMult, "ExplosionDamageMult"},
    {StatsList::ExplosionForceMult, "ExplosionForceMult"},
    {StatsList::BulletsDefence, "BulletsDefence"},
    {StatsList::EnergyDefence, "EnergyDefence"},
    {StatsList::ExplosionsDefence, "ExplosionsDefence"},
    {StatsList::MeleeHitDefence, "MeleeHitDefence"},
    {StatsList::RangedWeaponDamage, "RangedWeaponDamage"},
    {StatsList::RunSpeed, "RunSpeed"},
    {StatsList::JumpHeight, "JumpHeight"},
    {StatsList::Flying, "Flying"},
};

} // namespace game
