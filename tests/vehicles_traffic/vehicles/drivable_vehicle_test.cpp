// The drivable vehicle: taken from and given back to the pool, driven and left, the entry
// and exit tests, its navigation obstacle, mass distribution, colour and water check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "character/sensors/water_sensor.h"
#include "tests/vehicles_traffic/vehicle_fixture.h"
#include "vehicles_traffic/vehicles/vehicle_source.h"

using namespace platform;
using namespace game;

namespace {

using DrivableVehicleTest = fixtures::VehicleTest;

TEST_F(DrivableVehicleTest, TakenFromThePoolItIsColouredWeighedAndWhole) {
    VehicleStatus* status = car->GetVehicleStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_FLOAT_EQ(status->Health.Current, status->Health.Max);
    EXPECT_FALSE(status->Dead);
    // The body's "#colored" slot holds one of the body materials, the one drawn.
    Renderer* renderer = car->BodyRenderers[0].get();
    // The size is asserted first because the next line indexes slot 0.
    ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->sharedMaterials()[0], car->GetBodyMaterial());
    // The colour may be any of the three, so the test checks the index range and compares the slot
    // with GetBodyMaterial instead of expecting a fixed material.
    EXPECT_GE(car->bodyMaterialIndex, 0);
    EXPECT_LT(car->bodyMaterialIndex, 3);
    // Centre of mass at the marker; the box inertia of the main collider (1.8 x 0.7 x 4).
    EXPECT_NEAR((body->centerOfMass() - Vector3(0, -0.1f, 0)).magnitude(), 0.0f, 1e-5f);
    // For a box, each axis takes the sum of the squares of the two other sides. With 1.8, 0.7 and
    // 4 the squares are 3.24, 0.49 and 16, which gives 16.49, 19.24 and 3.73 for x, y and z, each
    // times k.
    const float k = 1200.0f * DrivableVehicle::MagicConstant;
    const Vector3 inertia = body->inertiaTensor();
    EXPECT_NEAR(inertia.x, (0.49f + 16.0f) * k, 1.0f);
    EXPECT_NEAR(inertia.y, (3.24f + 16.0f) * k, 1.0f);
    EXPECT_NEAR(inertia.z, (3.24f + 0.49f) * k, 1.0f);
    // The sensor box finds its vehicle; the wheels are off while nobody drives.
    ASSERT_NE(car->GetVehicleSource(), nullptr);
    EXPECT_EQ(car->GetVehicleSource()->RootVehicle(), car);
    EXPECT_EQ(car->boxSource.get(), car->GetVehicleSource()->SourceCollider());
    EXPECT_FALSE(car->Wheels->activeSelf());
    EXPECT_TRUE(car->AnimateGetInOut);
}

TEST_F(DrivableVehicleTest, ColouringNeedsTuningAndWritesTheLastColoredSlot) {
    auto mat = [](const char* name) { return Material::Create("Standard", name); };
    GameObject* extra = GameObject::Create("Extra");
    auto* renderer = extra->AddComponent<MeshRenderer>();
    auto glass = mat("Glass");
    // Slots 0 and 2 both carry the mark, once as "#Colored" and once as "#colored_b". Both get
    // painted in the course of the test, so the match ignores case and accepts text after the
    // mark. Slot 2 is the last match and is painted first.
    renderer->set_sharedMaterials({mat("Trim#Colored"), glass, mat("Paint#colored_b"), mat("Tyre")});
    car->bodyMaterialIndex = 1;
    car->Tuning = false;
    car->ChangeBodyColor({renderer});
    EXPECT_EQ(renderer->sharedMaterials()[2]->name, "Paint#colored_b") << "untouched without tuning";
    car->Tuning = true;
    car->DebugLog = true;
    car->ChangeBodyColor({renderer});
    EXPECT_EQ(renderer->sharedMaterials()[2], car->BodyMaterials[1]);
    EXPECT_EQ(renderer->sharedMaterials()[0]->name, "Trim#Colored") << "only the last colourable slot";
    EXPECT_EQ(renderer->sharedMaterials()[1], glass);
    EXPECT_TRUE(log.Contains("bodyMaterialIndex = 1"));
    // CopyBodyColor takes its colour from currentMaterialIndex, while ChangeBodyColor used
    // bodyMaterialIndex. The two are set to 2 and 1 so that the result shows which one was read.
    car->currentMaterialIndex = 2;
    // The painted slot no longer reads "#colored": the next copy paints the trim.
    car->CopyBodyColor({renderer});
    EXPECT_EQ(renderer->sharedMaterials()[0], car->BodyMaterials[2]);
    EXPECT_EQ(renderer->sharedMaterials()[2], car->BodyMaterials[1]);
}

