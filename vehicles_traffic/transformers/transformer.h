#pragma once
// A humanoid robot that can turn into a car and back. The hero can be such a robot: the hero
// keeps this component, the kick waits while a transformation runs, death de-initialises it,
// resurrection and character switches set it up again and bring it back to robot form. Robot
// NPCs use the same component.
//
// In car form the robot rides hidden, as a child, inside a pooled car (a
// DrivableCarForTransformer) whose status stands for the robot's: the car starts with the
// robot's health, defence and faction, and every hit on the car lowers the robot's health
// with it. Turning back gives the car a health meter of its own again and returns it to the
// pool. A transformation needs room (a box the size of the car, or the height of the robot
// above where it will stand): without it the request plays the fail sound and changes
// nothing. A transformation cut short (the robot dies or is de-initialised, or the car form
// is taken back by the pool) leaves the robot standing in robot form, never hidden.
#include "core/game.h"
#include "platform/events/event.h"

namespace game {

class AnimationController;
class BaseNPC;
class HitEntity;
class DontGoThroughThings;
class VehicleStatus;

enum class TransformerForm { Robot = 0, Car = 1 };

class Transformer : public Behaviour {
    COMPONENT(Transformer)
public:
    static constexpr float relativeSpeedForHitSmallDynamic = 7.0f;
    static constexpr float relativeSpeedForStrongHit = 30.0f;
    static constexpr float relativeSpeedForHitBigDynamic = 2.0f;
    static constexpr float RobotSpaceRayLength = 4.0f;

    // editor values
    bool DebugLog = false;
    Ref<GameObject> robotModel;
    Ref<GameObject> transformationModel;
    float timeToTPose = 0.3f;
    float timeToTransformation = 3.54f;
    Ref<GameObject> carPrefab;                 // the car form: a DrivableCarForTransformer template
    Vector3 carOffset = Vector3::zero;         // in the robot's right, up and forward axes
    Ref<BoxCollider> transformationCollider;
    bool isPlayer = false;
    float animationDirection = 1.0f;
    int SpaceCheckMask = ~0;
    float transformationTryCD = 1.0f;

    // run-time state
    TransformerForm currentForm = TransformerForm::Robot;
    // A transformation runs (the hero's kick waits for it to end).
    bool transformating = false;
    Ref<Animator> mainAnimator;
    Ref<Animator> transformAnimator;
    Ref<game::AnimationController> mainController;
    Ref<BaseNPC> baseNpc;
    Vector3 trColSize = Vector3::zero;
    Vector3 trColCenter = Vector3::zero;
    Ref<HitEntity> owner;
    Ref<DontGoThroughThings> dontGoThroughThings;
    // The car form the robot rides in while currentForm is Car, or none.
    Ref<GameObject> car;
    float transformationStartTime = 0.0f;
    Ref<Rigidbody> rb;
    bool inited = false;
    float hitTimer = 1.0f;
    int bigDynamicLayer = 0;                   // the bit of "Terrain", left out of the space check
    float transformationTryTime = -1000.0f;

    // lifecycle
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnDestroy() override;

    // First-time set-up in the given form; only once until DeInit.
    void Init(TransformerForm form);
    void Init(bool startInCar) { Init(startInCar ? TransformerForm::Car : TransformerForm::Robot); }
    // Stops what runs and forgets the set-up: no transformation, collider and model hidden. A
    // transformation cut short leaves the robot shown and free to move.
    void DeInit();
    // The hero's request: ignored during a transformation or within transformationTryCD of
    // the previous attempt; else it turns into the other form when there is room, with the
    // "TransformationMain" sound, or plays "Fail" and changes nothing.
    void Transform();
    // As Transform; given `existingCar` (a robot taken from the pool for a car that is already
    // on the road) the robot adopts that car and climbs out of it, and given `target` it then
    // hunts that target.
    void Transform(GameObject* existingCar, HitEntity* target);
    // Leaves car form at once, without animation: the robot stands beside where the car was,
    // upright and facing the car's heading, and the car goes back to the pool.
    void ResetToRobotForm();
    bool EnoughSpaceForCar();
    bool EnoughSpaceForRobot();

private:
    Routine RobotToCar();
    Routine CarToRobot(Ref<HitEntity> target);
    bool IsHero() const;
    void LookIK(bool on);
    void ExitAnimation(bool start);
    void NpcControllerEnabled(bool enabled);
    void SetKinematic(bool kinematic);
    void SetTransformAnimation(float speed, bool running);
    // Puts the robot beside the car as it stands now (the car less the turned offset), upright
    // and facing the car's heading on the ground plane.
    void PlaceBesideCar(platform::Transform* carTransform);
    // The car form gets a meter of its own again, stops standing for the robot and goes back
    // to the pool.
    void ReleaseCar(GameObject* form);
    void ShareStatus(GameObject* form);
    void OnCarDamaged(float damage, HitEntity* attacker);
    void OnCarReturned(GameObject* form);
    // The robot shown and free again after a cut-short transformation.
    void RestoreRobot();
    Vector3 CarPlace() const;

    bool colliderTaken_ = false;
    bool actionHeld_ = false;                    // the action input was down last frame
    bool releasing_ = false;                     // the car form is being let go on purpose
    Ref<VehicleStatus> carStatus_;
    EventToken carDamageToken_{};
    float carStatusMax_ = 0.0f;                  // the car form's own meter, before it shared the robot's
};

} // namespace game
