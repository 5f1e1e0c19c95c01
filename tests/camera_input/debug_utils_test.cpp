/*
 * Debugging helpers are run against real engine objects here: visibility switches, a generated
 * ring mesh, a keyed profiler, services under the camera root, debug spheres, near plane corners
 * and the cursor lock. Each test builds the objects it needs, calls the helper and reads back the
 * state of the objects, the mesh or the log. Spheres and the cursor lock act on frames, so those
 * tests step the engine between call and check. The drawing switch and the cursor state are static
 * and outlive a test, so they are put back afterwards.
 */
#include <gtest/gtest.h>

#include <regex>

#include "camera_input/camera/camera_instance.h"
#include "camera_input/math/math.h"
#include "camera_input/utils/debug.h"
#include "camera_input/utils/cursor_locking.h"
#include "camera_input/utils/debug_draw.h"
#include "camera_input/utils/profiler.h"
#include "camera_input/utils/ring_primitive.h"
#include "platform/physics/box_collider.h"
#include "platform/render/render.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class DebugUtilsTest : public fixtures::EngineTest {};

TEST_F(DebugUtilsTest, SwitchesAreNullSafe) {
    utils::Debug::SetActive(nullptr, true);
    utils::Debug::SetActiveRecursively(nullptr, false);
    utils::Debug::SetVisible(nullptr, false);
    utils::Debug::Destroy(nullptr);
    EXPECT_FALSE(utils::Debug::IsActive(nullptr));

    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    // Hides the child through its own flag, so that the recursive call further down has something
    // to undo.
    utils::Debug::SetActive(child, false);
    EXPECT_FALSE(utils::Debug::IsActive(child));
    EXPECT_TRUE(utils::Debug::IsActive(parent));
    utils::Debug::SetActiveRecursively(parent, false);
    EXPECT_FALSE(parent->activeSelf());
    // activeSelf is an object's own flag, so switching on just the parent would leave the child at
    // false. Its being true shows that the call reaches the children.
    utils::Debug::SetActiveRecursively(parent, true);
    EXPECT_TRUE(parent->activeSelf());
    EXPECT_TRUE(child->activeSelf());

    utils::Debug::Assert(true, "fine");
    // A failed assert logs an error and lets the program go on; a passed one logs nothing, not
    // even its message.
    utils::Debug::Assert(false, "broken");
    EXPECT_TRUE(log.Contains(LogType::Error, "Assert! broken"));
    EXPECT_FALSE(log.ContainsSubstring("fine"));
}

