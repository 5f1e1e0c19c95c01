#pragma once
#include <string>

#include "platform/object/scriptable_object.h"
#include "platform/physics/physics_types.h"

namespace platform {

// Surface values of colliders, shared by every collider that uses it:
// `ScriptableObject::CreateInstance<PhysicMaterial>("Ice")`. The values are read for
// every contact the world computes, so changing them takes effect at the next step.
// Friction of a contact comes from dynamicFriction (one coefficient per contact).
class PhysicMaterial : public ScriptableObject {
public:
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The value two touching surfaces get.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

} // namespace platform
