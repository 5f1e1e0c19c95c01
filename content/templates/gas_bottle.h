#pragma once
#include "core/game.h"

namespace content {

// A cage of gas bottles standing at `position`: an explosive object whose blast (8 m, 300 damage at
// its centre) knocks people down. Returns its object.
platform::GameObject* BuildGasBottle(const char* name, const platform::Vector3& position);

} // namespace content
