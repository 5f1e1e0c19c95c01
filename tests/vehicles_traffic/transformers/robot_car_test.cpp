// The robot that turns into a car and back: both ways with room and without, the car's
// health standing for the robot's, a transformation cut short, the car form taken away from
// under the robot, the hero drowning in a robot car, and a robot car in traffic that climbs
// out as a robot hunting its target.
#include <gtest/gtest.h>

#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "content/templates/npc_body.h"
#include "content/templates/robot_car.h"
#include "tests/vehicles_traffic/vehicle_fixture.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/transformers/car_transformer.h"
#include "vehicles_traffic/transformers/drivable_car_for_transformer.h"
#include "vehicles_traffic/transformers/transformer.h"
#include "vehicles_traffic/transformers/transformer_autopilot.h"

using namespace game;

namespace {

// Builds the robot car's templates afresh for each test, takes robots and cars from the pool and
// steps frames through the timed phases of a transformation, checking form, parent, health and
// pool state between them. Health belongs to the robot, and its car form only borrows it while the
// two are joined. A car form is in use in the pool only while the robot is a car, so returning it
// and letting the robot go have to happen together. Requests to transform are also limited in
// time, which is why the tests wait about a second between them.
class RobotCar : public fixtures::VehicleTest {
protected:
    // The body templates come first because the robot car is built from them. The robot's template
    // is then read from the car's CarTransformer, so the tests use the same robot that the car
    // itself refers to.
    void SetUp() override {
        VehicleTest::SetUp();
        platform::Scene& scene = platform::SceneManager::GetActiveScene();
        robotCarTemplate = content::BuildRobotCarTemplates(scene, content::BuildNpcBodyTemplates(scene));
        robotTemplate = robotCarTemplate->GetComponent<CarTransformer>()->NPCRobotPrefab.get();
        car->transform()->set_position({200, 0.5f, 200});   // the fixture's car out of the way
    }
    // The robot gets two frames to set itself up before it is used: the tests rely on `inited`
    // being true afterwards without calling Init themselves.
    Transformer* TakeRobot(Vector3 at) {
        GameObject* made = pool->GetFromPool(robotTemplate, at, Quaternion::identity);
        Frames(2);
        return made->GetComponent<Transformer>();
    }
    HitEntity* RobotStatus(Transformer* robot) { return robot->GetComponent<HitEntity>(); }
    // Steps through one whole transformation.
    void Transformation(const Transformer* robot) {
        // The T-pose and the transformation run one after the other, so their times add up; the
        // three extra frames absorb rounding at the phase borders.
        Frames(Steps(robot->timeToTPose + robot->timeToTransformation) + 3);
    }
    // The box goes on the static layer, and one frame passes so that it is in the world before a
    // robot looks for room.
    GameObject* Wall(Vector3 at, Vector3 size) {
        GameObject* wall = GameObject::Create("Wall");
        wall->layer = layers::ComplexStaticObject;
        wall->AddComponent<BoxCollider>()->set_size(size);
        wall->transform()->set_position(at);
        Frame();
        return wall;
    }

