#pragma once
#include <vector>

#include "core/game.h"

namespace game {

// The visual wheels of a vehicle nobody drives (the physical wheels are switched off then).
class FakeWheels : public Behaviour {
    COMPONENT(FakeWheels)
public:
    std::vector<Ref<Transform>> FakeWheelsArray;
};

} // namespace game
