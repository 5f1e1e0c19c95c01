// The land: its top is y = 0 everywhere but under the sea (south of the shore) and the
// river; it is as deep as the sea bed, so the shore and the river banks are walls. Low
// walls on "ComplexStaticObject" close the city's edge.
#include "content/city/city.h"
#include "content/city/city_kit.h"
#include "content/city/city_places.h"

namespace content::city {

using namespace platform;

void BuildGround(Transform* root) {
    Transform* ground = Group("Ground", root)->transform();
    const float riverWest = RiverCenterX - RiverWidth * 0.5f;
    const float riverEast = RiverCenterX + RiverWidth * 0.5f;
    Slab("Land", ground, Rect{riverEast, ShoreZ, HalfSize, HalfSize}, SeaBedY, 0.0f, layer::Terrain, true);
    Slab("LandWest", ground, Rect{-HalfSize, ShoreZ, riverWest, HalfSize}, SeaBedY, 0.0f, layer::Terrain, true);

    Transform* edge = Group("Edge", root)->transform();
    constexpr float kHeight = 30.0f;
    constexpr float kThick = 2.0f;
    const float bottom = SeaBedY;
    Slab("North", edge, Rect{-HalfSize, HalfSize, HalfSize, HalfSize + kThick}, bottom, kHeight,
         layer::ComplexStaticObject, false);
    Slab("South", edge, Rect{-HalfSize, -HalfSize - kThick, HalfSize, -HalfSize}, bottom, kHeight,
         layer::ComplexStaticObject, false);
    Slab("East", edge, Rect{HalfSize, -HalfSize - kThick, HalfSize + kThick, HalfSize + kThick}, bottom, kHeight,
         layer::ComplexStaticObject, false);
    Slab("West", edge, Rect{-HalfSize - kThick, -HalfSize - kThick, -HalfSize, HalfSize + kThick}, bottom, kHeight,
         layer::ComplexStaticObject, false);
}

} // namespace content::city
