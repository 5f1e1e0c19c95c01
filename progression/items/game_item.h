#pragma once
// An item of the shop's catalogue. Here: its identity and the shop values its users read.
#include <string>

#include "core/game.h"

namespace game {

class GameItem : public Behaviour {
    COMPONENT(GameItem)
public:
    // The shop's values of an item.
    struct ShopVariablesData {
        std::string Name;
        int PerStackAmount = 1;   // units given by one purchase (ammunition: rounds per stack)
        int price = 0;
        bool gemPrice = false;      // the price is in gems
        bool InstantEquip = false;  // equipped right after it is bought or given
        int MaxAmount = 1;          // 1: owned once; a second gift adds nothing
        int playerLvl = 1;          // the player's level it needs
        int VipLvl = 0;             // the VIP level it needs
    };

    int ID = 0;
    ShopVariablesData ShopVariables;
};

} // namespace game
