#pragma once
// The hero's rope as drawn: a line from the hand to the target that unrolls as a spiral,
// straightens, then either follows its target or (a miss) retracts at once.
#include <memory>

#include "character/rope/rope_points_maker.h"
#include "core/game.h"

namespace game {

class Rope : public Behaviour {
    COMPONENT(Rope)
public:
    enum class State { disabled = 0, increasing = 1, straightening = 2, decreasing = 3, dragDecreasing = 4, fail = 5 };

    static constexpr const char* ProgressProperty = "_Progress";

    // editor values
    Ref<Transform> HookPlaceholder;
    float StartDelay = 0.0f;   // not read
    float increasingTime = 0.5f;
    float straighteningTime = 0.5f;
    float dragDecreasingTime = 0.1f;

    // run-time state
    State state = State::disabled;
    float startTime = 0.0f;
    bool failShoot = false;
    Vector3 staticTarget;
    Ref<Transform> movingTarget;
    Vector3 offset;
    std::shared_ptr<Material> mat;
    Ref<LineRenderer> lr;
    std::shared_ptr<RopePointsMaker> maker;
    float t = 0.0f;

    // lifecycle
    void Start() override;
    void Update() override;

    // shots
    void ShootTarget(const Vector3& target, float incTime, float strTime, bool useDelay);
    void ShootMovingTarget(Transform* target, const Vector3& offset, float incTime, float strTime, bool useDelay);
    void ShootFail(const Vector3& direction, float maxDistance, float incTime, float strTime, bool useDelay);
    void Disable();
    void Decrease();
    bool RopeEnabled() const;

    // Where the rope points now: the moving target plus the offset, else the static target.
    Vector3 Target() const;

private:
    void Prepare();
    void PlaceAtHook();
    void Show(bool on);
    void LoadPoints(const std::vector<Vector3>& points);
    void SetProgress(float value);

    bool movingTargetSet_ = false;
};

} // namespace game
