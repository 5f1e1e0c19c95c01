// The hero's death, resurrection and car played end to end by the `city` executable: the
// session from the spawn point meets every expectation, and the trace shows him brought back
// at the hospital, at the parked car, and carried east by it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "tests/app/run_city.h"

namespace {

struct Point {
    float x = 0, y = 0, z = 0;
};

// The hero's position at each whole second of the trace.
std::map<int, Point> HeroTrace(const std::string& out) {
    std::map<int, Point> at;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        int second = 0;
        Point p;
        if (std::sscanf(line.c_str(), "trace %d s scene=Game hero=(%f, %f, %f)", &second, &p.x, &p.y, &p.z) == 4)
            at[second] = p;
    }
    return at;
}

TEST(CityDeathAndCar, TheHeroDiesComesBackAtTheHospitalAndDrivesTheParkedCar) {
    const std::string dir = testing::TempDir() + "city_death_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    const std::string script = std::string(CITY_SOURCE_DIR) + "/assets/sessions/death_and_car.txt";
    app_tests::RunResult r = app_tests::RunCity("--new-game --script " + script + " --trace --data " + dir,
                                                app_tests::Streams::StdoutOnly);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("expectations met, 0 missed"), std::string::npos) << r.out;
    const std::map<int, Point> at = HeroTrace(r.out);
    ASSERT_TRUE(at.count(9) && at.count(64) && at.count(76)) << r.out;
    // Brought back at the hospital's point (150, 108) before the walk.
    EXPECT_NEAR(at.at(9).x, 150.0f, 0.5f);
    EXPECT_NEAR(at.at(9).z, 108.0f, 0.5f);
    // Beside the parked car (24, 12) when the get-in button is tapped.
    EXPECT_LT(std::hypot(at.at(64).x - 24.0f, at.at(64).z - 12.0f), 6.0f);
    // Driven east along the forecourt: seated in the car, well east of where it was parked.
    EXPECT_GT(at.at(76).x, 30.0f);
    EXPECT_NEAR(at.at(76).z, 10.5f, 1.0f);
    std::filesystem::remove_all(dir);
}

} // namespace
