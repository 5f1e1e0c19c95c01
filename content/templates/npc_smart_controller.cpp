// The fighting NPCs' controller template, their animator and their weapon cases.
#include "content/templates/npc_smart_controller.h"

#include "combat/npc/controllers/smart_humanoid_animation_controller.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/smart/npc_sensor.h"
#include "combat/npc/smart/npc_shooting_assistant.h"
#include "combat/npc/smart/smart_humanoid_weapon_controller.h"
#include "combat/npc/smart/weapon_for_smart_humanoid_npc.h"
#include "combat/weapons/melee_damage_trigger.h"
#include "combat/weapons/melee_weapon.h"
#include "combat/weapons/ranged_weapon.h"
#include "content/layers.h"

namespace content {

using namespace game;

namespace {

// A speed of 0 leaves the clip's root velocity untouched, as for the idle and arm clips; otherwise
// the clip carries its owner along its own forward axis.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop, float forwardSpeed = 0.0f) {
    auto clip = AnimationClip::Create(name, length, loop);
    if (forwardSpeed != 0.0f) clip->rootVelocity = Vector3(0, 0, forwardSpeed);
    return clip;
}

// Looks the material up by name before making one, so repeated controller templates share it. When
// it is found, `friction` and `combine` are ignored: different values need a different name.
PhysicMaterial* Material(const char* name, float friction, PhysicMaterialCombine combine) {
    if (auto* existing = ScriptableObject::Find<PhysicMaterial>(name)) return existing;
    auto* material = ScriptableObject::CreateInstance<PhysicMaterial>(name);
    material->dynamicFriction = friction;
    material->staticFriction = friction;
    material->frictionCombine = combine;
    return material;
}

// Makes one trigger box as a child of the controller, so `center` is measured from the
// controller's own origin. The trigger is told its side and its controller, which lets one
// component type serve all three directions.
void AddSideSensor(SmartHumanoidController* controller, const char* name, SmartHumanoidCollisionTrigger::HumanoidSensorType type,
                   const Vector3& center, const Vector3& size) {
    GameObject* sensor = GameObject::Create(name, controller->transform());
    sensor->layer = layers::CollisionSensor;
    auto* box = sensor->AddComponent<BoxCollider>();
    box->set_center(center);
    box->set_size(size);
    box->set_isTrigger(true);
    auto* trigger = sensor->AddComponent<SmartHumanoidCollisionTrigger>();
    trigger->SensorType = type;
    trigger->HumanoidController = controller;
}

// Makes a trigger sphere at `at`, measured from the weapon object, and returns its damage
// component for the attack that uses it.
MeleeDamageTrigger* Striker(GameObject* weapon, const char* name, const Vector3& at, float radius) {
    GameObject* go = GameObject::Create(name, weapon->transform());
    go->transform()->set_localPosition(at);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->set_radius(radius);
    sphere->set_isTrigger(true);
    return go->AddComponent<MeleeDamageTrigger>();
}

} // namespace

// The walk clip sits at forward amount 0.5 but carries twice the walk speed, 3.2, because the
// amount also scales the motion: 0.5 of 3.2 gives the intended 1.6. The run clip sits at 1.0 and
// needs no such correction. "Melee" starts at -2, so "DoMelee" alone starts no swing; an attack
// number of 0 or more is needed too. Shooting and reloading last while their bools are set,
// whereas a swing plays its 0.6 seconds out. "ShootSpeed" at 2 would play the one-second shot clip
// in half a second.
std::shared_ptr<AnimatorController> BuildNpcSmartAnimator() {
    // Locomotion by the forward amount (walk, run, sprint) on the base layer; the arms'
    // layer aims, shoots once per loop at the weapon's pace, reloads and swings.
    return AnimatorControllerBuilder("NpcSmart")
        .Float("Forward").Float("Turn").Bool("OnGround", true).Bool("Strafe").Float("StrafeDir")
        .Bool("DoMelee").Int("Melee", -2).Bool("DoSmash").Int("RangedWeaponType", -1)
        .Bool("RangedWeaponShoot").Bool("RangedWeaponRecharge").Bool("ForceGet").Int("MeleeWeaponType")
        .Bool("IsMoving").Trigger("StartInCar").Bool("DeadInCar").Int("VehicleType", -1).Float("ShootSpeed", 1.0f)
        .State("Locomotion")
            .BlendTree1D("Forward", {{0.0f, Clip("FighterIdle", 2.0f, true)},
                                     {0.5f, Clip("FighterWalk", 1.1f, true, NpcFighterWalkSpeed * 2.0f)},
                                     {1.0f, Clip("FighterRun", 0.7f, true, NpcFighterRunSpeed)},
                                     {2.5f, Clip("FighterSprint", 0.6f, true, NpcFighterSprintSpeed)}})
        .Layer("Arms")
        .State("Hold").Clip("FighterHold", 1.0f, true)
            .Transition("Shoot").If("RangedWeaponShoot").Duration(0.0f)
            .Transition("Reload").If("RangedWeaponRecharge").Duration(0.1f)
            .Transition("Swing").If("DoMelee").Greater("Melee", -0.5f).Duration(0.05f)
        .State("Shoot").Clip("FighterShoot", 1.0f, true).SpeedParameter("ShootSpeed")
            .Behaviour<NPCShootingAssistant>()
            .Transition("Hold").IfNot("RangedWeaponShoot").Duration(0.0f)
        .State("Reload").Clip("FighterReload", 1.0f, true)
            .Transition("Hold").IfNot("RangedWeaponRecharge").Duration(0.1f)
        .State("Swing").Clip("FighterSwing", 0.6f, false)
            .Behaviour<NPCMeleeHitAssistant>()
            .Transition("Hold").ExitTime(1.0f).Duration(0.05f)
        .Build();
}