TEST_F(DrivableVehicleTest, WithoutAControllerTemplateItFailsWhenTakenAndCannotBeDriven) {
    GameObject* broken = SceneManager::GetActiveScene().CreateTemplate("BrokenCar");
    broken->AddComponent<Rigidbody>();
    broken->AddComponent<DrivableVehicle>();
    try {
        pool->GetFromPool(broken);
        // Reached only if the pool hands the broken car out without throwing.
        FAIL() << "expected a failure";
    } catch (const Failure& failure) {
        // The name ends in "(Clone)" because the failure comes from the copy made for the caller,
        // not from the template.
        EXPECT_EQ(std::string(failure.what()), "BrokenCar(Clone) DrivableVehicle is missing VehicleControllerPrefab");
    }
    GameObject* copy = GameObject::Create("Loose");
    copy->AddComponent<Rigidbody>();
    auto* vehicle = copy->AddComponent<DrivableVehicle>();
    // This vehicle was made without the pool, so nothing has thrown so far. Drive has no template
    // to take a controller from and must leave the field empty without failing.
    vehicle->Drive(nullptr);
    EXPECT_FALSE(vehicle->controller);
}

TEST_F(DrivableVehicleTest, EnteringNeedsASlowDryCarWithItsDoorsShut) {
    Frames(20);
    struct Case {
        const char* what;
        float speed;
        bool doorLock;
        bool deepInWater;
        bool able;
    };
    // Each refused row breaks just one condition, so a wrong answer points at its cause. The limit
    // is exclusive: 19.9 passes and 20.0 does not. It applies to the body's velocity in metres per
    // second, since 19.9 there is already about 72 km/h by the reckoning of Speed().
    const std::vector<Case> cases = {
        {"at rest", 0.0f, false, false, true},
        {"just below the limit", 19.9f, false, false, true},
        {"at the limit", 20.0f, false, false, false},
        {"fast", 35.0f, false, false, false},
        {"door animation running", 0.0f, true, false, false},
        {"deep in water", 0.0f, false, true, false},
    };
    for (const Case& c : cases) {
        // All three inputs are written on every pass, so no row inherits the state of the one
        // before.
        body->set_velocity(Vector3(0, 0, c.speed));
        car->whileDoorOpenLock = c.doorLock;
        car->DeepInWater = c.deepInWater;
        EXPECT_EQ(car->IsAbleToEnter(), c.able) << c.what;
    }
}

TEST_F(DrivableVehicleTest, PointOnTheLeftMeansTheBodysRightAxisSide) {
    Frames(20);
    struct Case {
        float yaw;
        Vector3 offset;
        bool result;
    };
    // The answer is true when the offset has a positive part along the body's right axis. At yaw 0
    // that axis is +x, so (0.5, 1, -2) counts by its 0.5 alone. At yaw 90 it is -z, so (0, 0, -3)
    // gives +3 and true. A point straight ahead gives 0 and false.
    const std::vector<Case> cases = {
        {0, {3, 0, 0}, true},  {0, {-3, 0, 0}, false}, {0, {0, 0, 5}, false} /* a tie */,
        {90, {0, 0, -3}, true}, {90, {0, 0, 3}, false}, {0, {0.5f, 1, -2}, true},
    };
    for (const Case& c : cases) {
        car->transform()->set_rotation(Quaternion::Euler(0, c.yaw, 0));
        // The rotation was set on the transform, and the frame lets the rigid body take it over
        // before the test asks.
        Frame();
        const Vector3 p = body->position() + c.offset;
        EXPECT_EQ(car->PointOnTheLeft(p), c.result) << c.yaw << " " << c.offset.x << "," << c.offset.z;
    }
}

