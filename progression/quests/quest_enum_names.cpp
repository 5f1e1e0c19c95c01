/*
 * Translates enumeration values to names and back. Four of the enumerations use arrays in which
 * the position stands for the value, while weapons use the pairs in WeaponNameListMembers. Name
 * falls back to the number as text, and the reading functions return no value for an unknown name,
 * so such a number does not read back.
 */
#include "progression/quests/quest_enum_names.h"

#include <array>

namespace game::quest_names {

namespace {

// The position is the value, so the order must match the enumeration; a name inserted in the
// middle would shift the ones after it.
constexpr std::array<std::string_view, 11> FactionNames = {"NoneFaction", "Player", "Civilian", "Gang", "Police", "Military",
                                                           "Rednecks", "Mafia", "Yakuza", "Transformer", "Boss"};
// Names may repeat between tables: "Police" is 15 here and 4 among the factions, so a name must be
// read with the function of its own enumeration.
constexpr std::array<std::string_view, 30> VehicleNames = {
    "None", "F80Guard", "Pregunta", "Alpine", "SteelSnake", "ZBird", "Arancione", "SkyRay", "Cervo", "Bike",
    "MamasCar", "Jeep", "Van", "Universal", "Ambulance", "Police", "Helicopter", "MotoCrosser", "ShadowFighter",
    "RateSpacer", "Avalanche", "Longcarr", "Hammster", "Taxi", "Bigfoot", "Spider", "Steam", "Skull",
    "NimbusOver9K", "HoneyBadger"};
// VehicleType starts at -1.
constexpr std::array<std::string_view, 10> VehicleTypeNames = {"None", "Car", "Any", "Motorbike", "Bicycle",
                                                               "Tank", "Copter", "Boat", "Plane", "Mech"};
// The spelling, including the underscore in "Note_book", is what the reader compares against.
constexpr std::array<std::string_view, 17> PickupNames = {
    "Phone", "Drug", "Alcohol", "Ball", "Book", "CameraItem", "Case", "Cigars", "CrossItem", "DocumentsFolder",
    "Dynamics", "FlashCard", "Hamster", "KeyCard", "Nipple", "Note_book", "Paper"};

template <std::size_t N>
std::string NameIn(const std::array<std::string_view, N>& names, int index) {
    // A negative index is tested first, because cast to size_t it would become a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= N) return std::to_string(index);
    return std::string(names[static_cast<std::size_t>(index)]);
}

// Exact, case-sensitive search; offset turns the position into the value. "Tank" at position 5
// with offset -1 gives 4.
template <std::size_t N>
std::optional<int> ValueIn(const std::array<std::string_view, N>& names, std::string_view name, int offset) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i) + offset;
    return std::nullopt;
}

} // namespace

std::string Name(Faction value) { return NameIn(FactionNames, static_cast<int>(value)); }
std::string Name(VehicleList value) { return NameIn(VehicleNames, static_cast<int>(value)); }
std::string Name(VehicleType value) {
    // Moves -1 to position 0, "None"; the fallback below prints the unshifted value.
    const int index = static_cast<int>(value) + 1;
    return index >= 0 && index < static_cast<int>(VehicleTypeNames.size()) ? std::string(VehicleTypeNames[static_cast<std::size_t>(index)])
                                                                           : std::to_string(static_cast<int>(value));
}
// Searches by member instead of indexing, so the weapon values need not be consecutive or in
// order.
std::string Name(WeaponNameList value) {
    for (const auto& [member, name] : WeaponNameListMembers)
        if (member == value) return std::string(name);
    return std::to_string(static_cast<int>(value));
}
std::string Name(QwestPickupType value) { return NameIn(PickupNames, static_cast<int>(value)); }

std::optional<int> FactionValue(std::string_view name) { return ValueIn(FactionNames, name, 0); }
std::optional<int> VehicleListValue(std::string_view name) { return ValueIn(VehicleNames, name, 0); }
std::optional<int> VehicleTypeValue(std::string_view name) { return ValueIn(VehicleTypeNames, name, -1); }
// Returns the member's own value, not its position in the list.
std::optional<int> WeaponNameListValue(std::string_view name) {
    for (const auto& [member, text] : WeaponNameListMembers)
        if (text == name) return static_cast<int>(member);
    return std::nullopt;
}
std::optional<int> QwestPickupTypeValue(std::string_view name) { return ValueIn(PickupNames, name, 0); }

} // namespace game::quest_names
