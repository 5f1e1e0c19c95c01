// Agents on the Detour crowd: walking to destinations, arriving, stopping, following their
// objects, copies, and their life across enable, disable and scene loads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/navigation/navigation.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// Builds an object whose NavMeshSource is a box centred on the position: a centre at x 0 with
// width 1 spans -0.5 to 0.5. No test bakes explicitly, as the mesh is brought up to date by the
// queries and frames that follow.
GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                int area = NavMeshAreas::kWalkable) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(position);
    auto* source = go->AddComponent<NavMeshSource>();
    source->size = size;
    source->area = area;
    return go;
}

// The box is 1 high with its centre at -0.5, so the surface to walk on lies at y = 0.
GameObject* Ground(float width, float depth) { return Box("Ground", Vector3(0, -0.5f, 0), Vector3(width, 1, depth)); }

NavMeshAgent* Agent(const std::string& name, const Vector3& position) {
    // The object is moved before the component is added, so the agent never starts out at the
    // origin.
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(position);
    return go->AddComponent<NavMeshAgent>();
}

// Distance on the ground plane. Heights are left out because the mesh may lie slightly off the box
// tops and baseOffset lifts the pivot.
float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z)); }

class NavMeshAgentTest : public fixtures::EngineTest {
protected:
    // Frames until `done` or `seconds` have passed; whether it got done.
    template <class F>
    bool RunUntil(F done, float seconds, float dt = 0.02f) {
        // Counts simulated time, so 10 seconds at the default step is about 500 frames. The
        // condition is tested once after each frame and never before the first, which lets callers
        // gather measurements inside it.
        for (float t = 0.0f; t < seconds; t += dt) {
            Frame(dt);
            if (done()) return true;
        }
        return false;
    }
};

TEST_F(NavMeshAgentTest, WalksAroundAWallToItsDestination) {
    Ground(20, 20);
    // The ground reaches z -10 to 10, so both ends of the wall are open. From z = 0 the end at z =
    // 4 is nearer than the one at -8.
    Box("Wall", Vector3(0, 1, -2), Vector3(1, 2, 12));   // x -0.5..0.5, z -8..4
    NavMeshAgent* agent = Agent("Walker", Vector3(-4, 0, 0));
    Transform* t = agent->transform();
    const Vector3 goal(4, 0, 0);

    ASSERT_TRUE(agent->SetDestination(goal));
    // SetDestination only files a request. Until the next frame there is no path and the remaining
    // distance is infinite, so a waiting agent cannot be mistaken for one that has arrived, while
    // destination() already reports the goal.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_LT(Flat(agent->destination(), goal), 0.01f);

    Frame();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    NavMeshPath planned;
    // A separate query from the agent's present position gives a length to compare with, taken as
    // the sum of the straight pieces between corners.
    ASSERT_TRUE(NavMesh::CalculatePath(t->position(), goal, NavMesh::AllAreas, planned));
    float plannedLength = 0.0f;
    for (size_t i = 1; i < planned.corners.size(); ++i)
        plannedLength += Vector3::Distance(planned.corners[i - 1], planned.corners[i]);
    EXPECT_NEAR(agent->remainingDistance(), plannedLength, 0.2f);
    // Heading for the wall's near end first.
    EXPECT_GT(agent->steeringTarget().z, 4.0f);
    // Two corners would be a straight line, so more than two means that the path bends.
    EXPECT_GT(agent->path().corners.size(), 2u);

    float travelled = 0.0f;
    Vector3 last = t->position();
    bool throughWall = false;
    const bool arrived = RunUntil(
        [&] {
            const Vector3 p = t->position();
            travelled += Flat(p, last);
            last = p;
            // The wall is widened by 0.4, slightly less than the agent's radius of 0.5, to allow
            // small deviations. The flag stays set once raised, so a single bad frame is enough to
            // fail.
            throughWall |= std::fabs(p.x) < 0.5f + 0.4f && p.z < 4.0f + 0.4f && p.z > -8.0f - 0.4f;
            // With a stopping distance of 0 the agent drops its path on arrival, so losing the
            // path is the arrival signal here and in later tests.
            return !agent->hasPath();
        },
        10.0f);
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(throughWall);
    EXPECT_LT(Flat(t->position(), goal), 0.1f);
    EXPECT_NEAR(t->position().y, 0.0f, 0.15f);
    EXPECT_GT(travelled, 9.0f);   // 8 m straight through the wall
    // After arrival the distance reads 0 and the status stays complete, unlike the infinity of a
    // pending request.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // Turned to face the last leg, which runs from the wall's end down to the goal.
    EXPECT_GT(t->forward().x, 0.3f);
    EXPECT_LT(t->forward().z, 0.0f);
    // Still: no velocity after a few more frames.
    Frames(10);
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
}

