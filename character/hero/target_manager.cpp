#include "character/hero/target_manager.h"

#include "character/damage/hit_entity.h"

namespace game {

METHODS(TargetManager, {"SlowUpdate", &TargetManager::SlowUpdate});

Vector3 TargetManager::CurrCrosshairPosition() const { return CrosshairImage ? CrosshairImage->transform()->position() : Vector3(); }
Vector3 TargetManager::TargetLocalOffset() const { return Vector3(); }
CastResult& TargetManager::Result() {
    if (!castResult) castResult = std::make_shared<CastResult>();
    return *castResult;
}
CastResult& TargetManager::ShootFromCamera(HitEntity*, const Vector3&, Vector3&, float, RangedWeapon*, bool) { return Result(); }
CastResult& TargetManager::ShootFromCamera(HitEntity*, const Vector3&, RangedWeapon*) { return Result(); }
CastResult& TargetManager::ShootAt(HitEntity*, const Vector3&, float) { return Result(); }
CastResult& TargetManager::ShootFromAt(HitEntity*, const Vector3&, const Vector3&, float) { return Result(); }
CastResult& TargetManager::CastWithRay(HitEntity*, const Ray&, float) { return Result(); }
Ray TargetManager::GetCameraScreenPointToRay() const { return Ray(); }
void TargetManager::ChangeAutoAim() { UseAutoAim = !UseAutoAim; }
void TargetManager::SaveAutoAim() {}
void TargetManager::LoadAutoAim() {}
void TargetManager::testtext7() {}
void TargetManager::SlowUpdate() {}
void TargetManager::Awake() { instance_ = this; }
void TargetManager::Start() {}
void TargetManager::Update() {}
void TargetManager::OnDestroy() {}
float TargetManager::FarClip() const { return 1000.0f; }
Vector3 TargetManager::RestPoint() const { return Vector3(); }

} // namespace game
