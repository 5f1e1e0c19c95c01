#pragma once
// A place in the city that gives the pedestrian mix around it: the traffic manager blends the
// weight objects into one mix per sidewalk sector when traffic starts.
#include "core/game.h"
#include "vehicles_traffic/traffic/prefab_distribution.h"

namespace game {

class CivilianWeightObject : public Behaviour {
    COMPONENT(CivilianWeightObject)
public:
    // editor values
    bool IsDebug = false;
    PrefabDistribution Distribution;   // pedestrian templates, each carrying a BaseNPC
};

} // namespace game
