/*
 * Keeps two waiting lists, of agents and of obstacles without a world, and steps the scenes'
 * navigation worlds once per frame. Entries arrive through AddOrphan or from DetachAll when a
 * scene unloads. AnimationUpdate first offers them to the world NavMeshWorld::For finds and only
 * then updates the worlds.
 */
#include "platform/navigation/navigation_module.h"

#include <algorithm>

#include "platform/frame/time.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_areas.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/navigation/nav_mesh_world.h"
#include "platform/object/scene.h"

namespace platform {

NavigationModule& NavigationModule::Instance() {
    static NavigationModule module;
    Engine& engine = Engine::Instance();
    // Checked on every call, so a module the engine no longer holds is added again.
    if (!engine.HasModule(&module)) engine.AddModule(&module);
    return module;
}

void NavigationModule::AddOrphan(NavMeshAgent& agent) { orphanAgents_.emplace_back(&agent); }

void NavigationModule::AddOrphan(NavMeshObstacle& obstacle) { orphanObstacles_.emplace_back(&obstacle); }

void NavigationModule::AdoptOrphans() {
    if (orphanAgents_.empty() && orphanObstacles_.empty()) return;
    // Moved into a local so that entries still without a world can be pushed back to the member
    // during the loop.
    auto agents = std::move(orphanAgents_);
    orphanAgents_.clear();
    for (auto& ref : agents) {
        NavMeshAgent* agent = ref.get();
        // An entry that is gone, already has a world or is switched off leaves the list for good.
        if (!agent || agent->rt_.world || !agent->isActiveAndEnabled()) continue;
        if (NavMeshWorld* world = NavMeshWorld::For(agent->gameObject())) world->AddAgent(*agent);
        else orphanAgents_.push_back(ref);
    }
    auto obstacles = std::move(orphanObstacles_);
    orphanObstacles_.clear();
    for (auto& ref : obstacles) {
        NavMeshObstacle* obstacle = ref.get();
        if (!obstacle || obstacle->link_.world || !obstacle->isActiveAndEnabled()) continue;
        if (NavMeshWorld* world = NavMeshWorld::For(obstacle->gameObject())) world->AddObstacle(*obstacle);
        else orphanObstacles_.push_back(ref);
    }
}

void NavigationModule::AnimationUpdate() {
    AdoptOrphans();
    Engine& engine = Engine::Instance();
    std::vector<Scene*> scenes;
    for (const auto& scene : engine.scenes()) scenes.push_back(scene.get());
    if (engine.dontDestroyScene()) scenes.push_back(engine.dontDestroyScene());
    // FindService may return null; a scene without a navigation world is skipped.
    for (Scene* scene : scenes)
        if (NavMeshWorld* world = scene->FindService<NavMeshWorld>()) world->Update(Time::deltaTime);
}

void NavigationModule::OnSceneUnloading(Scene& scene) {
    if (NavMeshWorld* world = scene.FindService<NavMeshWorld>()) world->DetachAll(&orphanAgents_, &orphanObstacles_);
}

void NavigationModule::OnReset() {
    orphanAgents_.clear();
    orphanObstacles_.clear();
    NavMeshAreas::ResetCosts();
}

} // namespace platform
