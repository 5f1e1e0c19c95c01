#pragma once
// The hero: the person the player drives. Its fixed step reads the input table, spends and
// refills stamina, punishes flying too high, keeps the swimming and drowning state, starts
// attacks, chooses the move state and the camera parameter set, and hands one movement input
// to the animation controller.
#include <string>
#include <vector>

#include "camera_input/input/input_filter.h"
#include "character/hero/animation_controller.h"
#include "character/people/human.h"
#include "progression/stats/stats_manager.h"

namespace game {

class InputManager;
class CameraMode;
class PlayerInteractionsManager;
class Weapon;
class DontGoThroughThings;
class PlayerStoreProfile;
class RagdollWakeUper;

class Player : public Human {
    COMPONENT(Player)
public:
    enum class MoveState { Default = 0, Aim = 1, Crouch = 2, Sprint = 3, Fly = 4, FlySprint = 5, FlyAim = 6 };

    // The input of one step, read from the input table.
    struct Inputs {
        bool crouch = false;
        Vector2 moveInput;
        bool sprint = false;
        bool reset = false;
        bool jump = false;
        bool shootRope = false;
        bool fly = false;
    };

    using PlayerEnableDisableDelegate = Delegate<void()>;
    using PlayerGetInOutVehicle = Delegate<void(bool)>;

    static constexpr float FallVelocityTreshhold = 10.0f;
    static constexpr float MoveToCarTimeout = 10.0f;
    static constexpr float BlocketMoveToCarSpeed = 7.0f;
    static constexpr float RangeToStop = 15.0f;
    static constexpr float DistanceForDoor = 0.5f;
    static constexpr float StaminaRefillDelayTimeout = 1.5f;
    static inline int smallDynamicLayerNumber = -1;

    // editor values
    bool DebugLog = false;
    StatsManager stats;
    Ref<platform::AudioSource> StaminaAduioSource;
    bool WalkByDefault = false;
    bool MoveToCar = false;
    Ref<Transform> CarToMove;   // the door the hero walks to
    Ref<NavMeshAgent> agent;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Component> CharacterSensor;
    LayerMask BlockedLayerMask;
    float StaminaPerSprint = 0.4f;
    float StaminaPerFlySprint = 0.4f;
    float StaminaPerSwim = 0.4f;
    float StaminaPerJump = 5.0f;
    float StaminaRefillDelay = 1.5f;
    bool UseSuperLandingExplosion = false;
    bool IsTransformer = false;   // the hero is a robot
    Ref<GameObject> LandingExplosionPrefab;
    Vector3 LandingExplosionOffset = Vector3(0, 0.03f, 0);
    float TriggerSpeed = 5.0f;
    Vector3 TriggerSpeedMults = Vector3(0, 1, 0);
    Vector3 ExplosionOffset = Vector3(0, -0.1f, 0);
    Ref<GameObject> DriverStatusPrefab;
    Ref<GameObject> initiatedDriverStatusGO;
    std::vector<std::shared_ptr<AudioClip>> FlySounds;

    // events
    Event<> PlayerDisableEvent;
    Event<> PlayerEnableEvent;
    Event<bool> PlayerGetInOutVehicleEvent;

    // run-time state
    Vector3 lookPos;
    Ref<Transform> cam;
    Vector3 camForward;
    Vector3 move;
    Ref<InputManager> inputManager;
    InputFilter velocityFilter{10, 1.0f};
    MoveState state = MoveState::Default;
    float MoveToCarTimer = 0.0f;
    Inputs inputs;
    Ref<CameraMode> mode;
    Ref<PlayerInteractionsManager> playerInteractionsManager;
    float prevSwitchWeapon = 0.0f;
    float moveStateSwitchTime = 0.0f;
    MoveState defMoveState = MoveState::Default;
    bool needToSwitchDefMoveState = false;
    bool nearWalls = false;
    std::string DangerMessage = "You are too hight. \u0421ome down!";
    bool FlyingSound = false;
    float RunMultiplyer = 1.0f;
    int jumpNumber = 0;

    // read-only properties
    bool IsFlying() const { return defMoveState == MoveState::Fly; }
    bool IsSprinting() const { return state == MoveState::Sprint || state == MoveState::FlySprint; }
    bool ToHighToFly() const;
    Vector3 LookVector() const;
    game::WeaponController* WeaponController();
    AnimationController* AnimController();

    // operations for other subsystems
    void UpdateStats(bool resetCurrent);
    void AddHealth(float amount);
    void AddAmmoForCurrentWeapon();
    bool CheckIsPlayerWeapon(Weapon* weapon);
    void ShowWeapon();
    void LostCurrentWeapon();
    void ResetMoveState();
    void ResetRotation();
    void ResetRagdoll();
    void ChangeStaminaForJump();
    void OnDieAction(bool notDie);
    void BakeRootModelOnPose(GameObject* newPose);
    // Moves the hero by offset after the end of this frame (nothing while his object is inactive).
    void ApplyOffset(const Vector3& offset);
    void AbortMoveToCar() { MoveToCar = false; }
    // The walk-to-vehicle step; while not walking to a vehicle it sets the camera-relative move.
    void MoveToCarFunction(const Vector2& moveInput);
    // The walk's move: the direction's x and z smoothed by the velocity filter, normalised.
    Vector3 SmoothVelocityVector(const Vector3& v);
    bool IsInVehicle() const;

    // falls
    void UpdateOnFallImpact();
    void OnFallImpact(Vector3 velocity);
    void OnFallImpactSuperhero(Vector3 velocity);
    void LandingExplosion();

    // HitEntity and Human
    void Initialization(bool setUpHealth = true) override;
    void Resurrect() override;
    void OnDie() override;
    void Footsteps() override;
    void Swim() override;
    void OnDieSpecific() override;
    void ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning = false) override;
    using Human::ReplaceOnRagdoll;
    void DropPickup() override {}
    void OnCollisionSpecific(const Collision& col) override;
    void VelocityCheck() override;

    // lifecycle
    void Start() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& col) override;

    // the last steps' stamina work (tests read it)
    void ProceedStamina();
    bool CheckSwiming();
    bool CheckDrowning();

    // The camera parameter set last asked of the camera mode ("" before any).
    const std::string& LastCameraSet() const { return lastCameraSet_; }

private:
    game::RagdollWakeUper* CurrentWakeUper() const;
    Routine OffsetAtEndOfFrame(Vector3 offset);
    void ChooseMoveState(bool aim);
    void LogOnFootChanges(MoveState previous);
    void SetCameraSet(const std::string& name);
    void SprintShake(bool play);
    void PlayFallEffect(float impactVelocity);
    void SwitchCameraSet(MoveState previous);
    float StaminaCurrent() const;
    void SetStamina(float value);

    Ref<game::WeaponController> weaponControllerCache_;
    bool jumpHookSubscribed_ = false;
    std::string lastCameraSet_;
    bool walking_ = false;
};

} // namespace game
