/*
 * Shows a ground marker through a projector. Project places and tints it and starts the pulse by
 * setting timer_ to 0; Update then runs the pulse until AnimTimeout and sets timer_ to -1, its
 * resting value. The marker stays visible after the pulse, until Disable.
 */
#include "camera_input/samples/rts_projector.h"

#include <cmath>

#include "platform/render/material.h"
#include "platform/render/projector.h"

namespace game {

void RTSProjector::Awake() {
    if (!projector) projector = GetComponent<platform::Projector>();
    if (platform::Projector* p = projector.get()) {
        p->fieldOfView = MaxFieldOfView;
        // Each marker tints a material of its own.
        if (p->material) p->material = std::make_shared<Material>(*p->material);
    }
}

platform::Projector* RTSProjector::Get() {
    platform::Projector* p = projector.get();
    if (!p && !warned_) {
        warned_ = true;
        Debug::LogWarning("RTSProjector: no projector; the ground marker is not shown");
    }
    return p;
}

void RTSProjector::Project(const Vector3& pos, const Color& color) {
    platform::Projector* p = Get();
    if (!p) return;
    if (p->material) p->material->set_color(color);
    p->set_enabled(true);
    transform()->set_position(pos + Vector3::up * Distance);
    p->fieldOfView = MaxFieldOfView;
    timer_ = 0.0f;
}

// Shows the marker where it last was, without starting a pulse.
void RTSProjector::Enable() {
    if (platform::Projector* p = Get()) p->set_enabled(true);
}

void RTSProjector::Disable() {
    if (platform::Projector* p = Get()) p->set_enabled(false);
    timer_ = -1.0f;
}

void RTSProjector::Update() {
    platform::Projector* p = projector.get();
    if (!p || timer_ < 0.0f) return;
    timer_ += Time::deltaTime;
    // Testing for a zero or negative length first also protects the division below.
    if (AnimTimeout <= 0.0f || timer_ >= AnimTimeout) {
        p->fieldOfView = MaxFieldOfView;
        timer_ = -1.0f;
        return;
    }
    // Two full swings from the widest to the narrowest and back.
    const float phase = timer_ / AnimTimeout * 2.0f;
    // With a length of 0.5 and fields of view 10 to 30, timer_ 0.125 gives phase 0.5, cosine -1
    // and the narrowest 10; at 0.25 it is back at 30.
    const float wide = 0.5f + 0.5f * std::cos(phase * 2.0f * Mathf::PI);
    p->fieldOfView = MinFieldOfView + (MaxFieldOfView - MinFieldOfView) * wide;
}

} // namespace game