TEST_F(NavMeshAgentTest, SteersAtTheFirstCornerWithItsSpeedAndAcceleration) {
    Ground(40, 10);
    NavMeshAgent* agent = Agent("Runner", Vector3(-15, 0, 0));
    agent->set_speed(6.0f);
    agent->set_acceleration(12.0f);
    ASSERT_TRUE(agent->SetDestination(Vector3(15, 0, 0)));
    Frame(0.1f);
    // On open ground the next corner is the destination, and the agent speeds up at 12 m/s².
    EXPECT_LT(Flat(agent->steeringTarget(), Vector3(15, 0, 0)), 0.01f);
    // One frame of 0.1 s at 12 m/s² gives 1.2 m/s.
    EXPECT_NEAR(agent->velocity().magnitude(), 1.2f, 0.05f);
    // The desired velocity is at full speed at once. Only the actual velocity is limited by the
    // acceleration.
    EXPECT_GT(agent->desiredVelocity().x, 5.9f);
    // Another second is ample, as reaching 6 m/s from rest takes 0.5 s. The goal is still far off,
    // so braking has not begun.
    Frames(20, 0.05f);
    EXPECT_NEAR(agent->velocity().magnitude(), 6.0f, 0.01f);
    // Equal x speed and total speed mean that it runs straight at the goal.
    EXPECT_NEAR(agent->velocity().x, 6.0f, 0.01f);
    // Paused time holds it.
    Time::timeScale = 0.0f;
    const Vector3 held = agent->nextPosition();
    Frames(10);
    EXPECT_EQ(agent->nextPosition().x, held.x);
    // The time scale is static and outlives this block, so it has to go back to 1 before the agent
    // can move again.
    Time::timeScale = 1.0f;
    Frame();
    EXPECT_GT(agent->nextPosition().x, held.x + 0.1f);
}

TEST_F(NavMeshAgentTest, BrakesAtTheStoppingDistanceAndHoldsWhileStopped) {
    Ground(40, 10);
    NavMeshAgent* agent = Agent("Walker", Vector3(-15, 0, 0));
    agent->stoppingDistance = 3.0f;
    ASSERT_TRUE(agent->SetDestination(Vector3(10, 0, 0)));
    ASSERT_TRUE(RunUntil([&] { return agent->remainingDistance() < 5.0f; }, 10.0f));

    // Brakes inside 3 m and stays there with its path.
    Frames(100);
    // Stopping at a non-zero distance keeps the path, so here hasPath() does not tell that the
    // agent is done.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(agent->remainingDistance(), 3.0f);
    // The lower bound shows that it came to rest soon after crossing the 3 m line and did not
    // creep on to the goal.
    EXPECT_GT(agent->remainingDistance(), 1.5f);
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);

    // isStopped holds it anywhere on the way, keeping the path; clearing it resumes.
    agent->stoppingDistance = 0.0f;
    // Set before another frame runs, because clearing the stopping distance alone would let the
    // agent walk on.
    agent->set_isStopped(true);
    // These frames let any movement die out before the reference position is taken.
    Frames(50);
    const Vector3 held = agent->transform()->position();
    Frames(20);
    EXPECT_LT(Flat(agent->transform()->position(), held), 1e-3f);
    EXPECT_TRUE(agent->hasPath());
    agent->set_isStopped(false);
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 5.0f));
    EXPECT_LT(Flat(agent->transform()->position(), Vector3(10, 0, 0)), 0.1f);
}

