#include "vehicles_traffic/roads/road_point.h"

#include "core/saved_data/engine_value_types.h"

namespace game {

void RegisterRoadTypes() {
    static const bool registered = [] {
        RegisterEngineValueTypes();
        // The point and the link refer to each other: the point is registered first without
        // members so that the link's member can name it. Both are closed to derivation, so
        // their objects are written without "$type".
        Reflect::Class<RoadPoint>("Game.Traffic.RoadPoint").Sealed();
        Reflect::Class<RoadLink>("Game.Traffic.RoadLink")
            .Sealed()
            .Field("Link", &RoadLink::Link)
            .Field("SpacerLineWidth", &RoadLink::SpacerLineWidth);
        Reflect::Class<RoadPoint>("Game.Traffic.RoadPoint")
            .Field("Point", &RoadPoint::Point)
            .Field("RoadLinks", &RoadPoint::RoadLinks)
            .Field("LineCount", &RoadPoint::LineCount)
            .Field("SpeedLimit", &RoadPoint::SpeedLimit);
        Reflect::Array<std::shared_ptr<RoadPoint>>();
        return true;
    }();
    (void)registered;
}

// Registered at start-up, so that a road map reads in a process that has written none.
[[maybe_unused]] static const bool kRoadTypesAtStart = (RegisterRoadTypes(), true);

} // namespace game
