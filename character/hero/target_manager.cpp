/*
 * Works out what a shot hits, and keeps the crosshair on an auto-aim target. The shot methods all
 * end by filling one shared CastResult and returning a reference to it, so a caller must read or
 * copy it before the next shot overwrites it. Auto-aim is split in two: SlowUpdate picks the
 * target at intervals, and Update moves and colours the crosshair every frame from that choice.
 * Start begins the repeating search only when the crosshair image and its start point are both
 * set.
 */
#include "character/hero/target_manager.h"

#include "camera_input/camera/camera_manager.h"
#include "character/damage/hit_entity.h"
#include "character/factions/factions_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "core/saved_data/base_profile.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// The layer numbers are looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetLayerNumbers([] { TargetManager::chatacterLayerNumber = -1; });
} // namespace

// Start passes "SlowUpdate" to InvokeRepeating as a string, so a rename has to be made in both
// places.
METHODS(TargetManager, {"SlowUpdate", &TargetManager::SlowUpdate}, {"ChangeAutoAim", &TargetManager::ChangeAutoAim});

namespace {

// Whether the entity is a vehicle's status: the status itself, or an entity on the vehicle's
// object beside its status.
bool IsVehicleStatus(HitEntity* entity) {
    return dynamic_cast<VehicleStatus*>(entity) != nullptr || entity->GetComponent<VehicleStatus>() != nullptr;
}

} // namespace

// ---- lifecycle ----

void TargetManager::Awake() {
    instance_ = this;
    // While this number is negative, CastWithRay skips its search for a vehicle's occupant.
    chatacterLayerNumber = LayerMask::NameToLayer("Character");
}

void TargetManager::OnDestroy() {
    // A manager destroyed after another has taken over must not clear the newer instance.
    if (instance_.get() == this) instance_ = nullptr;
}

void TargetManager::Start() {
    if (PlayerManager* manager = PlayerManager::Instance()) player = manager->Player;
    if (!player) player = FindObjectOfType<Player>();
    castResult = std::make_shared<CastResult>();
    if (!Camera) {
        if (CameraManager* manager = CameraManager::Instance()) Camera = manager->VelmoCamera;
    }
    if (!CrosshairImage) Debug::LogWarning("Crosshair Image is not set!");
    // Without a crosshair, auto-aim stays off for this run; the stored choice is neither loaded
    // nor changed.
    if (!CrosshairImage || !CrosshairStart) {
        UseAutoAim = false;
        return;
    }
    crosshairImagePosition = RestPoint();
    InvokeRepeating("SlowUpdate", 0.0f, aimingUpdateRate);
    LoadAutoAim();
}

void TargetManager::Update() {
    // Each frame covers a part of the remaining gap: at speed 5 and a frame of 0.02 s, one tenth.
    // The goal is the one set by the previous Update, as it is refreshed further down.
    ropeAimPosition = Vector3::Lerp(ropeAimPosition, crosshairImagePosition, autoAimPositioningSpeed * Time::deltaTime);
    if (!CrosshairImage) return;
    if (UseAutoAim) CrosshairImage->transform()->set_position(ropeAimPosition);
    if (HideCrosshair) {
        if (CrosshairImage->gameObject()->activeSelf()) CrosshairImage->gameObject()->SetActive(false);
        return;
    }
    if (!CrosshairImage->gameObject()->activeSelf()) CrosshairImage->gameObject()->SetActive(true);
    if (!AutoAimTarget) {
        crosshairImagePosition = RestPoint();
        CrosshairImage->color = CrosshairColor;
        return;
    }
    // The target's world point is projected to the screen. With MoveCrosshair off the crosshair
    // stays at rest but can still turn red.
    crosshairImagePosition = MoveCrosshair && Camera ? Camera->WorldToScreenPoint(AutoAimTarget->position() + TargetLocalOffset())
                                                      : RestPoint();
    CrosshairImage->color = ColorCrosshair && UseAutoAim ? Color::red : CrosshairColor;
}

// ---- positions ----

float TargetManager::FarClip() const {
    if (Camera) return Camera->farClipPlane;
    if (platform::Camera* main = platform::Camera::main()) return main->farClipPlane;
    return 1000.0f;
}

Vector3 TargetManager::RestPoint() const { return CrosshairStart ? CrosshairStart->position() : Vector3(); }

Vector3 TargetManager::CurrCrosshairPosition() const {
    return CrosshairImage ? CrosshairImage->transform()->position() : RestPoint();
}

Vector3 TargetManager::TargetLocalOffset() const {
    if (!AutoAimTarget) return Vector3::zero;
    Transform* t = AutoAimTarget.get();
    // The offset runs along the target's own axes, so it turns with the target; (0, 1.5, 0) is 1.5
    // units along its up direction.
    return t->right() * autoAimOffset.x + t->up() * autoAimOffset.y + t->forward() * autoAimOffset.z;
}

