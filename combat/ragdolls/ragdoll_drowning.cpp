/*
 * Keeps a body near the water height on each physics step by working on its hips with a force, a
 * speed limit and a small direct move. Init starts it and needs a Rigidbody on the given
 * transform. It stops when that body is gone, when the hero no longer sees it, or when the
 * component is disabled, and then waits for the next Init.
 */
#include "combat/ragdolls/ragdoll_drowning.h"

#include <algorithm>

#include "combat/registry/entity_manager.h"
#include "core/pool/pool_or_none.h"

namespace game {

void RagdollDrowning::Init(Transform* hipsTransform, float waterHeight) {
    hips = hipsTransform ? hipsTransform->GetComponent<Rigidbody>() : nullptr;
    waterHight = waterHeight;
    isInit = hips.get() != nullptr;
}

void RagdollDrowning::OnDisable() { isInit = false; }

void RagdollDrowning::FixedUpdate() {
    if (!isInit) return;
    Rigidbody* body = hips.get();
    if (!body) {
        isInit = false;
        return;
    }
    if (!EntityManager::InHeroSight(body->transform())) {
        isInit = false;
        GameObject* object = returnObject ? returnObject.get() : gameObject();
        PoolManager* pool = PoolOrNone();
        if (!pool || !pool->ReturnToPool(object)) object->SetActive(false);
        return;
    }
    const float height = body->transform()->position().y;
    // The force grows with depth and turns round above the surface: 0.5 below gives 550 up, 0.5
    // above gives 550 down.
    body->AddForce(Vector3::up * (FloatingForсe * (waterHight - height)), ForceMode::Force);
    Vector3 velocity = body->velocity();
    velocity.x = std::clamp(velocity.x, -ClampVelocity, ClampVelocity);
    velocity.z = std::clamp(velocity.z, -ClampVelocity, ClampVelocity);
    body->set_velocity(velocity);
    Vector3 spin = body->angularVelocity();
    spin.y = 0.0f;
    body->set_angularVelocity(spin);
    Vector3 position = body->transform()->position();
    position.y = Mathf::Lerp(position.y, waterHight, Time::deltaTime);
    body->transform()->set_position(position);
}

} // namespace game
