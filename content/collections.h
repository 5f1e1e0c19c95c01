#pragma once
#include "core/game.h"
#include "platform/math/vector3.h"

namespace content {

// Where the respawned bundle of cash lies: in the block west of the centre, 6 m east of the
// collection item there (CollectionItem_6).
constexpr platform::Vector3 RespawnedCashPoint(-244.0f, 0.65f, -50.0f);
constexpr float RespawnedCashTime = 20.0f;   // seconds before a taken bundle comes back

// The city's collection items, each kept by a respawner at one of the city's collection places
// (three pictures, two masks, a balloon), the collections manager that owns them, and a bundle
// of cash a respawner puts back 20 s after it is taken. The respawners are switched with their
// sectors. Needs the pick-up templates and the stash.
void BuildCollections(platform::Scene& scene);

} // namespace content
