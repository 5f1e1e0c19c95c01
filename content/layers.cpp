/*
 * Ties the layer numbers used across the content to names, and registers the tags.
 */
#include "content/layers.h"

#include "core/game.h"

namespace content {

// Has to run before a layer is looked up by name or one of these tags is needed. The masks are
// built from the numbers at compile time and do not depend on it.
void RegisterLayersAndTags() {
    using platform::LayerMask;
    LayerMask::SetLayerName(layers::Terrain, "Terrain");
    LayerMask::SetLayerName(layers::Character, "Character");
    LayerMask::SetLayerName(layers::SimpleStaticObject, "SimpleStaticObject");
    LayerMask::SetLayerName(layers::ComplexStaticObject, "ComplexStaticObject");
    LayerMask::SetLayerName(layers::SmallDynamic, "SmallDynamic");
    LayerMask::SetLayerName(layers::BigDynamic, "BigDynamic");
    LayerMask::SetLayerName(layers::AmbiantSound, "AmbiantSound");
    LayerMask::SetLayerName(layers::CollisionSensor, "CollisionSensor");
    LayerMask::SetLayerName(layers::TrafficPseudoObstacles, "TrafficPseudoObstacles");
    LayerMask::SetLayerName(layers::MiniMap, "MiniMap");
    for (const char* tag : {"Player", "Robot", "Untweakable"}) platform::Tags::Register(tag);
}

} // namespace content
