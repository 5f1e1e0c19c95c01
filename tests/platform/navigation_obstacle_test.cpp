// Obstacles on the tile cache: carving blocks paths and lifts when switched off, moving
// obstacles carve once they rest, and agents steer around obstacles that do not carve.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/navigation/navigation.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(position);
    go->AddComponent<NavMeshSource>()->size = size;
    return go;
}

float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z)); }

class NavMeshObstacleTest : public fixtures::EngineTest {
protected:
    // Ground 30 x 20 split by a wall along x = 0 with a 4 m gate at z = 0 (|z| < 2).
    void GatedField() {
        Box("Ground", Vector3(0, -0.5f, 0), Vector3(30, 1, 20));
        Box("WallNorth", Vector3(0, 1, 6), Vector3(1, 2, 8));    // z 2..10
        Box("WallSouth", Vector3(0, 1, -6), Vector3(1, 2, 8));   // z -10..-2
    }
    // A carving box filling the gate.
    NavMeshObstacle* GateBlock() {
        GameObject* go = GameObject::Create("Car");
        go->transform()->set_position(Vector3(0, 0.9f, 0));   // its underside 0.3 m above the road
        auto* obstacle = go->AddComponent<NavMeshObstacle>();
        obstacle->shape = NavMeshObstacleShape::Box;
        obstacle->size = Vector3(1.8f, 1.2f, 4.2f);
        obstacle->carving = true;
        obstacle->carveOnlyStationary = false;
        return obstacle;
    }
    NavMeshPathStatus StatusThroughGate() {
        NavMeshPath path;
        if (!NavMesh::CalculatePath(Vector3(-8, 0, 0), Vector3(8, 0, 0), NavMesh::AllAreas, path))
            return NavMeshPathStatus::PathInvalid;
        return path.status;
    }
};

TEST_F(NavMeshObstacleTest, CarvingObstacleBlocksPathsUntilSwitchedOff) {
    GatedField();
    EXPECT_EQ(StatusThroughGate(), NavMeshPathStatus::PathComplete);

    NavMeshObstacle* block = GateBlock();
    auto& world = SceneManager::GetActiveScene().Service<NavMeshWorld>();
    Frame();
    EXPECT_TRUE(block->isCarved());
    EXPECT_EQ(world.carvedObstacleCount(), 1);
    EXPECT_EQ(StatusThroughGate(), NavMeshPathStatus::PathPartial);

    // An agent sent through stops on its side of the gate.
    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->set_position(Vector3(-8, 0, 0));
    auto* agent = walker->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination(Vector3(8, 0, 0)));
    Frames(300);
    EXPECT_LT(walker->transform()->position().x, -0.9f);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);

    // Switched off (disabled, then destroyed), the gate opens again and the agent walks on.
    struct Case {
        const char* how;
        bool destroy;
    } cases[] = {{"disabled", false}, {"destroyed", true}};
    for (const Case& c : cases) {
        if (c.destroy) {
            block = GateBlock();
            Frame();
            ASSERT_EQ(StatusThroughGate(), NavMeshPathStatus::PathPartial) << c.how;
            Object::Destroy(block->gameObject());
        } else {
            block->set_enabled(false);
        }
        Frame();
        Frame();
        EXPECT_EQ(world.carvedObstacleCount(), 0) << c.how;
        EXPECT_EQ(StatusThroughGate(), NavMeshPathStatus::PathComplete) << c.how;
    }
    ASSERT_TRUE(agent->SetDestination(Vector3(8, 0, 0)));
    Frames(300);
    EXPECT_LT(Flat(walker->transform()->position(), Vector3(8, 0, 0)), 0.1f);
}

