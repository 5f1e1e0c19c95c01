/*
 * Ties the obstacle's enabled time to its membership in a navigation world; without a world, the
 * module takes it as an orphan.
 */
#include "platform/navigation/nav_mesh_obstacle.h"

#include "platform/navigation/nav_mesh_world.h"
#include "platform/navigation/navigation_module.h"

namespace platform {

void NavMeshObstacle::OnEnable() {
    if (NavMeshWorld* world = NavMeshWorld::For(gameObject())) world->AddObstacle(*this);
    else NavigationModule::Instance().AddOrphan(*this);
}

void NavMeshObstacle::OnDisable() {
    if (link_.world) link_.world->RemoveObstacle(*this);
    link_ = Link();
}

} // namespace platform
