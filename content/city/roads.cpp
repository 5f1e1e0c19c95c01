// The avenues: their 8 m carriageways are the land itself (y = 0) between the raised
// blocks; every crossing has a traffic light on each of its four corners, at the kerb, one
// for each approach.
#include <string>

#include "content/city/city.h"
#include "content/city/city_kit.h"
#include "content/city/city_places.h"
#include "content/templates/traffic_lights.h"
#include "vehicles_traffic/lights/traffic_lights_generator.h"

namespace content::city {

using namespace platform;

namespace {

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
    // The traffic lights stand at the kerb's corners, clear of the sidewalks' centre lines:
    // each corner's post serves the approach whose kerbside it is on and faces its oncoming
    // cars. The posts are the stand-ins the lights generator replaces (PlaceTrafficLights),
    // made around each crossing (eastbound, northbound, westbound, southbound), so that its
    // alternation gives the two approaches of one avenue the same phase.
    const float corner = AvenueWidth * 0.5f - SidewalkWidth + 0.5f;
    struct Post {
        float dx, dz, heading;
    };
    const Post posts[] = {{-corner, -corner, 270.0f}, {corner, -corner, 180.0f}, {corner, corner, 90.0f},
                          {-corner, corner, 0.0f}};
    for (int i = 0; i < AvenueCount; ++i) {
        for (int j = 0; j < AvenueCount; ++j) {
            const float x = AvenueFirst + AvenueSpacing * static_cast<float>(i);
            const float z = AvenueFirst + AvenueSpacing * static_cast<float>(j);
            if (!OnLand(x, z)) continue;
            GameObject* crossing = Group("Crossing_" + std::to_string(i) + "_" + std::to_string(j), roads);
            crossing->transform()->set_position(Vector3(x, 0.0f, z));
            for (const Post& post : posts) {
                GameObject* stand = StaticBox(TrafficLightWorkpieceName, crossing->transform(),
                                              Vector3(x + post.dx, SidewalkHeight + TrafficLightPostHeight * 0.5f, z + post.dz),
                                              Vector3(TrafficLightPostSide, TrafficLightPostHeight, TrafficLightPostSide),
                                              layer::SimpleStaticObject, false);
                stand->transform()->set_rotation(Quaternion::Euler(0.0f, post.heading, 0.0f));
            }
        }
    }
    Group(game::TrafficLightsGenerator::TrafficLightsContainerName, roads);
}

void PlaceTrafficLights(Scene& scene, Transform* root) {
    GameObject* tool = Group("TrafficLightsGenerator", root->Find("Roads"));
    auto* generator = tool->AddComponent<game::TrafficLightsGenerator>();
    generator->WorkpieceName = TrafficLightWorkpieceName;
    generator->ConfigurateWorkpiecePrefab = BuildTrafficLightTemplate(scene);
    generator->GenerateTrafficLightsOnWorkpiece();
}

} // namespace content::city
