#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/nav_mesh_hit.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/object/object.h"
#include "platform/object/scene.h"

class dtCrowd;
struct dtCrowdAgentParams;
class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

class GameObject;
class NavMeshAgent;
class NavMeshData;
class NavMeshObstacle;
class NavMeshSource;

// The navigation of one scene: its baked mesh, the Detour crowd that moves its agents and
// the carving of its obstacles. Created on first use (`scene.Service<NavMeshWorld>()`).
//
// The mesh is baked from the scene's NavMeshSources on the first navigation use after the
// scene loaded (a query, an agent or an obstacle needing it), or explicitly by Build. It is
// baked again on the next use after a source was enabled or disabled.
//
// Agents and obstacles belong to the world of their object's scene; objects kept across
// loads use the active scene's. The navigation module steps every world once per frame.
class NavMeshWorld : public SceneService {
public:
    explicit NavMeshWorld(Scene& scene);
    ~NavMeshWorld() override;
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    Scene& scene() const { return *scene_; }
    // The world an object's agent or obstacle uses (none while no scene is active).
    static NavMeshWorld* For(GameObject* object);

    // baking
    // Bakes now with these settings (kept for later bakes); false, with a warning, when
    // there is nothing walkable.
    bool Build(const NavMeshBuildSettings& settings);
    // The settings of the next bake, without baking now: a mesh already baked is baked again
    // on the next navigation use. A scene builder sets them before anything navigates.
    void SetBuildSettings(const NavMeshBuildSettings& settings);
    // Bakes if the mesh was never baked or a source changed since; whether a mesh exists.
    bool EnsureBuilt();
    bool hasMesh() const { return data_ != nullptr; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    const NavMeshData* data() const { return data_.get(); }
    // Changes with every bake (paths planned on an older mesh are stale).
    int meshSerial() const { return meshSerial_; }
    // Changes whenever the mesh changes, by a bake or by carving.
    int shapeSerial() const { return shapeSerial_; }
    void OnSourceChanged(const NavMeshSource& source, bool enabled);

    // queries (area masks as in NavMesh)
    bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
    bool FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask);

    // agents and obstacles (called by their components)
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    int agentCount() const { return static_cast<int>(agents_.size()); }
    int obstacleCount() const { return static_cast<int>(obstacles_.size()); }
    // Obstacles currently cut into the mesh.
    int carvedObstacleCount() const;

    // One frame: bake if due, carve obstacles, step the crowd, move the agents' objects.
    void Update(float dt);
    // Lets go of every agent and obstacle (the scene is unloading); they are returned so
    // that they can join another world.
    void DetachAll(std::vector<Ref<NavMeshAgent>>* agents, std::vector<Ref<NavMeshObstacle>>* obstacles);

    // Detour access for agents (valid while hasMesh()).
    dtCrowd* crowd() const { return crowd_; }
    dtNavMeshQuery* query() const { return query_; }
    // The crowd's filter slot for an area mask, and the filter itself.
    int CrowdFilter(int areaMask);
    const dtQueryFilter* FilterOf(int slot) const;
    // Adds a crowd agent (growing the crowd when full); -1 when the position is off the mesh.
    int AddCrowdAgent(const float* position, const dtCrowdAgentParams& params);
    void RemoveCrowdAgent(int index);
    // Nearest polygon within half extents; 0 when none.
    uint32_t NearestPoly(const Vector3& position, const Vector3& halfExtents, int filterSlot, Vector3& nearest) const;
    // Corners from `start` along the polygons to `end`, and the polygon of every leg
    // (with every polygon crossing when `crossings`).
    void StraightPath(const float* start, const float* end, const uint32_t* polys, int count,
                      std::vector<Vector3>& corners, std::vector<uint32_t>* legPolys, bool crossings) const;
    // Area mask (1 << area) of a polygon; 0 for none.
    int AreaMaskOf(uint32_t poly) const;
    Vector3 PolyNormal(uint32_t poly) const;
    void FillPath(NavMeshPath& path, const std::vector<uint32_t>& polys, const std::vector<Vector3>& corners,
                  NavMeshPathStatus status) const;
    bool PathIsCurrent(const NavMeshPath& path) const { return path.world_ == this && path.meshSerial_ == meshSerial_; }

private:
    struct Obstacle;

    void Bake();
    void DropMesh();
    void CreateCrowd(int capacity, float maxRadius);
    void RebuildCrowd(int capacity, float maxRadius);
    void RefreshFilters();
    void ConfigureFilter(dtQueryFilter& filter, int areaMask) const;
    void UpdateObstacles(float dt);
    bool Carve(Obstacle& o, const Vector3& center, const Vector3& halfExtents, float yaw);
    bool Uncarve(uint32_t ref);
    void UpdateAvoidanceAgent(Obstacle& o, bool wanted, const Vector3& center, const Vector3& halfExtents);
    bool InReach(const float* center, const float* halfExtents) const;

    Scene* scene_;
    NavMeshBuildSettings settings_;
    std::unique_ptr<NavMeshData> data_;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int crowdCapacity_ = 0;
    float crowdMaxRadius_ = 0.0f;
    bool baked_ = false;          // a bake was attempted (successful or not)
    bool sourcesChanged_ = false;  // a source or the build settings changed since the last bake
    int meshSerial_ = 0;
    int shapeSerial_ = 0;
    bool filtersFullWarned_ = false;
    std::unordered_set<int> bakedSources_;   // instance ids of the sources in the last bake
    std::vector<int> filterMasks_;           // crowd filter slot -> area mask
    uint32_t filterSerial_ = 0;              // area-cost serial the filters were set from
    std::vector<Ref<NavMeshAgent>> agents_;
    std::vector<std::unique_ptr<Obstacle>> obstacles_;
    std::vector<uint32_t> pendingUncarves_;   // tile-cache obstacles still to remove
    bool carvingFullWarned_ = false;
};

} // namespace platform
