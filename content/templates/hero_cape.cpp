// The hero's cape: four light segments, each a loose rigid body hanging a quarter metre below
// the one before it, kept near it by RigidBodySlowDown; its cloth is switched on by TieInit
// because it is worn by the hero, and restarted by CloakResetter whenever the cape is shown
// again. The segments sit on a layer of their own that collides with nothing, and the
// camera's collision passes through them, so neither the hero's movement nor what the hero's
// code casts sees them.
#include "content/templates/hero_cape.h"

#include <string>

#include "camera_input/collision/ignore_collision.h"
#include "character/ik/rigid_body_slow_down.h"
#include "character/ik/tie_init.h"
#include "character/people/cloak_resetter.h"
#include "content/layers.h"

namespace content {

using namespace platform;

namespace {

constexpr int kSegments = 4;
constexpr float kSegmentLength = 0.25f;
constexpr float kSegmentRadius = 0.08f;
constexpr float kSegmentMass = 0.3f;

} // namespace

GameObject* BuildHeroCape(GameObject* hero, Rigidbody* heroBody) {
    if (!hero) return nullptr;
    // The cape's layer collides with nothing, and none of the hero's casts, sensors or guards
    // looks at it.
    LayerMask::SetLayerName(layers::Cloth, "Cloth");
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(layers::Cloth, layer, true);

    GameObject* cape = GameObject::Create("Cape", hero->transform());
    cape->layer = layers::Cloth;
    cape->transform()->set_localPosition(Vector3(0, 1.45f, -0.2f));   // behind the shoulders
    auto* cloth = cape->AddComponent<Cloth>();
    cloth->set_enabled(false);   // on only while the hero wears it
    cloth->damping = 0.2f;
    cape->AddComponent<game::TieInit>();
    // Each time the cape comes back (the hero shown again at a new place), its cloth starts
    // over a frame later instead of whipping from where it was left.
    cape->AddComponent<game::CloakResetter>()->cloak = cloth;

    Transform* parent = cape->transform();
    for (int i = 0; i < kSegments; ++i) {
        GameObject* segment = GameObject::Create("CapeSegment" + std::to_string(i), parent);
        segment->layer = layers::Cloth;
        segment->AddComponent<game::IgnoreCollision>();   // the camera passes through it
        segment->transform()->set_localPosition(Vector3(0, -kSegmentLength, -0.02f));
        segment->AddComponent<SphereCollider>()->set_radius(kSegmentRadius);
        auto* body = segment->AddComponent<Rigidbody>();
        body->set_mass(kSegmentMass);
        body->drag = 1.0f;
        body->angularDrag = 1.0f;
        auto* limiter = segment->AddComponent<game::RigidBodySlowDown>();
        limiter->MainRigidbody = heroBody;
        parent = segment->transform();
    }
    return cape;
}

} // namespace content
