#pragma once
// A vehicle of the shop's catalogue: the template the garage parks as the hero's main vehicle.
#include "progression/items/game_item.h"

namespace game {

class GameItemVehicle : public GameItem {
    COMPONENT(GameItemVehicle)
public:
    Ref<GameObject> VehiclePrefab;
};

} // namespace game
