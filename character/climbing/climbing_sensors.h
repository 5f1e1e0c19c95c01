#pragma once
// Senses a climbable wall in front of the hero with two rays, one from the head and one from
// the chest: both hitting is a wall, only the lower one hitting is the wall's top edge. A
// short loss of the wall is bridged by a grace count shared by all gaps until it runs out.
#include "core/game.h"

namespace game {

class ClimbingSensors : public Behaviour {
    COMPONENT(ClimbingSensors)
public:
    // editor values
    float RaycastLength = 1.0f;
    bool DrawDebug = false;   // an editor drawing of the two points; nothing to draw headless
    Ref<Transform> TopPoint;
    Ref<Transform> BottomPoint;
    Ref<Transform> playerTransform;
    LayerMask HookLayerMask;
    int maxNoWallTick = 10;
    float disableTime = 1.0f;

    // run-time state
    bool prevHasWall = false;
    int timer = 0;
    bool disabled = false;
    float lastCheckTime = 0.0f;

    void CheckWall(bool& hasWall, bool& shouldClimbToTop);
    // Blind for disableTime, so a hero that jumped off does not stick to the same wall again.
    void DisableSensorsForJumpOffTheWall();
    void EnableSensors();

    void Awake() override;

private:
    bool Ray(const Transform* from, const Vector3& forward) const;
};

} // namespace game
