// The hero's template: the body (capsule, rigid body, navigation agent), the movement state
// machine with its animator on the root, the weapon holder, the set-up description, and the
// children the parts look up: the model with its bone tree, the ground and character sensors,
// the climbing sensors, the rope and the equipment placeholders.
#include "content/templates/hero.h"
#include "content/templates/item_catalogue.h"

#include <string>
#include <utility>

#include "character/climbing/climbing_sensors.h"
#include "character/collision_guards/dont_go_through_things.h"
#include "character/hero/animation_controller.h"
#include "character/ik/my_custom_ik.h"
#include "character/ik/shootin_ik_handler.h"
#include "character/hero/player.h"
#include "character/hero/player_initializer.h"
#include "character/hero/player_setuper_helper.h"
#include "character/abilities/super_kick.h"
#include "character/flight/hero_flight.h"
#include "character/rope/rope.h"
#include "character/rope/rope_shooter.h"
#include "character/sensors/player_surface_sensor.h"
#include "combat/explosions/explosion.h"
#include "combat/weapons/melee_hit_assistant.h"
#include "combat/weapons/shooting_assistant.h"
#include "combat/weapons/weapon_controller.h"
#include "content/layers.h"
#include "content/templates/hero_cape.h"
#include "content/templates/weapons.h"
#include "progression/items/stuff_helper.h"
#include "progression/stats/upgrade_list.h"

