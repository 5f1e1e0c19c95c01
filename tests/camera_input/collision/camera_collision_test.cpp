#include <gtest/gtest.h>

#include <vector>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/collision/camera_collision.h"
#include "camera_input/collision/ignore_collision.h"
#include "camera_input/collision/transparency_manager.h"
#include "camera_input/collision/transparent_collision.h"
#include "camera_input/collision/volumetric_collision.h"
#include "camera_input/config/collision_config.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

// A camera collision component with its parameter sets and a camera, and walls placed
// behind a look point at the origin that looks along +z (the camera stands toward -z).
class CameraCollisionTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tags::Register("CameraTransparent");
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        GameObject* obj = GameObject::Create("CameraCollision");
        obj->SetActive(false);
        config = obj->AddComponent<CollisionConfig>();
        collision = obj->AddComponent<CameraCollision>();
        collision->velmoCamera = camera;
        obj->SetActive(true);
        Frame();
    }
    void UseAlgorithm(const char* name) { config->SetSelection("Default", "CollisionAlgorithm", std::string(name)); Frame(); }
    // A wall across the view whose face toward the look point is `behind` units behind it.
    GameObject* Wall(float behind, const char* name = "Wall") {
        GameObject* wall = GameObject::Create(name);
        wall->transform()->set_position(Vector3(0, 0, -behind - 0.5f));
        wall->AddComponent<BoxCollider>()->set_size(Vector3(20, 20, 1));
        Physics::SyncTransforms();
        return wall;
    }
    float Distance(float wanted, float* ratio = nullptr) {
        float r = 0.0f, d = 0.0f;
        collision->ProcessCollision(Vector3::zero, Vector3(0, -1, 0), Vector3::forward, wanted, r, d);
        if (ratio) *ratio = r;
        return d;
    }

    Camera* camera = nullptr;
    CollisionConfig* config = nullptr;
    CameraCollision* collision = nullptr;
};

TEST_F(CameraCollisionTest, TheSimpleRayStopsTheToleranceShortOfAWallAndNeverBelowTheMinimum) {
    struct Case {
        float behind, wanted, expected;
    };
    // "RaycastTolerance" 0.5 and "MinDistance" 0.5 in the built-in set.
    const Case cases[] = {{3.0f, 4.0f, 2.5f}, {0.7f, 4.0f, 0.5f}, {6.0f, 4.0f, 4.0f}, {4.2f, 4.0f, 3.7f}};
    UseAlgorithm("Simple");
    for (const Case& c : cases) {
        GameObject* wall = Wall(c.behind);
        EXPECT_NEAR(Distance(c.wanted), c.expected, 1e-4f) << c.behind;
        Object::DestroyImmediate(wall);
    }
}

TEST_F(CameraCollisionTest, EachStrategyKeepsTheCameraInFrontOfTheWall) {
    struct Case {
        const char* algorithm;
        float lo, hi;
    };
    // Spherical: the sphere's travel less its 0.5 margin; volumetric: the slanted cone rays
    // less the tolerance and its extra half unit.
    const Case cases[] = {{"Simple", 2.5f, 2.5f}, {"Spherical", 2.49f, 2.51f}, {"Volumetric", 1.5f, 2.1f}};
    GameObject* wall = Wall(3.0f);
    for (const Case& c : cases) {
        UseAlgorithm(c.algorithm);
        const float d = Distance(6.0f);
        EXPECT_GE(d, c.lo - 1e-4f) << c.algorithm;
        EXPECT_LE(d, c.hi + 1e-4f) << c.algorithm;
    }
    Object::DestroyImmediate(wall);
    for (const Case& c : cases) {
        UseAlgorithm(c.algorithm);
        EXPECT_FLOAT_EQ(Distance(6.0f), 6.0f) << c.algorithm;
    }
}