TEST_F(DebugUtilsTest, VisibilityAndCentroidOfRenderers) {
    GameObject* root = GameObject::Create("Body");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    for (GameObject* part : {a, b}) {
        part->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
        part->AddComponent<MeshRenderer>();
    }
    a->transform()->set_position(Vector3(2, 0, 0));
    b->transform()->set_position(Vector3(0, 4, 0));
    // The mean of the two parts, ((2 + 0) / 2, (0 + 4) / 2, 0). The root has no renderer and does
    // not pull the result towards the origin.
    EXPECT_EQ(utils::Debug::GetCentroid(root), Vector3(1, 2, 0));

    b->SetActive(false);
    utils::Debug::SetVisible(root, false);
    EXPECT_FALSE(a->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(b->GetComponent<MeshRenderer>()->enabled());   // inactive child left alone
    // The third argument extends the search to inactive objects, so the renderer skipped before is
    // now switched off.
    utils::Debug::SetVisible(root, false, true);
    EXPECT_FALSE(b->GetComponent<MeshRenderer>()->enabled());

    a->AddComponent<BoxCollider>();
    b->AddComponent<BoxCollider>();
    // "B" is still inactive here, yet its collider changes: this switch covers inactive children
    // without being asked.
    utils::Debug::EnableCollider(root, false);
    EXPECT_FALSE(a->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(b->GetComponent<BoxCollider>()->enabled());
    utils::Debug::EnableCollider(root, true);
    EXPECT_TRUE(b->GetComponent<BoxCollider>()->enabled());

    GameObject* bare = GameObject::Create("Bare");
    bare->transform()->set_position(Vector3(5, 6, 7));
    // With no renderers to average, the object's own position is the answer.
    EXPECT_EQ(utils::Debug::GetCentroid(bare), Vector3(5, 6, 7));
}

TEST_F(DebugUtilsTest, RingMeshIsClampedAndBuiltSegmentBySegment) {
    Mesh mesh;
    utils::RingPrimitive::GenerateInto(mesh, 2.0f, 1.0f, 0.5f, 2);   // 2 segments become 3
    // Each segment adds an outer vertex at an even index and an inner one at an odd index, so 3
    // segments give 6 vertices.
    ASSERT_EQ(mesh.vertexCount(), 6);
    // Segment i joins vertices 2i and 2i + 1 to the next pair with two triangles. The last segment
    // has no next pair and wraps to vertices 0 and 1, which closes the ring without duplicate
    // vertices.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{1, 0, 3, 0, 2, 3, 3, 2, 5, 2, 4, 5, 5, 4, 1, 4, 0, 1}));
    EXPECT_EQ(mesh.vertices()[0], Vector3(0, 0, 1));      // theta 0: along z
    // The inner edge is the radius less the thickness: 1 - 0.5 = 0.5 along z.
    EXPECT_EQ(mesh.vertices()[1], Vector3(0, 0, 0.5f));
    // Vertex 2 is the outer vertex of segment 1, a third of a turn on: 2 * sin(120 degrees) is
    // about 1.732.
    EXPECT_NEAR(mesh.vertices()[2].x, 2.0f * std::sin(2.0f * Mathf::PI / 3.0f), 1e-5f);
    EXPECT_EQ(mesh.uv[0], Vector2(0.5f, 0.5f + 1.0f));     // outer: radiusA / radiusB * 0.5
    EXPECT_EQ(mesh.uv[1], Vector2(0.5f, 1.0f));            // inner: 0.5
    for (const Vector3& n : mesh.normals) EXPECT_EQ(n, Vector3(0, -1, 0));
    // The bounds follow the vertices and not the ideal ellipse: no vertex of a triangle lies on
    // the x axis, so the extent is 1.732 and not 2.
    EXPECT_NEAR(mesh.bounds.extents.x, 2.0f * std::sin(2.0f * Mathf::PI / 3.0f), 1e-5f);

    // Thickness above a radius puts the inner edge on the other side of the centre.
    utils::RingPrimitive::GenerateInto(mesh, 1.0f, 1.0f, 1.5f, 4);
    // 1 - 1.5 = -0.5, so the inner vertex is carried past the centre and not held at 0.
    EXPECT_EQ(mesh.vertices()[1], Vector3(0, 0, -0.5f));
    // Values beyond the limits are clamped.
    utils::RingPrimitive::GenerateInto(mesh, 500.0f, 0.0f, -3.0f, 1000);
    // 1000 segments are cut to 100, which gives 200 vertices.
    EXPECT_EQ(mesh.vertexCount(), 200);
    EXPECT_EQ(mesh.vertices()[0], Vector3(0, 0, 0));
    // Vertex 50 is the outer one of segment 25, and 25 of 100 segments are 90 degrees. There x
    // equals radiusA, cut from 500 to 100.
    EXPECT_NEAR(mesh.vertices()[50].x, 100.0f, 1e-4f);   // a quarter turn: radiusA 100
    // The outer coordinate divides by radiusB, which is 0 here, so without a guard it would be
    // infinite or NaN.
    for (const Vector2& uv : mesh.uv) EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
}

TEST_F(DebugUtilsTest, RingObjectFacesUpAndRegenerates) {
    GameObject* ring = utils::RingPrimitive::Create(1.0f, 1.0f, 0.2f, 8, Color::red);
    EXPECT_EQ(ring->name, "DebugRing");
    auto* renderer = ring->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->color(), Color::red);
    // The mesh normals point down in local space, so the object is turned over to make its face
    // look up in the world.
    EXPECT_EQ(ring->transform()->TransformDirection(Vector3(0, -1, 0)), Vector3(0, 1, 0));
    // Held across the next call on purpose: Generate has to refill this same mesh, as 12 segments
    // then show up as 24 vertices through the old pointer.
    auto mesh = ring->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(mesh->vertexCount(), 16);
    utils::RingPrimitive::Generate(ring, 1.0f, 1.0f, 0.2f, 12);
    EXPECT_EQ(mesh->vertexCount(), 24);
}

TEST_F(DebugUtilsTest, ProfilerReportsOneLinePerKeyInOrder) {
    // The two timings overlap, so each key must keep its own clock rather than share a stack or a
    // single start time.
    utils::Profiler::Start("Update");
    utils::Profiler::Start("Collision");
    utils::Profiler::Stop("Update");
    utils::Profiler::Stop("Collision");
    utils::Profiler::Start("Update");   // restarts from zero, keeps its place
    utils::Profiler::Stop("Update");
    const auto lines = utils::Profiler::GetResults();
    // Timing "Update" a second time replaces its result and adds no third line.
    ASSERT_EQ(lines.size(), 2u);
    const std::regex form(R"((\w+) (\d+) \[ms\] \| (\d+) \[us\])");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, form)) << lines[0];
    EXPECT_EQ(m[1], "Update");
    // Milliseconds must be rounded down from the microseconds: 1500 us may show as 1 ms, since
    // 1000 <= 1500, but 2 ms would fail.
    EXPECT_LE(std::stol(m[2]) * 1000, std::stol(m[3]));
    ASSERT_TRUE(std::regex_match(lines[1], m, form)) << lines[1];
    EXPECT_EQ(m[1], "Collision");
    // Stopping a key that was never started is a caller error.
    EXPECT_THROW(utils::Profiler::Stop("Never"), Failure);
}

