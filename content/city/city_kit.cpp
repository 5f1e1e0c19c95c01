/*
 * Creates the objects the city's builders ask for and returns each one, so the caller can add
 * components or turn it. Slab converts a ground rectangle and two heights into a StaticBox call,
 * which sizes a unit cube through the object's scale, while TriggerBox sizes its collider instead.
 * LayoutHash keeps no state.
 */
#include "content/city/city_kit.h"

namespace content::city {

using namespace platform;

GameObject* Group(const std::string& name, Transform* parent) { return GameObject::Create(name, parent); }

GameObject* StaticBox(const std::string& name, Transform* parent, const Vector3& center, const Vector3& size, int layer,
                      bool navigation) {
    GameObject* box = GameObject::Create(name, parent);
    box->layer = layer;
    box->transform()->set_position(center);
    // The scale carries the size, so children would be stretched by it; a block's contents
    // therefore go in a separate group.
    box->transform()->set_localScale(size);
    box->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    box->AddComponent<MeshRenderer>();
    box->AddComponent<BoxCollider>();   // the unit cube, scaled with the object
    if (navigation) box->AddComponent<NavMeshSource>();   // the unit box likewise
    return box;
}

GameObject* Slab(const std::string& name, Transform* parent, const Rect& area, float bottom, float top, int layer,
                 bool navigation) {
    // A slab from 0 to 0.15 is centred at y = 0.075 with a height of 0.15.
    return StaticBox(name, parent, area.center((bottom + top) * 0.5f), Vector3(area.width(), top - bottom, area.depth()),
                     layer, navigation);
}

GameObject* TriggerBox(const std::string& name, Transform* parent, const Vector3& position, const Vector3& center,
                       const Vector3& size, int layer) {
    GameObject* zone = GameObject::Create(name, parent);
    zone->layer = layer;
    zone->transform()->set_position(position);
    auto* box = zone->AddComponent<BoxCollider>();
    box->set_center(center);
    box->set_size(size);
    box->set_isTrigger(true);
    return zone;
}

GameObject* Marker(const std::string& name, Transform* parent, const Vector3& position, float heading) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->transform()->set_position(position);
    marker->transform()->set_rotation(Quaternion::Euler(0.0f, heading, 0.0f));
    return marker;
}

std::uint32_t LayoutHash(int a, int b, int c) {
    // A small integer mix (splitmix-style): well spread, and the same everywhere.
    std::uint32_t h = 0x9E3779B9u;
    for (int v : {a, b, c}) {
        // Unsigned arithmetic wraps, so negative inputs are fine; h feeds every step, so the order
        // of a, b and c matters.
        h ^= static_cast<std::uint32_t>(v) + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        // Folds high bits into the low ones, which callers read: bit 0 picks bin or hydrant.
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
    }
    return h;
}

} // namespace content::city
