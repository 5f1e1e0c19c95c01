// Transform change tracking: which transforms the engine's modules are told changed, and the
// physics world, which syncs only those, still seeing every kind of change.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class TransformChangesTest : public fixtures::EngineTest {
protected:
    // The names of the watched transforms changed since the last call.
    static std::vector<std::string> Changed() {
        std::vector<Transform*> changed;
        Transform::TakeChanged(changed);
        std::vector<std::string> names;
        for (Transform* t : changed) names.push_back(t->gameObject()->name);
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(TransformChangesTest, WatchedTransformsAreListedOncePerChangeWithTheirSubtree) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", child->transform());
    GameObject* loose = GameObject::Create("Loose");
    GameObject* other = GameObject::Create("Other");
    for (GameObject* go : {child, grandchild, loose}) go->transform()->WatchChanges();
    Changed();

    struct Case {
        const char* label;
        void (*change)(GameObject* root, GameObject* child, GameObject* loose, GameObject* other);
        Names expected;
    } cases[] = {
        {"nothing changed", [](GameObject*, GameObject*, GameObject*, GameObject*) {}, {}},
        {"an unwatched object moves alone",
         [](GameObject*, GameObject*, GameObject*, GameObject* o) { o->transform()->set_position({1, 0, 0}); }, {}},
        {"the unwatched root moves its watched subtree",
         [](GameObject* r, GameObject*, GameObject*, GameObject*) { r->transform()->set_position({0, 2, 0}); },
         {"Child", "Grandchild"}},
        {"several changes list a transform once",
         [](GameObject*, GameObject*, GameObject* l, GameObject*) {
             l->transform()->set_position({3, 0, 0});
             l->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
             l->transform()->set_localScale({2, 2, 2});
         },
         {"Loose"}},
        {"a new parent", [](GameObject*, GameObject*, GameObject* l, GameObject* o) { l->transform()->SetParent(o->transform()); },
         {"Loose"}},
        {"a layer change, the transform unchanged",
         [](GameObject*, GameObject* c, GameObject*, GameObject*) { c->layer = 9; }, {"Child"}},
        {"the same layer again", [](GameObject*, GameObject* c, GameObject*, GameObject*) { c->layer = 9; }, {}},
        {"a destroyed transform leaves the list",
         [](GameObject*, GameObject* c, GameObject* l, GameObject*) {
             l->transform()->set_position({4, 0, 0});
             c->transform()->set_position({0, 1, 0});
             Object::DestroyImmediate(l);
         },
         {"Child", "Grandchild"}},
    };
    for (const Case& k : cases) {
        k.change(root, child, loose, other);
        if (std::string(k.label) == "a destroyed transform leaves the list") loose = nullptr;
        EXPECT_EQ(Changed(), k.expected) << k.label;
    }
}

TEST_F(TransformChangesTest, ThePhysicsWorldSeesEveryChangeOfWhatItMirrors) {
    // A ball resting on a ledge that hangs under two unwatched parents.
    GameObject* rig = GameObject::Create("Rig");
    GameObject* arm = GameObject::Create("Arm", rig->transform());
    GameObject* ledge = GameObject::Create("Ledge", arm->transform());
    ledge->AddComponent<BoxCollider>()->set_size({4, 1, 4});
    ledge->transform()->set_position({0, -0.5f, 0});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->set_position({0, 0.5f, 0});
    ball->AddComponent<SphereCollider>();
    auto* body = ball->AddComponent<Rigidbody>();
    Frames(50);
    ASSERT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);

    // Moving the rig's root moves the ledge in the world: a ray finds it at its new place.
    rig->transform()->set_position({20, 0, 0});
    Physics::SyncTransforms();
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(20, 5, 0), Vector3::down, hit, 10.0f));
    EXPECT_EQ(hit.collider, ledge->GetComponent<Collider>());
    EXPECT_FALSE(Physics::Raycast(Vector3(1.5f, 5, 1.5f), Vector3::down, hit, 10.0f)) << "nothing left at the old place";

    // The ball, left in the air, falls onto the ledge it is put back on.
    ball->transform()->set_position({20, 3, 0});
    body->set_velocity(Vector3::zero);
    Frames(80);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);

    // A layer the ball's layer ignores lets the ball through at the next step.
    Physics::IgnoreLayerCollision(0, 12);
    ledge->layer = 12;
    body->WakeUp();
    Frames(30);
    EXPECT_LT(ball->transform()->position().y, -1.0f) << "the ledge's new layer took effect";
}

} // namespace