Ray TargetManager::GetCameraScreenPointToRay() const {
    if (!Camera) return Ray(Vector3::zero, Vector3::forward);
    // The ray goes through the rest point, not the moving crosshair, so following a target does
    // not change which target is picked.
    return Camera->ScreenPointToRay(RestPoint());
}

CastResult& TargetManager::Result() {
    // A shot may come before Start has created the result.
    if (!castResult) castResult = std::make_shared<CastResult>();
    return *castResult;
}

// ---- casts ----

CastResult& TargetManager::CastWithRay(HitEntity* owner, const Ray& ray, float maxDistance) {
    // Zero or a negative distance means as far as the camera sees.
    if (maxDistance <= 0.0f) maxDistance = FarClip();
    CastResult& result = Result();
    // The result is first filled as a miss, ending at full range: from the origin along (0, 0, 1)
    // with a distance of 50, HitPosition is (0, 0, 50).
    result.TargetObject = nullptr;
    result.HitEntity = nullptr;
    result.TargetType = TargetType::None;
    result.HitVector = ray.direction;
    result.RayLength = maxDistance;
    result.HitPosition = ray.origin + ray.direction * maxDistance;

    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, maxDistance, ShootingLayerMask)) return result;
    GameObject* object = hit.collider->gameObject();
    result.TargetObject = object;
    result.TargetType = TargetType::Default;
    result.HitPosition = hit.point;
    result.RayLength = Vector3::Distance(ray.origin, hit.point);

    HitEntity* entity = object->GetComponent<HitEntity>();
    // Hitting the shooter itself leaves HitEntity null and the type Default, though TargetObject
    // is set.
    if (entity && entity == owner) return result;
    result.HitEntity = entity;
    // A dead or friendly entity is still reported in HitEntity, but the type stays Default; only a
    // living, non-friendly one becomes Enemy.
    if (!entity || entity->Dead) return result;
    // A shot without a shooter (a trap, a scripted blast) counts as from no faction.
    Faction shooter = owner ? owner->Faction : Faction::NoneFaction;
    if (FactionsManager::GetRelationsOrNeutral(shooter, entity->Faction) == Relations::Friendly) return result;
    result.TargetType = TargetType::Enemy;

    if (IsVehicleStatus(entity) && chatacterLayerNumber >= 0) {
        RaycastHit inside;
        // A second ray continues from the point of impact and sees only the character layer. An
        // occupant found within range replaces the vehicle as HitEntity, while TargetObject and
        // RayLength still describe the vehicle.
        if (Physics::Raycast(hit.point, ray.direction, inside, VehiclePierceRange, 1 << chatacterLayerNumber)) {
            if (HitEntity* occupant = inside.collider->gameObject()->GetComponent<HitEntity>()) {
                result.HitPosition = inside.point;
                result.HitEntity = occupant;
            }
        }
    }
    return result;
}

CastResult& TargetManager::ShootFromCamera(HitEntity* owner, const Vector3& scatterVector, Vector3& shotDirVector,
                                           float maxShotDistance, RangedWeapon* customWeapon, bool humanoidShoot) {
    if (maxShotDistance <= 0.0f) maxShotDistance = FarClip();
    RangedWeapon* weapon = customWeapon;
    if (!weapon && player) {
        // The cast gives null when the weapon in hand is not a ranged one.
        if (game::WeaponController* holder = player->WeaponController())
            weapon = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    }
    // Neither a weapon of its own nor a ranged weapon in the hero's hand: nothing to shoot from.
    if (!weapon || !Camera) {
        Ray none(owner ? owner->transform()->position() : Vector3::zero, Camera ? Camera->transform()->forward() : Vector3::forward);
        shotDirVector = none.direction;
        return ResetOnly(none, maxShotDistance);
    }
    float far = FarClip();
    Ray view = Camera->ScreenPointToRay(CurrCrosshairPosition());
    RaycastHit aimHit;
    // The shot is aimed in two steps: the view ray through the crosshair finds the aim point, then
    // the real shot runs from the weapon to that point. If the view ray hits nothing, the aim
    // point lies at the far clip distance.
    Vector3 aimPoint = Physics::Raycast(view, aimHit, far, ShootingLayerMask) ? aimHit.point : view.GetPoint(far);

    Transform* muzzle = weapon->Muzzle ? weapon->Muzzle.get() : weapon->transform();
    Vector3 origin = muzzle->position();
    if (humanoidShoot && owner) {
        Vector3 local = owner->transform()->InverseTransformPoint(origin);
        // The sideways offset is kept, the height is fixed and the depth becomes the owner's own:
        // with a hold height of 1.4, a muzzle at local (0.3, 1.1, 0.8) gives (0.3, 1.4, 0). An
        // obstacle between body and muzzle is therefore still ahead of the ray.
        origin = owner->transform()->TransformPoint(Vector3(local.x, HumanoidWeaponHoldPosition.y, 0.0f));
    }
    Vector3 direction = (aimPoint - origin).normalized();
    // A negative dot product means the aim point lies behind the muzzle, for instance on something
    // between camera and weapon; the camera's direction then replaces a shot fired backwards.
    if (!weapon->IgnoreMuzzleDirection && Vector3::Dot(direction, muzzle->forward()) < 0.0f)
        direction = Camera->transform()->forward();
    // Scatter is added to a unit vector, so its length sets the spread: 0.1 at right angles turns
    // the shot by about 5.7 degrees.
    direction = (direction + scatterVector).normalized();
    shotDirVector = direction;
    return CastWithRay(owner, Ray(origin, direction), maxShotDistance);
}