TEST_F(DrivableVehicleTest, DriveTakesTheControllerAndGetOutGivesItBack) {
    Frames(20);
    EXPECT_TRUE(car->SimpleModel->activeSelf());
    CarController* controller = TakeWheel(car);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->transform()->parent(), car->transform());
    EXPECT_EQ(controller->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(controller->DrivableVehicle.get(), car);
    EXPECT_TRUE(controller->IsInitialized);
    EXPECT_TRUE(car->Wheels->activeSelf());
    EXPECT_FALSE(car->SimpleModel->activeSelf());
    EXPECT_TRUE(car->GetVehicleStatus()->CameraIgnoresCollision());
    // ItemsInUse counts what the pool has lent out. The interior is a pooled object of its own, so
    // it has to go up and come down together with the controller.
    EXPECT_EQ(pool->ConfigOf("CarController")->ItemsInUse, 1);
    EXPECT_EQ(pool->ConfigOf("CarInterior")->ItemsInUse, 1) << "the interior comes with the controller";

    // A second Drive changes nothing.
    car->Drive(nullptr);
    EXPECT_EQ(car->controller.get(), controller);
    // A count of 2 here would mean that the second Drive had borrowed another controller and left
    // the first without an owner.
    EXPECT_EQ(pool->ConfigOf("CarController")->ItemsInUse, 1);

    car->GetOut();
    EXPECT_FALSE(car->controller);
    EXPECT_FALSE(car->GetVehicleStatus()->CameraIgnoresCollision());
    EXPECT_FALSE(car->Wheels->activeSelf()) << "back on its substrate";
    EXPECT_TRUE(car->SimpleModel->activeSelf());
    EXPECT_EQ(pool->ConfigOf("CarController")->ItemsInUse, 0);
    EXPECT_EQ(pool->ConfigOf("CarInterior")->ItemsInUse, 0);
    EXPECT_FALSE(car->oldController);
    // Driven again, it works the same.
    ASSERT_NE(TakeWheel(car), nullptr);
    EXPECT_TRUE(car->Wheels->activeSelf());
}

TEST_F(DrivableVehicleTest, ReturnedToThePoolWhileDrivenItGivesBackItsController) {
    Frames(20);
    ASSERT_NE(TakeWheel(car), nullptr);
    // The obstacle is added so that the return has two things to undo: the borrowed controller and
    // the extra component on the car.
    car->AddObstacle();
    ASSERT_TRUE(pool->ReturnToPool(car->gameObject()));
    Frame();
    EXPECT_FALSE(car->controller);
    EXPECT_FALSE(car->obstacle);
    EXPECT_EQ(pool->ConfigOf("CarController")->ItemsInUse, 0);
    // Taken again, the next driver gets a controller as usual.
    auto* again = pool->GetFromPool<DrivableCar>(carTemplate);
    // The pool hands back the very same object, so a controller or obstacle left over from the
    // first use would show up in the second.
    ASSERT_EQ(again, car);
    ASSERT_NE(TakeWheel(again), nullptr);
    EXPECT_EQ(pool->ConfigOf("CarController")->ItemsInUse, 1);
}

