#pragma once
// The kinds of items, the places a worn item can take on the hero, and the kinds of bonus.
#include <string>

namespace game {

enum class ItemsTypes {
    None = -1,
    Weapon = 0,
    PatronContainer = 1,   // ammunition
    Clothes = 2,
    Accessory = 3,
    Ability = 4,
    Pack = 5,
    Bonus = 6,
    PowerUp = 7,
    Vehicle = 8,
    Money = 9,
};

// Values below 100 are body slots drawn by a skinned mesh; values from 100 are accessory
// slots with a placeholder transform.
enum class SkinSlot {
    Head = 0,
    Face = 1,
    Body = 2,
    Arms = 3,
    Forearms = 4,
    Hands = 5,
    Thighs = 6,
    Shins = 7,
    Foots = 8,
    ExternalBody = 9,
    ExternalFoots = 10,
    ExternalForearms = 11,
    Hat = 100,
    Glass = 101,
    Mask = 102,
    LeftBracelet = 103,
    RightBracelet = 104,
    LeftHuckle = 105,
    RightHuckle = 106,
    LeftPalm = 107,
    RightPalm = 108,
    LeftToe = 109,
    RightToe = 110,
    Tie = 111,
    Back = 112,
    Chest = 113,
};

enum class BonusTypes { VIP = 0, Money = 1, WeaponSlot = 2 };

// The member's name ("PowerUp"); the number for a value without a name.
std::string ToString(ItemsTypes type);
std::string ToString(SkinSlot slot);

} // namespace game
