// The car on a flat ground: speed, top speed, gears, steering, braking, the engine and the
// lights, under the throttle and steering axes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/vehicles_traffic/vehicle_fixture.h"

using namespace platform;
using namespace game;

namespace {

class CarDriving : public fixtures::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        Frames(50);   // settle on the substrate
        controller = TakeWheel(car);
        ASSERT_NE(controller, nullptr);
        Frames(25);   // settle on the wheels
    }
    CarController* controller = nullptr;
};

TEST_F(CarDriving, Probe) {
    Axis("Vertical", 1.0f);
    for (int i = 0; i < 20; ++i) {
        Frames(25);
        std::printf("t=%.1f v=%.2f km/h gear=%d z=%.2f y=%.2f\n", (i + 1) * 0.5f, controller->speed, controller->currGear,
                    car->transform()->position().z, car->transform()->position().y);
    }
}

} // namespace
