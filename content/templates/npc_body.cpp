// The person NPCs' shared body: model, ragdoll, get-up component and controllers.
#include "content/templates/npc_body.h"
#include "content/layers.h"
#include "content/templates/npc_quiet_controllers.h"
#include "content/templates/npc_smart_controller.h"
#include "content/templates/ragdoll_body.h"

#include <cstring>
#include <memory>
#include <string>

#include "character/damage/damage_types.h"
#include "character/sensors/character_water_sensor.h"
#include "combat/npc/controllers/npc_root_motion.h"
#include "combat/npc/controllers/smart_humanoid_animation_controller.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_npc.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/npc/npc_links.h"
#include "combat/npc/talking_object.h"
#include "combat/ragdolls/ragdoll_damage_reciever.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"

namespace content {

using namespace game;

namespace {


// Ties the humanoid bones to the object names that BuildBones gives. Each name here is also a row
// of kNpcBones, so a renamed bone has to change in both places. The model and the ragdoll both
// take this mapping, which keeps their bones comparable.
std::shared_ptr<Avatar> NpcAvatar() {
    return Avatar::Humanoid("NpcAvatar", {{HumanBodyBones::Hips, "hips"},
                                          {HumanBodyBones::Spine, "spine"},
                                          {HumanBodyBones::Chest, "chest"},
                                          {HumanBodyBones::Head, "head"},
                                          {HumanBodyBones::LeftUpperArm, "upper_arm.L"},
                                          {HumanBodyBones::RightUpperArm, "upper_arm.R"},
                                          {HumanBodyBones::LeftLowerArm, "forearm.L"},
                                          {HumanBodyBones::RightLowerArm, "forearm.R"},
                                          {HumanBodyBones::LeftUpperLeg, "thigh.L"},
                                          {HumanBodyBones::RightUpperLeg, "thigh.R"},
                                          {HumanBodyBones::LeftLowerLeg, "shin.L"},
                                          {HumanBodyBones::RightLowerLeg, "shin.R"},
                                          {HumanBodyBones::LeftToes, "toe.L"},
                                          {HumanBodyBones::RightToes, "toe.R"}});
}

// The bone tree under `root`: "metarig" and every bone by name; returns the bones in order.
std::vector<Transform*> BuildBones(Transform* root) {
    // "metarig" is only a holder: it is the first step of the paths that BuildPersonNpc looks up,
    // and it is left out of the returned list.
    Transform* metarig = GameObject::Create("metarig", root)->transform();
    std::vector<Transform*> bones;
    for (int i = 0; i < kNpcBoneCount; ++i) {
        const NpcBone& bone = kNpcBones[i];
        Transform* parent = metarig;
        // Only rows before this one are searched, and bones[j] belongs to row j because one bone
        // is pushed per row. "forearm.L" is row 5 and names "upper_arm.L", row 4, so it hangs
        // under bones[4]. A parent therefore has to stand above its children in the table; a name
        // not found there leaves the bone under "metarig".
        if (bone.parent)
            for (int j = 0; j < i; ++j)
                if (std::strcmp(kNpcBones[j].name, bone.parent) == 0) parent = bones[static_cast<size_t>(j)];
        GameObject* object = GameObject::Create(bone.name, parent);
        // Offsets add up along the chain: hips at 1.0, spine at 1.15, chest at 1.35 and head at
        // 1.7 above the root.
        object->transform()->set_localPosition(bone.local);
        bones.push_back(object->transform());
    }
    return bones;
}

} // namespace

// Row order matters to BuildBones, which needs parents first. A mass of 0 keeps a bone in the tree
// but out of the ragdoll's bodies, as for the toes. The other masses add up to 66, close to the 70
// of the standing NPC's rigidbody, so a change to one is worth checking against the other.
const NpcBone kNpcBones[] = {
    {"hips", nullptr, Vector3(0, 1.0f, 0), 0.15f, 12.0f},
    {"spine", "hips", Vector3(0, 0.15f, 0), 0.14f, 8.0f},
    {"chest", "spine", Vector3(0, 0.2f, 0), 0.16f, 12.0f},
    {"head", "chest", Vector3(0, 0.35f, 0), 0.11f, 5.0f},
    {"upper_arm.L", "chest", Vector3(-0.2f, 0.2f, 0), 0.05f, 2.0f},
    {"forearm.L", "upper_arm.L", Vector3(-0.28f, 0, 0), 0.04f, 1.5f},
    {"upper_arm.R", "chest", Vector3(0.2f, 0.2f, 0), 0.05f, 2.0f},
    {"forearm.R", "upper_arm.R", Vector3(0.28f, 0, 0), 0.04f, 1.5f},
    {"thigh.L", "hips", Vector3(-0.1f, -0.05f, 0), 0.07f, 7.0f},
    {"shin.L", "thigh.L", Vector3(0, -0.45f, 0), 0.05f, 4.0f},
    {"toe.L", "shin.L", Vector3(0, -0.45f, 0.12f), 0.03f, 0.0f},
    {"thigh.R", "hips", Vector3(0.1f, -0.05f, 0), 0.07f, 7.0f},
    {"shin.R", "thigh.R", Vector3(0, -0.45f, 0), 0.05f, 4.0f},
    {"toe.R", "shin.R", Vector3(0, -0.45f, 0.12f), 0.03f, 0.0f},
};
// Taken from the array, so a new row is counted by itself; now 14. It has to be worked out here,
// where the array's size is known, since the header declares the array without one.
const int kNpcBoneCount = static_cast<int>(sizeof(kNpcBones) / sizeof(kNpcBones[0]));

// Returns the "Model" object itself, on which BuildPersonNpc looks up bones and the animator. The
// bones get no colliders: a standing person collides through the capsule on the parent.
GameObject* BuildNpcModel(Transform* parent) {
    GameObject* model = GameObject::Create("Model", parent);
    model->layer = layers::Character;
    BuildBones(model->transform());
    auto* animator = model->AddComponent<Animator>();
    animator->set_avatar(NpcAvatar());
    // The walk's root motion moves the NPC's body (NpcRootMotion, linked by BuildPersonNpc).
    animator->applyRootMotion = true;
    // Leaves the clip's motion to a script. NpcRootMotion gets the parent's rigidbody for this, so
    // that the capsule and the model travel together instead of the model walking off alone.
    animator->rootMotionHandledByScript = true;
    return model;
}

// The bone source has to be ready before the ragdoll, which takes it as an argument. It is not
// among the returned templates, since the ragdoll step is its only user here.
NpcBodyTemplates BuildNpcBodyTemplates(Scene& scene) {
    NpcBodyTemplates body;

    // The sensor copy attached to a ragdoll's chest.
    GameObject* boneSource = scene.CreateTemplate("NpcBoneSource");
    boneSource->layer = layers::CollisionSensor;
    auto* sensorSphere = boneSource->AddComponent<SphereCollider>();
    sensorSphere->set_radius(0.3f);
    sensorSphere->set_isTrigger(true);

    // The ragdoll: every bone but the toes a body with a sphere, each joined to its parent.
    GameObject* ragdoll = scene.CreateTemplate("NpcRagdoll");
    BuildBones(ragdoll->transform());
    ragdoll->AddComponent<Animator>()->set_avatar(NpcAvatar());
    // Filtering by mass keeps 12 of the 14 bones, still parent first. The toes stay in the
    // ragdoll's tree as plain transforms that follow the shins.
    std::vector<RagdollBonePhysique> physique;
    for (int i = 0; i < kNpcBoneCount; ++i)
        if (kNpcBones[i].mass > 0.0f) physique.push_back({kNpcBones[i].name, kNpcBones[i].radius, kNpcBones[i].mass});
    AddRagdollBodies(ragdoll, physique.data(), static_cast<int>(physique.size()), boneSource);
    body.ragdoll = ragdoll;

    body.wakeUper = BuildWakeUperTemplate(scene, "NpcWakeUper", masks::RagdollGround,
                                          2.2f, 2.6f);

    body.simpleController = BuildNpcSimpleControllerTemplate(scene);
    body.pedestrianController = BuildNpcPedestrianControllerTemplate(scene);
    // The two numbers are forward amounts, not metres per second: 0.5 lands on the walk clip of
    // the fighter's blend tree and 1.0 on the run clip.
    body.smartController = BuildNpcSmartControllerTemplate(scene, "NpcSmartController", 0.5f, 1.0f);
    // The passer-by's reaction to a fight: he freezes where he stands, facing the danger.
    body.panicController = BuildNpcPanicControllerTemplate(scene);
    return body;
}

// Builds the parts first and wires them afterwards, since the links, the status and the root
// component point at one another. The NPCs made here share the controllers and the ragdoll in
// `body`. The result is still open to change: the fighters add a weapon case, and the civilians
// swap the Smart controller for the panic one.
GameObject* BuildPersonNpc(Scene& scene, const NpcBodyTemplates& body, const char* name, Faction faction,
                           float health, int temper) {
    GameObject* npc = scene.CreateTemplate(name);
    npc->layer = layers::Character;
    auto* capsule = npc->AddComponent<CapsuleCollider>();
    // Half the height of 1.8, so the capsule runs from 0 to 1.8 and the object's origin is at the
    // feet.
    capsule->set_center(Vector3(0, 0.9f, 0));
    capsule->set_height(1.8f);
    capsule->set_radius(0.3f);
    auto* rigidbody = npc->AddComponent<Rigidbody>();
    rigidbody->set_mass(70.0f);
    // Keeps the physics from tipping the upright capsule over when something bumps it.
    rigidbody->set_constraints(RigidbodyConstraints::FreezeRotation);
    GameObject* model = BuildNpcModel(npc->transform());

    auto* links = npc->AddComponent<SpecificNPCLinks>();
    // These paths spell out the parent chains of kNpcBones, so moving or renaming a bone there
    // means changing them here as well.
    links->Hips = model->transform()->Find("metarig/hips")->gameObject();
    links->Head = model->transform()->Find("metarig/hips/spine/chest/head")->gameObject();
    // The arms of the bone tree end at the forearms, so those bones serve as the hands.
    links->LeftHand = model->transform()->Find("metarig/hips/spine/chest/upper_arm.L/forearm.L")->gameObject();
    links->RightHand = model->transform()->Find("metarig/hips/spine/chest/upper_arm.R/forearm.R")->gameObject();
    links->ModelColliders = {capsule};
    // The number is cast as it comes, with no range check. The callers pass 0 for civilians, 1 for
    // the police officer and 2 for the gang member, the boss and the pirate.
    links->SmartActionType = static_cast<ActionType>(temper);

    GameObject* voice = GameObject::Create("Voice", npc->transform());
    voice->AddComponent<AudioSource>();
    auto* talking = voice->AddComponent<TalkingObject>();
    // Clip names are built from the template's name, so "Civilian" gets "CivilianHello" and
    // "CivilianHelp".
    talking->Phrases = {{TalkingObject::PhraseType::Greeting, {AudioClip::FromLength(std::string(name) + "Hello", 1.2f)}, 0.5f},
                        {TalkingObject::PhraseType::Alarm, {AudioClip::FromLength(std::string(name) + "Help", 1.0f)}, 0.8f}};

    GameObject* sensorObject = GameObject::Create("WaterSensor", npc->transform());
    sensorObject->layer = layers::CollisionSensor;
    // With a radius of 0.3 the sphere covers 0.7 to 1.3 above the feet, so water shallower than
    // 0.7 does not reach it.
    sensorObject->transform()->set_localPosition(Vector3(0, 1.0f, 0));
    auto* trigger = sensorObject->AddComponent<SphereCollider>();
    trigger->set_radius(0.3f);
    trigger->set_isTrigger(true);
    auto* waterSensor = sensorObject->AddComponent<CharacterWaterSensor>();

    auto* root = npc->AddComponent<HumanoidNPC>();
    auto* status = npc->AddComponent<HumanoidStatusNPC>();
    status->Faction = faction;
    status->Health.Max = health;
    status->MainCollider = capsule;
    status->ExperienceForAKill = 100.0f;
    status->Ragdoll = body.ragdoll;
    status->RagdollWakeUper = body.wakeUper;
    status->RagdollDestroyTime = 15.0f;
    status->WaterSensor = waterSensor;
    status->BaseNPC = root;
    status->NpcShootVectorOffset = Vector3(0, 1.2f, 0);
    // The Smart entry is found again by its type in the civilian builders, so it has to be present
    // even for those who do not fight.
    root->Controllers = {{BaseNPC::NPCControllerType::Simple, body.simpleController},
                         {BaseNPC::NPCControllerType::Pedestrian, body.pedestrianController},
                         {BaseNPC::NPCControllerType::Smart, body.smartController}};
    root->QuietControllerType = BaseNPC::NPCControllerType::Simple;
    root->NPCRigidbody = rigidbody;
    root->NPCAnimator = model->GetComponent<Animator>();
    // Sits on the model beside the animator it reads, but is given the rigidbody of the parent.
    // This is the script that rootMotionHandledByScript leaves the motion to. NPCAnimator must
    // already be set, as it is copied from `root` on the next line.
    auto* rootMotion = model->AddComponent<NpcRootMotion>();
    rootMotion->ModelAnimator = root->NPCAnimator;
    rootMotion->Body = rigidbody;
    root->RootModel = model;
    root->SpecificNpcLinks = links;
    root->StatusNpc = status;
    root->NPCPhrases = talking;
    // The same sensor also went to the status component, so both read one trigger.
    root->WaterSensor = waterSensor;
    return npc;
}

} // namespace content
