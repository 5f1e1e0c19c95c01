/*
 * Numbers the kinds of rewarded help, None being the default.
 */
#pragma once

namespace game {

enum class HelpfullAdsType { None = 0, Heal = 1, Time = 2, Stamina = 3, VehicleRepair = 4, Money = 5, Ammo = 6, FreeMoney = 7, FreeGems = 8 };

} // namespace game
