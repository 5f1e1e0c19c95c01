// The avenues: their 8 m carriageways are the land itself (y = 0) between the raised
// blocks; every crossing has a traffic light on each of its four corners, at the kerb.
#include <string>

#include "content/city/city.h"
#include "content/city/city_kit.h"
#include "content/city/city_places.h"
#include "vehicles_traffic/lights/traffic_light.h"

namespace content::city {

using namespace platform;

namespace {

constexpr float kLightHeight = 4.0f;
constexpr float kPostSide = 0.3f;

// Whether an avenue crossing is on land (the westmost avenue's crossings are east of the
// river; the crossings south of the shore do not exist).
bool OnLand(float x, float z) {
    const float riverWest = RiverCenterX - RiverWidth * 0.5f - AvenueWidth * 0.5f;
    const float riverEast = RiverCenterX + RiverWidth * 0.5f + AvenueWidth * 0.5f;
    return z > ShoreZ && !(x > riverWest && x < riverEast);
}

} // namespace

void BuildRoads(Transform* root) {
    Transform* roads = Group("Roads", root)->transform();
    // The traffic lights stand at the kerb's corners, clear of the sidewalks' centre lines.
    const float corner = AvenueWidth * 0.5f - SidewalkWidth + 0.5f;
    for (int i = 0; i < AvenueCount; ++i) {
        for (int j = 0; j < AvenueCount; ++j) {
            const float x = AvenueFirst + AvenueSpacing * static_cast<float>(i);
            const float z = AvenueFirst + AvenueSpacing * static_cast<float>(j);
            if (!OnLand(x, z)) continue;
            GameObject* crossing = Group("Crossing_" + std::to_string(i) + "_" + std::to_string(j), roads);
            crossing->transform()->set_position(Vector3(x, 0.0f, z));
            int n = 0;
            for (float dx : {-corner, corner}) {
                for (float dz : {-corner, corner}) {
                    GameObject* light = StaticBox("TrafficLight_" + std::to_string(n++), crossing->transform(),
                                                  Vector3(x + dx, SidewalkHeight + kLightHeight * 0.5f, z + dz),
                                                  Vector3(kPostSide, kLightHeight, kPostSide),
                                                  layer::SimpleStaticObject, false);
                    light->AddComponent<game::TrafficLight>();
                }
            }
        }
    }
}

} // namespace content::city
