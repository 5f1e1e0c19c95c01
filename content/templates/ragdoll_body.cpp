// A ragdoll's bodies, joints, damage receivers and status on its named bone tree.
#include "content/templates/ragdoll_body.h"

#include <cstring>

#include "character/sensors/character_water_sensor.h"
#include "combat/ragdolls/ragdoll_damage_reciever.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "content/layers.h"

namespace content {

using namespace game;

namespace {


// Finds a bone's entry by exact name with a linear search. The result points into the caller's
// array, and null means the bone carries no weight.
const RagdollBonePhysique* PhysiqueOf(const std::string& name, const RagdollBonePhysique* physique, int count) {
    for (int i = 0; i < count; ++i)
        if (name == physique[i].name) return &physique[i];
    return nullptr;
}

// Parents before children, so that every joint finds the body it hangs from.
void AddBodies(Transform* bone, const RagdollBonePhysique* physique, int count, int& made) {
    // A bone without an entry gets no components, but the walk still goes on to its children, so
    // weighted bones below it are reached.
    if (const RagdollBonePhysique* weight = PhysiqueOf(bone->gameObject()->name, physique, count)) {
        GameObject* object = bone->gameObject();
        object->layer = layers::SmallDynamic;
        object->AddComponent<SphereCollider>()->set_radius(weight->radius);
        // The body has to be on the bone before the joint is added further down, since a joint
        // connects its own object's body to another.
        auto* rigidbody = object->AddComponent<Rigidbody>();
        rigidbody->set_mass(weight->mass);
        rigidbody->drag = 0.1f;
        rigidbody->angularDrag = 0.5f;
        object->AddComponent<RagdollDamageReciever>();
        ++made;
        Rigidbody* above = nullptr;
        // Climbs past unweighted bones to the nearest body. If hips and chest are weighted and a
        // bone between them is not, the chest is joined straight to the hips. A bone with no body
        // above it gets no joint and is free to move, carrying the rest.
        for (Transform* up = bone->parent(); up && !above; up = up->parent()) above = up->GetComponent<Rigidbody>();
        if (above) {
            auto* joint = object->AddComponent<CharacterJoint>();
            joint->connectedBody = above;
            // The angles are in degrees: the bone may twist 30 either way and swing up to 40 about
            // one axis and 20 about the other.
            joint->lowTwistLimit.limit = -30.0f;
            joint->highTwistLimit.limit = 30.0f;
            joint->swing1Limit.limit = 40.0f;
            joint->swing2Limit.limit = 20.0f;
        }
    }
    for (int i = 0; i < bone->childCount(); ++i) AddBodies(bone->GetChild(i), physique, count, made);
}

} // namespace

// Without a "metarig" child no bodies are made, yet the status and water sensor are still added,
// so the caller gets a usable pointer in either case.
RagdollStatus* AddRagdollBodies(GameObject* ragdoll, const RagdollBonePhysique* physique, int count,
                                GameObject* boneSource) {
    ragdoll->layer = layers::SmallDynamic;
    Transform* metarig = ragdoll->transform()->Find("metarig");
    int made = 0;
    if (metarig) AddBodies(metarig, physique, count, made);
    // With 11 entries and 9 bones found, the warning reports 2 missing; the ragdoll is kept with
    // the bodies it has.
    if (made < count)
        Debug::LogWarning("Ragdoll " + ragdoll->name + ": " + std::to_string(count - made) +
                          " weighted bones are missing from its bone tree");

    auto* status = ragdoll->AddComponent<RagdollStatus>();
    status->BoneSource = boneSource;
    Transform* hips = ragdoll->transform()->Find("metarig/hips");
    // The sensor follows the hips as the body tumbles; a tree without that bone gets it on the
    // ragdoll's root instead.
    GameObject* waterSensorObject = GameObject::Create("WaterSensor", hips ? hips : ragdoll->transform());
    waterSensorObject->layer = layers::CollisionSensor;
    auto* waterTrigger = waterSensorObject->AddComponent<SphereCollider>();
    waterTrigger->set_radius(0.2f);
    waterTrigger->set_isTrigger(true);
    status->WaterSensor = waterSensorObject->AddComponent<CharacterWaterSensor>();
    return status;
}

RagdollWakeUper* BuildWakeUperTemplate(Scene& scene, const char* name, int rayLayerMask, float fromChestLength,
                                       float fromBackLength) {
    GameObject* object = scene.CreateTemplate(name);
    auto* wakeUper = object->AddComponent<RagdollWakeUper>();
    wakeUper->BlendTime = 0.5f;
    wakeUper->RayLayerMask = rayLayerMask;
    // The same two lengths also time the clips below, so the component's waiting time and the
    // animation stay in step.
    wakeUper->WakeUpFromChestAnimLength = fromChestLength;
    wakeUper->WakeUpFromBackAnimationLength = fromBackLength;

    // The get-up state machine the ragdoll's animator takes while the body gets up; it sits on
    // a child, so the wake-up component still finds the ragdoll's own animator above it.
    AnimatorControllerBuilder b(std::string(name) + "GetUp");
    // These are lasting flags, not one-shot triggers: a get-up state is held while its flag is set
    // and left for "Lying" once it is cleared.
    b.Bool("GetUpFromChest").Bool("GetUpFromBack");
    b.Layer("Base Layer");
    b.State("Lying").Clip("Lying", 1.0f, true)
        .Transition("GetUpFromChest").If("GetUpFromChest").Duration(0.05f)
        .Transition("GetUpFromBack").If("GetUpFromBack").Duration(0.05f);
    // The clip does not loop, so when it ends before the flag is cleared the body holds the last
    // pose instead of getting up again.
    b.State("GetUpFromChest").Clip("GetUpFromChest", fromChestLength, false)
        .Transition("Lying").IfNot("GetUpFromChest").Duration(0.1f);
    b.State("GetUpFromBack").Clip("GetUpFromBack", fromBackLength, false)
        .Transition("Lying").IfNot("GetUpFromBack").Duration(0.1f);
    b.DefaultState("Lying");
    GameObject* source = GameObject::Create("GetUpAnimator", object->transform());
    auto* animator = source->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(b.Build());
    // This animator only carries the controller for another one to take, so it is kept from
    // playing by itself.
    animator->set_enabled(false);
    wakeUper->WakeUpAnimController = animator;
    return wakeUper;
}

} // namespace content
