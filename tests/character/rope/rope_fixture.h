#pragma once
#include "character/rope/rope.h"
#include "character/rope/rope_shooter.h"
#include "core/world/pseudo_dynamic_object.h"
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {

// The walk-about with the rope aimed through the middle of the screen; the camera stands
// behind the hero looking north at the wall (8 m north, 4 m high, its face at z = 8).
class RopeFixture : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        shooter = hero->GetComponent<RopeShooter>();
        rope = hero->GetComponentInChildren<Rope>();
        AimAtScreenCentre();
    }
    void AimAtScreenCentre() {
        // The crosshair's rest point too, which the aim point follows.
        Vector3 centre(static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f, 0.0f);
        targets->ropeAimPosition = centre;
        targets->crosshairImagePosition = centre;
    }
    // Holds the rope button for one step, then lets it go.
    void ShootOnce() {
        Hold(InputType::ShootRope);
        Steps(1);
        Hold(InputType::ShootRope, false);
    }
    static bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    float Stamina() const { return hero->stats.stamina.Current; }

    RopeShooter* shooter = nullptr;
    Rope* rope = nullptr;
};

} // namespace game::testing
