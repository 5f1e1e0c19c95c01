/*
 * Runs the speed effect by hand against a bare rigidbody and reads back its local depth. No
 * physics step runs between setting a velocity and calling Update, so each row sees exactly the
 * speed it names.
 */
#include "character/hero/speed_effect.h"
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {
namespace {

using SpeedLines = HeroFixture;

// The lines' depth follows the hero's speed between 5 and 20 m/s.
TEST_F(SpeedLines, TheEffectMovesCloserWithSpeed) {
    auto* effect = GameObject::Create("SpeedEffect")->AddComponent<SpeedEffect>();
    GameObject* holder = GameObject::Create("Body");
    auto* body = holder->AddComponent<Rigidbody>();
    body->set_isKinematic(true);
    effect->body = body;
    // 12.5 is halfway from 5 to 20, so the depth is halfway from -8 to -4, at -6; 0 and 40 show it
    // held at the ends.
    struct Case { float speed; float z; } cases[] = {{0, -8}, {5, -8}, {12.5f, -6}, {20, -4}, {40, -4}};
    for (const Case& c : cases) {
        body->set_isKinematic(false);
        body->useGravity = false;
        body->set_velocity(Vector3(0, 0, c.speed));
        effect->Update();
        EXPECT_NEAR(effect->transform()->localPosition().z, c.z, 1e-3f) << c.speed;
    }
}

} // namespace
} // namespace game::testing