TEST_F(NavMeshAgentTest, AutoBrakingSlowsForTheEndAndItsAbsenceOvershoots) {
    Ground(60, 10);
    struct Case {
        bool autoBraking;
        float maxSpeedNearEnd;   // bounds of the speed 0.4 m before the end
        float minSpeedNearEnd;
        // The overshoot is the resting x, as the goal lies at 0. A negative value means that the
        // agent stopped short.
        float minOvershoot;
        float maxOvershoot;
    } cases[] = {
        {true, 2.6f, 1.0f, -0.1f, 0.01f},   // sqrt(2 * 8 m/s² * 0.4 m) = 2.53 m/s
        {false, 3.6f, 3.4f, 0.3f, 1.2f},   // stops from 3.5 m/s at 8 m/s²: about 0.77 m
    };
    for (const Case& c : cases) {
        NavMeshAgent* agent = Agent(c.autoBraking ? "Braking" : "Coasting", Vector3(-20, 0, 0));
        agent->autoBraking = c.autoBraking;
        ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, 0)));
        // At 3.5 m/s a frame of 0.02 s covers 0.07 m, so the speed is read at most that far past
        // the mark.
        ASSERT_TRUE(RunUntil([&] { return agent->transform()->position().x > -0.4f; }, 10.0f));
        const float speed = agent->velocity().magnitude();
        EXPECT_LE(speed, c.maxSpeedNearEnd) << c.autoBraking;
        EXPECT_GE(speed, c.minSpeedNearEnd) << c.autoBraking;
        Frames(100);
        EXPECT_FALSE(agent->hasPath()) << c.autoBraking;
        const float overshoot = agent->transform()->position().x;
        EXPECT_GE(overshoot, c.minOvershoot) << c.autoBraking;
        EXPECT_LE(overshoot, c.maxOvershoot) << c.autoBraking;
        // Removed at once, so the next agent has the lane to itself and does not steer around a
        // parked one.
        Object::DestroyImmediate(agent->gameObject());
    }
}

TEST_F(NavMeshAgentTest, FollowsItsObjectAndLeavesItWhenUpdatePositionIsOff) {
    Ground(40, 40);
    NavMeshAgent* agent = Agent("Hero", Vector3(0, 0, 0));
    agent->baseOffset = 1.0f;
    Transform* t = agent->transform();
    ASSERT_TRUE(agent->isOnNavMesh());
    Frame();
    EXPECT_NEAR(t->position().y, 1.0f, 0.15f);   // the pivot stands baseOffset above the mesh
    // nextPosition() includes baseOffset, so it can be compared directly with the object's
    // position.
    EXPECT_NEAR(agent->nextPosition().y, t->position().y, 1e-4f);

    // Moving the object moves the agent: a step slides, a jump teleports; the walk goes on.
    ASSERT_TRUE(agent->SetDestination(Vector3(10, 0, 10)));
    Frame();
    t->set_position(t->position() + Vector3(0.5f, 0, 0));
    Frame();
    // Half a metre counts as a step: the agent takes over the object's new position and keeps
    // walking.
    EXPECT_NEAR(agent->nextPosition().x, t->position().x, 1e-3f);
    // The y of 1 matches baseOffset, so the jump puts the agent's foot on the ground.
    t->set_position(Vector3(-10, 1, 10));
    Frame();
    EXPECT_LT(Flat(agent->nextPosition(), Vector3(-10, 0, 10)), 0.2f);
    // After a teleport the route may have to be planned anew, so a pending request is accepted as
    // well. The destination itself must survive.
    EXPECT_TRUE(agent->hasPath() || agent->pathPending());
    EXPECT_LT(Flat(agent->destination(), Vector3(10, 0, 10)), 0.01f);

    // With updatePosition off the agent walks on and the object stays.
    agent->updatePosition = false;
    const Vector3 parked = t->position();
    Frames(25);
    EXPECT_EQ(t->position().x, parked.x);
    // The object is parked while the agent goes on, so from here the two positions differ on
    // purpose.
    EXPECT_GT(agent->nextPosition().x, parked.x + 1.0f);
    // Switched on again, the object jumps to the agent.
    agent->updatePosition = true;
    Frame();
    EXPECT_LT(Flat(t->position(), agent->nextPosition()), 1e-3f);

    // Move and nextPosition slide over the mesh; they never leave it.
    const Vector3 before = agent->nextPosition();
    // Move acts immediately, without waiting for a frame.
    agent->Move(Vector3(0, 0, -1));
    EXPECT_NEAR(agent->nextPosition().z, before.z - 1.0f, 0.05f);
    // The ground ends at x = 20, so the request for 100 is cut off near the edge, a little inside
    // it because the mesh keeps clear of borders. The object follows in the same call.
    agent->set_nextPosition(Vector3(100, 1, before.z));
    EXPECT_LT(agent->nextPosition().x, 20.0f);
    EXPECT_GT(agent->nextPosition().x, 18.0f);
    EXPECT_LT(Flat(t->position(), agent->nextPosition()), 1e-3f);
}

