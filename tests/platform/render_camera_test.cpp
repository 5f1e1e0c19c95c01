/*
 * Tests the camera from projection to visibility. Known pixels fix the conventions first: screen
 * points in pixels from the lower left, with z as the depth in front of the camera. Round trips
 * then check that points, rays and matrices agree with each other, and the remaining tests cover
 * the choice of main camera and frustum culling, ending with a renderer's visibility. The tests
 * change camera and object state step by step and query again at once, so the order of their
 * statements matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/geometry_utility.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class CameraTest : public fixtures::EngineTest {
protected:
    // The game object holds the camera, so tests destroy or deactivate a camera through its
    // gameObject(). Passing false for main leaves the tag unset, which keeps the camera from being
    // picked as the main one.
    Camera* NewCamera(const std::string& name, const Vector3& position, const Vector3& euler, bool main = true) {
        auto* go = GameObject::Create(name);
        if (main) go->tag = "MainCamera";
        go->transform()->set_position(position);
        go->transform()->set_eulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
};

TEST_F(CameraTest, KnownPixelsOfThePinholeAndOrthographicCameras) {
    Camera* cam = NewCamera("cam", Vector3::zero, Vector3::zero);
    // Half the view height at depth 10, for a vertical half angle of 30 degrees: 10 * tan(30°) is
    // about 5.77. Multiplying by 1920 / 1080 gives a half width of about 10.26, so (right, top)
    // must land on the upper right corner of the screen.
    const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    const float right = top * 1920.0f / 1080.0f;
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {960, 540, 10}, 1e-3f);
    ExpectNear(cam->WorldToScreenPoint({right, top, 10}), {1920, 1080, 10}, 0.05f);
    ExpectNear(cam->WorldToViewportPoint({-right, -top, 10}), {0, 0, 10}, 1e-5f);
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -5}).z, 0.0f) << "behind the camera: negative depth";

    cam->orthographic = true;
    // The size is half the view height in world units. At 16:9 the half width is about 8.89, and
    // the depth of 30 used below does not move the point on the screen.
    cam->orthographicSize = 5.0f;
    ExpectNear(cam->WorldToScreenPoint({5.0f * 1920.0f / 1080.0f, 5.0f, 30.0f}), {1920, 1080, 30}, 0.05f);

    cam->orthographic = false;
    // The rectangle is a fraction of the screen, here its right half. The view centre moves to 960
    // + 960 / 2 = 1440 pixels, and the aspect follows the rectangle rather than the whole screen.
    cam->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(cam->pixelRect(), Rect(960, 0, 960, 1080));
    EXPECT_FLOAT_EQ(cam->aspect(), 960.0f / 1080.0f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {1440, 540, 10}, 1e-3f);
    // The pixel size follows the current resolution: half of 800 is 400.
    Screen::SetResolution(800, 600);
    EXPECT_EQ(cam->pixelWidth(), 400);
}

TEST_F(CameraTest, ProjectionsRoundTripThroughScreenPointsAndRays) {
    struct Case {
        bool orthographic;
        Vector3 position;
        Vector3 euler;
        Rect rect;
    };
    const Case cases[] = {
        {false, {0, 2, -10}, {10, 20, 0}, Rect(0, 0, 1, 1)},
        {false, {50, 30, 40}, {35, 200, 5}, Rect(0.1f, 0.2f, 0.5f, 0.6f)},
        {true, {0, 100, 0}, {90, 0, 0}, Rect(0, 0, 1, 1)},
        {true, {-30, 3, 0}, {15, 60, 0}, Rect(0.25f, 0, 0.5f, 1)},
    };
    const Vector3 points[] = {{1, 2, 3}, {-4, 0.5f, 12}, {20, -3, 30}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.orthographic ? "ortho " : "persp ") << c.position);
        Camera* cam = NewCamera("cam", c.position, c.euler);
        cam->orthographic = c.orthographic;
        cam->orthographicSize = 20.0f;
        cam->rect = c.rect;
        int tested = 0;
        for (const Vector3& p : points) {
            const Vector3 screen = cam->WorldToScreenPoint(p);
            if (screen.z <= cam->nearClipPlane) continue;   // behind or too close: no ray to test
            ++tested;
            ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f);

            const Ray ray = cam->ScreenPointToRay(screen);
            const Vector3 toPoint = p - ray.origin;
            // Distance along the ray to the foot of the perpendicular from the point. Subtracting
            // that part of toPoint leaves the sideways offset, which must be nearly zero. This
            // relies on the ray direction having unit length.
            const float along = Vector3::Dot(toPoint, ray.direction);
            EXPECT_GT(along, 0.0f);
            EXPECT_NEAR((toPoint - ray.direction * along).magnitude(), 0.0f, 2e-3f) << "the ray passes through";
            EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-4f) << "from the near plane";
            // Orthographic rays are parallel to the view axis wherever they start on the screen.
            if (c.orthographic) ExpectNear(ray.direction, cam->transform()->forward(), 1e-5f);

            // The matrices agree with the conversions.
            const Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(p.x, p.y, p.z, 1.0f);
            const Vector3 viewport = cam->WorldToViewportPoint(p);
            // Dividing by w gives coordinates from -1 to 1, and the shift and halving bring them
            // to the viewport's 0 to 1: a clip x of 0 becomes 0.5.
            EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, viewport.y, 1e-4f);
            ExpectNear(cam->cameraToWorldMatrix().MultiplyPoint(cam->worldToCameraMatrix().MultiplyPoint(p)), p, 1e-3f);
        }
        // Guards the skip above: at least three of the four points must have been tested, or a
        // broken depth could let the case pass unchecked.
        EXPECT_GE(tested, 3);
        // Removes the camera at once, so that the next case starts without it.
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* minimap = NewCamera("MiniMap", Vector3::zero, Vector3::zero, false);
    minimap->depth = 2.0f;
    Camera* first = NewCamera("First", Vector3::zero, Vector3::zero);
    Camera* second = NewCamera("Second", Vector3::zero, Vector3::zero);
    // Second now sorts ahead of First by depth, yet First stays the main camera: depth orders the
    // list but does not decide which one is main.
    second->depth = -1.0f;
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{second, first, minimap})) << "by depth";

    first->set_enabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Deactivating the game object takes its camera out just as disabling the component does. Only
    // the untagged minimap remains, so the count is 1 while there is no main camera.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    first->set_enabled(true);
    EXPECT_EQ(Camera::main(), first);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, FrustumCullsBoxes) {
    Camera* cam = NewCamera("cam", Vector3::zero, Vector3::zero);
    cam->farClipPlane = 100.0f;
    const auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    // Each normal points inwards: the centre of the view is on the positive side of all six.
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({0, 0, 50}), 0.0f);
    // The origin lies 0.3 in front of the near plane, on its outer side, hence the negative
    // distance. Against the far plane it is 100 inside.
    EXPECT_NEAR(planes[4].GetDistanceToPoint(Vector3::zero), -0.3f, 1e-4f) << "near plane";
    EXPECT_NEAR(planes[5].GetDistanceToPoint(Vector3::zero), 100.0f, 1e-2f) << "far plane";

    // About 11.55. The top plane is tilted by 30 degrees, so a centre raised by h above this edge
    // is only h * cos(30°) outside it: 0.2 gives about 0.173, too far for the small box to reach
    // back, while 0.04 gives about 0.035 and the box still crosses the plane.
    const float edge = 20.0f * std::tan(30.0f * Mathf::Deg2Rad);   // top of the view at 20 m
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    const Case cases[] = {
        {"ahead", Bounds({0, 0, 20}, {1, 1, 1}), true},
        {"behind", Bounds({0, 0, -5}, {1, 1, 1}), false},
        {"beyond the far plane", Bounds({0, 0, 101}, {1, 1, 1}), false},
        {"straddling the far plane", Bounds({0, 0, 100}, {1, 1, 1}), true},
        {"just above the top", Bounds({0, edge + 0.2f, 20}, {0.1f, 0.1f, 0.1f}), false},
        {"touching the top", Bounds({0, edge + 0.04f, 20}, {0.1f, 0.1f, 0.1f}), true},
        {"around the camera", Bounds(Vector3::zero, {10, 10, 10}), true},
        {"far to the left", Bounds({-200, 0, 20}, {1, 1, 1}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.visible) << c.what;

    // A renderer is visible through any enabled camera whose culling mask has its layer.
    auto* box = GameObject::Create("box");
    box->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    auto* renderer = box->AddComponent<MeshRenderer>();
    box->transform()->set_position({0, 0, 20});
    EXPECT_TRUE(renderer->isVisible());
    box->layer = 5;
    // Clears bit 5 alone, so the camera still draws every layer except the box's.
    cam->cullingMask = ~(1 << 5);
    EXPECT_FALSE(renderer->isVisible());
    // All bits set again. Each cause of invisibility is undone before the next is tried, so that
    // every false result has a single reason.
    cam->cullingMask = -1;
    renderer->set_enabled(false);
    EXPECT_FALSE(renderer->isVisible());
    renderer->set_enabled(true);
    box->transform()->set_position({0, 0, -20});
    EXPECT_FALSE(renderer->isVisible());
    // Half a turn about the vertical axis points the view along negative z, where the box now
    // stands 20 units ahead.
    cam->transform()->set_eulerAngles({0, 180, 0});
    EXPECT_TRUE(renderer->isVisible()) << "the camera turned round";
}

} // namespace