// Puts the decisions, animation, weapons and path finder on one object and the triggers on its
// children, then hands each part to the controller. The sight sphere, the agent and the animator
// are left disabled, so the bare template neither looks for targets nor plans nor plays clips.
BaseControllerNPC* BuildNpcSmartControllerTemplate(Scene& scene, const char* name, float walkSpeed, float runSpeed) {
    GameObject* smart = scene.CreateTemplate(name);
    auto* controller = smart->AddComponent<SmartHumanoidController>();
    controller->WalkSpeed = walkSpeed;
    controller->RunSpeed = runSpeed;
    auto* animation = smart->AddComponent<SmartHumanoidAnimationController>();
    // Characters are not in the mask, so standing on another person does not count as ground.
    animation->GroundLayerMask = layers::Mask(layers::Terrain, layers::SimpleStaticObject, layers::ComplexStaticObject,
                                              layers::BigDynamic);
    // The combine modes back up the values: Minimum lets the 0 pull the contact's friction down,
    // and Maximum lets the 1 hold it up on slippery ground.
    animation->ZeroFrictionMaterial = Material("NpcZeroFriction", 0.0f, PhysicMaterialCombine::Minimum);
    animation->HighFrictionMaterial = Material("NpcHighFriction", 1.0f, PhysicMaterialCombine::Maximum);
    controller->AnimationController = animation;
    auto* weapons = smart->AddComponent<SmartHumanoidWeaponController>();
    weapons->WeaponAudio = smart->AddComponent<platform::AudioSource>();
    // Otherwise the source would start playing as soon as the controller becomes active, before
    // any weapon is used.
    weapons->WeaponAudio->playOnAwake = false;
    controller->WeaponController = weapons;

    // The sight trigger: what comes near becomes a target.
    GameObject* sight = GameObject::Create("Sight", smart->transform());
    sight->layer = layers::CollisionSensor;
    auto* sphere = sight->AddComponent<SphereCollider>();
    sphere->set_radius(NpcSightRadius);
    sphere->set_center(Vector3(0, 1.0f, 0));
    sphere->set_isTrigger(true);
    sphere->set_enabled(false);   // on while the controller drives an NPC
    // Gives the sensor its way back to the controller that keeps the targets.
    sight->AddComponent<NPCSensor>()->SmartNpcController = controller;
    // The same sphere that was just disabled; through this field the controller can switch the
    // sight on and off.
    controller->AutoAimTrigger = sphere;

    // The side sensors, knee to head, a step ahead and to each side.
    using Side = SmartHumanoidCollisionTrigger::HumanoidSensorType;
    // The front box spans 0.45 to 0.95 ahead, clear of the NPC's own capsule of radius 0.3, and
    // 0.4 to 1.6 in height, so kerbs pass below it. The side boxes start 0.4 out from the middle
    // for the same reason. Widening the capsule in BuildPersonNpc means moving these too.
    AddSideSensor(controller, "FrontSensor", Side::Front, Vector3(0, 1.0f, 0.7f), Vector3(0.5f, 1.2f, 0.5f));
    AddSideSensor(controller, "RightSensor", Side::Right, Vector3(0.6f, 1.0f, 0.3f), Vector3(0.4f, 1.2f, 0.6f));
    AddSideSensor(controller, "LeftSensor", Side::Left, Vector3(-0.6f, 1.0f, 0.3f), Vector3(0.4f, 1.2f, 0.6f));

    // The path finder: the body moves by its clips, the agent only plans.
    auto* agent = smart->AddComponent<NavMeshAgent>();
    // A little wider than the body's capsule (0.4 against 0.3), with the same height of 1.8.
    agent->set_radius(0.4f);
    agent->set_height(1.8f);
    agent->set_speed(NpcFighterRunSpeed);
    // With either update on, the agent would move or turn its own transform and compete with the
    // root motion for the body.
    agent->updatePosition = false;
    agent->updateRotation = false;
    agent->stoppingDistance = 0.5f;
    agent->set_enabled(false);
    controller->NavAgent = agent;

    auto* stateMachine = smart->AddComponent<Animator>();
    // This animator only carries the state machine that gets installed on the NPC's model, so it
    // must not play on the controller object.
    stateMachine->set_enabled(false);
    stateMachine->set_runtimeAnimatorController(BuildNpcSmartAnimator());
    controller->AnimatorWithController = stateMachine;
    return controller;
}