TEST_F(NavMeshAgentTest, WarpResetPathAndOffMeshCalls) {
    Ground(20, 20);
    NavMeshAgent* agent = Agent("Walker", Vector3(-5, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vector3(5, 0, 0)));
    Frames(5);
    ASSERT_TRUE(agent->hasPath());

    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    // Without a path the destination falls back to the agent's own position, and the remaining
    // distance is 0, not infinite.
    EXPECT_LT(Flat(agent->destination(), agent->nextPosition()), 1e-4f);
    Frames(30);
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);

    ASSERT_TRUE(agent->SetDestination(Vector3(5, 0, 0)));
    // The new destination is still pending here, so Warp has to cancel the request as well as any
    // path.
    EXPECT_TRUE(agent->Warp(Vector3(3, 0, -3)));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_LT(Flat(agent->transform()->position(), Vector3(3, 0, -3)), 0.01f);
    // There is no mesh at x = 50. A refused warp returns false and leaves the agent on the mesh.
    EXPECT_FALSE(agent->Warp(Vector3(50, 0, 0)));
    EXPECT_TRUE(agent->isOnNavMesh());

    // An agent far from any mesh is not on it, and says so.
    NavMeshAgent* lost = Agent("Lost", Vector3(0, 30, 0));
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Failed to create agent because it is not close enough to the NavMesh"));
    EXPECT_FALSE(lost->SetDestination(Vector3(1, 0, 1)));
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "\"SetDestination\" can only be called on an active agent that has been placed on a "
                             "NavMesh."));
    // Off the mesh the distance is infinite, so code that waits for a small remaining distance
    // will not take this agent for an arrived one.
    EXPECT_EQ(lost->remainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isinf(lost->destination().x));
    EXPECT_EQ(lost->pathStatus(), NavMeshPathStatus::PathInvalid);
    // Brought down to the ground it joins the crowd.
    lost->transform()->set_position(Vector3(0, 0, 0));
    // No frame has run since the move, so the query itself notices the new position and places the
    // agent.
    EXPECT_TRUE(lost->isOnNavMesh());
    // This agent is on the mesh, so the refusal is due to the NaN coordinate and not to its
    // placement.
    EXPECT_FALSE(agent->SetDestination(Vector3(std::nanf(""), 0, 0)));
}