TEST_F(DrivableVehicleTest, ObstacleIsAddedOnceFromTheSensorBox) {
    EXPECT_TRUE(car->AddObstacle());
    NavMeshObstacle* obstacle = car->obstacle.get();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->gameObject(), car->gameObject());
    // The obstacle copies both size and centre from the sensor box, so it covers the same space in
    // the car's local frame.
    EXPECT_EQ(obstacle->size, car->boxSource->size());
    EXPECT_EQ(obstacle->center, car->boxSource->center());
    EXPECT_TRUE(obstacle->carving);
    EXPECT_FALSE(obstacle->carveOnlyStationary);
    // The result tells whether an obstacle was added. With one already present it is false, and no
    // second component appears.
    EXPECT_FALSE(car->AddObstacle());
    car->RemoveObstacle();
    // The component is looked up only after a frame, which gives its removal time to take effect.
    Frame();
    EXPECT_FALSE(car->obstacle);
    EXPECT_EQ(car->GetComponent<NavMeshObstacle>(), nullptr);
    car->RemoveObstacle();   // none left: nothing happens
    EXPECT_TRUE(car->AddObstacle());
}

// Walls beside the parked car and a roof over a capsule standing at the driver's seat.
class ExitTest : public fixtures::VehicleTest {
protected:
    // The driver stands 0.4 to the left of the car's middle. The mask holds only
    // "ComplexStaticObject", which the walls on layer 11 match, so the driver's own capsule on
    // layer 9 does not count as an obstruction.
    void SetUp() override {
        VehicleTest::SetUp();
        Frames(30);
        driver = GameObject::Create("Driver");
        driver->layer = 9;
        auto* capsule = driver->AddComponent<CapsuleCollider>();
        capsule->set_height(1.8f);
        // Half of the height of 1.8, so the capsule stands on the object's origin and its top is
        // 1.8 above it.
        capsule->set_center({0, 0.9f, 0});
        driver->transform()->set_position(car->transform()->position() + Vector3(-0.4f, 0.2f, 0));
        mask = LayerMask::GetMask("ComplexStaticObject");
    }
    GameObject* Wall(const char* name, const Vector3& position, const Vector3& size) {
        GameObject* wall = GameObject::Create(name);
        wall->layer = 11;
        wall->AddComponent<BoxCollider>()->set_size(size);
        wall->transform()->set_position(position);
        return wall;
    }
    GameObject* driver = nullptr;
    int mask = 0;
};

TEST_F(ExitTest, PrefersTheLeftThenTheRightThenStraightUp) {
    auto right = [this] { return car->transform()->right(); };
    Vector3 offset;
    // The two outputs are separate. The return value says whether the preferred left exit is
    // blocked, while offset gives the way out to use in either case.
    EXPECT_FALSE(car->IsDoorBlockedOffset(mask, driver->transform(), offset, false));
    EXPECT_NEAR((offset - (-right() * car->ExitLeftMinDistance)).magnitude(), 0.0f, 1e-5f);

    // The wall is 0.4 thick and centred 1.4 to the left, so it fills the strip from 1.2 to 1.6
    // beside the car, along its whole length.
    Wall("LeftWall", car->transform()->position() + Vector3(-1.4f, 0.7f, 0), {0.4f, 3, 6});
    Frame();
    EXPECT_TRUE(car->IsDoorBlockedOffset(mask, driver->transform(), offset, false));
    EXPECT_NEAR((offset - right() * car->ExitRightMinDistance).magnitude(), 0.0f, 1e-5f);

    // The left wall is still standing, so both sides are closed now and only the way up remains.
    Wall("RightWall", car->transform()->position() + Vector3(1.4f, 0.7f, 0), {0.4f, 3, 6});
    Frame();
    EXPECT_TRUE(car->IsDoorBlockedOffset(mask, driver->transform(), offset, false));
    EXPECT_NEAR((offset - Vector3::up * car->ExitUpMinDistance).magnitude(), 0.0f, 1e-5f);
}

