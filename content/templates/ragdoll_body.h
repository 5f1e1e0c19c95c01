#pragma once
// The physical side of a person's ragdoll copy, shared by the NPCs and the hero: a body, a
// collider and a damage receiver on each weighted bone of the named bone tree under
// "metarig", each joined to the nearest weighted bone above it by a character joint, and the
// ragdoll's status with its chest sensor and its water sensor on the hips.
#include "core/game.h"

namespace game {
class RagdollStatus;
class RagdollWakeUper;
}

namespace content {

// A weighted bone of a ragdoll: the bone's name and its collider's radius and mass.
struct RagdollBonePhysique {
    const char* name;
    float radius;
    float mass;
};

// Puts the bodies, joints, receivers and status on `ragdoll`, whose bone tree ("metarig" and
// the bones below it) is already built. Bones of `physique` the tree lacks are logged and
// skipped. `boneSource` is the sensor template the status attaches to the chest.
game::RagdollStatus* AddRagdollBodies(platform::GameObject* ragdoll, const RagdollBonePhysique* physique, int count,
                                      platform::GameObject* boneSource);

// A get-up component template `name`: its animator source plays "GetUpFromChest" or
// "GetUpFromBack" (the clip lengths given) from the lying pose, set by the flags of those names.
game::RagdollWakeUper* BuildWakeUperTemplate(platform::Scene& scene, const char* name, int rayLayerMask,
                                             float fromChestLength, float fromBackLength);

} // namespace content
