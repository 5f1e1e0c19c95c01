/*
 * A static front that holds no navigation data itself. Position, path, ray and edge queries go to
 * the NavMeshWorld of the active scene, area names and costs go to NavMeshAreas, and building uses
 * the scene it is given.
 */
#include "platform/navigation/nav_mesh.h"

#include "platform/navigation/nav_mesh_areas.h"
#include "platform/navigation/nav_mesh_world.h"
#include "platform/object/scene.h"

namespace platform {

namespace {
// Looked up again on each call, so queries follow a change of active scene; keeping the reference
// would tie them to the old one.
NavMeshWorld& ActiveWorld() { return SceneManager::GetActiveScene().Service<NavMeshWorld>(); }
} // namespace

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    return ActiveWorld().SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    return ActiveWorld().CalculatePath(source, target, areaMask, path);
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    return ActiveWorld().Raycast(source, target, hit, areaMask);
}

bool NavMesh::FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask) {
    return ActiveWorld().FindClosestEdge(sourcePosition, hit, areaMask);
}

int NavMesh::GetAreaFromName(const std::string& name) { return NavMeshAreas::FromName(name); }

float NavMesh::GetAreaCost(int area) { return NavMeshAreas::Cost(area); }

// No scene is involved, so the cost is not set for one scene alone.
void NavMesh::SetAreaCost(int area, float cost) { NavMeshAreas::SetCost(area, cost); }

bool NavMesh::RegisterArea(const std::string& name, int area, float cost) {
    return NavMeshAreas::Register(name, area, cost);
}

// Takes the world from the scene argument, not ActiveWorld(), so a scene can be built while
// another is active.
bool NavMesh::BuildNavMesh(Scene& scene, const NavMeshBuildSettings& settings) {
    return scene.Service<NavMeshWorld>().Build(settings);
}

} // namespace platform
