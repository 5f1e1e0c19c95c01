#pragma once
#include "core/game.h"

namespace content {

// The pick-up templates (money, a health pack of each size, ammunition of each type, energy
// one weapon pick-up per weapon the hero can carry and one collection item per collection kind,
// "Pickup" + kind), the scene's
// PickUpManager that files them, with its taking sounds.
void BuildPickUpManager(platform::Scene& scene);

} // namespace content
