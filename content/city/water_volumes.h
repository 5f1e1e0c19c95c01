#pragma once
#include "core/game.h"

namespace content {

// The water trigger volumes of the sea and the river, on the "Water" layer; each volume's
// object stands at the surface height, which the water sensors read.
void BuildWaterVolumes(platform::Scene& scene);

} // namespace content
