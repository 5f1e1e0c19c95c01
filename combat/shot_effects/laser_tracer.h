#pragma once
// The beam of a laser weapon: after each shot a jagged line from the muzzle to the hit point
// (kinked every SegmentLength with a random sideways jitter) that fades after its life.
// FireEyesTracer draws a second beam from the two-eyed weapon's second muzzle.
#include "core/game.h"

namespace game {

class RangedWeapon;
class Weapon;

class LaserTracer : public Behaviour {
    COMPONENT(LaserTracer)
public:
    // editor values
    Ref<LineRenderer> LaserPrefab;   // the pooled beam template
    float SegmentLength = 5.0f;
    float LaserScatter = 0.2f;
    float LifeTime = 0.5f;

    // run-time state
    Ref<RangedWeapon> currentRangedWeapon;
    Ref<LineRenderer> currentLaser;
    float lastLaserTime = 0.0f;

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;

    void AttackEvent(Weapon* weapon);
    virtual void ShootLaser();
    // Draws the beam from muzzle into line, taking a beam from the pool when line is none.
    void LineFromMuzzle(Transform* muzzle, Ref<LineRenderer>& line);

protected:
    // The beam's fading and its return to the pool, for one beam.
    void FadeLine(Ref<LineRenderer>& line);
    void ReleaseLine(Ref<LineRenderer>& line);

private:
    EventToken attackToken_ = 0;
};

class FireEyesTracer : public LaserTracer {
    COMPONENT(FireEyesTracer)
public:
    Ref<LineRenderer> secondLaser;

    void OnDisable() override;
    void Update() override;
    void ShootLaser() override;
};

} // namespace game