CastResult& TargetManager::ResetOnly(const Ray& ray, float maxDistance) {
    // This fills the shared result as a miss without casting, so no hit from an earlier shot is
    // left in it.
    CastResult& result = Result();
    result.TargetObject = nullptr;
    result.HitEntity = nullptr;
    result.TargetType = TargetType::None;
    result.HitVector = ray.direction;
    result.RayLength = maxDistance;
    result.HitPosition = ray.origin + ray.direction * maxDistance;
    return result;
}

CastResult& TargetManager::ShootFromCamera(HitEntity* owner, const Vector3& scatterVector, RangedWeapon* customWeapon) {
    Vector3 discarded;
    // Without a custom weapon the distance is 0, which the longer overload turns into the far clip
    // distance.
    float distance = customWeapon ? customWeapon->AttackDistance : 0.0f;
    return ShootFromCamera(owner, scatterVector, discarded, distance, customWeapon, false);
}

CastResult& TargetManager::ShootAt(HitEntity* owner, const Vector3& direction, float maxShootDistance) {
    Vector3 from = owner ? owner->transform()->position() + HumanoidWeaponHoldPosition : HumanoidWeaponHoldPosition;
    return CastWithRay(owner, Ray(from, direction), maxShootDistance);
}

CastResult& TargetManager::ShootFromAt(HitEntity* owner, const Vector3& fromPos, const Vector3& direction,
                                       float maxShootDistance) {
    return CastWithRay(owner, Ray(fromPos, direction), maxShootDistance);
}

// ---- auto-aim ----

void TargetManager::SlowUpdate() {
    // Clearing first means that each early return below leaves no target, and Update then brings
    // the crosshair back to rest.
    AutoAimTarget = nullptr;
    // Repeating invokes keep running on a disabled behaviour, so the check is made here.
    if (!enabled() || !Camera) return;
    RaycastHit hit;
    if (!Physics::Raycast(GetCameraScreenPointToRay(), hit, FarClip(), AimingLayerMask)) return;
    HitEntity* entity = hit.collider->gameObject()->GetComponent<HitEntity>();
    if (!entity || entity->Dead) return;
    AutoAimTarget = entity->transform();
    autoAimOffset = entity->NPCShootVectorOffset();
}

void TargetManager::ChangeAutoAim() {
    UseAutoAim = !UseAutoAim;
    // The toggle is set without raising its change event, so a listener bound to this method
    // cannot flip the value back.
    if (AutoAimToggle) AutoAimToggle->SetIsOnWithoutNotify(UseAutoAim);
    // Once auto-aim is off, Update no longer moves the image, so it has to be put back here.
    if (CrosshairImage) CrosshairImage->transform()->set_position(RestPoint());
    SaveAutoAim();
}

void TargetManager::SaveAutoAim() { BaseProfile::StoreValue<bool>(UseAutoAim, AutoAimKey); }

void TargetManager::LoadAutoAim() {
    // Auto-aim is on until a choice has been stored.
    UseAutoAim = BaseProfile::ResolveValue<bool>(AutoAimKey, true);
    if (AutoAimToggle) AutoAimToggle->SetIsOnWithoutNotify(UseAutoAim);
}

void TargetManager::testtext7() {
    if (!AutoAimTarget) return;
    // The search covers the whole tree of the current target, inactive objects included, and logs
    // each text; only an exact "Auto aim" is replaced.
    Transform* root = AutoAimTarget->root();
    std::vector<Transform*> all = root->GetComponentsInChildren<Transform>(true);
    Debug::Log(std::to_string(all.size()) + "=============long");
    for (Transform* t : all) {
        Text* text = t->GetComponent<Text>();
        if (!text) continue;
        Debug::Log(t->gameObject()->name + "-----------------------" + text->text);
        if (text->text == "Auto aim") text->text = "自动瞄准";
    }
}

} // namespace game
