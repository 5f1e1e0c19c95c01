/*
 * Throws a wreck's wheels off and later gathers them again, so the same object can be used many
 * times. Init records the wheels' places while they are still attached and then pushes them away;
 * DeInitWithDelay starts the routine that restores those places and gives the wreck up. Both ends
 * share the recorded list, which is filled before a wheel is first detached.
 */
#include "vehicles_traffic/status/destroyed_car.h"

#include "core/pool/pool_or_none.h"

namespace game {

void DestroyedCar::Init() {
    if (startedTranforms.empty()) {
        AddTranformsInList(LeftWheels);
        AddTranformsInList(RightWheels);
    } else {
        // A wreck given back before its own routine ran still has wheels lying about.
        PutWheelsBack();
    }
    ApplyForceOnToWheels(LeftWheels, -transform()->right());
    ApplyForceOnToWheels(RightWheels, transform()->right());
}

void DestroyedCar::AddTranformsInList(const std::vector<Ref<Rigidbody>>& wheels) {
    for (const Ref<Rigidbody>& wheel : wheels) {
        if (!wheel) continue;
        Transform* t = wheel->transform();
        startedTranforms.push_back({wheel->gameObject(), t->localPosition(), t->localRotation()});
    }
}

void DestroyedCar::ApplyForceOnToWheels(const std::vector<Ref<Rigidbody>>& wheels, const Vector3& direction) {
    for (const Ref<Rigidbody>& wheel : wheels) {
        if (!wheel) continue;
        wheel->transform()->SetParent(nullptr, true);
        wheel->set_isKinematic(false);
        wheel->AddForce(direction * WheelPushStrength, ForceMode::Impulse);
    }
}

void DestroyedCar::PutWheelsBack() {
    for (const StartedTranform& place : startedTranforms) {
        GameObject* wheel = place.Object.get();
        if (!wheel) continue;
        if (auto* body = wheel->GetComponent<Rigidbody>()) body->set_isKinematic(true);
        // Parent first, then the local place: the recorded values are relative to the wreck.
        wheel->transform()->SetParent(transform(), false);
        wheel->transform()->set_localPosition(place.LocalPosition);
        wheel->transform()->set_localRotation(place.LocalRotation);
    }
}

void DestroyedCar::DeInitWithDelay(float delay) {
    if (!std::isfinite(delay) || delay < 0.0f) {
        Debug::LogWarning("DestroyedCar " + gameObject()->name + ": a delay that is not a time was read as 0");
        delay = 0.0f;
    }
    StartCoroutine(DeInitLater(delay));
}

Routine DestroyedCar::DeInitLater(float delay) {
    co_await WaitForSeconds(delay);
    // The wheels must be under the wreck again by now, or returning or destroying it would leave
    // them behind in the scene.
    PutWheelsBack();
    PoolManager* pool = PoolOrNone();
    if (!pool || !pool->ReturnToPool(gameObject())) Destroy(gameObject());
}

} // namespace game
