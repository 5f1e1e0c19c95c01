#include "content/layers.h"

#include "core/game.h"

namespace content {

void RegisterLayersAndTags() {
    using platform::LayerMask;
    LayerMask::SetLayerName(8, "Terrain");
    LayerMask::SetLayerName(9, "Character");
    LayerMask::SetLayerName(10, "SimpleStaticObject");
    LayerMask::SetLayerName(11, "ComplexStaticObject");
    LayerMask::SetLayerName(12, "SmallDynamic");
    LayerMask::SetLayerName(13, "BigDynamic");
    LayerMask::SetLayerName(14, "AmbiantSound");
    LayerMask::SetLayerName(15, "CollisionSensor");
    LayerMask::SetLayerName(16, "TrafficPseudoObstacles");
    LayerMask::SetLayerName(21, "MiniMap");
    for (const char* tag : {"Player", "Robot", "Untweakable"}) platform::Tags::Register(tag);
}

} // namespace content
