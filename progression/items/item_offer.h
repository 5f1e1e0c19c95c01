#pragma once
// A HUD button that offers one catalogue item outside the shop's panels: pressed, it asks in
// the yes/no dialog whether to buy the item at its price; on yes the shop buys it (charging
// only what the player can pay) and, when the item is not on yet and can be equipped now, puts
// it on (a power-up is switched on).
#include "core/game.h"

namespace game {

class GameItem;

class ItemOffer : public Behaviour {
    COMPONENT(ItemOffer)
public:
    // editor values
    int ItemID = 0;

    // called by the button
    void Offer();

private:
    static void BuyAndEquip(GameItem* item);
};

} // namespace game
