/*
 * Turns two forward rays into a wall flag and a top-edge flag, and smooths the wall flag over
 * short gaps. The smoothing depends on the previous check, so CheckWall is meant to be called step
 * after step.
 */
#include "character/climbing/climbing_sensors.h"

#include <cmath>

namespace game {

METHODS(ClimbingSensors, {"EnableSensors", &ClimbingSensors::EnableSensors});

void ClimbingSensors::Awake() {
    if (!playerTransform && transform()->parent()) playerTransform = transform()->parent();
}

bool ClimbingSensors::Ray(const Transform* from, const Vector3& forward) const {
    // A point that is not set counts as a miss.
    if (!from) return false;
    return Physics::Raycast(from->position(), forward, RaycastLength, HookLayerMask.value);
}

void ClimbingSensors::CheckWall(bool& hasWall, bool& shouldClimbToTop) {
    float now = Time::time;
    // After more than half a second without a check, the old wall is too stale to bridge from.
    if (now - lastCheckTime > 0.5f) prevHasWall = false;
    if (disabled) {
        hasWall = false;
        shouldClimbToTop = false;
        prevHasWall = false;
        return;
    }
    const Transform* body = playerTransform ? playerTransform.get() : transform();
    Vector3 forward = body->forward();
    bool top = Ray(TopPoint.get(), forward);
    bool bottom = Ray(BottomPoint.get(), forward);
    hasWall = top && bottom;
    shouldClimbToTop = bottom && !top;

    // The grace count is not reset when the wall is seen again: the gaps share it.
    if (!hasWall && prevHasWall) {
        // With a limit of 10, ten missed checks still report a wall and the eleventh reports its
        // loss. At a top edge, hasWall can therefore be true together with shouldClimbToTop.
        if (timer < maxNoWallTick) {
            ++timer;
            hasWall = true;
        } else {
            timer = 0;
        }
    }
    prevHasWall = hasWall;
    lastCheckTime = now;
}

void ClimbingSensors::DisableSensorsForJumpOffTheWall() {
    disabled = true;
    Invoke("EnableSensors", disableTime);
}

void ClimbingSensors::EnableSensors() { disabled = false; }

} // namespace game
