// The hero's cape: it hangs from the hero with its cloth on, its segments keep near the hero
// as it runs and jumps, and nothing the hero's code casts, senses or guards against sees it.
#include <cmath>

#include "camera_input/collision/ignore_collision.h"
#include "character/climbing/climbing_sensors.h"
#include "character/collision_guards/dont_go_through_things.h"
#include "character/ik/rigid_body_slow_down.h"
#include "character/rope/rope_shooter.h"
#include "character/sensors/surface_sensor.h"
#include "content/layers.h"
#include "content/templates/hero_cape.h"
#include "tests/character/hero/hero_fixture.h"

namespace game::testing {
namespace {

using HeroCape = HeroFixture;

TEST_F(HeroCape, ItHangsFromTheHeroWithItsClothOnAndItsSegmentsFollowTheHero) {
    Transform* cape = hero->transform()->Find("Cape");
    ASSERT_NE(cape, nullptr);
    Steps(1);
    ASSERT_NE(cape->GetComponent<Cloth>(), nullptr);
    EXPECT_TRUE(cape->GetComponent<Cloth>()->enabled()) << "worn by the hero";
    std::vector<RigidBodySlowDown*> segments = cape->gameObject()->GetComponentsInChildren<RigidBodySlowDown>();
    ASSERT_EQ(segments.size(), 4u);
    for (RigidBodySlowDown* segment : segments) {
        EXPECT_EQ(segment->MainRigidbody.get(), hero->GetComponent<Rigidbody>());
        EXPECT_EQ(segment->gameObject()->layer, content::layers::Cloth);
    }
    // Running, jumping and turning: every segment stays within its chain's reach of the cape's root.
    const Vector3 start = Position();
    float farthest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Stick(i < 75 ? 0.0f : 1.0f, 1.0f);
        if (i == 40) Hold(InputType::Jump);
        if (i == 45) Hold(InputType::Jump, false);
        Steps(1);
        for (RigidBodySlowDown* segment : segments) {
            Vector3 p = segment->transform()->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            farthest = std::max(farthest, Vector3::Distance(p, cape->position()));
        }
    }
    EXPECT_GT(Vector3::Distance(Position(), start), 3.0f) << "the hero did run";
    EXPECT_LT(farthest, 4 * 0.25f * 1.5f + 0.1f);
}

TEST_F(HeroCape, NothingOfTheHerosCastsSensorsOrGuardsSeesIt) {
    const int cloth = 1 << content::layers::Cloth;
    namespace masks = content::hero_masks;
    struct Case {
        const char* what;
        int mask;
    };
    auto* rope = hero->GetComponent<RopeShooter>();
    const Case cases[] = {
        {"ground", masks::Ground},
        {"surface", masks::Surface},
        {"shots", masks::Shooting},
        {"aim", masks::Aiming},
        {"sight line", masks::Signline},
        {"climbing", masks::Climb},
        {"tunnelling guard", hero->GetComponent<DontGoThroughThings>()->layerMask.value},
        {"climbing rays", hero->GetComponentInChildren<ClimbingSensors>()->HookLayerMask.value},
        {"surface sensor", hero->GetComponentInChildren<SurfaceSensor>()->SurfaceLayerMask},
        {"rope walls", rope->WallsLayerMask.value},
        {"rope drag", rope->DragLayerMask.value},
        {"rope blocking", rope->DoNotShootThroughThisLayerMask.value},
        {"obstacles", moves->ObstaclesLayerMask.value},
        {"hero's ground", moves->advancedSettings.GroundLayerMask.value},
    };
    for (const Case& c : cases) EXPECT_EQ(c.mask & cloth, 0) << c.what;
    // It collides with nothing, so no trigger of the hero (the kick's, the sensors') meets it.
    for (int layer = 0; layer < 32; ++layer) {
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(content::layers::Cloth, layer)) << layer;
    }
    // The camera's collision passes through it.
    for (Collider* collider : hero->transform()->Find("Cape")->GetComponentsInChildren<Collider>())
        EXPECT_NE(collider->GetComponent<IgnoreCollision>(), nullptr) << collider->gameObject()->name;
}

} // namespace
} // namespace game::testing