namespace content {

using namespace game;

namespace {

// Root-motion speeds of the locomotion clips, metres per second forward.
constexpr float WalkSpeed = 1.6f;
// Sits at 0.8 on the "Forward" blend, with walking at 0.4. Halfway, at 0.6, the two clips mix to
// about (1.6 + 4.5) / 2 = 3.05 m/s.
constexpr float RunSpeed = 4.5f;
constexpr float SprintSpeed = 7.5f;
// Root-motion speeds of the wall-climb clips, metres per second up the wall and sideways.
constexpr float ClimbSpeed = 2.5f;
// Given a plus sign for climbing right and a minus sign for left, so one number keeps both
// directions equally fast.
constexpr float ClimbSideSpeed = 1.5f;

// Adds an empty named child at a local offset. It serves for the skeleton and also for the plain
// marker points of the hero's template.
Transform* Bone(const char* name, Transform* parent, const Vector3& local) {
    GameObject* bone = GameObject::Create(name, parent);
    bone->transform()->set_localPosition(local);
    return bone->transform();
}

// The avatar's bone tree under the model: "metarig/hips/spine/chest/..." as the hand
// placeholders and the ragdoll's pose copy expect.
std::map<HumanBodyBones, std::string> BuildRig(Transform* model) {
    // Each offset is relative to the parent, so heights add up along the chain: the head ends at
    // 1.0 + 0.15 + 0.25 + 0.25 + 0.1 = 1.75 m, just under the top of the 1.8 m capsule.
    Transform* metarig = Bone("metarig", model, Vector3::zero);
    Transform* hips = Bone("hips", metarig, Vector3(0, 1.0f, 0));
    Transform* spine = Bone("spine", hips, Vector3(0, 0.15f, 0));
    Transform* chest = Bone("chest", spine, Vector3(0, 0.25f, 0));
    Transform* neck = Bone("neck", chest, Vector3(0, 0.25f, 0));
    Bone("head", neck, Vector3(0, 0.1f, 0));
    // One recipe for both arms: x is 1 or -1 and mirrors the sideways offsets, and the suffix
    // keeps the names apart. The right hand ends 0.1 + 0.12 + 0.28 + 0.25 = 0.75 m from the
    // middle. The hand is returned so that the placeholders can be hung on it.
    auto arm = [&](const char* side, float x) {
        std::string s(side);
        Transform* shoulder = Bone(("shoulder" + s).c_str(), chest, Vector3(0.1f * x, 0.2f, 0));
        Transform* upper = Bone(("upper_arm" + s).c_str(), shoulder, Vector3(0.12f * x, 0, 0));
        Transform* fore = Bone(("forearm" + s).c_str(), upper, Vector3(0.28f * x, 0, 0));
        return Bone(("hand" + s).c_str(), fore, Vector3(0.25f * x, 0, 0));
    };
    Transform* rightHand = arm(".R", 1.0f);
    Transform* leftHand = arm(".L", -1.0f);
    // The placeholders follow the hands but are no part of the avatar, so they are missing from
    // the map below. HookPlaceholder is later found by its full path from the model, so renaming
    // it or a bone above it breaks that lookup.
    Bone("WeaponsPlaceholder", rightHand, Vector3(0.05f, 0, 0.05f));
    Bone("HookPlaceholder", rightHand, Vector3(0.05f, 0, 0));
    Bone("LeftWeaponsPlaceholder", leftHand, Vector3(-0.05f, 0, 0.05f));
    // Mirrored like the arms. From hips at 1.0 m the foot ends at 1.0 - 0.05 - 0.45 - 0.45 = 0.05
    // m, just above the ground.
    auto leg = [&](const char* side, float x) {
        std::string s(side);
        Transform* thigh = Bone(("thigh" + s).c_str(), hips, Vector3(0.1f * x, -0.05f, 0));
        Transform* shin = Bone(("shin" + s).c_str(), thigh, Vector3(0, -0.45f, 0));
        return Bone(("foot" + s).c_str(), shin, Vector3(0, -0.45f, 0));
    };
    leg(".R", 1.0f);
    leg(".L", -1.0f);
    // Ties the avatar's bones to the names given above; the strings must match those names letter
    // for letter. "metarig" is only the container and has no entry.
    return {
        {HumanBodyBones::Hips, "hips"},           {HumanBodyBones::Spine, "spine"},
        {HumanBodyBones::Chest, "chest"},         {HumanBodyBones::Neck, "neck"},
        {HumanBodyBones::Head, "head"},           {HumanBodyBones::RightShoulder, "shoulder.R"},
        {HumanBodyBones::RightUpperArm, "upper_arm.R"}, {HumanBodyBones::RightLowerArm, "forearm.R"},
        {HumanBodyBones::RightHand, "hand.R"},    {HumanBodyBones::LeftShoulder, "shoulder.L"},
        {HumanBodyBones::LeftUpperArm, "upper_arm.L"}, {HumanBodyBones::LeftLowerArm, "forearm.L"},
        {HumanBodyBones::LeftHand, "hand.L"},     {HumanBodyBones::RightUpperLeg, "thigh.R"},
        {HumanBodyBones::RightLowerLeg, "shin.R"}, {HumanBodyBones::RightFoot, "foot.R"},
        {HumanBodyBones::LeftUpperLeg, "thigh.L"}, {HumanBodyBones::LeftLowerLeg, "shin.L"},
        {HumanBodyBones::LeftFoot, "foot.L"},
    };
}

// A speed of zero leaves the clip's root velocity as it was created, which suits idle and one-shot
// clips. Otherwise the clip carries the hero along his own forward axis.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop, float forwardSpeed = 0.0f) {
    auto clip = AnimationClip::Create(name, length, loop);
    if (forwardSpeed != 0.0f) clip->rootVelocity = Vector3(0, 0, forwardSpeed);
    return clip;
}

// The capsule's surfaces: none in the air or on the move (so a wall never holds the hero by
// friction), and a firm one standing still.
PhysicMaterial* HeroMaterial(const char* name, float friction, PhysicMaterialCombine combine) {
    // Materials are shared by name: a later call with the same name gets the first one back, and
    // its friction and combine arguments are ignored. To get another surface, use another name.
    if (auto* existing = ScriptableObject::Find<PhysicMaterial>(name)) return existing;
    auto* material = ScriptableObject::CreateInstance<PhysicMaterial>(name);
    material->dynamicFriction = friction;
    material->staticFriction = friction;
    material->frictionCombine = combine;
    return material;
}

// Takes the whole velocity, because climbing moves along y and x while Clip can only set a forward
// speed. Every climbing move made here is a one-second loop.
std::shared_ptr<AnimationClip> ClimbClip(const char* name, const Vector3& velocity) {
    auto clip = AnimationClip::Create(name, 1.0f, true);
    clip->rootVelocity = velocity;
    return clip;
}

} // namespace