    GameObject* robotCarTemplate = nullptr;
    GameObject* robotTemplate = nullptr;
};

TEST_F(RobotCar, ARobotTurnsIntoACarThatStandsForItsHealthAndBackIntoARobot) {
    Transformer* robot = TakeRobot({0, 0.05f, 0});
    HitEntity* status = RobotStatus(robot);
    ASSERT_TRUE(robot->inited);
    robot->Transform();
    EXPECT_TRUE(robot->transformating);
    // Stops just after the T-pose, where the robot's own model has given way to the transformation
    // model.
    Frames(Steps(robot->timeToTPose) + 2);
    EXPECT_FALSE(robot->robotModel->activeSelf()) << "the transformation model plays";
    EXPECT_TRUE(robot->transformationModel->activeSelf());
    Frames(Steps(robot->timeToTransformation / 2.0f));
    // Half of the transformation time has passed, so the collider should have about half its full
    // length: for a full z of 4 the check accepts 1.7 to 2.3.
    const Vector3 half = robot->transformationCollider->size();
    EXPECT_NEAR(half.z, robot->trColSize.z / 2.0f, 0.3f) << "the collider grows with the animation";
    Frames(Steps(robot->timeToTransformation / 2.0f) + 2);

    ASSERT_EQ(robot->currentForm, TransformerForm::Car);
    EXPECT_FALSE(robot->transformating);
    GameObject* form = robot->car.get();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(pool->InUse(form));
    EXPECT_EQ(robot->transform()->parent(), form->transform()) << "the robot rides inside its car";
    auto* carStatus = form->GetComponent<DrivableVehicle>()->GetVehicleStatus();
    EXPECT_EQ(carStatus->Health.Current, status->Health.Current);
    EXPECT_EQ(carStatus->Faction, Faction::Transformer);

    // The hit goes to the car's status, but the loss is read from the robot's, which shows that
    // damage is passed on and not just copied once at the start.
    carStatus->OnHit(DamageType::Bullet, nullptr, 50.0f, form->transform()->position(), Vector3::forward);
    EXPECT_NEAR(status->Health.Current, status->Health.Max - 50.0f, 1e-3f) << "a hit on the car is a hit on the robot";

    // A request within a second of the last one would be ignored, so this wait is needed before
    // the way back.
    Frames(Steps(1.0f));
    robot->Transform();
    EXPECT_TRUE(robot->transformating);
    EXPECT_EQ(robot->transform()->parent(), nullptr) << "it climbs out at once";
    EXPECT_FALSE(pool->InUse(form)) << "the car goes back to the pool";
    // The robot is still 50 short at this point, so a full meter here proves that the car has been
    // separated from it and can be handed out again undamaged.
    EXPECT_EQ(carStatus->Health.Current, carStatus->Health.Max) << "the pooled car has a meter of its own again";
    Transformation(robot);
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_FALSE(robot->transformating);
    EXPECT_TRUE(robot->robotModel->activeSelf());
    EXPECT_FALSE(robot->rb->isKinematic());
    EXPECT_NEAR(status->Health.Current, status->Health.Max - 50.0f, 1e-3f);
    // The car is in the pool but not destroyed, so its status can still be hit. Were the link
    // still there, the robot would be 80 short instead of 50.
    carStatus->OnHit(DamageType::Bullet, nullptr, 30.0f, Vector3::zero, Vector3::forward);
    EXPECT_NEAR(status->Health.Current, status->Health.Max - 50.0f, 1e-3f) << "the old car no longer stands for it";
}

TEST_F(RobotCar, WithoutRoomNothingChangesAndRequestsWithinASecondAreIgnored) {
    Transformer* robot = TakeRobot({0, 0.05f, 0});
    struct Case {
        const char* name;
        bool wall;
        float waitBefore;   // seconds since the previous attempt
        bool starts;
    } cases[] = {
        {"a wall where the car would stand", true, 0.0f, false},
        {"the wall gone, but within a second of the last try", false, 0.5f, false},
        {"the wall gone, a second later", false, 0.6f, true},
        {"a second request during the transformation", false, 0.1f, false},
    };
    // The robot stands at the origin facing +z; the wall fills z = 1 to 2 in front of it, clear of
    // the robot but inside the space the car needs.
    GameObject* wall = Wall({0, 1, 1.5f}, {1, 2, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the first case has the wall; clearing the pointer keeps the later cases from
        // destroying it twice.
        if (!c.wall && wall) {
            Object::Destroy(wall);
            wall = nullptr;
        }
        Frames(Steps(c.waitBefore));
        const bool before = robot->transformating;
        robot->Transform();
        // Counts only a change from idle to transforming, so the last case, already under way,
        // does not pass for a new start.
        EXPECT_EQ(robot->transformating && !before, c.starts);
        EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    }
    Transformation(robot);
    EXPECT_EQ(robot->currentForm, TransformerForm::Car) << "exactly one transformation ran";

    // In car form under a low roof, the robot has no room to stand up.
    Frames(Steps(1.5f));
    // The underside of the roof is 2.25 m above the car's position: the car fits beneath it, the
    // standing robot does not. The 1.5 s before it rule out the time limit as the cause of the
    // refusal.
    Wall(robot->car->transform()->position() + Vector3(0, 2.5f, 0), {6, 0.5f, 8});
    robot->Transform();
    EXPECT_FALSE(robot->transformating);
    EXPECT_EQ(robot->currentForm, TransformerForm::Car);
}

TEST_F(RobotCar, ATransformationCutShortOrACarTakenAwayLeavesTheRobotStanding) {
    Transformer* robot = TakeRobot({0, 0.05f, 0});
    robot->Transform();
    // One second into the transformation itself, when the robot's model is already hidden and has
    // to be restored by DeInit.
    Frames(Steps(robot->timeToTPose + 1.0f));
    ASSERT_FALSE(robot->robotModel->activeSelf());
    robot->DeInit();   // as at death
    EXPECT_FALSE(robot->transformating);
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(robot->robotModel->activeSelf());
    EXPECT_FALSE(robot->transformationModel->activeSelf());
    EXPECT_FALSE(robot->rb->isKinematic());
    // Waits for as long as the whole transformation would take, so that a step still pending from
    // the cancelled one would show up as a car.
    Frames(Steps(robot->timeToTransformation));
    EXPECT_EQ(robot->car.get(), nullptr) << "no car appears later";

    // DeInit took the robot out of service, so it has to be initialized again before it can
    // transform.
    robot->Init(TransformerForm::Robot);
    Frames(Steps(1.0f));
    robot->Transform();
    Transformation(robot);
    GameObject* form = robot->car.get();
    ASSERT_NE(form, nullptr);
    // Moved away from where the robot transformed, so the position check below can tell that the
    // robot was left at the car's place and not at its old one.
    form->transform()->set_position({10, 0.5f, 10});
    Frame();
    // The robot is a child of the car here and would be switched off with it. No frame runs before
    // the checks, so it must be detached and standing again by the time ReturnToPool returns.
    ASSERT_TRUE(pool->ReturnToPool(form));   // wrecked, or taken back by traffic
    EXPECT_TRUE(robot->gameObject()->activeInHierarchy()) << "the robot does not go into the pool with it";
    EXPECT_EQ(robot->transform()->parent(), nullptr);
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(robot->robotModel->activeSelf());
    EXPECT_NEAR(Vector3::Distance(robot->transform()->position(), Vector3(10, 0.5f, 10)), 0.0f, 0.5f);
}

TEST_F(RobotCar, TheHeroDrownsSlowlyInARobotCarDeepUnderWater) {
    auto* robotCar = pool->GetFromPool(robotCarTemplate)->GetComponent<DrivableCarForTransformer>();
    // Kinematic, so that gravity and water cannot move the car from the depth each case sets.
    robotCar->MainRigidbody()->set_isKinematic(true);
    auto* hero = GameObject::Create("HeroSeat")->AddComponent<DriverStatus>();
    hero->Faction = Faction::Player;
    hero->Health.Max = hero->Health.Current = 100.0f;
    hero->Initialization(true);
    robotCar->CurrentDriver = hero;
    struct Case {
        float y;
        float loss;   // over one second
    } cases[] = {{-10.0f, 0.0f}, {-20.0f, DrivableCarForTransformer::DamagePerDrow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        robotCar->transform()->set_position({0, c.y, 0});
        // One frame at the new depth before the health is read, so that the measured second lies
        // wholly at that depth.
        Frame();
        const float before = hero->Health.Current;
        Frames(Steps(1.0f));
        EXPECT_NEAR(before - hero->Health.Current, c.loss, 0.5f);
    }
    EXPECT_TRUE(robotCar->IsAbleToEnter());
    EXPECT_FALSE(robotCar->HasEnterAnimation());
}

// The first part follows the slot from the driver's exit to the robot's return to the pool; the
// second skips the driver and hands a robot its car and target directly.
TEST_F(RobotCar, ARobotCarInTrafficClimbsOutAsARobotHuntingItsTargetAndHoldsASlotMeanwhile) {
    auto* traffic = GameObject::Create("Traffic")->AddComponent<TrafficManager>();
    GameObject* robotCar = pool->GetFromPool(robotCarTemplate, {20, 0.5f, 0}, Quaternion::Euler(0, 90, 0));
    Frames(5);
    GameObject* driverObject = pool->GetFromPool(platform::SceneManager::GetActiveScene().FindTemplate("TransformerAutopilot"));
    // Without keeping the world position, the driver takes its place relative to the car instead
    // of staying where the pool put it.
    driverObject->transform()->SetParent(robotCar->transform(), false);
    auto* driver = driverObject->GetComponent<TransformerAutopilot>();
    driver->InitChase(robotCar->GetComponent<Rigidbody>());

    driver->DropPassangers();
    EXPECT_TRUE(driver->DriverExit);
    EXPECT_FALSE(driver->isWorking);
    EXPECT_FALSE(pool->InUse(driverObject)) << "the driver goes back to the pool";
    EXPECT_FALSE(pool->InUse(robotCar)) << "the robot took the car as its own and left it";
    EXPECT_EQ(traffic->currentTransformersCount(), 1);
    // The driver is already back in the pool, but its reference to the robot it let out can still
    // be read.
    Transformer* robot = driver->transformer.get();
    ASSERT_NE(robot, nullptr);
    EXPECT_TRUE(robot->transformating);
    EXPECT_NEAR(Vector3::Distance(robot->transform()->position(), Vector3(20, 0.5f, 0)), 0.0f, 0.6f);
    Transformation(robot);
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(robot->robotModel->activeSelf());

    ASSERT_TRUE(pool->ReturnToPool(robot->gameObject()));
    EXPECT_EQ(traffic->currentTransformersCount(), 0) << "the slot is freed when the robot leaves";
    EXPECT_FALSE(robot->inited);

    // Given a target, a robot climbing out of a car hunts it.
    auto* target = GameObject::Create("Target")->AddComponent<HitEntity>();
    Transformer* hunter = TakeRobot({-20, 0.05f, 0});
    GameObject* otherCar = pool->GetFromPool(robotCarTemplate, {-20, 0.5f, 0}, Quaternion::identity);
    // Set by hand, since this robot never became a car: from car form, the transformation below
    // leads to the robot and not to another car.
    hunter->currentForm = TransformerForm::Car;
    hunter->Transform(otherCar, target);
    Transformation(hunter);
    auto* smart = dynamic_cast<SmartHumanoidController*>(hunter->GetComponent<BaseNPC>()->CurrentController());
    ASSERT_NE(smart, nullptr);
    // Exactly one target, the one passed in; the test stops here if the list is empty, before the
    // first entry is read.
    ASSERT_EQ(smart->TargetsInSight().size(), 1u);
    EXPECT_EQ(smart->TargetsInSight()[0].get(), target);
}

} // namespace
