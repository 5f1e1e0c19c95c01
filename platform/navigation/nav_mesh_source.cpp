/*
 * Turns a component's box, mesh or provider-supplied colliders into world-space triangles for the
 * bake, and tells the scene's NavMeshWorld when the component is switched on or off. The notice
 * carries no geometry: the world decides whether a rebake is due and then calls CollectGeometry.
 */
#include "platform/navigation/nav_mesh_source.h"

#include "platform/log/debug.h"
#include "platform/navigation/nav_mesh_areas.h"
#include "platform/navigation/nav_mesh_world.h"
#include "platform/object/game_object.h"
#include "platform/object/scene.h"
#include "platform/object/transform.h"

namespace platform {

bool NavMeshSource::CollectGeometry(NavGeometry& out) const {
    GameObject* go = gameObject();
    if (!go) return false;
    int useArea = area;
    if (!NavMeshAreas::IsValid(useArea)) {
        Debug::LogWarning("NavMeshSource on '" + go->name + "' has area " + std::to_string(area) +
                          ", which does not exist; baking it as Walkable");
        useArea = NavMeshAreas::kWalkable;
    }
    // `out` is shared by several sources, so this marks where this one begins. With 10 triangles
    // already present, FillArea starts at 10, and the result is true only if the count ends above
    // 10.
    const int first = out.triangleCount();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    switch (shape) {
        case Shape::Box:
            out.AddBox(m, center, size, useArea);
            break;
        case Shape::Mesh:
            out.AddMesh(m, vertices, triangles, useArea);
            break;
        case Shape::Colliders:
            if (!geometryProvider) {
                Debug::LogWarning("NavMeshSource on '" + go->name +
                                  "' takes its colliders, but no collider geometry provider is installed");
                return false;
            }
            // A provider with nothing to give ends the call before any area is filled in.
            if (!geometryProvider(*go, out)) return false;
            break;
    }
    out.FillArea(useArea, first);
    return out.triangleCount() > first;
}

void NavMeshSource::OnEnable() {
    if (GameObject* go = gameObject())
        if (Scene* scene = go->scene())
            if (auto* world = scene->FindService<NavMeshWorld>()) world->OnSourceChanged(*this, true);
}

void NavMeshSource::OnDisable() {
    if (GameObject* go = gameObject())
        if (Scene* scene = go->scene())
            if (auto* world = scene->FindService<NavMeshWorld>()) world->OnSourceChanged(*this, false);
}

} // namespace platform
