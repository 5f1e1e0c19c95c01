/*
 * Aims and fires the rider's pistol from a moving motorcycle and swings the rider's right hand
 * after the aim point. Init captures the hand goal's rest pose and takes the gun; until DeInit two
 * loops share the gun, the target and the blend value t. The fixed step drives a slow timer that
 * either searches for a target or, with no usable gun, tries to take one again. The frame update
 * compares the camera's view with the firing arc, then places the crosshair, moves the hand and
 * fires. Outside the arc the hand goes to rest and the crosshair is hidden.
 */
#include "vehicles_traffic/guns/motorcycle_gun_controller.h"

#include <cmath>

#include "camera_input/controls/bike_control_panel.h"
#include "camera_input/controls/controls.h"
#include "character/hero/player_manager.h"
#include "character/hero/target_manager.h"
#include "character/ik/my_custom_ik.h"
#include "combat/npc/base_status_npc.h"
#include "combat/registry/entity_manager.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/guns/gun_aim.h"
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace game {

float MotorcycleGunController::FindDistanceFromPointToLine(const Vector3& point, const Vector3& lineStart,
                                                           const Vector3& lineEnd) {
    return gun_aim::FindDistanceFromPointToLine(point, lineStart, lineEnd);
}

// A gap anywhere in the chain from vehicle to limb solver leaves IKPoint null. The gun can still
// fire then; the steps that move the hand are skipped.
void MotorcycleGunController::Init(DrivableMotorcycle* vehicle, HitEntity* driver) {
    motorcycle = vehicle;
    driver_ = driver;
    IKcontroller = nullptr;
    IKPoint = nullptr;
    IKPointParent = nullptr;
    VehicleController* controller = vehicle ? vehicle->controller.get() : nullptr;
    VehicleSpecific* specific = controller ? controller->VehicleSpecific.get() : nullptr;
    Transform* skeleton = specific ? specific->PlayerOnlySkeleton.get() : nullptr;
    if (skeleton) IKcontroller = skeleton->GetComponentInChildren<MyCustomIK>(true);
    if (IKcontroller && !IKcontroller->Limbs.empty()) {
        IKPoint = IKcontroller->Limbs[RightHand].target;
        if (IKPoint) {
            // The rest pose is whatever local pose the goal has now, so the goal must not be
            // mid-swing when a ride starts.
            IKPointParent = IKPoint->parent();
            IKPointStartPosition = IKPoint->localPosition();
            IKPointStartRotation = IKPoint->localRotation();
        }
    }
    PlayerManager* players = PlayerManager::Instance();
    weaponController = players ? players->WeaponController.get() : nullptr;
    try {
        BikeControlPanel& panel = BikeControlPanel::Instance();
        CrossHair = panel.AttackCrosshair;
        FireButton = panel.FireButton;
        CrossHairImage = CrossHair ? CrossHair->GetComponent<Image>() : nullptr;
    } catch (const Failure& failure) {
        // Without the bike panel there is nothing to show; the gun still fires on "Fire".
        Debug::LogWarning(failure.what());
    }
    slowUpdate = SlowUpdateProc([this] { SlowUpdate(); }, SearchPeriod);
    t = 0.0f;
    Target = nullptr;
    // Set even if SetGun finds no pistol, so that the slow timer runs and can pick one up later in
    // the ride.
    initialized_ = true;
    SetGun();
}

void MotorcycleGunController::DeInit() {
    SetCrossActive(false);
    HandToRest();
    weaponController = nullptr;
    gun = nullptr;
    Target = nullptr;
    EntityList.clear();
    t = 0.0f;
    initialized_ = false;
}

void MotorcycleGunController::SetCrossActive(bool active) {
    if (CrossHair) CrossHair->SetActive(active);
    if (FireButton) FireButton->SetActive(active);
}

// An empty slot is a normal state and just hides the controls, while a slot holding something
// other than a ranged weapon is logged as an error. Both leave gun null, which makes SlowUpdate
// call this again at its next tick.
void MotorcycleGunController::SetGun() {
    gun = nullptr;
    if (!weaponController) {
        SetCrossActive(false);
        return;
    }
    try {
        if (weaponController->WeaponSlotIsEmpty(PistolSlot)) {
            SetCrossActive(false);
            return;
        }
        weaponController->ChooseSlot(PistolSlot);
        gun = dynamic_cast<RangedWeapon*>(weaponController->CurrentWeapon());
        if (!gun) throw Failure("the pistol slot holds no ranged weapon");
        gun->gameObject()->SetActive(true);
        SetCrossActive(true);
    } catch (const std::exception&) {
        Debug::LogError("weaponController error");
        gun = nullptr;
        SetCrossActive(false);
    }
}

// activeInHierarchy also turns false when a parent of the gun is switched off, so a gun that is
// held but hidden counts as not active.
bool MotorcycleGunController::GunActive() const { return gun && gun->gameObject()->activeInHierarchy(); }

HitEntity* MotorcycleGunController::Driver() const {
    if (motorcycle && motorcycle->CurrentDriver) return motorcycle->CurrentDriver.get();
    return driver_.get();
}

void MotorcycleGunController::SlowUpdate() {
    if (GunActive())
        FindTargert();
    else
        SetGun();
}

// Rebuilds the target from nothing at each search, so a candidate that left the view or the cone
// is dropped. A candidate must be inside the viewport and in front of the camera, and near enough
// to the aim line; the nearest to that line wins, and on an exact tie the later one.
void MotorcycleGunController::FindTargert() {
    Target = nullptr;
    EntityList.clear();
    if (!motorcycle) return;
    const Vector3 bike = motorcycle->transform()->position();
    for (BaseStatusNPC* npc : EntityManager::Instance().FindAllClosestNPCs(bike, DetectionDistance, true))
        EntityList.push_back(npc);
    Camera* camera = Camera::main();
    if (!camera) return;
    TargetManager* targets = TargetManager::Instance();
    const Vector3 crosshair = targets ? targets->CurrCrosshairPosition() : Vector3(Screen::width * 0.5f, Screen::height * 0.5f, 0.0f);
    const Ray line = camera->ScreenPointToRay(crosshair);
    // The cone's half-width grows with distance from the bike: with 25 degrees the sine is about
    // 0.42, so a candidate 20 units away may be up to about 8.4 units off the aim line.
    const float cone = std::sin(TargetConusAngle * 3.14f / 180.0f);
    float best = 100.0f;
    for (const Ref<BaseStatusNPC>& candidate : EntityList) {
        if (!candidate) continue;
        const Vector3 position = candidate->transform()->position();
        const Vector3 viewport = camera->WorldToViewportPoint(position);
        if (!(viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f && viewport.z > 0.0f))
            continue;
        // The distance is measured to a point raised above the entity's origin, the same height
        // Shooting aims at, while the viewport test above uses the origin itself.
        const Vector3 aim = position + Vector3::up * UpMultiplyer;
        const float d = FindDistanceFromPointToLine(aim, line.origin, line.origin + line.direction);
        if (d <= best && d < Vector3::Distance(position, bike) * cone) {
            best = d;
            Target = candidate;
        }
    }
}

void MotorcycleGunController::AimTarget() {
    Camera* camera = Camera::main();
    if (Target && Target->gameObject()->activeInHierarchy() && camera) {
        if (CrossHairImage) CrossHairImage->color = Color::red;
        // The marker sits at two thirds of the aiming height, about 1.33 units above the origin
        // when UpMultiplyer is 2.
        if (CrossHair)
            CrossHair->transform()->set_position(
                camera->WorldToScreenPoint(Target->transform()->position() + Vector3::up * UpMultiplyer * 2.0f / 3.0f));
        return;
    }
    if (CrossHairImage) CrossHairImage->color = Color::white;
    // The position is copied from the shared crosshair unless that crosshair is this very object,
    // which would mean feeding it its own position.
    if (TargetManager* targets = TargetManager::Instance())
        if (CrossHair && targets->CrosshairImage && targets->CrosshairImage->gameObject() != CrossHair.get())
            CrossHair->transform()->set_position(targets->CurrCrosshairPosition());
}

void MotorcycleGunController::TurnHand(const Vector3& aimPoint, float roll) {
    if (!IKPoint || !gun) return;
    const Vector3 look = gun->transform()->position() - aimPoint;
    // LookRotation has no meaning for a zero vector, so the goal keeps its rotation when the gun
    // is exactly at the aim point.
    if (look.sqrMagnitude() > 0.0f) IKPoint->set_rotation(Quaternion::LookRotation(look));
    // These turns build on one another, so their order matters; swapping them gives a different
    // final hand pose.
    IKPoint->Rotate(Vector3(-90.0f, 0.0f, 0.0f));
    IKPoint->Rotate(Vector3(0.0f, 90.0f, 0.0f));
    if (roll != 0.0f) IKPoint->Rotate(Vector3(0.0f, 0.0f, roll));
}

// Uses t as a hand blend from 0 (rest) to 1 (at the aim point). Holding fire adds dt per frame,
// and shots start once t passes 0.8, after sixteen or seventeen frames from rest at 0.05. The step
// is counted in frames, not seconds, so a change to dt alters both the swing and the delay before
// the first shot.
void MotorcycleGunController::Shooting() {
    if (!gun) return;
    if (!Controls::GetButton(ShootStateName)) {
        if (t > 0.0f) {
            t -= dt;
            if (IKPoint) {
                // Blends from the current position, not from the aim point, so the offset shrinks
                // faster and faster: from t = 1 the first two frames leave 95 and then 85.5
                // percent of it.
                IKPoint->set_localPosition(Vector3::Lerp(IKPointStartPosition, IKPoint->localPosition(), t));
                IKPoint->set_localRotation(IKPointStartRotation);
            }
        }
        return;
    }
    HitEntity* driver = Driver();
    // The rest position is converted to world space on each call because the bike moves and the
    // aim point it is blended with is a world position.
    const Vector3 rest = IKPointParent ? IKPointParent->TransformPoint(IKPointStartPosition)
                                       : (IKPoint ? IKPoint->position() : gun->transform()->position());
    // The search runs only every 0.3 s, so the target may have been switched off or moved out of
    // range since; the shot then follows the crosshair ray below.
    if (Target && Target->gameObject()->activeInHierarchy() &&
        Vector3::Distance(Target->transform()->position(), transform()->position()) < DetectionDistance) {
        t = Mathf::Min(t + dt, 1.0f);
        const Vector3 aim = Target->transform()->position() + Vector3::up * UpMultiplyer;
        if (IKPoint) IKPoint->set_position(Vector3::Lerp(rest, aim, t));
        TurnHand(aim, 30.0f);
        if (t > 0.8f) gun->Attack(driver, Target.get());
        return;
    }
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 screen = CrossHair ? CrossHair->transform()->position()
                                     : (TargetManager::Instance() ? TargetManager::Instance()->CurrCrosshairPosition()
                                                                  : Vector3::zero);
    const Ray ray = camera->ScreenPointToRay(screen);
    const float far = camera->farClipPlane;
    const int mask = TargetManager::Instance() ? static_cast<int>(TargetManager::Instance()->ShootingLayerMask) : ~0;
    RaycastHit hit;
    // With nothing under the crosshair the aim point is taken on the ray at the far clip distance,
    // so there is still a direction to fire in.
    const Vector3 point = Physics::Raycast(ray, hit, far, mask) ? hit.point : ray.GetPoint(far);
    t = Mathf::Min(t + dt, 1.0f);
    if (IKPoint) IKPoint->set_position(Vector3::Lerp(rest, point, t));
    TurnHand(point, 0.0f);
    if (t > 0.8f) {
        Transform* muzzle = gun->Muzzle ? gun->Muzzle.get() : gun->transform();
        // The direction starts at the muzzle, not at the camera, so the shot heads for the point
        // seen under the crosshair despite the offset between the two.
        const Vector3 direction = (point - muzzle->position()).normalized();
        gun->Attack(driver, direction);
    }
}

void MotorcycleGunController::HandToRest() {
    if (IKPoint) IKPoint->set_localPosition(IKPointStartPosition);
}

void MotorcycleGunController::FixedUpdate() {
    if (!initialized_) return;
    slowUpdate.ProceedOnFixedUpdate();
}

// Does nothing while the game is paused with a zero time scale. Without an active gun it just
// rests the hand and leaves taking a new one to the slow timer.
void MotorcycleGunController::Update() {
    if (!initialized_ || Time::timeScale == 0.0f || !motorcycle) return;
    if (!GunActive()) {
        HandToRest();
        return;
    }
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 view = camera->transform()->forward();
    const Vector3 bikeForward = motorcycle->transform()->forward();
    const float up = Vector3::Dot(view, Vector3::up);
    // Views more than about 37 degrees down, 44 degrees up or 134 degrees away from the bike's
    // heading are forced to 180, which fails the default right limit of 110 and so blocks firing.
    if (up < -0.6f || up > 0.7f || Vector3::Dot(view, bikeForward) < -0.7f)
        yAngle = 180.0f;
    else
        yAngle = gun_aim::RelativeYaw(bikeForward, view);
    if (-LeftAngleLimit < yAngle && yAngle < RightAngleLimit) {
        SetCrossActive(true);
        AimTarget();
        Shooting();
    } else {
        SetCrossActive(false);
        HandToRest();
    }
}

} // namespace game
