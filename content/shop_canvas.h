#pragma once
#include "core/game.h"

namespace content {

// The shop of the "Game" scene: its manager (at start it reads the bought items and the
// catalogue, equips the saved loadout on the hero and loads the preview room), its sales, and
// its panel "UI/Canvas/Shop" opened from the pause panel's "Shop" button: the category buttons
// "Categories/<kind>", each kind's items "Elements/<kind>/Viewport/Content/<item>", the info
// panels, "BuyPanel" ("Buy", "Exchange"), "Equip", the exchange panel, the slot dialogs under
// "Dialogs" and "Close" (back to the pause panel). Also gives the catalogue's weapons and
// ammunition their shop prices, and builds the ammunition counter "AmmoCounter" in the shop's
// front with its panel "UI/Canvas/AmmoShop" ("Buy", "Close"), opened by the HUD weapon
// panel's "Ammo" button. Call after the HUD's panels, the hero, the catalogue and the
// ammunition reserves.
void BuildShop(platform::Scene& scene);

// The preview room "ShopRoom": the dummy dressed like the hero, the counter, the wardrobe,
// the weaponry and the garage with the camera's spots, and the room's camera.
void BuildShopRoomScene(platform::Scene& scene);

} // namespace content
