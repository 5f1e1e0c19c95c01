#pragma once
#include "core/game.h"

namespace platform {
class Projector;
}

namespace game {

// The ground marker of the point-and-click presets: projected a set distance above a clicked
// point, tinted, pulsing its field of view twice from the widest to the narrowest and back.
class RTSProjector : public Behaviour {
    COMPONENT(RTSProjector)
public:
    // editor values
    Ref<platform::Projector> projector;   // none: the projector on this object
    float Distance = 10.0f;               // above the marked point
    float AnimTimeout = 0.5f;             // the pulse's length
    float MaxFieldOfView = 30.0f;
    float MinFieldOfView = 10.0f;

    void Awake() override;
    void Update() override;

    void Project(const Vector3& pos, const Color& color);
    void Enable();
    void Disable();

    bool Pulsing() const { return timer_ >= 0.0f; }

private:
    platform::Projector* Get();
    float timer_ = -1.0f;
    bool warned_ = false;
};

} // namespace game
