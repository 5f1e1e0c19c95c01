#pragma once
// The names of the shop's weapons; earlier versions kept a bought flag under each name.
#include <string>
#include <string_view>
#include <utility>

namespace game {

// The marks (abilities, any weapon, none) and the weapons the hero can hold; a weapon's entry
// also names it in the kill combos.
enum class WeaponNameList {
    SuperKick = -11,
    Ability = -10,
    Any = -2,
    None = -1,
    Fists = 0,
    Bat = 1,
    Pistol = 2,
    Shotgun = 3,
    Rifle = 4,
    Minigun = 5,
    RPG = 6,
    Launcher = 7,
};

inline constexpr std::pair<WeaponNameList, std::string_view> WeaponNameListMembers[] = {
    {WeaponNameList::SuperKick, "SuperKick"},
    {WeaponNameList::Ability, "Ability"},
    {WeaponNameList::Any, "Any"},
    {WeaponNameList::None, "None"},
    {WeaponNameList::Fists, "Fists"},
    {WeaponNameList::Bat, "Bat"},
    {WeaponNameList::Pistol, "Pistol"},
    {WeaponNameList::Shotgun, "Shotgun"},
    {WeaponNameList::Rifle, "Rifle"},
    {WeaponNameList::Minigun, "Minigun"},
    {WeaponNameList::RPG, "RPG"},
    {WeaponNameList::Launcher, "Launcher"},
};

// The member's name ("Pistol"); the number for a value without a name.
inline std::string WeaponNameOf(WeaponNameList value) {
    for (const auto& member : WeaponNameListMembers)
        if (member.first == value) return std::string(member.second);
    return std::to_string(static_cast<int>(value));
}

} // namespace game
