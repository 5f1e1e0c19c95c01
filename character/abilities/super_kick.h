#pragma once
// The hero's kick with super strength: a trigger in front of the hero picks a target, the
// "SuperKick" button shows while a kick is possible, and half a second after the press the
// blow damages people and hurls people, ragdolls, vehicles and loose props with a push
// scaled by the kind of body.
#include "character/damage/force_multipliers.h"
#include "core/sound/type_of_sound.h"
#include "core/game.h"

namespace game {

class AnimationController;
class Player;

class SuperKick : public Behaviour {
    COMPONENT(SuperKick)
public:
    static constexpr const char* SuperKickAxisName = "SuperKick";
    static constexpr float MaxKickDistance = 5.0f;
    static constexpr float KickCooldown = 3.0f;

    // editor values
    Ref<GameObject> SuperKickButton;
    Ref<Rigidbody> MainRigidbody;   // not used by the kick
    LayerMask GroundLayerMask;      // not used by the kick
    float TimeOffsetForAnimation = 0.5f;
    float kickDamage = 100.0f;
    float HorizontalPushForce = 700.0f;
    float VerticalPushForce = 250.0f;
    bool IgnoreMass = true;
    int staminaForKick = 50;
    ForceMultipliers multipliers;
    bool debug = false;

    // run-time state
    Ref<GameObject> lastTarget;
    Vector3 hitPosition;
    float distance = 0.0f;
    float currentMultipler = 1.0f;
    float kickTimer = 0.0f;
    bool isAbleToKick = false;
    bool isGrounded = false;
    bool isEnoughStamina = false;
    bool isEnoughClose = false;
    Ref<AnimationController> animationController;
    Ref<game::Player> player;

    // From the press until the blow lands or fails (entering a vehicle waits for it).
    static inline bool isInKickState = false;

    bool KickConditions() const;
    void EnableButton();
    void KickProcessing();
    void StaminaProcessing(bool spendStamina);
    void GroundCheck();
    void DistanceCheck();
    void StartAnim();
    // The blow (a delayed call by name, "Kick").
    void Kick();
    void Push(Rigidbody* r, float multiplier);
    // Forgets the target and hides the button (the hero was switched or reset).
    void Reset();

    // lifecycle
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Sound(TypeOfSound type);
    void Links();
};

} // namespace game
