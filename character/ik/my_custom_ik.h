#pragma once
// A two-bone limb solver (upper arm, forearm, hand) by the law of cosines: each frame after
// all updates, every enabled limb reaches for its target with its elbow toward its elbow
// target, turning the bones through four pivot objects made at start.
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

class MyCustomIK : public Behaviour {
    COMPONENT(MyCustomIK)
public:
    struct Limb {
        std::string LimbName;
        Ref<Transform> upperArm;
        Ref<Transform> forearm;
        Ref<Transform> hand;
        Ref<Transform> target;
        Ref<Transform> elbowTarget;
        Vector3 LastFrameTargetPosition;
        Vector3 LastFrameElbowTargetPosition;
        Quaternion LastFrameTargetRotation;
        bool IsEnabled = true;
        float Weight = 1.0f;
        Quaternion upperArmStartRotation;
        Quaternion forearmStartRotation;
        Quaternion handStartRotation;
        Vector3 targetRelativeStartPosition;
        Vector3 elbowTargetRelativeStartPosition;
        Ref<GameObject> upperArmAxisCorrection;
        Ref<GameObject> forearmAxisCorrection;
        Ref<GameObject> handAxisCorrection;
        Ref<GameObject> parentForAxis;

        // How a solve turns the bones: `Auto` in place where upper arm, forearm and hand are a
        // direct chain (the same pose, without re-parenting), else by re-parenting the bones
        // through the pivots; `Reparenting` always the latter.
        enum class Solve { Auto, Reparenting };

        void Initialialization(MyCustomIK& ik);
        bool NeedToRecalculate() const { return true; }
        // One solve against `body`; false (and nothing moved) when the limb cannot be solved.
        bool Calculate(const Transform& body, Solve solve = Solve::Auto);

    private:
        bool Ready() const;
        bool DirectChain() const;
        void SolveInPlace(const Vector3& targetPosition, const Vector3& elbowPosition, float theta);
        void SolveByReparenting(const Vector3& targetPosition, const Vector3& elbowPosition, float theta);
    };

    std::vector<Limb> Limbs;

    void Start() override;
    void LateUpdate() override;
};

} // namespace game