TEST_F(NavMeshAgentTest, DisablingLeavesTheCrowdAndDropsThePath) {
    Ground(20, 20);
    NavMeshAgent* agent = Agent("Walker", Vector3(-5, 0, 0));
    auto& world = SceneManager::GetActiveScene().Service<NavMeshWorld>();
    ASSERT_TRUE(agent->SetDestination(Vector3(5, 0, 0)));
    Frames(10);
    EXPECT_EQ(world.agentCount(), 1);

    agent->set_enabled(false);
    // Disabling takes effect at once, without a frame.
    EXPECT_EQ(world.agentCount(), 0);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    const Vector3 where = agent->transform()->position();
    Frames(10);
    EXPECT_EQ(agent->transform()->position().x, where.x);

    agent->set_enabled(true);
    EXPECT_EQ(world.agentCount(), 1);
    EXPECT_TRUE(agent->isOnNavMesh());
    // Enabling again puts the agent back where it stood, but the old path is gone and a
    // destination has to be set again.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Flat(agent->nextPosition(), where), 0.01f);

    // Deactivating the whole object takes the agent out just as disabling the component does.
    agent->gameObject()->SetActive(false);
    EXPECT_EQ(world.agentCount(), 0);
    // The agent has already left, so destroying it must not count it out a second time. The frame
    // lets the deferred destruction happen.
    Object::Destroy(agent->gameObject());
    Frame();
    EXPECT_EQ(world.agentCount(), 0);
}

TEST_F(NavMeshAgentTest, CopiesGetTheirOwnAgentsAndSettings) {
    Ground(30, 30);
    NavMeshAgent* original = Agent("Walker", Vector3(0, 0, 0));
    original->set_speed(5.0f);
    original->angularSpeed = 360.0f;
    ASSERT_TRUE(original->SetDestination(Vector3(10, 0, 0)));
    Frames(5);

    // The copy is made while the original is walking, so a path that was wrongly shared would show
    // up below.
    GameObject* copyObject = Instantiate(original->gameObject(), Vector3(0, 0, 5), Quaternion::identity);
    NavMeshAgent* copy = copyObject->GetComponent<NavMeshAgent>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->speed(), 5.0f);
    EXPECT_FLOAT_EQ(copy->angularSpeed, 360.0f);
    EXPECT_FALSE(copy->hasPath());   // the path is not copied
    EXPECT_EQ(SceneManager::GetActiveScene().Service<NavMeshWorld>().agentCount(), 2);

    // The copy heads the opposite way on a lane 5 m from the original, so neither gets in the
    // other's way.
    ASSERT_TRUE(copy->SetDestination(Vector3(-10, 0, 5)));
    ASSERT_TRUE(RunUntil([&] { return !original->hasPath() && !copy->hasPath(); }, 10.0f));
    EXPECT_LT(Flat(original->transform()->position(), Vector3(10, 0, 0)), 0.1f);
    EXPECT_LT(Flat(copy->transform()->position(), Vector3(-10, 0, 5)), 0.1f);
}

TEST_F(NavMeshAgentTest, AgentsAvoidEachOtherHeadOn) {
    Ground(30, 10);
    NavMeshAgent* a = Agent("A", Vector3(-10, 0, 0));
    // The offset of 0.1 keeps the meeting from being perfectly symmetrical.
    NavMeshAgent* b = Agent("B", Vector3(10, 0, 0.1f));
    ASSERT_TRUE(a->SetDestination(Vector3(10, 0, 0)));
    ASSERT_TRUE(b->SetDestination(Vector3(-10, 0, 0)));
    // Larger than the initial gap of 20 m, so the first sample replaces it.
    float closest = 100.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
            return !a->hasPath() && !b->hasPath();
        },
        15.0f));
    // Touching agents are 1.0 apart, so the bound tolerates an overlap of up to 0.2 while they
    // squeeze past.
    EXPECT_GT(closest, 0.8f);   // radii 0.5 each
    EXPECT_LT(Flat(a->transform()->position(), Vector3(10, 0, 0)), 0.1f);
    EXPECT_LT(Flat(b->transform()->position(), Vector3(-10, 0, 0)), 0.1f);
}

