#pragma once
// A developer tool: exists only in development builds.
#include "core/game.h"

#if CITY_DEV_BUILD

namespace game {

// Copies the pose of one transform onto another (an inspector button): position and
// rotation in world or local space, and local scale, optionally down the hierarchy to a
// given depth, matching children by name.
class TransformTweaker : public Behaviour {
    COMPONENT(TransformTweaker)
public:
    // editor values
    Ref<Transform> TargetTransform;       // copied from
    Ref<Transform> ChangeableTransform;   // copied onto
    bool copyLocalValue = false;          // local position and rotation instead of world ones
    bool copyPosition = true;             // what to copy
    bool copyRotation = true;
    bool copyScale = true;
    bool recursive = false;               // also the children, matched by name
    int howDeep = 1;                      // levels of children below the two transforms

    // called by name (inspector button)
    void Tweak();

private:
    void Copy(Transform* from, Transform* to, int depth);
};

} // namespace game

#endif