TEST_F(DebugUtilsTest, CameraRootAndItsServices) {
    GameObject* root = CameraInstance::GetCameraRoot();
    EXPECT_EQ(root->name, "GameCamera");
    // The root is made on first use and then handed out again, so repeated calls don't pile up
    // camera objects.
    EXPECT_EQ(CameraInstance::GetCameraRoot(), root);

    // A service already under the root is found, even on an inactive object.
    GameObject* holder = GameObject::Create("Existing", root->transform());
    auto* draw = holder->AddComponent<utils::DebugDraw>();
    holder->SetActive(false);
    // The holder is called "Existing", so the search goes by component type. The name argument
    // matters when an object has to be created.
    EXPECT_EQ(CameraInstance::CreateInstance<utils::DebugDraw>("DebugDraw"), draw);

    // After a reset a new root is made; a missing service gets its own object.
    Engine::Instance().Reset();
    GameObject* fresh = CameraInstance::GetCameraRoot();
    EXPECT_NE(fresh, nullptr);
    auto* made = CameraInstance::CreateInstance<utils::DebugDraw>("DebugDraw");
    EXPECT_EQ(made->gameObject()->name, "DebugDraw");
    // A created service goes under the current root, where the next lookup will find it.
    EXPECT_EQ(made->transform()->parent(), fresh->transform());
}

