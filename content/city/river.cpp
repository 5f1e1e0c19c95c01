// The river through the west side, from the north edge into the sea: its bed and the bridge that carries the avenue z = 0 over it, so that
// "over water" (on the bridge) and "in water" (off it) differ.
#include "content/city/city.h"
#include "content/city/city_kit.h"
#include "content/city/city_places.h"

namespace content::city {

using namespace platform;

void BuildRiver(Transform* root) {
    Transform* river = Group("River", root)->transform();
    const float west = RiverCenterX - RiverWidth * 0.5f;
    const float east = RiverCenterX + RiverWidth * 0.5f;
    Slab("RiverBed", river, Rect{west, ShoreZ, east, HalfSize}, RiverBedY - 1.0f, RiverBedY, layer::Terrain, true);
    // The water volume itself is built with the scene's water volumes (water_volumes.cpp).

    GameObject* bridge = Group("Bridge", river);
    Transform* b = bridge->transform();
    const Rect deck = Rect::Around(Vector3(RiverCenterX, 0.0f, BridgeZ), BridgeLength, AvenueWidth);
    Slab("Deck", b, deck, -BridgeDeckThickness, 0.0f, layer::Terrain, true);
    constexpr float kRail = 0.3f;
    Slab("RailNorth", b, Rect{deck.x0, deck.z1 - kRail, deck.x1, deck.z1}, 0.0f, 1.1f, layer::SimpleStaticObject, false);
    Slab("RailSouth", b, Rect{deck.x0, deck.z0, deck.x1, deck.z0 + kRail}, 0.0f, 1.1f, layer::SimpleStaticObject, false);
}

} // namespace content::city
