/*
 * Turns item kinds and skin slots into text for messages. Each ToString overload hands its own
 * table of value and name pairs to one shared template, which searches it from the front. The
 * tables are constant, so the functions share no changing state.
 */
#include "progression/items/item_enums.h"

#include <string_view>
#include <utility>

namespace game {

namespace {

// The array is taken by reference so that its length N is deduced, and a table can grow without a
// count to keep in step.
template <class E, size_t N>
std::string NameOf(const std::pair<E, std::string_view> (&members)[N], E value) {
    for (const auto& member : members)
        if (member.first == value) return std::string(member.second);
    // A value missing from the table still gives readable text: a cast value of 42 comes out as
    // "42".
    return std::to_string(static_cast<int>(value));
}

// A new enum member needs a row here too, otherwise its number is printed instead of its name.
constexpr std::pair<ItemsTypes, std::string_view> kTypes[] = {
    {ItemsTypes::None, "None"},       {ItemsTypes::Weapon, "Weapon"},   {ItemsTypes::PatronContainer, "PatronContainer"},
    {ItemsTypes::Clothes, "Clothes"}, {ItemsTypes::Accessory, "Accessory"}, {ItemsTypes::Ability, "Ability"},
    {ItemsTypes::Pack, "Pack"},       {ItemsTypes::Bonus, "Bonus"},     {ItemsTypes::PowerUp, "PowerUp"},
    {ItemsTypes::Vehicle, "Vehicle"}, {ItemsTypes::Money, "Money"},
};

constexpr std::pair<SkinSlot, std::string_view> kSlots[] = {
    {SkinSlot::Head, "Head"},
    {SkinSlot::Face, "Face"},
    {SkinSlot::Body, "Body"},
    {SkinSlot::Arms, "Arms"},
    {SkinSlot::Forearms, "Forearms"},
    {SkinSlot::Hands, "Hands"},
    {SkinSlot::Thighs, "Thighs"},
    {SkinSlot::Shins, "Shins"},
    {SkinSlot::Foots, "Foots"},
    {SkinSlot::ExternalBody, "ExternalBody"},
    {SkinSlot::ExternalFoots, "ExternalFoots"},
    {SkinSlot::ExternalForearms, "ExternalForearms"},
    {SkinSlot::Hat, "Hat"},
    {SkinSlot::Glass, "Glass"},
    {SkinSlot::Mask, "Mask"},
    {SkinSlot::LeftBracelet, "LeftBracelet"},
    {SkinSlot::RightBracelet, "RightBracelet"},
    {SkinSlot::LeftHuckle, "LeftHuckle"},
    {SkinSlot::RightHuckle, "RightHuckle"},
    {SkinSlot::LeftPalm, "LeftPalm"},
    {SkinSlot::RightPalm, "RightPalm"},
    {SkinSlot::LeftToe, "LeftToe"},
    {SkinSlot::RightToe, "RightToe"},
    {SkinSlot::Tie, "Tie"},
    {SkinSlot::Back, "Back"},
    {SkinSlot::Chest, "Chest"},
};

} // namespace

std::string ToString(ItemsTypes type) { return NameOf(kTypes, type); }
std::string ToString(SkinSlot slot) { return NameOf(kSlots, slot); }

} // namespace game
