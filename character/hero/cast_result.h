#pragma once
// The answer of every hit-scan cast; one object owned by the target manager and overwritten by
// the next cast, so a caller reads it before casting again.
#include "core/game.h"

namespace game {

class HitEntity;

enum class TargetType { Enemy = 0, Default = 1, UseObject = 2, None = 3 };

class CastResult {
public:
    Ref<GameObject> TargetObject;   // the object whose collider was hit, or none
    Vector3 HitPosition;            // the point hit, or the end of the ray
    game::TargetType TargetType = game::TargetType::None;
    Ref<game::HitEntity> HitEntity; // the entity on the hit object, or none
    Vector3 HitVector;              // the ray's direction
    float RayLength = 0.0f;         // distance to the hit, or the whole cast length
};

} // namespace game
