/*
 * Draws a pooled line for a weapon's shot and blanks it when its life is over. The weapon's
 * AfterAttackEvent reaches AttackEvent, which calls the virtual ShootLaser and then stamps the
 * time that Update fades by. A line is kept and redrawn by later shots until OnDisable releases
 * it. FireEyesTracer sends a second line along the same path and shares the time stamp.
 */
#include "combat/shot_effects/laser_tracer.h"

#include <vector>

#include "combat/weapons/fire_eyes.h"
#include "combat/weapons/ranged_weapon.h"
#include "core/pool/pool_or_none.h"

namespace game {

void LaserTracer::Awake() {
    currentRangedWeapon = GetComponent<RangedWeapon>();
    if (RangedWeapon* weapon = currentRangedWeapon.get())
        attackToken_ = weapon->AfterAttackEvent.Subscribe(this, &LaserTracer::AttackEvent);
}

void LaserTracer::OnDestroy() {
    if (RangedWeapon* weapon = currentRangedWeapon.get()) weapon->AfterAttackEvent.Unsubscribe(attackToken_);
    attackToken_ = 0;
}

void LaserTracer::AttackEvent(Weapon*) {
    ShootLaser();
    lastLaserTime = Time::time;
}

void LaserTracer::ShootLaser() {
    if (!isActiveAndEnabled()) return;
    RangedWeapon* weapon = currentRangedWeapon.get();
    if (!weapon) return;
    LineFromMuzzle(weapon->Muzzle ? weapon->Muzzle.get() : weapon->transform(), currentLaser);
}

void LaserTracer::LineFromMuzzle(Transform* muzzle, Ref<LineRenderer>& line) {
    RangedWeapon* weapon = currentRangedWeapon.get();
    if (!weapon || !muzzle) return;
    const Vector3 direction = weapon->LastHitDirectionVector.normalized();
    if (!line) {
        PoolManager* pool = PoolOrNone();
        if (!pool || !LaserPrefab) {
            Debug::LogWarning("LaserTracer: no beam template or pool; the beam is not drawn");
            return;
        }
        line = pool->GetFromPool<LineRenderer>(LaserPrefab.get());
        if (!line) return;
    }
    const Vector3 from = muzzle->position();
    // A hit position of exactly zero is read as no hit, and the beam then runs 100 units.
    const float length = weapon->LastHitPosition == Vector3::zero ? 100.0f : Vector3::Distance(from, weapon->LastHitPosition);
    std::vector<Vector3> points{from};
    // A segment length of 0 or less draws the beam as one straight segment.
    if (SegmentLength > 0.0f) {
        // With length 12 and segments of 5 the kinks lie at 5 and 10; with length 10 only at 5, so
        // no kink falls on the end point, which is added below without jitter.
        for (int i = 1; static_cast<float>(i) < length / SegmentLength; ++i) {
            points.push_back(from + direction * (static_cast<float>(i) * SegmentLength) +
                             muzzle->right() * Random::Range(-LaserScatter, LaserScatter) +
                             muzzle->up() * Random::Range(-LaserScatter, LaserScatter));
        }
    }
    points.push_back(from + direction * length);
    line->set_positionCount(static_cast<int>(points.size()));
    line->SetPositions(points);
}

void LaserTracer::FadeLine(Ref<LineRenderer>& line) {
    // Zero points hide the beam but keep the line for the next shot.
    if (line && Time::time - lastLaserTime > LifeTime) line->set_positionCount(0);
}

void LaserTracer::ReleaseLine(Ref<LineRenderer>& line) {
    if (!line) return;
    line->set_positionCount(0);
    PoolManager* pool = PoolOrNone();
    // A line that the pool does not take back is destroyed, so it is not left in the scene.
    if (!pool || !pool->ReturnToPool(line.get())) Object::Destroy(line->gameObject());
    line = nullptr;
}

void LaserTracer::Update() { FadeLine(currentLaser); }

void LaserTracer::OnDisable() { ReleaseLine(currentLaser); }

void FireEyesTracer::ShootLaser() {
    LaserTracer::ShootLaser();
    // The base call returns here even when it drew nothing, so the enabled test has to be repeated
    // for the second beam.
    if (!isActiveAndEnabled()) return;
    auto* eyes = dynamic_cast<FireEyes*>(currentRangedWeapon.get());
    if (eyes && eyes->SecondMuzzle) LineFromMuzzle(eyes->SecondMuzzle.get(), secondLaser);
}

void FireEyesTracer::Update() {
    LaserTracer::Update();
    if (secondLaser) FadeLine(secondLaser);
}

void FireEyesTracer::OnDisable() {
    LaserTracer::OnDisable();
    if (secondLaser) ReleaseLine(secondLaser);
}

} // namespace game
