#include "content/city/water_volumes.h"

#include "content/city/city_places.h"
#include "content/layers.h"

namespace content {

using namespace game;

namespace {


// A trigger box from the surface down to the bed, its object at the surface height.
void Volume(const char* name, float centerX, float centerZ, float sizeX, float sizeZ, float bedY) {
    GameObject* water = GameObject::Create(name);
    water->layer = layers::Water;
    water->transform()->set_position(Vector3(centerX, city::SeaLevel, centerZ));
    auto* box = water->AddComponent<BoxCollider>();
    const float depth = city::SeaLevel - bedY;
    box->set_size(Vector3(sizeX, depth, sizeZ));
    box->set_center(Vector3(0, -depth * 0.5f, 0));
    box->set_isTrigger(true);
}

} // namespace

void BuildWaterVolumes(Scene&) {
    // The sea: south of the shore to the city's edge and beyond it, the width of the city.
    const float seaDepthZ = 100.0f;
    Volume("Sea", 0.0f, city::ShoreZ - seaDepthZ * 0.5f, city::HalfSize * 2.0f + 200.0f, seaDepthZ, city::SeaBedY);
    // The river: north-south on the west side, from the sea to the northern edge.
    const float riverLength = city::HalfSize - city::ShoreZ + city::HalfSize;
    Volume("River", city::RiverCenterX, (city::HalfSize + city::ShoreZ) * 0.5f, city::RiverWidth, riverLength,
           city::RiverBedY);
}

} // namespace content