// Makes a new list on each call, so two heroes do not share their rows. A row's position is the
// number of points spent on that stat, starting with none, hence the array size of MaxSpentPoints
// + 1. A row with too few numbers would still compile and give zeros for the last levels.
std::shared_ptr<UpgradeList> HeroUpgradeList() {
    auto list = std::make_shared<UpgradeList>();
    auto add = [&](StatsList stat, const char* name, std::array<float, StatsMas::MaxSpentPoints + 1> values) {
        StatsMas record;
        record.name = name;
        record.stat = stat;
        record.values = values;
        list->Add(record);
    };
    // With no points spent the value is 100, with two it is the third entry, 140, and the last
    // entry is 200.
    add(StatsList::Health, "Health", {100, 120, 140, 160, 180, 200});
    add(StatsList::HealthRegeneration, "HealthRegeneration", {1, 1.5f, 2, 2.5f, 3, 4});
    add(StatsList::Stamina, "Stamina", {100, 110, 120, 130, 140, 150});
    add(StatsList::StaminaRegeneration, "StaminaRegeneration", {2, 3, 4, 5, 6, 8});
    add(StatsList::DrivingMaxSpeed, "DrivingMaxSpeed", {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f});
    add(StatsList::CarAcceleration, "CarAcceleration", {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f});
    add(StatsList::MeleeWeaponDamage, "MeleeWeaponDamage", {1, 1.2f, 1.4f, 1.6f, 1.8f, 2});
    add(StatsList::MeleeWeaponAttackSpeed, "MeleeWeaponAttackSpeed", {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f});
    add(StatsList::ScatterBullets, "ScatterBullets", {1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f});
    add(StatsList::SpecialWeaponDamage, "SpecialWeaponDamage", {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f});
    // This row falls where the damage row above rises: an upgrade here means a smaller number,
    // from 1 down to 0.5.
    add(StatsList::SpecialWeaponStaminaCost, "SpecialWeaponStaminaCost", {1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f});
    add(StatsList::SuperFlySpeedMult, "SuperFlySpeedMult", {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f});
    add(StatsList::SuperFlySprintStaminaCost, "SuperFlySprintStaminaCost", {0.4f, 0.35f, 0.3f, 0.25f, 0.2f, 0.15f});
    add(StatsList::ExplosionDamageMult, "ExplosionDamageMult", {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f});
    add(StatsList::ExplosionForceMult, "ExplosionForceMult", {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f});
    add(StatsList::BulletsDefence, "BulletsDefence", {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f});
    add(StatsList::EnergyDefence, "EnergyDefence", {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f});
    add(StatsList::ExplosionsDefence, "ExplosionsDefence", {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f});
    add(StatsList::MeleeHitDefence, "MeleeHitDefence", {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f});
    // Starts from 0, whereas MeleeWeaponDamage starts from 1. Keep each row on its own base when
    // tuning, and do not copy numbers from one to the other.
    add(StatsList::RangedWeaponDamage, "RangedWeaponDamage", {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    add(StatsList::RunSpeed, "RunSpeed", {1, 1.04f, 1.08f, 1.12f, 1.16f, 1.2f});
    add(StatsList::JumpHeight, "JumpHeight", {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    // The value is the same at every level, so spending points on this stat does not change the
    // number read from the list.
    add(StatsList::Flying, "Flying", {0, 0, 0, 0, 0, 0});
    return list;
}

// Declares the parameters, then the states of a single layer. "Grounded" is the hub: the machine
// starts there and each of the other states has a transition back to it. Parameters, states and
// events are tied together by plain strings, so a name changed here must also change where it is
// set or received.
std::shared_ptr<AnimatorController> HeroAnimatorController() {
    AnimatorControllerBuilder b("Hero");
    for (const char* name : {"Forward", "Turn", "StrafeDir", "Jump", "JumpLeg"}) b.Float(name, 0.0f);
    // These start at 1 because they scale a pace. At 0 the "Melee" state's clip would stand still
    // and not reach the exit time that ends the swing.
    for (const char* name : {"GroundedSpeedMultiplier", "MeleeWeaponAttackSpeed", "ShootSpeed"}) b.Float(name, 1.0f);
    // Everything starts false but "OnGround"; were that false too, the hero would leave "Grounded"
    // for "Airborne" at the first update. Wrapping the literal in std::string makes the test
    // compare text instead of pointers.
    for (const char* name : {"Crouch", "OnGround", "Strafe", "Sprint", "IsMoving", "IsOnWater", "NearWall", "Gliding",
                             "IsFlying", "Flying", "UseSuperheroLandings", "DoMelee", "DoSmash", "RangedWeaponShoot",
                             "RangedWeaponRecharge", "ForceGet", "JumpOut", "CharacterLeftFromVehicle", "DeadInCar"})
        b.Bool(name, name == std::string("OnGround"));
    for (const char* name : {"Melee", "MeleeWeaponType", "RangedWeaponType", "VehicleType"}) b.Int(name, 0);
    for (const char* name : {"Reset", "Die", "ClimbLow", "ClimbMedium", "ClimbHigh", "ShootRopeFly", "ShootRopeDrag",
                             "RopeFail", "GetIn", "GetOut", "StartInCar", "DoAbility"})
        b.Trigger(name);

    // The IK pass lets scripts set hand goals on top of the animation of this layer.
    b.Layer("Base Layer").IKPass(true);
    // "Forward" picks the gait between idle at 0 and sprint at 1. At 0.9, halfway from run to
    // sprint, the forward speed is about (4.5 + 7.5) / 2 = 6 m/s.
    b.State("Grounded")
        .BlendTree1D("Forward", {{0.0f, Clip("Idle", 1.0f, true)},
                                 {0.4f, Clip("Walk", 1.0f, true, WalkSpeed)},
                                 {0.8f, Clip("Run", 0.7f, true, RunSpeed)},
                                 {1.0f, Clip("Sprint", 0.6f, true, SprintSpeed)}})
        .Transition("Airborne").IfNot("OnGround").Duration(0.1f)
        .Transition("Crouching").If("Crouch").Duration(0.1f)
        .Transition("Smash").If("DoSmash").Duration(0.05f)
        .Transition("Melee").If("DoMelee").Duration(0.05f)
        .Transition("Shoot").If("RangedWeaponShoot").Duration(0.05f)
        .Transition("GetOutOfVehicle").If("GetOut").Duration(0.05f)
        .Transition("GetIntoVehicle").If("GetIn").Duration(0.05f);
    // The two ways out ask for opposite values of "OnGround", so they cannot both apply: a hero
    // who touches the ground beside a wall lands and does not start to climb.
    b.State("Airborne")
        .Clip(Clip("Fall", 1.0f, true))
        .Transition("Grounded").If("OnGround").Duration(0.1f)
        .Transition("WallClimb").If("NearWall").IfNot("OnGround").Duration(0.1f);
    // Climbing a wall: up, down and sideways along it by the stick.
    b.State("WallClimb")
        .BlendTree2D("StrafeDir", "Forward", {{Vector2(0, 0), Clip("ClimbIdle", 1.0f, true)},
                                              {Vector2(0, 1), ClimbClip("ClimbUp", Vector3(0, ClimbSpeed, 0))},
                                              {Vector2(0, -1), ClimbClip("ClimbDown", Vector3(0, -ClimbSpeed, 0))},
                                              {Vector2(1, 0), ClimbClip("ClimbRight", Vector3(ClimbSideSpeed, 0, 0))},
                                              {Vector2(-1, 0), ClimbClip("ClimbLeft", Vector3(-ClimbSideSpeed, 0, 0))}})
        .Transition("Grounded").If("OnGround").Duration(0.1f)
        .Transition("Airborne").IfNot("NearWall").Duration(0.1f);
    // The blend's last point is at 0.8 and a blend holds its last clip beyond that, so a full push
    // of the stick still crouch-walks at 1.6 m/s.
    b.State("Crouching")
        .BlendTree1D("Forward", {{0.0f, Clip("CrouchIdle", 1.0f, true)}, {0.8f, Clip("CrouchWalk", 1.0f, true, WalkSpeed)}})
        .Transition("Grounded").IfNot("Crouch").Duration(0.1f);
    // The event fires before the clip ends, so the blow lands during the animation and not as the
    // state is left.
    b.State("Smash").Clip(Clip("GroundSmash", 0.8f, false)).Event(0.4f, "Smash")
        .Transition("Grounded").ExitTime(1.0f).Duration(0.1f);
    // One swing state for every swing: its behaviour reads the swing from "Melee".
    b.State("Melee").Clip(Clip("Swing", 0.6f, false)).SpeedParameter("MeleeWeaponAttackSpeed")
        .Behaviour<MeleeHitAssistant>()
        .Transition("Grounded").ExitTime(1.0f).Duration(0.05f);
    // One loop per shot at the weapon's pace, while the attack state says shoot.
    b.State("Shoot").Clip(Clip("Shot", 1.0f, true)).SpeedParameter("ShootSpeed")
        .Behaviour<ShootingAssistant>()
        .Transition("Grounded").IfNot("RangedWeaponShoot").Duration(0.05f);
    // Getting onto a vehicle with an enter animation (the motorcycle): as it starts, the
    // hero's hips start moving onto the seat.
    b.State("GetIntoVehicle").Clip(Clip("GetIn", 1.0f, false)).Event(0.0f, "StartTweak")
        .Transition("Grounded").ExitTime(1.0f).Duration(0.1f);
    // The closing event comes at 0.95, shortly before the exit at the clip's end, so it fires
    // while this state is still playing. The climb below places its "ClimbEnd" the same way.
    b.State("GetOutOfVehicle").Clip(Clip("GetOut", 1.0f, false)).Event(0.0f, "ExitAnimStart").Event(0.95f, "ExitAnimEnd")
        .Transition("Grounded").ExitTime(1.0f).Duration(0.1f);
    // Shared by the low and the medium climb, whose triggers both lead here, so both play the same
    // clip and send the same events.
    b.State("Climb").Clip(Clip("ClimbLow", 1.0f, false)).Event(0.05f, "ClimbStart").Event(0.95f, "ClimbEnd")
        .Event(0.5f, "StartTweak")
        .Transition("Grounded").ExitTime(1.0f).Duration(0.1f);
    b.State("RopeDrag").Clip(Clip("RopeDrag", 1.0f, false)).Transition("Grounded").ExitTime(1.0f);
    b.State("Fail").Clip(Clip("RopeFail", 0.8f, false)).Transition("Grounded").ExitTime(1.0f);
    // There is no exit time: the clip plays once and the hero stays down until "Reset" is fired.
    b.State("Death").Clip(Clip("Death", 1.2f, false)).Transition("Grounded").If("Reset").Duration(0.1f);
    // Reachable from whatever state is playing, so death cuts short a swing, a climb or a fall.
    // The same holds for the climb and rope transitions that follow.
    b.AnyStateTransition("Death").If("Die").Duration(0.05f);
    b.AnyStateTransition("Climb").If("ClimbLow").Duration(0.05f);
    b.AnyStateTransition("Climb").If("ClimbMedium").Duration(0.05f);
    b.AnyStateTransition("RopeDrag").If("ShootRopeDrag").Duration(0.05f);
    b.AnyStateTransition("Fail").If("RopeFail").Duration(0.05f);
    b.DefaultState("Grounded");
    return b.Build();
}

// Makes the file's own BuildRig callable from elsewhere, so another model can get the same bone
// names and paths as the hero.
std::map<HumanBodyBones, std::string> BuildHeroRig(Transform* parent) { return BuildRig(parent); }

// Builds only the blast's template; BuildHeroTemplate hands it to the Player as its landing
// explosion.
GameObject* BuildHeroLandingExplosionTemplate(Scene& scene) {
    GameObject* root = scene.CreateTemplate("HeroLandingExplosion");
    auto* blast = root->AddComponent<Explosion>();
    // People and bodies around the landing point are thrown over; walls shelter them.
    blast->AffectedLayerMask = masks::ExplosionAffected;
    blast->ExplosionBlockerLayerMask = masks::ExplosionBlocker;
    blast->ExplosionRange = 6.0f;
    blast->MaxDamage = 40.0f;
    blast->ChangeHumanOnRagdoll = true;
    // The threshold is an eighth of the full damage of 40.
    blast->MinDamageToReplaceHumanOnRagdoll = 5.0f;
    blast->MaxForce = 500.0f;
    return root;
}

// Builds from the inside out: shared templates, body, model with its bones, sensors, then the
// components that point at them. Player, PlayerInitializer and PlayerSetuperHelper come last
// because they store pointers to what was made before. A step moved up would hand over something
// that does not exist yet.
GameObject* BuildHeroTemplate(Scene& scene, const std::string& name) {
    // These three templates are looked up by fixed names before they are built, so a second hero
    // under another name shares them instead of making duplicates.
    GameObject* ragdoll = scene.FindTemplate("HeroRagdoll");
    if (!ragdoll) ragdoll = BuildHeroRagdollTemplate(scene);
    GameObject* wakeUper = scene.FindTemplate("HeroWakeUper");
    if (!wakeUper) wakeUper = BuildHeroWakeUperTemplate(scene);
    GameObject* landing = scene.FindTemplate("HeroLandingExplosion");
    if (!landing) landing = BuildHeroLandingExplosionTemplate(scene);

    GameObject* hero = scene.CreateTemplate(name);
    hero->tag = "Player";
    hero->layer = layers::Character;

    auto* body = hero->AddComponent<Rigidbody>();
    body->set_mass(75.0f);
    // Physics may push the capsule but not tip it over or turn it, so turning has to come from
    // code.
    body->set_constraints(RigidbodyConstraints::FreezeRotation);
    body->set_collisionDetectionMode(CollisionDetectionMode::Continuous);
    auto* capsule = hero->AddComponent<CapsuleCollider>();
    capsule->set_height(1.8f);
    capsule->set_radius(0.3f);
    // Half of the height of 1.8, which puts the capsule's lowest point, and so the feet, at the
    // hero's origin.
    capsule->set_center(Vector3(0, 0.9f, 0));
    auto* agent = hero->AddComponent<NavMeshAgent>();
    agent->set_speed(4.0f);
    hero->AddComponent<platform::AudioSource>()->playOnAwake = false;

    GameObject* model = GameObject::Create("Model", hero->transform());
    // Has to come before the avatar, the arm limbs and the hook lookup below, which all rely on
    // these bones.
    std::map<HumanBodyBones, std::string> bones = BuildRig(model->transform());
    auto* modelAnimator = model->AddComponent<Animator>();
    modelAnimator->set_avatar(Avatar::Humanoid("HeroAvatar", bones));
    // There are two animators: the model's holds the avatar and gets no controller here, while
    // this one on the root runs the state machine. Scripts that drive parameters need the root's.
    auto* animator = hero->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(HeroAnimatorController());
    // The arms' two-bone solver of a rider: the limbs "RightArm" and "LeftArm" on the model's
    // arm bones, reaching for the grips a ridden machine gives them as targets. Without a
    // target a limb is left as the animation put it.
    auto* arms = model->AddComponent<MyCustomIK>();
    // Each pair joins a limb's name with the suffix of its bones. For ".R" the path becomes
    // "metarig/hips/spine/chest/shoulder.R/upper_arm.R" and goes on to the forearm and hand. The
    // paths repeat the tree of BuildRig, so a bone added or renamed there must be followed here.
    for (const auto& [limbName, side] : {std::pair<const char*, const char*>{"RightArm", ".R"}, {"LeftArm", ".L"}}) {
        const std::string s(side);
        const std::string chest = "metarig/hips/spine/chest/shoulder" + s + "/";
        MyCustomIK::Limb limb;
        limb.LimbName = limbName;
        limb.upperArm = model->transform()->Find(chest + "upper_arm" + s);
        limb.forearm = model->transform()->Find(chest + "upper_arm" + s + "/forearm" + s);
        limb.hand = model->transform()->Find(chest + "upper_arm" + s + "/forearm" + s + "/hand" + s);
        arms->Limbs.push_back(limb);
    }

    GameObject* sensor = GameObject::Create("SurfaceSensor", hero->transform());
    sensor->layer = layers::Character;
    sensor->transform()->set_localPosition(Vector3(0, 0.5f, 0));
    // The hero's own kind of surface sensor: it also drowns him at the wheel and takes the
    // camera under water with him.
    auto* surface = sensor->AddComponent<PlayerSurfaceSensor>();
    surface->SurfaceLayerMask = hero_masks::Surface;
    // Cast straight down from the sensor at 0.5 m, a ray of this length ends 0.15 m below the
    // feet, which leaves some margin on uneven ground.
    surface->CheckingRayLenght = 0.65f;
    auto* sensorTrigger = sensor->AddComponent<SphereCollider>();
    sensorTrigger->set_radius(0.2f);
    sensorTrigger->set_isTrigger(true);

    GameObject* characterSensor = GameObject::Create("CharacterSensor", hero->transform());
    characterSensor->layer = layers::IgnoreRaycast;   // the casts pass through it
    // Reaches 2 m around a point 1 m up, so it covers the hero's whole height. Being a trigger, it
    // blocks nothing.
    auto* reach = characterSensor->AddComponent<SphereCollider>();
    reach->set_radius(2.0f);
    reach->set_center(Vector3(0, 1, 0));
    reach->set_isTrigger(true);

    GameObject* climbing = GameObject::Create("ClimbingSensors", hero->transform());
    auto* sensors = climbing->AddComponent<ClimbingSensors>();
    // Inside the capsule's front, so that a hero pressed to a wall still casts from outside it.
    sensors->TopPoint = Bone("TopPoint", climbing->transform(), Vector3(0, 1.9f, 0.15f));
    sensors->BottomPoint = Bone("BottomPoint", climbing->transform(), Vector3(0, 0.3f, 0.15f));
    sensors->playerTransform = hero->transform();
    sensors->HookLayerMask = hero_masks::Climb;
    // The points stand 0.15 m forward and the capsule's front is at 0.3 m, so a forward cast
    // reaches 0.85 m past the body.
    sensors->RaycastLength = 1.0f;
    // The left hand's grip goal and elbow hint, moved by the shown weapon's grip point.
    Transform* leftHandTarget = Bone("LeftHandIKTarget", hero->transform(), Vector3(-0.2f, 1.3f, 0.4f));
    // Lies further out, lower and further back than the hand's target, which makes the elbow bend
    // outwards and down.
    Transform* leftHandHint = Bone("LeftHandIKHint", hero->transform(), Vector3(-0.4f, 1.2f, 0.1f));
    GameObject* rope = GameObject::Create("Rope", hero->transform());
    auto* ropeLine = rope->AddComponent<LineRenderer>();
    ropeLine->set_sharedMaterial(Material::Create("Rope", "RopeLine"));
    ropeLine->SetWidth(0.03f, 0.03f);
    // Hidden until a rope is drawn; otherwise the line would show from the start.
    ropeLine->set_enabled(false);
    auto* ropeDrawing = rope->AddComponent<Rope>();
    ropeDrawing->HookPlaceholder = model->transform()->Find("metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/HookPlaceholder");
    GameObject* stuff = GameObject::Create("StuffHelper", hero->transform());
    auto* equipment = stuff->AddComponent<StuffHelper>();
    // The hat and back points hang on this helper object and not on the head or chest bones, so
    // the bones' animation does not move them. Their heights are measured from the hero's feet.
    equipment->HatPlaceholder = Bone("HatPlaceholder", stuff->transform(), Vector3(0, 1.85f, 0))->gameObject();
    equipment->BackPlaceholder = Bone("BackPlaceholder", stuff->transform(), Vector3(0, 1.3f, -0.15f))->gameObject();
    BuildEquipmentDisplay(*equipment, model->transform());

    auto* controller = hero->AddComponent<AnimationController>();
    controller->CharacterModel = model;
    controller->SurfaceSensor = surface;
    controller->advancedSettings.GroundLayerMask = hero_masks::Ground;
    // The hero of the demo has the wall-climb ability from the start.
    controller->EnableClimbWalls = true;
    // The combine mode settles the contact with the other surface. Against a wall of friction 0.6,
    // the minimum with 0 gives 0 and he slides; the maximum of 1.0 and 0.6 gives 1.0 and he holds.
    controller->advancedSettings.zeroFrictionMaterial = HeroMaterial("HeroZeroFriction", 0.0f, PhysicMaterialCombine::Minimum);
    controller->advancedSettings.highFrictionMaterial = HeroMaterial("HeroHighFriction", 1.0f, PhysicMaterialCombine::Maximum);
    controller->ObstaclesLayerMask = hero_masks::Signline;
    auto* ik = hero->AddComponent<ShootinIKHandler>();
    // The same two transforms as created above; whatever moves them moves the goals this handler
    // works with.
    ik->leftIKHandTarget = leftHandTarget;
    ik->leftIKHandHint = leftHandHint;
    auto* tunnelling = hero->AddComponent<DontGoThroughThings>();
    tunnelling->layerMask = hero_masks::Solid;
    auto* weapons = hero->AddComponent<WeaponController>();
    // The rope, gliding and super flight (the ability items switch them; the demo hero has them).
    controller->useRope = true;
    controller->UseSuperFly = true;
    // Flying, he is not knocked down by what he flies into (he gets up from knocks on foot).
    controller->RDCollInvulOnFly = true;
    controller->EnableClimbWalls = true;
    // Needs the rope's drawing component made earlier. The three masks keep apart what the rope
    // can fly to, what it can drag and what stops it, so a new kind of surface has to be placed in
    // the right one.
    auto* ropeShooter = hero->AddComponent<RopeShooter>();
    ropeShooter->rope = ropeDrawing;
    ropeShooter->StaminaCost = 10.0f;
    ropeShooter->WallsLayerMask = LayerMask(hero_masks::RopeWalls);
    ropeShooter->DragLayerMask = LayerMask(hero_masks::RopeDrag);
    ropeShooter->DoNotShootThroughThisLayerMask = LayerMask(hero_masks::RopeBlocking);
    controller->ropeShooter = ropeShooter;
    controller->heroFlight = hero->AddComponent<HeroFlight>();
    // The kick's trigger: a ball a metre ahead at hip height, clear of the ground.
    GameObject* kick = GameObject::Create("SuperKick", hero->transform());
    kick->layer = layers::IgnoreRaycast;   // the casts pass through it
    kick->transform()->set_localPosition(Vector3(0, 1.0f, 1.0f));
    auto* kickReach = kick->AddComponent<SphereCollider>();
    // With its centre 1 m up and 1 m ahead, the ball covers 0.2 to 1.8 m both in height and
    // forwards, so it touches neither the floor nor the hero's origin.
    kickReach->set_radius(0.8f);
    kickReach->set_isTrigger(true);
    auto* superKick = kick->AddComponent<SuperKick>();
    superKick->MainRigidbody = body;
    superKick->GroundLayerMask = LayerMask(hero_masks::Ground);
    BuildHeroWeaponSet(scene, *weapons, nullptr);
    BuildHeroCape(hero, body);

    // Added after the body, capsule, agent and model because it keeps pointers to them. The
    // ragdoll and wake-up templates are the shared ones from the top of the method.
    auto* player = hero->AddComponent<Player>();
    player->Faction = Faction::Player;
    player->rootModel = model;
    player->Ragdoll = ragdoll;
    player->RagdollWakeUper = wakeUper;
    player->NpcShootVectorOffset = Vector3(0, 1.3f, 0);
    player->BlockedLayerMask = hero_masks::Signline;
    player->collider = capsule;
    player->rigidbody = body;
    player->agent = agent;
    player->stats.upgradeValues = HeroUpgradeList();
    // The landing shock wave is there for the super-landing ability to switch on.
    player->LandingExplosionPrefab = landing;
    // The sensor was made before the player existed, so the link back can only be set here.
    surface->player = player;

    auto* initializer = hero->AddComponent<PlayerInitializer>();
    initializer->PlayerAm = controller;
    initializer->PlayerWc = weapons;
    initializer->PlayerStatus = player;
    // The surface sensor serves as the water sensor as well; there is no second object for it on
    // the hero.
    initializer->WaterSensor = surface;

    // Comes after the initializer, which it points to. It refers to the same player, weapons and
    // controller, so replacing one of them means updating both components.
    auto* helper = hero->AddComponent<PlayerSetuperHelper>();
    helper->PlayerScript = player;
    helper->WeaponController = weapons;
    helper->AnimationController = controller;
    helper->Initializer = initializer;
    // The demo hero has the rope, flight and the kick: a switch to it keeps their controls.
    helper->Rope = true;
    helper->SuperFly = true;
    helper->SuperKick = true;
    return hero;
}

} // namespace content