TEST_F(NavMeshAgentTest, SamplePathPositionStopsShortOnWater) {
    Ground(60, 10);
    // The top lies at y = 0.01, just above the ground, so that water is the surface found between
    // x 8 and 12.
    Box("River", Vector3(10, -0.49f, 0), Vector3(4, 1, 10), NavMeshAreas::kWater);   // x 8..12
    // Areas are looked up by index but filtered by bit mask, hence the shift.
    const int water = 1 << NavMesh::GetAreaFromName("Water");
    NavMeshAgent* agent = Agent("Car", Vector3(-10, 0, 0));
    ASSERT_TRUE(agent->SetDestination(Vector3(25, 0, 0)));
    Frame();
    ASSERT_TRUE(agent->hasPath());
    const float x0 = agent->nextPosition().x;

    NavMeshHit hit;
    // Returns true when a forbidden area cuts the walk short. The hit then names the blocking area
    // in its mask and gives the point where the walk stopped.
    EXPECT_TRUE(agent->SamplePathPosition(NavMesh::AllAreas & ~water, 50.0f, hit));
    EXPECT_EQ(hit.mask, water);
    EXPECT_NEAR(hit.position.x, 8.0f, 0.3f);
    // Distance runs along the path from the agent, so with a start near x = -10 the bank is about
    // 18 m away.
    EXPECT_NEAR(hit.distance, 8.0f - x0, 0.3f);

    // Within reach of the bank, or with water allowed, the walk is not stopped.
    EXPECT_FALSE(agent->SamplePathPosition(NavMesh::AllAreas & ~water, 5.0f, hit));
    EXPECT_EQ(hit.mask, 1);
    EXPECT_NEAR(hit.position.x, x0 + 5.0f, 0.05f);
    EXPECT_FLOAT_EQ(hit.distance, 5.0f);
    EXPECT_FALSE(agent->SamplePathPosition(NavMesh::AllAreas, 50.0f, hit));
    // The path ends at x = 25, so the walk stops there although 50 m were allowed.
    EXPECT_NEAR(hit.position.x, 25.0f, 0.05f);

    // An agent that keeps out of water plans round it, and here cannot reach the far bank.
    agent->set_areaMask(NavMesh::AllAreas & ~water);
    // The current path crosses the water, so the new mask has to trigger a fresh plan within these
    // frames.
    Frames(3);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    NavMeshPath path;
    // Returns true for a partial path too, so callers must look at the status to learn whether the
    // goal can be reached.
    EXPECT_TRUE(agent->CalculatePath(Vector3(25, 0, 0), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The partial path ends on the near bank, before x = 8.
    EXPECT_LT(path.corners.back().x, 8.0f);
}

TEST_F(NavMeshAgentTest, SetPathFollowsAPlannedPath) {
    Ground(20, 20);
    Box("Wall", Vector3(0, 1, -2), Vector3(1, 2, 12));
    NavMeshAgent* agent = Agent("Walker", Vector3(-4, 0, 0));
    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath(Vector3(4, 0, 0), path));
    // Planning only fills the caller's path object and does not set the agent walking.
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->SetPath(path));
    EXPECT_TRUE(agent->hasPath());
    // SetPath takes effect at once and skips the pending stage that SetDestination goes through.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_LT(Flat(agent->destination(), Vector3(4, 0, 0)), 0.01f);
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 10.0f));
    EXPECT_LT(Flat(agent->transform()->position(), Vector3(4, 0, 0)), 0.1f);

    // A path planned on an older mesh is refused.
    Box("Step", Vector3(5, -0.5f, 12), Vector3(2, 1, 2));
    NavMeshHit hit;
    // Only the side effect matters: the new box has changed the sources, and a query brings the
    // mesh up to date.
    NavMesh::SamplePosition(Vector3::zero, hit, 1.0f, NavMesh::AllAreas);   // rebakes
    EXPECT_FALSE(agent->SetPath(path));
    NavMeshPath empty;
    // A path that was never planned is refused as well.
    EXPECT_FALSE(agent->SetPath(empty));
}