TEST_F(DebugUtilsTest, DebugSpheresShowForTheirFramesAndFollowTheSwitch) {
    // No DebugDraw was set up beforehand; the static call creates the service itself.
    utils::DebugDraw::Sphere(Vector3(1, 2, 3), 2.0f, Color::green, 3);
    utils::DebugDraw* draw = utils::DebugDraw::Instance();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->gameObject()->name, "DebugDraw");
    // A new sphere goes into the last empty slot, at the position, its scale as created.
    GameObject* sphere = draw->dbgObjects.back().obj.get();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(sphere->transform()->localScale(), Vector3::one);
    EXPECT_EQ(sphere->transform()->parent(), draw->debugRoot->transform());

    // A count of 3 keeps the sphere visible through three frames, and the fourth takes the timer
    // below zero and hides it.
    Frames(3);
    EXPECT_TRUE(sphere->activeSelf());
    Frame();
    EXPECT_FALSE(sphere->activeSelf());   // timer below 0

    // A hidden sphere is reused, now with the scale asked for.
    utils::DebugDraw::Sphere(Vector3(0, 1, 0), 2.0f, Color::blue, 5);
    // The same object comes back, so repeated drawing does not create a new sphere per call.
    EXPECT_TRUE(sphere->activeSelf());
    EXPECT_EQ(sphere->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(sphere->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color::blue);

    // The switch is read on the next frame and hides the shared root, which takes the spheres
    // below it along without touching their own flags.
    utils::DebugDraw::Enabled = false;
    Frame();
    EXPECT_FALSE(draw->debugRoot->activeSelf());
    utils::DebugDraw::Enabled = true;
    Frame();
    EXPECT_TRUE(draw->debugRoot->activeSelf());
}

TEST_F(DebugUtilsTest, NearPlaneCorners) {
    GameObject* go = GameObject::Create("Cam");
    auto* camera = go->AddComponent<Camera>();
    camera->nearClipPlane = 0.5f;
    camera->fieldOfView = 90.0f;
    go->transform()->set_position(Vector3(0, 1, 0));
    const auto corners = Math::GetNearPlanePoints(*camera);
    const float halfHeight = 0.5f;   // tan(45) * near
    // The width depends on the screen, so it is taken from the camera's aspect instead of a fixed
    // number.
    const float halfWidth = halfHeight * camera->aspect();
    // The order is bottom left, top left, top right, bottom right. The camera stands at height 1
    // and looks along z, so y is 0.5 or 1.5 and z is the near distance.
    const Vector3 expected[] = {{-halfWidth, 1 - halfHeight, 0.5f}, {-halfWidth, 1 + halfHeight, 0.5f},
                                {halfWidth, 1 + halfHeight, 0.5f}, {halfWidth, 1 - halfHeight, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[static_cast<size_t>(i)].x, expected[i].x, 1e-4f);
        EXPECT_NEAR(corners[static_cast<size_t>(i)].y, expected[i].y, 1e-4f);
        EXPECT_NEAR(corners[static_cast<size_t>(i)].z, expected[i].z, 1e-4f);
    }
}

} // namespace
} // namespace game

namespace game {
namespace {

class CursorLockingTest : public fixtures::EngineTest {
protected:
    void TearDown() override {
        // The cursor state is static, so a locked or hidden cursor would carry over into later
        // tests.
        Cursor::lockState = CursorLockMode::None;
        Cursor::visible = true;
        EngineTest::TearDown();
    }
};

TEST_F(CursorLockingTest, TheFlagFollowsTheLockAndTheKeys) {
    EXPECT_FALSE(utils::CursorLocking::IsLocked);   // nothing locks by default
    auto* locking = GameObject::Create("Cursor")->AddComponent<utils::CursorLocking>();
    locking->LockKey = KeyCode::L;
    locking->UnlockKey = KeyCode::Escape;
    // LockCursor is the state asked for; IsLocked and the cursor's own fields show what a frame
    // made of it.
    locking->LockCursor = true;
    Frame();
    EXPECT_TRUE(utils::CursorLocking::IsLocked);
    EXPECT_FALSE(Cursor::visible);

    Input::TapKey(KeyCode::Escape);
    Frame();
    EXPECT_FALSE(locking->LockCursor);
    // Unlocking confines the cursor to the window and shows it, rather than setting the lock state
    // to None.
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Confined);
    EXPECT_TRUE(Cursor::visible);
    // The key changes the request and the lock state within its own frame; the flag is checked
    // after one more, and the same goes for locking again below.
    Frame();
    EXPECT_FALSE(utils::CursorLocking::IsLocked);

    Input::TapKey(KeyCode::L);
    Frame();
    EXPECT_TRUE(locking->LockCursor);
    Frame();
    EXPECT_TRUE(utils::CursorLocking::IsLocked);
}

} // namespace
} // namespace game
