#pragma once
#include <string>

#include "platform/math/vector3.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/nav_mesh_hit.h"
#include "platform/navigation/nav_mesh_path.h"

namespace platform {

class Scene;

// Queries on the active scene's navigation mesh (baked on first use), and the project's
// navigation areas. Area masks have bit `1 << area` per allowed area; AllAreas allows all.
// Non-finite positions, a zero mask or a non-positive distance find nothing.
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The nearest mesh point within `maxDistance` of `sourcePosition` on an allowed area:
    // hit.position, its surface normal, distance and area mask. False (hit.position at
    // infinity) when there is none.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    // Plans a path between the mesh points nearest `source` and `target` (each within 2 m
    // across and 4 m up or down). True for a complete or a partial path (one that ends as
    // close to an unreachable target as it can get); false, with an invalid path, when
    // either end is off the mesh.
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    // Walks straight over the mesh from `source` towards `target`: true when an edge (or a
    // disallowed area) stops it, with the stopping point, the edge normal and the distance.
    static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
    // The nearest mesh edge to `sourcePosition`.
    static bool FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask);

    // areas (see NavMeshAreas)
    static int GetAreaFromName(const std::string& name);
    static float GetAreaCost(int area);
    static void SetAreaCost(int area, float cost);
    static bool RegisterArea(const std::string& name, int area, float cost = 1.0f);

    // Bakes `scene`'s mesh now from its sources (the scene's builder may call it); later
    // automatic bakes of that scene keep these settings. False when nothing is walkable.
    static bool BuildNavMesh(Scene& scene, const NavMeshBuildSettings& settings = {});
};

} // namespace platform
