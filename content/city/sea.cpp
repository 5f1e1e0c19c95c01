// The sea south of the shore: its bed and the two piers of the ports reaching into it, with
// bollards along them.
#include <string>

#include "content/city/city.h"
#include "content/city/city_kit.h"
#include "content/city/city_places.h"

namespace content::city {

using namespace platform;

void BuildSea(Transform* root) {
    Transform* sea = Group("Sea", root)->transform();
    Slab("SeaBed", sea, Rect{-HalfSize, -HalfSize, HalfSize, ShoreZ}, SeaBedY - 1.0f, SeaBedY, layer::Terrain, true);
    // The water volume itself is built with the scene's water volumes (water_volumes.cpp).

    constexpr float kDeckThickness = 1.0f;
    for (const auto& [name, pier] : {std::pair{"PierWest", PierWest}, std::pair{"PierEast", PierEast}}) {
        GameObject* group = Group(name, sea);
        Transform* g = group->transform();
        Slab("Deck", g, Rect::Around(pier, PierWidth, PierLength), PierDeckY - kDeckThickness, PierDeckY,
             layer::Terrain, true);
        // Pillars down to the bed, at the far corners.
        for (float dx : {-PierWidth * 0.5f + 0.5f, PierWidth * 0.5f - 0.5f}) {
            const Vector3 at(pier.x + dx, 0.0f, pier.z - PierLength * 0.5f + 0.5f);
            Slab("Pillar", g, Rect::Around(at, 1.0f, 1.0f), SeaBedY, PierDeckY - kDeckThickness,
                 layer::ComplexStaticObject, false);
        }
        for (int k = 0; k < 4; ++k) {
            const float z = pier.z + PierLength * 0.5f - 6.0f - 10.0f * static_cast<float>(k);
            for (float dx : {-PierWidth * 0.5f + 0.5f, PierWidth * 0.5f - 0.5f})
                StaticBox("Bollard", g, Vector3(pier.x + dx, PierDeckY + 0.35f, z), Vector3(0.4f, 0.7f, 0.4f),
                          layer::SimpleStaticObject, false);
        }
    }
}

} // namespace content::city
