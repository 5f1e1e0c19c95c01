#pragma once
#include "core/game.h"

namespace content {

// The daily bonuses' panel on the HUD ("UI/Canvas/DailyBonus", its take button at
// "UI/Canvas/DailyBonus/Panel/GetBonusButton") with the week's cycle of seven bonuses: gems on
// the first day (so a first run's greeting leaves the money alone), money, gems, more money,
// the starter pack, gems, and both on the seventh. Needs the canvas, the pool and the catalogue.
void BuildDailyBonuses(platform::Scene& scene);

} // namespace content
