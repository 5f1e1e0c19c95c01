#pragma once
// An ammunition item of the shop's catalogue; its bought-item value is the hero's reserve.
#include "combat/weapons/weapon_enums.h"
#include "progression/items/game_item.h"

namespace game {

class GameItemAmmo : public GameItem {
    COMPONENT(GameItemAmmo)
public:
    AmmoTypes AmmoType = AmmoTypes::None;
};

} // namespace game
