#pragma once
// The names of the shop's weapons; earlier versions kept a bought flag under each name.
#include <string_view>
#include <utility>

namespace game {

enum class WeaponNameList { SuperKick = -11, Ability = -10, Any = -2, None = -1 };

inline constexpr std::pair<WeaponNameList, std::string_view> WeaponNameListMembers[] = {
    {WeaponNameList::SuperKick, "SuperKick"},
    {WeaponNameList::Ability, "Ability"},
    {WeaponNameList::Any, "Any"},
    {WeaponNameList::None, "None"},
};

} // namespace game
