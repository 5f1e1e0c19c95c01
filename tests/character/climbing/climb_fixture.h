#pragma once
#include <cmath>

#include "character/climbing/climbing_sensors.h"
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {

// The hero walk-about with a house east of the start (x 10..20, z 5..15, its roof at y = 6,
// on the buildings' layer) and a low crate west (0.8 m, a prop). Each step can be checked:
// the hero's pose finite, never below the ground, never inside the house.
class ClimbFixture : public HeroFixture {
protected:
    GameObject* house = nullptr;
    GameObject* crate = nullptr;
    static constexpr float RoofY = 6.0f;

    void SetUp() override {
        HeroFixture::SetUp();
        house = ColliderBox("House", 11, Vector3(15, 3, 10), Vector3(10, 6, 10));
        crate = ColliderBox("Crate", 10, Vector3(-10, 0.4f, 5), Vector3(1.5f, 0.8f, 1.5f));
        Physics::SyncTransforms();
    }

    void Place(const Vector3& at, float yaw = 0.0f) {
        Rigidbody* body = hero->GetComponent<Rigidbody>();
        hero->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        body->set_position(at);
        body->set_rotation(Quaternion::Euler(0, yaw, 0));
        body->set_velocity(Vector3::zero);
        Steps(10);
    }

    // Where the hero's pose is wrong, "" when it is sound.
    std::string Fault() const {
        Vector3 p = Position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "non-finite position";
        if (p.y < -0.1f) return "below the ground at y " + std::to_string(p.y);
        if (house) {
            const Vector3 probe = p + Vector3(0, 0.9f, 0);
            auto* box = house->GetComponent<BoxCollider>();
            Vector3 nearest = Physics::ClosestPoint(probe, box, house->transform()->position(), house->transform()->rotation());
            if (Vector3::Distance(nearest, probe) < 1e-4f) return "inside the house";
        }
        return "";
    }

    // Runs up to `count` steps, checking the pose at each; stops early when `until` holds.
    template <class Until>
    int StepsChecked(int count, Until until) {
        for (int i = 0; i < count; ++i) {
            Steps(1);
            std::string fault = Fault();
            EXPECT_EQ(fault, "") << "at step " << i;
            if (!fault.empty() || until()) return i + 1;
        }
        return count;
    }
    int StepsChecked(int count) {
        return StepsChecked(count, [] { return false; });
    }

    void Jump() {
        Hold(InputType::Jump);
        Steps(1);
        Hold(InputType::Jump, false);
    }
    bool Climbing() const { return moves->CurAnimState() == AnimState::WallClimb; }
};

} // namespace game::testing
