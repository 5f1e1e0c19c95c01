#pragma once
#include <memory>
#include <string>

#include "platform/math/vector3.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_build_settings.h"

class dtNavMesh;
class dtTileCache;

namespace platform {

// A baked navigation mesh: Recast voxelises the geometry tile by tile into heightfield
// layers, which Detour's tile cache keeps (uncompressed) so that tiles can be rebuilt
// around carving obstacles; the Detour mesh holds the polygons built from them.
//
// Polygon areas are the navigation areas plus one (Detour's area 0 is "no area"), and a
// polygon's flags are its area's bit (`1 << area`), so that an area mask filters by flags.
class NavMeshData {
public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Bakes `geometry`; none and a reason in `error` when there is nothing walkable or the
    // mesh would be too large.
    static std::unique_ptr<NavMeshData> Bake(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                             std::string& error);

    dtNavMesh* navMesh() const { return navMesh_; }
    dtTileCache* tileCache() const { return tileCache_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    Vector3 boundsMin() const { return boundsMin_; }
    Vector3 boundsMax() const { return boundsMax_; }
    float cellSize() const { return cellSize_; }
    float cellHeight() const { return cellHeight_; }
    int tileCount() const { return tileCount_; }
    int polygonCount() const;

    // Rebuilds tiles touched by added or removed obstacles; at most `maxTiles` rebuilds.
    // True once everything is up to date.
    bool UpdateObstacles(int maxTiles);

    // Detour area and flags of a navigation area, and back.
    static unsigned char DetourArea(int area);
    static int AreaOfDetourArea(unsigned char detourArea);

private:
    struct Support;
    NavMeshData();

    dtNavMesh* navMesh_ = nullptr;
    dtTileCache* tileCache_ = nullptr;
    std::unique_ptr<Support> support_;
    NavMeshBuildSettings settings_;
    Vector3 boundsMin_;
    Vector3 boundsMax_;
    float cellSize_ = 0.0f;
    float cellHeight_ = 0.0f;
    int tileCount_ = 0;
};

} // namespace platform
