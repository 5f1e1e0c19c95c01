/*
 * Runs a helicopter's blades, their sound and drag, and its guns on top of the common vehicle
 * behaviour. Drive borrows a gun controller from the pool and GetOut returns it, with
 * gunControllerLocal recording the loan in between. The fixed step derives blade rotation, sound
 * and drag from the one value bladesRotateSpeed, and lowers that value itself when no controller
 * is attached.
 */
#include "vehicles_traffic/helicopter/drivable_helicopter.h"

#include "character/hero/player.h"
#include "core/pool/pool_manager.h"
#include "vehicles_traffic/guns/helicopter_gun_controller.h"
#include "vehicles_traffic/guns/pooled_gun.h"
#include "vehicles_traffic/helicopter/helicopter_controller.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// Looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetWaterLayer([] { DrivableHelicopter::waterLayerNumber = -1; });
} // namespace

HelicopterController* DrivableHelicopter::Controller() const {
    return dynamic_cast<HelicopterController*>(controller.get());
}

// Without a helicopter controller the machine counts as grounded.
bool DrivableHelicopter::IsGrounded() const {
    HelicopterController* flying = Controller();
    return flying ? flying->IsGrounded() : true;
}

void DrivableHelicopter::Awake() {
    DrivableVehicle::Awake();
    // The number is shared by all helicopters, and -1 means it has not been found yet.
    if (waterLayerNumber == -1) waterLayerNumber = LayerMask::NameToLayer("Water");
    if (AudioSource* blades = GetComponentInChildren<AudioSource>(true)) {
        bladesAudioSource = blades;
        blades->Stop();
    }
    // The top speed is read from the template, so the drag scale is known before a controller is
    // attached.
    if (GameObject* prefab = VehicleControllerPrefab.get())
        if (auto* flying = prefab->GetComponent<HelicopterController>()) maxBladeRotateSpeed = flying->MaxBladesRotateSpeed;
}

void DrivableHelicopter::Init() {
    DrivableVehicle::Init();
    bladesRotateSpeed = 0.0f;
}

void DrivableHelicopter::Drive(Player* newDriver) {
    DrivableVehicle::Drive(newDriver);
    // Whatever the helicopter had running stops; the water check is the vehicle's own and
    // goes on, or a helicopter landed in the sea would never be found deep in water.
    StopAllCoroutines();
    RestartWaterCheck();
    // A gun controller still on loan is kept, so a repeated call does not borrow a second one.
    if (!GunController || gunControllerLocal) return;
    GameObject* gun = pooled_gun::TakeController(GunController.get(), transform());
    if (!gun) return;
    // Recorded before the component check, so a template without the expected component is still
    // given back on GetOut.
    gunControllerLocal = gun;
    auto* guns = gun->GetComponent<HelicopterGunController>();
    if (!guns) {
        Debug::LogError(gameObject()->name + ": the gun controller template has no HelicopterGunController");
        return;
    }
    std::vector<Ref<Transform>> pods;
    for (const Ref<GameObject>& point : RocketsPoints)
        if (point) pods.emplace_back(point->transform());
    guns->Init(this, newDriver, MinigunPoint ? MinigunPoint->transform() : nullptr, pods);
}

void DrivableHelicopter::GetOut() {
    DrivableVehicle::GetOut();
    ReturnGunController();
}

// The reference is cleared first, which makes a second call do nothing. If the pool refuses the
// object or throws, it is destroyed, so it does not stay attached to the helicopter.
void DrivableHelicopter::ReturnGunController() {
    GameObject* gun = gunControllerLocal.get();
    gunControllerLocal = nullptr;
    if (!gun) return;
    if (auto* guns = gun->GetComponent<HelicopterGunController>()) guns->DeInit();
    bool returned = false;
    try {
        returned = PoolManager::Instance().ReturnToPool(gun);
    } catch (const Failure&) {
    }
    if (!returned) Destroy(gun);
}

bool DrivableHelicopter::AddObstacle() {
    const bool added = DrivableVehicle::AddObstacle();
    if (added && AdditionalObstacles) AdditionalObstacles->SetActive(true);
    return added;
}

// The extra obstacles are switched off whatever the base call did, while AddObstacle switches them
// on only if the base reports success.
void DrivableHelicopter::RemoveObstacle() {
    DrivableVehicle::RemoveObstacle();
    if (AdditionalObstacles) AdditionalObstacles->SetActive(false);
}

void DrivableHelicopter::FixedUpdate() {
    DrivableVehicle::FixedUpdate();
    // Undriven, the blades wind down by themselves.
    if (bladesRotateSpeed > 0.0f && !controller) bladesRotateSpeed = std::max(0.0f, bladesRotateSpeed - Time::deltaTime);
    // The speed is used directly as degrees per fixed step, with no time scaling, so changing the
    // physics step changes how fast the blades appear to turn.
    if (BigBlade) BigBlade->transform()->Rotate(Vector3::up, bladesRotateSpeed);
    if (AudioSource* blades = bladesAudioSource.get()) {
        // Testing isPlaying keeps the sound from being restarted on each step.
        if (bladesRotateSpeed > 0.0f && !blades->isPlaying()) blades->Play();
        else if (bladesRotateSpeed <= 0.0f && blades->isPlaying()) blades->Stop();
    }
    if (Rigidbody* body = MainRigidbody()) {
        const float full = maxBladeRotateSpeed > 0.0f ? maxBladeRotateSpeed : 1.0f;
        // Drag follows blade speed: half the top speed gives half of RigidbodyMaxDrag, and stopped
        // blades give none. The fallback of 1 above prevents a division by zero.
        body->drag = bladesRotateSpeed / full * RigidbodyMaxDrag;
    }
}

} // namespace game
