#pragma once
// The member names of the enumerations the quest list writes, and their reading back.
#include <optional>
#include <string>
#include <string_view>

#include "character/damage/damage_types.h"
#include "progression/events/i_event.h"
#include "ui/shop/weapon_name_list.h"
#include "vehicles_traffic/vehicles/vehicle_list.h"
#include "vehicles_traffic/vehicles/vehicle_type.h"

namespace game::quest_names {

std::string Name(Faction value);
std::string Name(VehicleList value);
std::string Name(VehicleType value);
std::string Name(WeaponNameList value);
std::string Name(QwestPickupType value);

// The value of a member name; none for a name that is not a member.
std::optional<int> FactionValue(std::string_view name);
std::optional<int> VehicleListValue(std::string_view name);
std::optional<int> VehicleTypeValue(std::string_view name);
std::optional<int> WeaponNameListValue(std::string_view name);
std::optional<int> QwestPickupTypeValue(std::string_view name);

} // namespace game::quest_names
