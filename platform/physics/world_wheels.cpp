// Wheels: a suspension ray per wheel, a spring pushing the body up and a tyre model.
//
// The tyre force along each ground direction is the smaller of (a) the force that would
// stop the slip within the step, from the effective masses of the body at the contact and
// of the wheel, and (b) the friction curve's coefficient at the current slip times the load.
// (a) keeps the model stable at low speeds and at rest; (b) gives grip that rises with
// slip up to the extremum and falls off to the asymptote, scaled by stiffness.
#include <algorithm>
#include <cmath>

#include "platform/object/transform.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/wheel_collider.h"
#include "platform/physics/world_impl.h"

namespace platform {

using namespace physics_detail;

namespace {

struct WheelStep {
    WheelCollider* wheel = nullptr;
    bool grounded = false;
    RawHit hit;
    Vector3 up, top, forward, right;
    float length = 0.0f;
};

float EffectiveMass(const btRigidBody& body, const btVector3& point, const btVector3& dir) {
    const btVector3 r = point - body.getCenterOfMassPosition();
    const btVector3 rxd = r.cross(dir);
    const float denom = body.getInvMass() + rxd.dot(body.getInvInertiaTensorWorld() * rxd);
    return denom > 0.0f ? 1.0f / denom : 0.0f;
}

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

} // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    const float es = std::max(extremumSlip, 1e-6f);
    if (s <= es) return extremumValue * s / es;
    const float as = std::max(asymptoteSlip, es + 1e-6f);
    if (s >= as) return asymptoteValue;
    // Smooth fall from the extremum to the asymptote.
    const float t = (s - es) / (as - es);
    const float smooth = t * t * (3.0f - 2.0f * t);
    return extremumValue + (asymptoteValue - extremumValue) * smooth;
}

