#pragma once
// A vehicle of the catalogue: the template the garage parks as the hero's main vehicle.
// Building the catalogue records the largest top speed and acceleration of its vehicles.
#include "progression/items/game_item.h"

namespace game {

class GameItemVehicle : public GameItem {
    COMPONENT(GameItemVehicle)
public:
    GameItemVehicle() { Type = ItemsTypes::Vehicle; }

    Ref<GameObject> VehiclePrefab;

    static inline float maxSpeed = 0.0f;
    static inline float maxAcceleration = 0.0f;

    void Init() override;
    // parametrs[0] is the template (a GameObject*).
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override;
};

} // namespace game