TEST_F(ExitTest, ALowRoofOverTheHeadCountsUnlessOnlyTheSidesAreTested) {
    // A slab across the capsule, below the top of its head.
    Wall("Roof", driver->transform()->position() + Vector3(0, 1.2f, 0), {0.6f, 0.2f, 0.6f});
    // The slab is 0.2 thick and centred 1.2 above the feet, so it spans 1.1 to 1.3, inside the 1.8
    // of the capsule. It reaches only 0.3 to each side of the driver.
    Frame();
    Vector3 offset;
    EXPECT_TRUE(car->IsDoorBlockedOffset(mask, driver->transform(), offset, false));
    EXPECT_NEAR((offset - car->transform()->right() * car->ExitRightMinDistance).magnitude(), 0.0f, 1e-5f);
    // With the last argument true the space at the driver's own place is not tested. The same slab
    // then no longer counts, and the left side is clear.
    EXPECT_FALSE(car->IsDoorBlockedOffset(mask, driver->transform(), offset, true));
}

TEST_F(DrivableVehicleTest, ExitPositionsAreTheDoorMarkersAndFallBackToTheFirst) {
    EXPECT_EQ(car->GetExitPosition(false), car->VehiclePoints.EnterFromPositions[0]->position());
    EXPECT_EQ(car->GetExitPosition(true), car->VehiclePoints.EnterFromPositions[1]->position());
    // Argument false picks marker 0 and true picks marker 1. With one marker left, both share it,
    // and with none the car's own position is the answer, so a caller always gets a usable point
    // here.
    car->VehiclePoints.EnterFromPositions.resize(1);
    EXPECT_EQ(car->GetExitPosition(true), car->VehiclePoints.EnterFromPositions[0]->position());
    car->VehiclePoints.EnterFromPositions.clear();
    EXPECT_EQ(car->GetExitPosition(true), car->transform()->position());
}

TEST_F(DrivableVehicleTest, DeepInWaterWhenTheSurfaceRisesOverItsMark) {
    Frames(30);
    WaterSensor* sensor = car->WaterSensor.get();
    ASSERT_NE(sensor, nullptr);
    // The mark is a world height: the car's own y plus its allowance. It is taken after the
    // settling frames because it moves with the car.
    const float mark = car->transform()->position().y + car->MaxAcceptableWaterHigh;
    sensor->waterHeight = mark - 0.1f;
    Frames(30);
    EXPECT_FALSE(car->DeepInWater);
    sensor->waterHeight = mark + 0.1f;
    Frames(12);   // within one check period
    Frames(20);
    EXPECT_TRUE(car->DeepInWater);
    // Switched off and on, the check runs again.
    car->gameObject()->SetActive(false);
    car->gameObject()->SetActive(true);
    // Cleared by hand while the water still stands over the mark, so a true value afterwards can
    // only come from a check made after the car was switched on again.
    car->DeepInWater = false;
    Frames(30);
    EXPECT_TRUE(car->DeepInWater);
}

TEST_F(DrivableVehicleTest, SpeedIsSignedKilometresPerHourAlongTheBody) {
    Frames(20);
    body->useGravity = false;
    struct Case {
        Vector3 velocity;
        float kmh;
    };
    // Metres per second times 3.6, taken along the body's forward axis: 10 gives 36 and -5 gives
    // -18. A sideways slide of 7 has no forward part and reads 0.
    for (const Case& c : std::vector<Case>{{{0, 0, 10}, 36.0f}, {{0, 0, -5}, -18.0f}, {{7, 0, 0}, 0.0f}}) {
        body->set_velocity(c.velocity);
        EXPECT_NEAR(car->Speed(), c.kmh, 1e-3f);
    }
}

TEST_F(DrivableVehicleTest, AtRestTheWheelsGetTheStartBrake) {
    // The argument true includes inactive objects. Nobody drives the car, so its wheels are
    // switched off and would be skipped without it.
    for (WheelCollider* wheel : car->GetComponentsInChildren<WheelCollider>(true))
        EXPECT_EQ(wheel->brakeTorque, DrivableVehicle::BrakeTorqueOnStart);
    EXPECT_TRUE(car->DriverIsVulnerable());
    // Only the armour flag changes between the two checks, so it alone decides the answer.
    car->GetVehicleStatus()->IsArmored = true;
    EXPECT_FALSE(car->DriverIsVulnerable());
}

} // namespace
