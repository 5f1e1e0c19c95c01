#pragma once
// The hero's movement state machine and the only writer of the hero's animator parameters:
// one Move per fixed step decides the movement state, the ground state, the body's velocity
// and every animator parameter; root motion and the look-at run in the animator's callbacks.
#include <memory>

#include "character/climbing/obstacle_helper.h"
#include "character/hero/anim_state.h"
#include "character/people/attack_state.h"
#include "core/game.h"
#include "vehicles_traffic/vehicles/vehicle_type.h"

namespace game {

class Player;
class WeaponController;
class SurfaceSensor;
class DrivableVehicle;
class ClimbingSensors;
class RopeShooter;
class HeroFlight;

class AnimationController : public Behaviour {
    COMPONENT(AnimationController)
public:
    // One step's movement input, copied whole on each Move.
    struct Input {
        Vector3 camMove;     // wanted world direction, camera-turned, times the run multiplier
        Vector3 inputMove;   // the raw stick (x right, y forward, z 0) times the run multiplier
        Vector3 lookPos;     // the world point the hero looks and aims at
        bool crouch = false;
        bool jump = false;
        bool die = false;
        bool reset = false;
        bool smoothAimRotation = false;
        bool aimTurn = false;   // carried, not read
        bool sprint = false;
        bool shootRope = false;
        bool fly = false;
        std::shared_ptr<game::AttackState> AttackState = std::make_shared<game::AttackState>();
    };

    struct LookAtWeights {
        float weight = 1.0f;
        float bodyWeight = 0.2f;
        float headWeight = 2.5f;
        float eyesWeight = 0.0f;
        float clampWeight = 0.5f;
    };

    struct AdvancedSettings {
        float stationaryTurnSpeed = 180.0f;
        float movingTurnSpeed = 360.0f;
        float headLookResponseSpeed = 2.0f;
        float crouchHeightFactor = 0.6f;
        float FlyHeightFactor = 1.2f;
        float crouchChangeSpeed = 4.0f;
        float autoTurnThresholdAngle = 100.0f;
        float autoTurnSpeed = 2.0f;
        Ref<PhysicMaterial> zeroFrictionMaterial;
        Ref<PhysicMaterial> highFrictionMaterial;
        float jumpRepeatDelayTime = 0.25f;
        float runCycleLegOffset = 0.2f;
        LayerMask GroundLayerMask = LayerMask(1);
        float groundStickyEffect = 1.0f;
        float climbVelocityLow = 1.0f;
        float climbVelocityMedium = 1.0f;
        float climbVelocityHigh = 1.0f;
        float wallClimbDistanceLow = 0.6f;
        float wallClimbDistanceMedium = 0.6f;
        float wallClimbDistanceHigh = 0.6f;
        LookAtWeights IdlelookAtWeights;
        LookAtWeights AimlookAtWeights;
        LookAtWeights FlyAimlookAtWeights;
        float DefaultSpeedMult = 1.0f;
        float UnderWaterSpeedMult = 0.5f;
    };

    // Orders ray-cast hits by distance, nearest first.
    struct RayHitComparer {
        bool operator()(const RaycastHit& a, const RaycastHit& b) const { return a.distance < b.distance; }
    };

    // The rope's stage (RopeShooter runs it).
    enum class RopeShootState { FlyStarting = 0, DragStarting = 1, Flying = 2, Default = 3 };

    using Jumping = Delegate<void()>;
    using OnFallImpact = Delegate<void(Vector3)>;
    using SuperFlyDelegate = Delegate<void()>;

    static constexpr float ExitTimeMultipler = 0.7f;
    static constexpr float MaxmaxHeightObstacle = 3.0f;
    static constexpr int BaseLayer = 0;
    static constexpr float half = 0.5f;

    // speeds and physics (editor values)
    float jumpPower = 5.0f;
    float OriginJumpPower = 5.0f;
    float airSpeed = 6.0f;
    float airControl = 2.0f;
    float gravityMultiplier = 1.0f;
    float OriginGravityMultiplier = 1.0f;
    bool useGravityMults = false;
    float jumpGravityMultiplier = 1.0f;
    float fallGravityMultiplier = 1.0f;
    float MaxFallSpeed = 110.0f;
    float jumpToFallSpeed = 3.0f;
    float fallToGlideSpeed = 10.0f;
    float moveToSprintMultiplier = 0.8f;
    float moveSpeedMultiplier = 1.0f;
    float originMoveSpeedMultiplier = 1.0f;
    float animSpeedMultiplier = 1.0f;
    float originAnimSpeedMultiplier = 1.0f;
    float meleeWeaponAttackSpeedMultipler = 1.0f;
    float defaultDrag = 0.0f;
    float MaxHigh = 100.0f;
    float OverHighDamagePerTic = 25.0f;

