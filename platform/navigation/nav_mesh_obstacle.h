#pragma once
#include "platform/math/vector3.h"
#include "platform/object/component.h"

namespace platform {

class NavMeshWorld;

enum class NavMeshObstacleShape { Capsule, Box };

// Something agents must keep out of. A carving obstacle cuts its shape (grown by the
// mesh's agent radius) out of the navigation mesh through Detour's tile cache, so that
// paths go around it or, when it closes a passage, end before it. An obstacle that does
// not carve is avoided by the crowd's agents as they steer.
//
// A box is `size` around `center` in the object's local space, turned with the object's
// yaw; a capsule is upright with `radius` and `height`. All fields are read every frame:
// a carving obstacle re-carves once it has moved more than `carvingMoveThreshold`, and with
// `carveOnlyStationary` it carves only after resting `carvingTimeToStationary` seconds.
// Enabling and disabling the component adds and removes the obstacle.
class NavMeshObstacle : public Behaviour {
    COMPONENT(NavMeshObstacle)
public:
    // editor values
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector3 center = Vector3::zero;
    Vector3 size = Vector3::one;
    float radius = 0.5f;
    float height = 2.0f;
    bool carving = false;
    bool carveOnlyStationary = true;
    float carvingMoveThreshold = 0.1f;
    float carvingTimeToStationary = 0.5f;

    // Whether the obstacle is cut into the mesh now.
    bool isCarved() const { return link_.carved; }

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    friend class NavigationModule;
    // Run-time link to the world; never copied with the component.
    struct Link {
        NavMeshWorld* world = nullptr;
        bool carved = false;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) = default;
    };
    Link link_;
};

} // namespace platform
