#pragma once
// A weapon of the shop's catalogue: the template that equipping puts into a slot.
#include "progression/items/game_item.h"

namespace game {

class Weapon;

class GameItemWeapon : public GameItem {
    COMPONENT(GameItemWeapon)
public:
    Ref<game::Weapon> Weapon;
};

} // namespace game
