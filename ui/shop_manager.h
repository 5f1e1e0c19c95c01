#pragma once
// The shop. Here: the saved record of bought items and its reset.
#include "core/game.h"

namespace game {

class ShopManager : public Behaviour {
    COMPONENT(ShopManager)
public:
    static constexpr const char* BIKeysArrayName = "BoughtItemsKeys";
    static constexpr const char* BIValuesArrayName = "BoughtItemsValues";
    static constexpr const char* GemsPrefix = "Gems";

    // Clears the saved array of item IDs bought with money and, unless coinsOnly, the one of
    // items bought with gems; the value arrays read as nothing once their key array is empty.
    static void ClearBI(bool coinsOnly);
};

} // namespace game
