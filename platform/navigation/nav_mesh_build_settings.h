#pragma once

namespace platform {

// How a scene's navigation mesh is baked: the agent it is built for and the voxel grid.
// The mesh keeps `agentRadius` clear of walls and carving obstacles; steps up to
// `agentClimb` and slopes up to `agentSlope` degrees are walkable; `agentHeight` is the
// clearance needed under overhangs.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentSlope = 45.0f;       // degrees
    float agentClimb = 0.4f;
    float voxelSize = 0.0f;         // metres (the cell size); 0 picks agentRadius / 3
    float cellHeight = 0.0f;        // metres; 0 picks voxelSize / 2
    // Walkable islands smaller than this (square metres) are left out of the mesh (roofs of
    // small props, slivers between walls); 0 keeps every island. Islands cut by a tile's edge
    // are always kept, since their whole size is not known there.
    float minRegionArea = 0.0f;
    int tileSize = 64;              // voxels per tile side (16..255)
    int maxObstacles = 1024;        // carving obstacles in place at once
};

} // namespace platform
