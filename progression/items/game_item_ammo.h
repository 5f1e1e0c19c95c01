#pragma once
// An ammunition item of the catalogue; its bought-item value is the hero's reserve.
#include "combat/weapons/weapon_enums.h"
#include "progression/items/game_item.h"

namespace game {

class GameItemAmmo : public GameItem {
    COMPONENT(GameItemAmmo)
public:
    GameItemAmmo() { Type = ItemsTypes::PatronContainer; }

    AmmoTypes AmmoType = AmmoTypes::None;

    // Gives the ammunition manager a reserve of this type when it has none.
    void Init() override;
    // parametrs[0] equals the ammunition type (an AmmoTypes).
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override;
};

} // namespace game