TEST_F(CameraCollisionTest, ASphereStartingInsideGeometryFallsBackToARay) {
    UseAlgorithm("Spherical");
    // A thin slab around the sphere's start (0.1 along the view from the look point).
    GameObject* slab = GameObject::Create("Slab");
    slab->transform()->set_position(Vector3(0, 0, 0.1f));
    slab->AddComponent<BoxCollider>()->set_size(Vector3(20, 20, 0.05f));
    GameObject* wall = Wall(3.0f);
    Physics::SyncTransforms();
    // The ray from 0.2 ahead meets the slab at once: the minimum distance, not the wall's.
    EXPECT_FLOAT_EQ(Distance(6.0f), 0.5f);
    Object::DestroyImmediate(slab);
    Object::DestroyImmediate(wall);
}

TEST_F(CameraCollisionTest, ColliderClassesDecideWhatBlocksAndWhatFades) {
    UseAlgorithm("Simple");
    struct Case {
        const char* name;
        void (*mark)(GameObject*);
        ViewCollision::CollisionClass kind;
        bool blocks, fades;
    };
    const Case cases[] = {
        {"plain", [](GameObject*) {}, ViewCollision::CollisionClass::Collision, true, false},
        {"trigger", [](GameObject* g) { g->GetComponent<BoxCollider>()->set_isTrigger(true); },
         ViewCollision::CollisionClass::Trigger, false, false},
        {"ignore component", [](GameObject* g) { g->AddComponent<IgnoreCollision>(); },
         ViewCollision::CollisionClass::Ignore, false, false},
        {"ignore tag", [](GameObject* g) { g->tag = "Player"; }, ViewCollision::CollisionClass::Ignore, false, false},
        {"transparent component", [](GameObject* g) { g->AddComponent<TransparentCollision>(); },
         ViewCollision::CollisionClass::IgnoreTransparent, false, true},
        {"transparent tag", [](GameObject* g) { g->tag = "CameraTransparent"; },
         ViewCollision::CollisionClass::IgnoreTransparent, false, true},
        // Listed only for the fly mode, while no mode is active: it blocks.
        {"ignore in fly mode only",
         [](GameObject* g) { g->AddComponent<IgnoreCollision>()->NeededCameraMods = {CameraMode::Type::Fly}; },
         ViewCollision::CollisionClass::Collision, true, false},
    };
    for (const Case& c : cases) {
        GameObject* wall = Wall(3.0f, c.name);
        c.mark(wall);
        Physics::SyncTransforms();
        EXPECT_EQ(collision->GetCollisionClass(wall->GetComponent<BoxCollider>()), c.kind) << c.name;
        EXPECT_FLOAT_EQ(Distance(4.0f), c.blocks ? 2.5f : 4.0f) << c.name;
        EXPECT_EQ(TransparencyManager::Instance()->IsTracked(wall), c.fades) << c.name;
        Object::DestroyImmediate(wall);
        Frames(20);   // any fade ends and the object is dropped
    }
}

TEST_F(CameraCollisionTest, ATransparentObjectBeyondTheFirstWallStillFades) {
    UseAlgorithm("Simple");
    GameObject* wall = Wall(2.0f);
    GameObject* glass = Wall(3.5f, "Glass");
    glass->AddComponent<TransparentCollision>();
    EXPECT_FLOAT_EQ(Distance(6.0f), 1.5f);
    EXPECT_TRUE(TransparencyManager::Instance()->IsTracked(glass));
    EXPECT_FALSE(TransparencyManager::Instance()->IsTracked(wall));
}

TEST_F(CameraCollisionTest, TheLookPointIsPulledTowardTheHeadBeforeGeometry) {
    // Head at (0, -1, 0), look point at the origin: a ceiling between them.
    struct Case {
        float ceilingY;   // underside of the ceiling
        float ratio;
    };
    // "TargetSphereRadius" 0.5: the hit distance less 0.5 over the 1 unit between them;
    // nothing is seen beyond 1.5 from the head.
    const Case cases[] = {{-0.2f, 0.3f}, {0.0f, 0.5f}, {0.4f, 0.9f}, {0.6f, 1.0f}, {-0.6f, 0.0f}};
    for (const Case& c : cases) {
        GameObject* ceiling = GameObject::Create("Ceiling");
        ceiling->transform()->set_position(Vector3(0, c.ceilingY + 0.5f, 0));
        ceiling->AddComponent<BoxCollider>()->set_size(Vector3(10, 1, 10));
        Physics::SyncTransforms();
        float ratio = -1.0f;
        Distance(4.0f, &ratio);
        EXPECT_NEAR(ratio, c.ratio, 1e-4f) << c.ceilingY;
        Object::DestroyImmediate(ceiling);
    }
}