TEST_F(NavMeshAgentTest, CrowdRebuildsAndRebakesKeepAgentsWalking) {
    Ground(80, 70);
    auto& world = SceneManager::GetActiveScene().Service<NavMeshWorld>();
    // More agents than the crowd first holds, in ten rows of seven, and one on its own lane.
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> goals;
    for (int i = 0; i < 70; ++i) {
        // Rows are 6 m apart from z -27 to 27 and agents in a row 1.5 m apart, more than the 1 m
        // at which they touch. Each goal is 40 m further along the same row.
        const float z = -27.0f + 6.0f * static_cast<float>(i / 7);
        const float x = -30.0f + 1.5f * static_cast<float>(i % 7);
        agents.push_back(Agent("Walker", Vector3(x, 0, z)));
        goals.emplace_back(x + 40.0f, 0.0f, z);
    }
    // This lane is 4 m from the last row. With the radius of 2.5 set below and 0.5 for a walker, 1
    // m stays free between them.
    agents.push_back(Agent("Wide", Vector3(-35, 0, 31)));
    goals.emplace_back(35.0f, 0.0f, 31.0f);
    for (size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(agents[i]->SetDestination(goals[i])) << i;
    Frames(25);
    EXPECT_EQ(world.agentCount(), 71);
    // A wide agent makes the crowd rebuild for its radius; a new source rebakes the mesh.
    agents.back()->set_radius(2.5f);
    // Placed well away from all lanes, so the rebake changes the mesh without blocking a walker.
    // The radius change and the new source are both handled in the one frame that follows.
    Box("Kerb", Vector3(0, 0.1f, -34), Vector3(80, 0.2f, 1));
    Frame();
    // The first bake and the one caused by the kerb make two.
    EXPECT_EQ(world.meshSerial(), 2);
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->isOnNavMesh()) << i;
        // Agents may be replanning just after the change, so a pending request is accepted, but
        // none may lose its destination.
        EXPECT_TRUE(agents[i]->hasPath() || agents[i]->pathPending()) << i;
        EXPECT_LT(Flat(agents[i]->destination(), goals[i]), 0.01f) << i;
    }
    // The longest walk is 70 m, about 20 s at 3.5 m/s, so 30 s leaves room for delays. An agent
    // waiting for a new plan has no path yet, which is why pending requests count as unfinished
    // too.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (NavMeshAgent* a : agents)
                if (a->hasPath() || a->pathPending()) return false;
            return true;
        },
        30.0f));
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_LT(Flat(agents[i]->transform()->position(), goals[i]), 0.1f) << i;
}

TEST_F(NavMeshAgentTest, AgentKeptAcrossLoadsJoinsTheNextScene) {
    // Both scenes get the same ground, so the agent's position is valid in either one.
    auto field = [](Scene&) { Ground(20, 20); };
    SceneManager::RegisterScene("FieldA", 10, field);
    SceneManager::RegisterScene("FieldB", 11, field);
    SceneManager::LoadScene("FieldA");
    Frame();
    NavMeshAgent* agent = Agent("Hero", Vector3(0, 0, 0));
    // Keeps the object alive when the next load clears the scene it was created in.
    Object::DontDestroyOnLoad(agent->gameObject());
    ASSERT_TRUE(agent->SetDestination(Vector3(5, 0, 0)));
    Frames(5);
    ASSERT_TRUE(agent->hasPath());

    SceneManager::LoadScene("FieldB");
    // The load takes effect during a frame, and the second one runs with the new scene in place.
    Frame();
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "FieldB");
    EXPECT_TRUE(agent->isOnNavMesh());
    // The old path belonged to the previous scene's mesh, so the agent joins the new one idle and
    // needs a new destination.
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->SetDestination(Vector3(-5, 0, 0)));
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 10.0f));
    EXPECT_LT(Flat(agent->transform()->position(), Vector3(-5, 0, 0)), 0.1f);
}

} // namespace
