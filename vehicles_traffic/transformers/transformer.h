#pragma once
// A humanoid robot that can turn into a car and back. The hero can be such a robot: the hero
// keeps this component, the kick waits while a transformation runs, death de-initialises it,
// resurrection and character switches set it up again and bring it back to robot form.
// What is here is the robot's form and its set-up; the animated transformation itself (the
// space checks, the growing collider, the pooled car form) is not part of this game yet.
#include "core/game.h"

namespace game {

enum class TransformerForm { Robot = 0, Car = 1 };

class Transformer : public Behaviour {
    COMPONENT(Transformer)
public:
    // editor values
    bool DebugLog = false;
    Ref<GameObject> robotModel;
    Ref<GameObject> transformationModel;
    Ref<BoxCollider> transformationCollider;
    Vector3 carOffset = Vector3::zero;
    bool isPlayer = false;

    // run-time state
    TransformerForm currentForm = TransformerForm::Robot;
    // A transformation runs (the hero's kick waits for it to end).
    bool transformating = false;
    // The car form the robot rides in while currentForm is Car, or none.
    Ref<GameObject> car;
    Vector3 trColSize = Vector3::zero;
    Vector3 trColCenter = Vector3::zero;
    bool inited = false;

    // lifecycle
    void Start() override;

    // First-time set-up, in car form when startInCar; only once until DeInit.
    void Init(bool startInCar);
    // Stops what runs and forgets the set-up: no transformation, collider and model hidden.
    void DeInit();
    // Leaves car form at once, without animation: the robot stands beside where the car was,
    // upright and facing the car's heading, and the car goes back to the pool.
    void ResetToRobotForm();

private:
    bool colliderTaken_ = false;
};

} // namespace game
