#pragma once
// The demo's catalogue beside the weapons and ammunition: clothes and accessories with stat
// bonuses, abilities, power-ups, a vehicle, bonuses and a pack, with their shop and preview
// values, under the scene's "Items" object; the HUD's item offers and power-up panel.
#include "core/game.h"

namespace game {
class StuffHelper;
}

namespace content {

namespace item_ids {
constexpr int KevlarVest = 3001, CombatBoots = 3002, Helmet = 3003, Mask = 3004, Cape = 3005, Sunglasses = 3006;
constexpr int FlyAbility = 4001, RopeAbility = 4002, SuperKickAbility = 4003, SuperLandingAbility = 4004,
              WallClimbAbility = 4005;
constexpr int AdrenalineShot = 5001, HeroDouble = 5002, RobotSuit = 5003;
constexpr int SportsCar = 6001;
constexpr int Van = 6002;
constexpr int VipBonus = 7001, MoneyBonus = 7002, WeaponSlotBonus = 7003, StarterPack = 7101;
} // namespace item_ids

// Where a bundle of cash lies: on the garage forecourt, east of its door.
constexpr platform::Vector3 ShopCashPoint(36.0f, 0.15f, 17.7f);

// The hero model's equipment display: a skinned renderer per body slot under `model` and the
// accessory placeholders the hero template does not have yet.
void BuildEquipmentDisplay(game::StuffHelper& display, platform::Transform* model);

// Needs the "Items" catalogue object, the hero, the HUD and the car template: after the
// ammunition manager and the vehicle places, before the shop.
void BuildItemCatalogue(platform::Scene& scene);

} // namespace content