    // links
    AdvancedSettings advancedSettings;
    Ref<game::SurfaceSensor> SurfaceSensor;
    Ref<Animator> MainAnimator;
    Ref<game::WeaponController> weaponController;
    Ref<Player> player;
    Ref<Rigidbody> rbody;
    Ref<Collider> coll;
    Ref<CapsuleCollider> capsule;
    Ref<GameObject> CharacterModel;
    Ref<Transform> cameraTransform;
    Ref<ClimbingSensors> climbingSensors;
    Ref<game::RopeShooter> ropeShooter;   // the rope ability (character/rope)
    Ref<game::HeroFlight> heroFlight;     // gliding and super flight (character/flight)

    // smash
    Ref<GameObject> SmashPrefab;
    Vector3 SmashOffset = Vector3(0, 0, 1);

    // abilities
    bool UseSuperFly = false;
    bool useRope = false;
    bool UseRopeWhileFlying = false;
    bool EnableClimbWalls = false;
    bool useSuperheroLandings = false;
    bool RDExpInvulOnFly = false;
    bool RDCollInvulOnFly = false;
    bool KeepFlyingAfterRagdoll = true;

    // state
    AnimState animState = AnimState::Move;
    AnimState defAnimState = AnimState::Move;
    bool AnimOnGround = true;
    bool isPlayer = false;
    bool isGetinOutState = false;
    bool IsSuperFlying = false;
    bool ropeIsActive = false;
    bool _gliding = false;
    bool _hasWall = false;
    float forwardAmount = 0.0f;
    float turnAmount = 0.0f;
    float strafeAmount = 0.0f;
    int turnAnimMult = 1;
    Vector3 lookPos;
    Vector3 velocity;
    Vector3 prevFallVelocity;
    float FUCounts = 0.0f;
    float lastAirTime = 0.0f;
    float originalHeight = 2.0f;
    bool useIKLook = true;
    bool meleePerformed = false;
    bool isAiming = false;
    Ref<Transform> lookTarget;
    bool tweakStart = false;
    RopeShootState ropeState = RopeShootState::Default;
    bool flyCameraEnabled = false;   // the Fly camera mode was switched on by the rope or a glide
    float climbDotParameter = 0.5f;

    // wall climbing and the obstacle climb (their steps live in character/climbing/)
    Vector3 WallNormal;            // the summed normal of the touched wall faces
    bool tweening = false;         // the hop over the top edge is under way
    bool reverseTurn = false;      // touching two differently facing faces
    float ClimbingSpeed = 2.0f;    // kept for the editor; the climb speed comes from the clips
    float ClimbingForwardSpeed = 3.0f;
    float JumpOffTheWallForce = 500.0f;
    LayerMask ObstaclesLayerMask;
    Obstacle obstacle;
    Vector3 obstacleVelocity;
    bool climbTrigger = false;
    int climbTriggerHash = 0;
    float climbVelocity = 1.0f;
    bool startClimbEvent = false;

    // events
    Event<> JumpEvent;
    OnFallImpact OnFallImpactCallback;
    Event<> StartSuperFlyEvent;
    Event<> StopSuperFlyEvent;

    // set-up
    void Initialization();
    void ComponentInitialize();
    void InicializeWithoutDestroyChildAnimator() { ComponentInitialize(); }
    void SetUpAnimator();
    void SetAnimator(Animator* animator) { MainAnimator = animator; }
    void SetPlayerStats();
    void UpdatePlayerStats();
    void LockJumpPower(float p);

    // one fixed step
    void Move(const Input& input);
    void Reset();

    // queries
    AnimState CurAnimState() const { return animState; }
    bool IsWallClimbing() const { return animState == AnimState::WallClimb; }
    bool IsRopeFlying() const { return ropeIsActive; }
    bool CanStartSuperFly() const { return animState != AnimState::WallClimb && !ropeIsActive; }
    bool CanShootInCurrentState() const { return !ropeIsActive && animState != AnimState::WallClimb; }
    bool NeedSpeedCheckInCurrentState() const;
    bool NeedCollisionCheckInCurrentState() const;
    bool IsGettingInOrOut() const { return isGetinOutState; }
    bool IsAming() const { return isAiming; }
    float GetForwardAmount() const { return forwardAmount; }
    float GetStrafeAmount() const { return strafeAmount; }
    bool IsGliding() const { return _gliding; }
    void set_IsGliding(bool value) { _gliding = value; }
    bool FlyNearWalls() const { return flyNearWalls_; }
    bool hasWall() const { return _hasWall; }
    // Switches the current camera mode to "WallClimb" when a wall is first sensed, back to
    // "Default" when it is lost.
    void set_hasWall(bool value);
    // The obstacle climb: nothing in the step calls these.
    void CheckForObstacles();
    bool CanClimb() const;
    bool CanRotate() const;
    void PreventStandingInLowHeadroom();
    Vector2 SpeedMults() const { return Vector2(moveSpeedMultiplier, animSpeedMultiplier); }
    void set_SpeedMults(const Vector2& value) { moveSpeedMultiplier = value.x; animSpeedMultiplier = value.y; }
    float AirSpeed() const { return airSpeed; }
    void set_AirSpeed(float value) { airSpeed = value; }
    const Input& CurrentInput() const { return input_; }

