// The robot that turns into a car: its set-up once until de-initialised, and the way back to
// robot form at once beside the car, which goes back to the pool.
#include <gtest/gtest.h>

#include "tests/vehicles_traffic/vehicle_fixture.h"
#include "vehicles_traffic/transformers/transformer.h"

using namespace game;

namespace {

// Each test starts from a robot wired by hand: two models and a collider as children, and a
// carOffset of one unit along local z. Its object stays inactive until the test switches it on.
class RobotForms : public fixtures::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        GameObject* object = GameObject::Create("Robot");
        // Off before the component is added, so the Transformer cannot start while its models,
        // collider and offset are still unset.
        object->SetActive(false);
        robot = object->AddComponent<Transformer>();
        robot->robotModel = GameObject::Create("RobotModel", object->transform());
        robot->transformationModel = GameObject::Create("TransformationModel", object->transform());
        GameObject* grow = GameObject::Create("TransformationCollider", object->transform());
        collider = grow->AddComponent<BoxCollider>();
        collider->set_size(Vector3(2, 1.5f, 4));
        collider->set_center(Vector3(0, 0.75f, 0));
        robot->transformationCollider = collider;
        robot->carOffset = Vector3(0, 0, 1);
    }
    Transformer* robot = nullptr;
    BoxCollider* collider = nullptr;
};

TEST_F(RobotForms, ItSetsUpOnceUntilDeInitialised) {
    // Switched off by hand so that the later check proves the set-up turned the model on, rather
    // than finding it on from the start.
    robot->robotModel->SetActive(false);
    robot->gameObject()->SetActive(true);
    platform::Engine::Instance().Frame(0.02f);   // starts: set up in robot form
    EXPECT_TRUE(robot->inited);
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(robot->robotModel->activeSelf());
    EXPECT_FALSE(robot->transformationModel->activeSelf());
    EXPECT_EQ(robot->trColSize, Vector3(2, 1.5f, 4)) << "the authored size is kept for the growth";
    EXPECT_EQ(collider->size(), Vector3::zero);
    EXPECT_FALSE(collider->enabled());

    robot->Init(true);
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot) << "a second set-up changes nothing";
    robot->transformating = true;
    // The flag was raised by hand just before, so reading it false afterwards shows that DeInit
    // clears it along with inited.
    robot->DeInit();
    EXPECT_FALSE(robot->transformating);
    EXPECT_FALSE(robot->inited);
    robot->Init(false);   // as at resurrection
    EXPECT_TRUE(robot->inited);
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    // The first set-up shrank the collider to zero. Had the second one read its size again,
    // trColSize would now be zero too.
    EXPECT_EQ(robot->trColSize, Vector3(2, 1.5f, 4)) << "the grown size is not taken for the authored one";
}

TEST_F(RobotForms, BackToRobotFormAtOnceBesideTheCarWhichReturnsToThePool) {
    robot->gameObject()->SetActive(true);
    robot->Init(true);
    car->transform()->set_position(Vector3(5, 0.5f, 5));
    // A yaw of 90 degrees turns local z into world x, so carOffset (0, 0, 1) becomes (1, 0, 0) and
    // the robot is expected at x = 5 - 1 = 4.
    car->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    robot->transform()->SetParent(car->transform(), false);
    robot->robotModel->SetActive(false);
    robot->car = car->gameObject();
    robot->transformating = true;

    robot->ResetToRobotForm();
    EXPECT_EQ(robot->currentForm, TransformerForm::Robot);
    EXPECT_FALSE(robot->transformating);
    EXPECT_FALSE(robot->car);
    // The robot must leave the car's hierarchy: the car is switched off on its way to the pool,
    // and a child would go inactive with it.
    EXPECT_EQ(robot->transform()->parent(), nullptr);
    // The car's place less its offset along the car's heading (east), upright, facing east.
    EXPECT_NEAR(Vector3::Distance(robot->transform()->position(), Vector3(4, 0.5f, 5)), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(robot->transform()->forward(), Vector3::right), 1.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(robot->transform()->up(), Vector3::up), 1.0f, 1e-3f);
    EXPECT_TRUE(robot->robotModel->activeSelf());
    EXPECT_FALSE(car->gameObject()->activeInHierarchy()) << "the car went back to the pool";
    EXPECT_FALSE(pool->InUse(car->gameObject()));
    // Already a robot: nothing more happens.
    robot->ResetToRobotForm();
    EXPECT_NEAR(Vector3::Distance(robot->transform()->position(), Vector3(4, 0.5f, 5)), 0.0f, 1e-3f);
}

} // namespace