TEST_F(CameraCollisionTest, DisabledCollisionGivesTheWantedDistanceAndStillSwitchesTheNearClip) {
    GameObject* wall = Wall(1.0f);
    collision->Enable(false);
    float ratio = 0.0f;
    EXPECT_FLOAT_EQ(Distance(4.0f, &ratio), 4.0f);
    EXPECT_FLOAT_EQ(ratio, 1.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);
    EXPECT_FLOAT_EQ(Distance(1.5f, &ratio), 1.5f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, CameraCollision::LowDistanceNearClipPlanes);
    collision->Enable(true);
    EXPECT_FLOAT_EQ(Distance(4.0f), 0.5f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, CameraCollision::LowDistanceNearClipPlanes);
    Object::DestroyImmediate(wall);
    EXPECT_FLOAT_EQ(Distance(4.0f), 4.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);
}

TEST_F(CameraCollisionTest, AlgorithmsByName) {
    EXPECT_NE(collision->GetCollisionAlgorithm("Simple"), nullptr);
    EXPECT_NE(collision->GetCollisionAlgorithm("Spherical"), nullptr);
    EXPECT_NE(collision->GetCollisionAlgorithm("Volumetric"), nullptr);
    EXPECT_EQ(collision->GetCollisionAlgorithm("volumetric"), nullptr);
    EXPECT_EQ(collision->GetCollisionAlgorithm(""), nullptr);
    // A set naming no strategy: the wanted distance, with one error logged.
    config->SetSelection("Default", "CollisionAlgorithm", 7);
    Frame();
    GameObject* wall = Wall(1.0f);
    EXPECT_FLOAT_EQ(Distance(4.0f), 4.0f);
    EXPECT_FLOAT_EQ(Distance(4.0f), 4.0f);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    Object::DestroyImmediate(wall);
}

TEST_F(CameraCollisionTest, TheConeCastsARayForEveryStepBelowItsSegmentCount) {
    // The cone's rays start around the look point at i / k of a full turn about the view
    // while i < k: a fraction of a segment adds a ray, and a blend that lands a hair below a
    // whole number keeps that number of rays.
    struct Case {
        float segments;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {2.5f, {0.0f, 144.0f, 288.0f}},
        {2.99999976f, {0.0f, 120.0f, 240.0f}},
        {3.0f, {0.0f, 120.0f, 240.0f}},
        {4.0f, {0.0f, 90.0f, 180.0f, 270.0f}},
        {0.0f, {}},
    };
    const Vector3 target(0, 5, 0);
    const Vector3 dir = Vector3::forward;
    const Vector3 side = Vector3::Cross(dir, Vector3::up);
    const float inner = config->GetVector2("Default", "ConeRadius").x;
    for (const Case& c : cases) {
        config->SetFloat("Default", "ConeSegments", c.segments);
        Frames(30);   // the current values ease to the stored ones
        ASSERT_EQ(config->GetFloat("ConeSegments"), c.segments);
        VolumetricCollision cone(config);
        cone.Process(target, dir, 6.0f);
        size_t built = 0;
        for (const Ray& ray : cone.rays())
            if (ray.origin != Vector3::zero) ++built;
        ASSERT_EQ(built, c.angles.size()) << c.segments;
        for (size_t i = 0; i < c.angles.size(); ++i) {
            const Vector3 expected = target + Quaternion::AngleAxis(c.angles[i], dir) * (side * inner);
            EXPECT_NEAR((cone.rays()[i].origin - expected).magnitude(), 0.0f, 1e-4f)
                << c.segments << " ray " << i;
        }
    }
}

} // namespace
