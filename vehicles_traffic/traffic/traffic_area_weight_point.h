#pragma once
// A round area of the city where car traffic is denser or thinner: while the hero is inside, the
// traffic manager's car target is multiplied by Multiplyer.
#include "core/game.h"

namespace game {

class TrafficManager;

class TrafficAreaWeightPoint : public Behaviour {
    COMPONENT(TrafficAreaWeightPoint)
public:
    // editor values
    bool IsDebug = false;
    float Multiplyer = 1.0f;
    int Radius = 0;                          // world units
    Color color = Color(0.0f, 1.0f, 0.0f, 1.0f);
    Ref<TrafficManager> tm;
};

} // namespace game