// `damage`, `fireDistance` and the ammunition apply to the pistol alone; the fists are the same in
// each case. Returns the component on the case's root, which the faction builders store in
// UsingWeapons.
WeaponForSmartHumanoidNPC* BuildNpcWeaponCase(Scene& scene, const char* name, float damage, float fireDistance,
                                               int cartridge, int reserve) {
    GameObject* root = scene.CreateTemplate(name);
    auto* weaponCase = root->AddComponent<WeaponForSmartHumanoidNPC>();
    GameObject* right = GameObject::Create("RightHandPlaceholder", root->transform());
    GameObject* left = GameObject::Create("LeftHandPlaceholder", root->transform());
    // The pistol hangs under the right placeholder. The left one holds nothing but is still made,
    // so both fields point at an object.
    weaponCase->RightHandWeaponPlaceholder = right;
    weaponCase->LeftHandWeaponPlaceholder = left;

    GameObject* gun = GameObject::Create("NpcPistol", right->transform());
    gun->transform()->set_localPosition(Vector3(0.05f, 0.0f, 0.1f));
    // The name comes from RangedWeapon, so the object keeps matching that class if the constant
    // changes. Together with the gun's own offset, the muzzle lies 0.3 ahead of the hand.
    GameObject* muzzle = GameObject::Create(RangedWeapon::MuzzleName, gun->transform());
    muzzle->transform()->set_localPosition(Vector3(0, 0.05f, 0.2f));
    auto* pistol = gun->AddComponent<RangedWeapon>();
    pistol->Name = "Pistol";
    pistol->WeaponNameInList = WeaponNameList::Pistol;
    pistol->Type = WeaponTypes::Pistol;
    pistol->AmmoType = AmmoTypes::mm9;
    pistol->RangedWeaponType = RangedWeaponType::Pistol;
    pistol->ShotSfx = ShotSFXType::Gun;
    pistol->WeaponDamageType = DamageType::Bullet;
    pistol->AttackDistance = 50.0f;
    pistol->Damage = damage;
    pistol->AttackDelay = 0.9f;
    pistol->ScatterAngle = 3.0f;
    pistol->AmmoCartridgeCapacity = cartridge;
    pistol->AmmoOutOfCartridgeCount = reserve;
    // The cartridge starts empty and the whole stock is in reserve. With 8 and 16, as for the gang
    // member, that makes 16 rounds in two loads, not 24, and there is nothing to fire until the
    // first load.
    pistol->ammoInCartridgeCount = 0;
    pistol->RechargeDelay = 1.5f;
    // How near the NPC must be to use the gun, as opposed to AttackDistance, the weapon's own 50.
    // Callers pass 15 to 25, all inside that reach.
    pistol->RangedFireDistanceNPC = fireDistance;
    pistol->Muzzle = muzzle->transform();

    // The fists swing from the body: their strikers sit where the punches land.
    GameObject* hands = GameObject::Create("NpcFists", root->transform());
    auto* fists = hands->AddComponent<MeleeWeapon>();
    fists->Name = "Fists";
    fists->WeaponNameInList = WeaponNameList::Fists;
    fists->Type = WeaponTypes::None;
    fists->MeleeType = MeleeWeaponType::Hand;
    fists->WeaponDamageType = DamageType::MeleeHit;
    fists->AttackDistance = 1.2f;
    fists->Damage = 8.0f;
    fists->AttackDelay = 1.0f;
    // Building this list also creates the two striker objects, mirrored at 0.2 to the left and
    // right. Each sphere reaches from 0.35 to 0.85 ahead.
    fists->MeleeAnimations = {
        {MeleeAttackState::PunchLeft1, Striker(hands, "LeftFist", Vector3(-0.2f, 1.3f, 0.6f), 0.25f), 0.6f},
        {MeleeAttackState::PunchRight1, Striker(hands, "RightFist", Vector3(0.2f, 1.3f, 0.6f), 0.25f), 0.6f},
    };
    return weaponCase;
}

// Takes the place of the Smart controller on both civilian templates. The controller's fields for
// animation, weapons, sight and navigation are not set here, so code in the smart controller has
// to cope with their absence.
BaseControllerNPC* BuildNpcPanicControllerTemplate(Scene& scene) {
    // Decisions only: no animation step, no weapons, no sight trigger and no path finder, so
    // the body is left to the physics and to whoever pushes it.
    GameObject* panic = scene.CreateTemplate("NpcPanicController");
    auto* controller = panic->AddComponent<SmartHumanoidController>();
    auto* stateMachine = panic->AddComponent<Animator>();
    stateMachine->set_enabled(false);
    stateMachine->set_runtimeAnimatorController(BuildNpcSmartAnimator());
    // The fighters' state machine is used here as well, so the passer-by's animator gets the same
    // parameters and states while this controller is in charge.
    controller->AnimatorWithController = stateMachine;
    return controller;
}

} // namespace content
