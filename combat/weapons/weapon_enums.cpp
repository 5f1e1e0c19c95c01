/*
 * Names an ammunition type by searching AmmoTypesMembers from the start.
 */
#include "combat/weapons/weapon_enums.h"

namespace game {

std::string_view ToString(AmmoTypes type) {
    for (const auto& member : AmmoTypesMembers)
        if (member.first == type) return member.second;
    return "";
}

} // namespace game