void PhysicsWorld::Impl::StepWheels(float dt) {
    const PhysicsModule& module = PhysicsModule::Instance();
    std::vector<WheelStep> steps;
    std::vector<RawHit> hits;
    for (auto& ptr : bodies) {
        BodyState& b = *ptr;
        if (b.wheels.empty()) continue;
        btRigidBody& body = *b.body;
        steps.clear();
        int grounded = 0;
        bool wake = false;
        for (ColliderState* s : b.wheels) {
            auto* wheel = static_cast<WheelCollider*>(s->collider);
            const Transform* t = wheel->transform();
            WheelStep step;
            step.wheel = wheel;
            step.up = t->up();
            step.top = t->TransformPoint(wheel->center);
            const Quaternion steer = t->rotation() * Quaternion::AngleAxis(wheel->steerAngle, Vector3::up);
            step.forward = steer * Vector3::forward;
            step.right = steer * Vector3::right;
            step.length = std::max(0.0f, wheel->suspensionDistance) + std::max(wheel->radius, 0.01f);
            QueryFilter filter;
            filter.layerMask = static_cast<int>(module.CollisionMask(s->layer));
            filter.hitTriggers = false;
            filter.ignoreBody = &b;
            hits.clear();
            RayQuery(step.top, -step.up, step.length, filter, false, hits);
            if (!hits.empty()) {
                step.grounded = true;
                step.hit = hits.front();
                ++grounded;
            }
            wake = wake || wheel->motorTorque != 0.0f;
            steps.push_back(step);
        }
        if (wake && !b.kinematic) body.activate(true);
        const bool drives = !b.kinematic && body.isActive();
        const float sprung = b.rb->mass() / static_cast<float>(b.wheels.size());
        const btVector3 com = body.getCenterOfMassPosition();

        for (WheelStep& step : steps) {
            WheelCollider& w = *step.wheel;
            w.sprungMass_ = sprung;
            const float r = std::max(w.radius, 0.01f);
            const float inertia = std::max(0.5f * std::max(w.mass, 0.01f) * r * r, 1e-3f);
            float omega = w.angularVelocity_;
            if (!step.grounded) {
                w.grounded_ = false;
                w.compression_ = 0.0f;
                w.hit_ = WheelHit{};
                // A wheel in the air spins up under the motor and down under brakes and damping.
                if (drives) omega += w.motorTorque / inertia * dt;
                const float slow = (std::max(0.0f, w.brakeTorque) + w.wheelDampingRate * std::fabs(omega)) / inertia * dt;
                omega = std::fabs(omega) <= slow ? 0.0f : omega - Sign(omega) * slow;
                w.angularVelocity_ = omega;
                w.spinAngle_ = std::fmod(w.spinAngle_ + omega * dt * Mathf::Rad2Deg, 360.0f);
                continue;
            }
            const RawHit& hit = step.hit;
            const Vector3 n = hit.normal;
            // Suspension: compression from fully extended, and its rate.
            const float x = step.length - hit.distance;
            const btVector3 contact = ToBt(hit.point);
            const btVector3 bodyVel = body.getVelocityInLocalPoint(contact - com);
            btVector3 groundVel(0, 0, 0);
            BodyState* ground = hit.collider->body;
            if (ground && ground != &b)
                groundVel = ground->body->getVelocityInLocalPoint(contact - ground->body->getCenterOfMassPosition());
            const Vector3 v = FromBt(bodyVel - groundVel);
            const float compressionRate = -Vector3::Dot(v, step.up);
            const float target = Mathf::Clamp01(w.suspensionSpring.targetPosition) * std::max(0.0f, w.suspensionDistance);
            const float load = std::max(0.0f, w.suspensionSpring.spring * (x - target) +
                                                  w.suspensionSpring.damper * compressionRate);
            // Ground directions.
            Vector3 fwd = step.forward - n * Vector3::Dot(step.forward, n);
            fwd = fwd.normalized();
            if (fwd == Vector3::zero) fwd = step.forward;
            const Vector3 side = Vector3::Cross(n, fwd).normalized();
            const float vLong = Vector3::Dot(v, fwd);
            const float vLat = Vector3::Dot(v, side);
            const float slipAngle = std::atan2(std::fabs(vLat), std::max(std::fabs(vLong), 0.5f));

            float forceLong = 0.0f, forceLat = 0.0f, slipRatio = 0.0f;
            if (drives) {
                const float share = static_cast<float>(std::max(grounded, 1));
                omega += w.motorTorque / inertia * dt;
                // The brake and the wheel's own damping act on its spin; a brake that can stop
                // the spin within the step holds the wheel locked.
                const float brake = std::max(0.0f, w.brakeTorque);
                const float slow = (brake + w.wheelDampingRate * std::fabs(omega)) / inertia * dt;
                const bool locked = brake > 0.0f && std::fabs(omega) <= slow;
                omega = std::fabs(omega) <= slow ? 0.0f : omega - Sign(omega) * slow;
                // Longitudinal: the wheel's rim speed against the ground.
                const float mLong = EffectiveMass(body, contact, ToBt(fwd)) / share;
                const float slip = omega * r - vLong;
                slipRatio = slip / std::max(std::fabs(vLong), 0.5f);
                float stop, gripLong = w.forwardFriction.Evaluate(slipRatio) * w.forwardFriction.stiffness * load;
                if (locked) {
                    // The tyre slides or grips as part of the body, up to what the brake holds.
                    stop = slip * mLong / dt;
                    gripLong = std::min(gripLong, brake / r);
                } else {
                    // The tyre force also spins the free wheel up or down.
                    const float coupled = mLong > 0.0f ? 1.0f / (1.0f / mLong + r * r / inertia) : 0.0f;
                    stop = slip * coupled / dt;
                }
                forceLong = Sign(stop) * std::min(std::fabs(stop), gripLong);
                // Lateral: the sideways sliding.
                const float mLat = EffectiveMass(body, contact, ToBt(side)) / share;
                const float stopLat = -vLat * mLat / dt;
                const float gripLat = w.sidewaysFriction.Evaluate(slipAngle) * w.sidewaysFriction.stiffness * load;
                forceLat = Sign(stopLat) * std::min(std::fabs(stopLat), gripLat);
                // Both share one friction budget.
                const float budget = std::max(w.forwardFriction.extremumValue * w.forwardFriction.stiffness,
                                              w.sidewaysFriction.extremumValue * w.sidewaysFriction.stiffness) * load;
                const float total = std::sqrt(forceLong * forceLong + forceLat * forceLat);
                if (total > budget && total > 0.0f) {
                    forceLong *= budget / total;
                    forceLat *= budget / total;
                }
                if (!locked) omega -= forceLong * r / inertia * dt;

                const Vector3 total3 = step.up * load + fwd * forceLong + side * forceLat;
                const btVector3 at = contact + ToBt(step.up * w.forceAppPointDistance);
                body.applyForce(ToBt(total3), at - com);
                if (ground && ground != &b && !ground->kinematic) {
                    ground->body->activate(true);
                    ground->body->applyForce(ToBt(-total3), contact - ground->body->getCenterOfMassPosition());
                }
            } else {
                omega = vLong / r;   // rolls along with a body it does not drive
            }
            w.angularVelocity_ = omega;
            w.spinAngle_ = std::fmod(w.spinAngle_ + omega * dt * Mathf::Rad2Deg, 360.0f);
            w.grounded_ = true;
            w.compression_ = std::clamp(x, 0.0f, std::max(0.0f, w.suspensionDistance));
            w.hit_.point = hit.point;
            w.hit_.normal = n;
            w.hit_.forwardDir = fwd;
            w.hit_.sidewaysDir = side;
            w.hit_.force = load;
            w.hit_.forwardSlip = slipRatio;
            w.hit_.sidewaysSlip = vLat < 0.0f ? -slipAngle : slipAngle;
            w.hit_.collider = hit.collider->collider;
        }
    }
}

} // namespace platform