TEST_F(NavMeshObstacleTest, MovingObstacleCarvesOnceItRests) {
    GatedField();
    NavMeshObstacle* block = GateBlock();
    block->carveOnlyStationary = true;
    block->carvingTimeToStationary = 0.5f;
    Transform* t = block->transform();
    t->set_position(Vector3(-10, 0.9f, 0));
    // Driven into the gate over a second, then parked.
    for (int i = 1; i <= 50; ++i) {
        t->set_position(Vector3(-10.0f + 0.2f * static_cast<float>(i), 0.9f, 0));
        Frame();
        EXPECT_FALSE(block->isCarved()) << i;
    }
    EXPECT_EQ(StatusThroughGate(), NavMeshPathStatus::PathComplete);
    Frames(20);   // 0.4 s
    EXPECT_FALSE(block->isCarved());
    Frames(6);
    EXPECT_TRUE(block->isCarved());
    EXPECT_EQ(StatusThroughGate(), NavMeshPathStatus::PathPartial);
    // Off again once it moves more than the threshold.
    t->set_position(t->position() + Vector3(0, 0, 0.5f));
    Frame();
    EXPECT_FALSE(block->isCarved());
}

TEST_F(NavMeshObstacleTest, RotatedBoxCarvesAlongItsYaw) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject* go = GameObject::Create("Beam");
    go->transform()->set_position(Vector3(0, 0.5f, 0));
    go->transform()->set_eulerAngles(Vector3(0, 30, 0));
    auto* beam = go->AddComponent<NavMeshObstacle>();
    beam->size = Vector3(8, 1, 0.4f);
    beam->carving = true;
    beam->carveOnlyStationary = false;
    Frame();
    ASSERT_TRUE(beam->isCarved());

    // The beam's local +x end lies along (cos 30, 0, -sin 30); its mirror image is open.
    const Vector3 onBeam = go->transform()->TransformPoint(Vector3(2.5f, 0, 0));
    ASSERT_NEAR(onBeam.z, -1.25f, 1e-3f);
    const Vector3 mirror(onBeam.x, 0, -onBeam.z);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(onBeam.x, 0, onBeam.z), hit, 0.3f, NavMesh::AllAreas));
    ASSERT_TRUE(NavMesh::SamplePosition(mirror, hit, 0.3f, NavMesh::AllAreas));
    EXPECT_LT(Flat(hit.position, mirror), 0.05f);
    // The carve is the beam grown by the agent radius, 0.2 + 0.5 m from its axis (to within
    // the voxel grid and the outline's simplification).
    const Vector3 inside = go->transform()->TransformPoint(Vector3(0, -0.5f, 0.45f));
    const Vector3 outside = go->transform()->TransformPoint(Vector3(0, -0.5f, 1.3f));
    EXPECT_FALSE(NavMesh::SamplePosition(inside, hit, 0.3f, NavMesh::AllAreas));
    ASSERT_TRUE(NavMesh::SamplePosition(outside, hit, 0.3f, NavMesh::AllAreas));
    EXPECT_LT(Flat(hit.position, outside), 0.05f);
}

TEST_F(NavMeshObstacleTest, AgentsSteerAroundObstaclesThatDoNotCarve) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(30, 1, 10));
    GameObject* post = GameObject::Create("Post");
    post->transform()->set_position(Vector3(0, 1, 0.05f));
    auto* obstacle = post->AddComponent<NavMeshObstacle>();
    obstacle->shape = NavMeshObstacleShape::Capsule;
    obstacle->radius = 0.5f;
    obstacle->height = 2.0f;

    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->set_position(Vector3(-8, 0, 0));
    auto* agent = walker->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination(Vector3(8, 0, 0)));
    float closest = 100.0f;
    for (int i = 0; i < 400 && (agent->hasPath() || agent->pathPending()); ++i) {
        Frame();
        closest = std::min(closest, Flat(walker->transform()->position(), post->transform()->position()));
    }
    EXPECT_FALSE(obstacle->isCarved());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_GT(closest, 0.8f);   // radii 0.5 and 0.5
    EXPECT_LT(Flat(walker->transform()->position(), Vector3(8, 0, 0)), 0.1f);
}

} // namespace
