#pragma once
// The crosshair and every hit-scan shot: keeps the crosshair at its rest point or sliding to an
// auto-aim target, probes what lies under it twice a second, and answers the shots of weapons
// with ray casts into the one shared CastResult.
#include <memory>

#include "character/hero/cast_result.h"
#include "core/game.h"

namespace game {

class HitEntity;
class Player;
class RangedWeapon;

class TargetManager : public Behaviour {
    COMPONENT(TargetManager)
public:
    static constexpr float VehiclePierceRange = 4.0f;
    static constexpr const char* AutoAimKey = "AutoAim";
    static inline int chatacterLayerNumber = -1;

    // editor values
    LayerMask AimingLayerMask;
    LayerMask ShootingLayerMask;
    bool HideCrosshair = false;
    Ref<Image> CrosshairImage;
    Color CrosshairColor = Color::white;
    Ref<RectTransform> CrosshairStart;
    float autoAimPositioningSpeed = 1.0f;
    float aimingUpdateRate = 0.5f;
    Ref<Toggle> AutoAimToggle;
    Ref<platform::Camera> Camera;
    Vector3 HumanoidWeaponHoldPosition = Vector3(0, 1, 0);

    // run-time state
    std::shared_ptr<CastResult> castResult;
    Vector3 crosshairImagePosition;
    bool UseAutoAim = true;
    bool MoveCrosshair = true;
    bool ColorCrosshair = true;
    Ref<Transform> AutoAimTarget;
    Vector3 ropeAimPosition;
    Ref<game::Player> player;
    Vector3 autoAimOffset;

    // The instance stored when the component woke, or none.
    static TargetManager* Instance() { return instance_.get(); }

    Vector3 RopeAimPosition() const { return ropeAimPosition; }
    Vector3 CurrCrosshairPosition() const;
    Vector3 TargetLocalOffset() const;

    // shots
    CastResult& ShootFromCamera(HitEntity* owner, const Vector3& scatterVector, Vector3& shotDirVector,
                                float maxShotDistance, RangedWeapon* customWeapon, bool humanoidShoot);
    CastResult& ShootFromCamera(HitEntity* owner, const Vector3& scatterVector, RangedWeapon* customWeapon);
    CastResult& ShootAt(HitEntity* owner, const Vector3& direction, float maxShootDistance);
    CastResult& ShootFromAt(HitEntity* owner, const Vector3& fromPos, const Vector3& direction, float maxShootDistance);
    CastResult& CastWithRay(HitEntity* owner, const Ray& ray, float maxDistance);
    Ray GetCameraScreenPointToRay() const;

    // the saved setting
    void ChangeAutoAim();
    void SaveAutoAim();
    void LoadAutoAim();
    void testtext7();

    // called by name: the auto-aim probe
    void SlowUpdate();

    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float FarClip() const;
    Vector3 RestPoint() const;
    CastResult& Result();
    CastResult& ResetOnly(const Ray& ray, float maxDistance);

    static inline Ref<TargetManager> instance_;
};

} // namespace game
