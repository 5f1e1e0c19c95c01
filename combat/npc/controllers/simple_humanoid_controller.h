#pragma once
// The quiet controller of an NPC that is not fighting: it keeps the NPC at, or walking to, one
// move point, turning it smoothly toward that point, and turns it into a fighter (the `Smart`
// controller, with the hitter as its personal target) on every hit.
//
// The controller only turns the NPC and sets the animator's bool "Walk": the walk animation's
// root motion carries the NPC forward. The NPC walks while it is farther than
// `StoppingDistance` from its move point and its obstacle sensor lets it; each new move point
// starts a slow turn (2 % of the way each frame, and half of it every 0.3 s while walking) that
// ends once the NPC faces the point within 0.01 degrees. The turn is about the vertical only: a
// point above or below the NPC's feet does not tilt it.
#include "combat/npc/base_controller_npc.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class DummyNPCSensor;
class HitEntity;

class SimpleHumanoidController : public BaseControllerNPC {
    COMPONENT(SimpleHumanoidController)
public:
    // editor values
    bool DebugLogSimpleHumanoidController = false;   // nothing reads it
    float StoppingDistance = 1.0f;
    float RotateSpeed = 1.0f;                         // nothing reads it
    Ref<DummyNPCSensor> ObstacleSensor;               // none: nothing blocks the NPC

    // run-time state
    Vector3 MovePoint = Vector3::zero;

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    // The frame step, while initialised.
    void Update() override;

    // Takes the NPC: its move point is where it stands, and its hits turn it into a fighter.
    void Init(BaseNPC* controlledNPC) override;
    void DeInit() override;

    // A new point to walk to; the NPC turns toward it.
    void SetMovePoint(const Vector3& newPoint);
    bool IsMoving() const { return isMoving; }
    bool MovePointChanged() const { return movePointChanged; }

protected:
    // Turns the NPC toward `point` by the fraction `rotationParametr` of the way; ends the turn
    // when it faces the point.
    void LerpLookToPoint(const Vector3& point, float rotationParametr);
    void MoveToPoint(const Vector3& point);
    void StayOnPosition();
    void BecomeSmartOnHit(HitEntity* disturber);
    bool ObstacleAllowsMoving() const;
    // Whether the NPC walks, by its distance to its move point and its sensor (each frame).
    void RefreshMoving();

    bool isMoving = false;
    bool movePointChanged = true;
    // Ticked by the frame time from Update.
    SlowUpdateProc slowUpdateProc;

private:
    void SimpleSlowUpdate();
    void Unsubscribe();

    Ref<HitEntity> subscribedStatus_;
    EventToken hitToken_ = 0;
};

} // namespace game