    // animation events (called by name)
    void Smash();
    void StartTweak() { tweakStart = true; }
    void ClimbStart();
    void ClimbEnd();
    void SetCollisionInvulStatus(bool on);
    void SetExplosionInvulStatus(bool on);
    void ResetCollisionNormal();

    // rope, gliding and super flight (the work is in RopeShooter and HeroFlight)
    void SetGliding(bool on);
    bool RoomToGlide() const;
    void ResetDrag();
    void SetCapsuleToVertical();
    void SetCapsuleToHorizontal();
    Vector3 targetDirection() const;
    float targetDistance() const;
    void RopeFlyReshoot();
    static float ForceScale(float d) { return d - 0.01f * d * d - 1.0f; }
    static bool LayerInLayerMask(int layer, LayerMask mask) { return layer >= 0 && layer < 32 && (mask.value & (1 << layer)) != 0; }
    // A surface steep enough to climb: within 30 degrees of vertical with the default 0.5.
    bool IsClimbAngle(const Vector3& normal) const { return Mathf::Abs(Vector3::Dot(Vector3::up, normal)) < climbDotParameter; }
    // Leaves the wall (the rope shot from a wall starts with it).
    void JumpOffTheWall();

    // vehicle animation operations
    void GetInOutVehicle(VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft, bool jump, bool jumpInAir);
    void StartInCar(VehicleType vehicleType, bool force, bool driverDead);
    void SetGetInTrigger(DrivableVehicle* vehicle);
    void ResetGettingInOutTriggers();
    void ExitAnimStart();
    void ExitAnimEnd();
    void ExitAnimEndDelay(float delay);
    void NotAnimatedGetInOutVehicle(bool on, GameObject* hidden);

    // engine hooks
    void FixedUpdate() override;
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layer) override;
    void OnCollisionStay(const Collision& collision) override;

private:
    // wall climbing (character/climbing/wall_climbing.cpp)
    void WallClimbCheck();
    void WallSensorStep();
    void FaceTheWall(const Collision& collision);
    void WallClimbRootMotion();
    void ObstacleRootMotion();
    void FireClimbTrigger(Animator* animator);
    friend class RopeShooter;
    friend class HeroFlight;

    void UpdateAnimState();
    void ConvertMoveInput();
    void TurnTowardsLookPos();
    void ScaleCapsule();
    void ApplyExtraTurnRotation();
    void GroundCheck();
    void SetFriction();
    void HandleGroundedVelocities();
    void HandleAirborneVelocities();
    // Shortens a fall whose next fixed step would carry the feet below the ground under them.
    void LandOnTheGroundNotInIt();
    bool ShouldStickToTheGround() const;
    bool CanJump();
    bool RobotInFront();
    void UpdateAnimator();
    bool Swimming() const;
    void MakeParameterIds();
    Vector2 WeaponAimOffset() const;

    Input input_;
    bool animatorReady_ = false;
    bool flyNearWalls_ = false;
    bool gravityOn_ = true;
    float groundHeight_ = 0.0f;
    int simpleStaticLayer_ = -1;
    int complexStaticLayer_ = -1;
    int smallDynamicLayer_ = -1;
    struct Ids {
        int Forward, Turn, StrafeDir, Jump, JumpLeg, Crouch, OnGround, Strafe, Sprint, IsMoving, IsOnWater,
            NearWall, Gliding, IsFlying, Flying, UseSuperheroLandings, GroundedSpeedMultiplier, Reset, Die,
            ClimbLow, ClimbMedium, ClimbHigh, DoMelee, DoSmash, Melee, MeleeWeaponType, RangedWeaponType,
            MeleeWeaponAttackSpeed, RangedWeaponShoot, RangedWeaponRecharge, ShootRopeFly, ShootRopeDrag, RopeFail,
            GetIn, GetOut, StartInCar, VehicleType, ForceGet, JumpOut, CharacterLeftFromVehicle, DeadInCar;
    } ids_{};
};

} // namespace game
