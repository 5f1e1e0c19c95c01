#pragma once
// Navigation: meshes baked by Recast from NavMeshSources, agents on a Detour crowd,
// carving obstacles on Detour's tile cache, and mesh queries.
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_areas.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/nav_mesh_data.h"
#include "platform/navigation/nav_mesh_hit.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/navigation/nav_mesh_path.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/navigation/nav_mesh_world.h"
