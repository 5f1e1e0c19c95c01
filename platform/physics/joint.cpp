/*
 * Adds a joint to its physics world when enabled and removes it when disabled, destroyed or freed,
 * if still held there.
 */
#include "platform/physics/joint.h"

#include "platform/physics/bullet_state.h"
#include "platform/physics/physics_world.h"

namespace platform {

Joint::~Joint() {
    if (auto* j = state_.get()) j->world->Remove(*this);
}

void Joint::OnEnable() { PhysicsWorld::Of(*this).Add(*this); }

void Joint::OnDisable() {
    if (auto* j = state_.get()) j->world->Remove(*this);
}

void Joint::OnDestroy() { OnDisable(); }

} // namespace platform
