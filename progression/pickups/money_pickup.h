#pragma once
// Money on the ground: a random whole amount in [MinMoney, MaxMoney] with the VIP bonus; the
// custom kind first gives its fixed amount, then does the same.
#include "progression/pickups/pick_up.h"

namespace game {

class MoneyPickup : public PickUp {
    COMPONENT(MoneyPickup)
public:
    void TakePickUp() override;

protected:
    // The drawn amount: its message, then the money with the VIP bonus.
    void GiveDrawnMoney();
};

class CustomMoneyPickup : public MoneyPickup {
    COMPONENT(CustomMoneyPickup)
public:
    int MoneyAmount = 1000;

    void TakePickUp() override;
};

} // namespace game
