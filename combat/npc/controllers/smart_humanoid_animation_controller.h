#pragma once
// The animation side of a person NPC's fighting controller. Each frame it takes the move the
// controller decided and turns the body toward it, keeps the body on the ground (sticky while
// walking, with gravity only while airborne), picks the friction, steers a fall, and drives
// the animator's parameters; the clips' root motion then moves the body (through the model's
// NpcRootMotion). It also plays the
// entry into and the forced exit from a vehicle, throws the robot smash (an explosion one
// unit in front of the NPC) and points the head at what the NPC looks at.
#include <array>
#include <memory>
#include <vector>

#include "character/people/attack_state.h"
#include "core/game.h"

namespace game {

class BaseNPC;
class HitEntity;
enum class VehicleType;

class SmartHumanoidAnimationController : public Behaviour {
    COMPONENT(SmartHumanoidAnimationController)
public:
    // What the controller hands over every frame.
    struct Input {
        Vector3 CamMove;     // the world move vector: direction times speed
        Vector3 InputMove;   // x strafe amount, y forward speed
        Vector3 LookPos;     // where to look
        bool SmoothAimRotation = false;
        bool AimTurn = false;
        game::AttackState AttackState;
    };
    using OnFallImpact = Delegate<void(float velocity)>;

    struct LookWeights {
        float weight = 1.0f, bodyWeight = 0.2f, headWeight = 1.0f, eyesWeight = 0.5f, clampWeight = 0.5f;
    };

    static constexpr float MaxCheckGroundVerticalVelocity = 5.0f;
    static constexpr float AirSpeed = 6.0f;
    static constexpr float AirControl = 2.0f;
    static constexpr float AnimSpeedMultiplier = 1.0f;

    // editor values
    bool DebugLog = false;
    float AutoTurnThresholdAngle = 100.0f;
    float AutoTurnSpeed = 2.0f;
    float StationaryTurnSpeed = 180.0f;
    float MovingTurnSpeed = 360.0f;
    float MoveSpeedMultiplier = 1.0f;
    LayerMask GroundLayerMask;
    float GroundStickyEffect = 1.0f;
    Ref<PhysicMaterial> ZeroFrictionMaterial;
    Ref<PhysicMaterial> HighFrictionMaterial;
    float GravityMultiplier = 2.0f;
    LookWeights LookAtWeights;
    OnFallImpact OnFallImpactCallback;
    Ref<GameObject> SmashPrefab;   // template of the smash explosion

    // run-time state
    Ref<platform::Transform> rootTransform;   // the controlled NPC
    Ref<Transform> LookTarget;

    // lifecycle
    void Awake() override;

    // Taken by the fighting controller when it starts driving `npc`.
    void Init(BaseNPC* npc);
    // Gravity and root motion back on, the collider's material cleared, links dropped.
    void DeInit();

    // A forced vehicle exit is playing: the NPC neither moves nor attacks.
    bool CantMove() const;
    // The locomotion step (nothing without an animator).
    void Move(const Input& newInput);
    // The vehicle entry or forced exit animation.
    void StartInCar(VehicleType vehicleType, bool force, bool driverDead);
    // With a smash template: a copy from the pool one unit in front of the NPC, exploded with
    // its own damage and range on behalf of `owner`, sparing `ignored`.
    void Smash(HitEntity* owner, const std::vector<GameObject*>& ignored);
    // Whether the hero or a robot stands within 5 units in front (a ray from 3 units up).
    bool HasRobotInFront() const;

    bool OnGround() const { return onGround; }
    float ForwardAmount() const { return forwardAmount; }
    float TurnAmount() const { return turnAmount; }
    const Input& LastInput() const { return input; }
    Collider* MainCollider() const { return mainCollider.get(); }

private:
    void CheckGround(float dt);

    Ref<Animator> controlledAnimator;
    Ref<Rigidbody> rbody;
    Ref<Collider> mainCollider;
    Input input;
    Vector3 velocity;
    Vector3 lookPos;
    float turnAmount = 0.0f;
    float forwardAmount = 0.0f;
    float strafeAmount = 0.0f;
    bool onGround = true;
    std::array<RaycastHit, 5> currentHits;
    bool isRobot_ = false;
};

} // namespace game
