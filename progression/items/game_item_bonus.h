#pragma once
// A bonus of the catalogue: money, a VIP level or a weapon slot.
#include "progression/items/game_item.h"

namespace game {

class GameItemBonus : public GameItem {
    COMPONENT(GameItemBonus)
public:
    GameItemBonus() { Type = ItemsTypes::Bonus; }

    BonusTypes BonusType = BonusTypes::VIP;
    int BonusValue = 1;

    // Money: the sum with the money held stays within the money's maximum; VIP: the VIP level
    // is below the bonus; a weapon slot: always.
    bool CanBeBought() const override;
    // One parameter: the bonus type matches; two: the type and the value (an int) match.
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override;
};

} // namespace game
