// The buildings' inside guards: a trigger one metre inside each building's walls and roof
// that probes a hero who got in (a teleport, a fall through a corner) back out onto the
// street.
#include <cmath>

#include "character/collision_guards/dont_go_trow_building.h"
#include "content/city/city.h"
#include "content/city/city_kit.h"
#include "content/layers.h"

namespace content::city {

using namespace platform;

namespace {

constexpr float kWallDepth = 1.0f;     // the guard stays this far inside the walls and roof
constexpr float kMinSide = 6.0f;       // thinner walls (the city's edge) have no inside

} // namespace

void GuardBuildings(Transform* root) {
    std::vector<BoxCollider*> boxes = root->gameObject()->GetComponentsInChildren<BoxCollider>(true);
    for (BoxCollider* box : boxes) {
        GameObject* building = box->gameObject();
        if (building->layer != layer::ComplexStaticObject || box->isTrigger()) continue;
        // The box in the world from its own size and the object's scale: the city is not awake
        // yet while it is built, and a collider that is not in the world has empty bounds.
        Transform* t = building->transform();
        const Vector3 scale = t->lossyScale();
        const Vector3 size(std::abs(box->size().x * scale.x), std::abs(box->size().y * scale.y),
                           std::abs(box->size().z * scale.z));
        const Bounds bounds(t->TransformPoint(box->center()), size);
        if (size.x < kMinSide || size.z < kMinSide || size.y < 2.0f * kWallDepth + 1.0f) continue;
        GameObject* inside = GameObject::Create("Inside", building->transform());
        inside->layer = layers::IgnoreRaycast;   // the ordinary casts pass through the guard
        // Unscaled in the world, whatever the building's own scale, so its box is in metres.
        inside->transform()->set_localScale(Vector3(1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z));
        inside->transform()->set_position(bounds.center - Vector3(0, kWallDepth * 0.5f, 0));
        auto* volume = inside->AddComponent<BoxCollider>();
        volume->set_isTrigger(true);
        volume->set_size(Vector3(size.x - 2.0f * kWallDepth, size.y - kWallDepth, size.z - 2.0f * kWallDepth));
        inside->AddComponent<game::DontGoTrowBuilding>();
    }
}

} // namespace content::city
