// The hero's ragdoll copy "HeroRagdoll" and its get-up component "HeroWakeUper".
//
// The ragdoll mirrors the hero model's bone tree ("metarig/hips/spine/chest/...") directly
// under its root, so the pose copy finds every bone by name from the model's root down, and
// the knock-down impulse and the camera find "metarig/hips". Its weighted bones are real
// bodies joined by character joints, with the same damage receivers and status as the NPCs'.
#include <map>
#include <string>

#include "character/damage/hit_entity.h"
#include "character/people/human.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "content/layers.h"
#include "content/templates/hero.h"
#include "content/templates/ragdoll_body.h"

namespace content {

using namespace game;

namespace {


// The hero's weighted bones, parent first; the neck, shoulders, hands and feet ride on them.
const RagdollBonePhysique kHeroPhysique[] = {
    {"hips", 0.16f, 14.0f},       {"spine", 0.15f, 9.0f},        {"chest", 0.17f, 14.0f},
    {"head", 0.12f, 5.0f},        {"upper_arm.R", 0.05f, 2.5f},  {"forearm.R", 0.045f, 1.8f},
    {"upper_arm.L", 0.05f, 2.5f}, {"forearm.L", 0.045f, 1.8f},   {"thigh.R", 0.08f, 8.0f},
    {"shin.R", 0.06f, 4.5f},      {"thigh.L", 0.08f, 8.0f},      {"shin.L", 0.06f, 4.5f},
};

// The bone of that name anywhere below `root`.
Transform* FindBone(Transform* root, const char* name) {
    if (root->gameObject()->name == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (Transform* found = FindBone(root->GetChild(i), name)) return found;
    return nullptr;
}

} // namespace

GameObject* BuildHeroRagdollTemplate(Scene& scene) {
    GameObject* boneSource = scene.FindTemplate("HeroBoneSource");
    if (!boneSource) {
        boneSource = scene.CreateTemplate("HeroBoneSource");
        boneSource->layer = layers::CollisionSensor;
        auto* sphere = boneSource->AddComponent<SphereCollider>();
        sphere->set_radius(0.3f);
        sphere->set_isTrigger(true);
    }
    GameObject* ragdoll = scene.CreateTemplate("HeroRagdoll");
    std::map<HumanBodyBones, std::string> bones = BuildHeroRig(ragdoll->transform());
    // The get-up reads the feet as the toes: the hero's rig ends at the feet.
    bones[HumanBodyBones::LeftToes] = bones[HumanBodyBones::LeftFoot];
    bones[HumanBodyBones::RightToes] = bones[HumanBodyBones::RightFoot];
    ragdoll->AddComponent<Animator>()->set_avatar(Avatar::Humanoid("HeroRagdollAvatar", bones));
    AddRagdollBodies(ragdoll, kHeroPhysique, static_cast<int>(std::size(kHeroPhysique)), boneSource);
    // The hero's landings are hard (a fall knocks him down from 10 m/s on): his limbs, thinner
    // than a kerb is high, sweep their way down, so that a shin cannot pass through a kerb's
    // slab and stay wedged in the seam under it, where it trembles and keeps the body from ever
    // lying still.
    for (const RagdollBonePhysique& bone : kHeroPhysique)
        if (bone.radius < 0.1f)
            if (Transform* limb = FindBone(ragdoll->transform(), bone.name))
                if (Rigidbody* body = limb->GetComponent<Rigidbody>())
                    body->set_collisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    return ragdoll;
}

GameObject* BuildHeroWakeUperTemplate(Scene& scene) {
    // He stands up on whatever he could stand on.
    return BuildWakeUperTemplate(scene, "HeroWakeUper", hero_masks::Ground, 1.8f, 2.2f)->gameObject();
}

} // namespace content
