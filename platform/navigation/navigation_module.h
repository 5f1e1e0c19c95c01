#pragma once
#include <vector>

#include "platform/frame/engine.h"
#include "platform/object/object.h"

namespace platform {

class NavMeshAgent;
class NavMeshObstacle;
class Scene;

// Steps navigation once per frame, after Update and routines: every loaded scene's
// NavMeshWorld bakes if due, carves its obstacles, steps its crowd with Time::deltaTime and
// moves its agents' objects. Agents and obstacles left without a world (a scene kept
// across loads while no scene is active, or whose world's scene unloaded) wait here and
// join the active scene's world when there is one.
class NavigationModule : public EngineModule {
public:
    // The module, registered with the engine on first use.
    static NavigationModule& Instance();

    void AnimationUpdate() override;
    void OnSceneUnloading(Scene& scene) override;
    void OnReset() override;

    void AddOrphan(NavMeshAgent& agent);
    void AddOrphan(NavMeshObstacle& obstacle);

private:
    NavigationModule() { order = 20; }
    void AdoptOrphans();

    std::vector<Ref<NavMeshAgent>> orphanAgents_;
    std::vector<Ref<NavMeshObstacle>> orphanObstacles_;
};

} // namespace platform
