#include <gtest/gtest.h>

#include "tests/app/run_city.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using app_tests::RunResult;

#ifdef CITY_EXE
RunResult RunCity(const std::string& arguments) { return app_tests::RunCity(arguments, app_tests::Streams::StdoutOnly); }

std::vector<std::string> TraceLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("trace ", 0) == 0) lines.push_back(line);
    return lines;
}

std::string FreshDataFolder(const std::string& name) {
    const std::string dir = testing::TempDir() + "city_demo_" + std::to_string(::getpid()) + "_" + name;
    std::filesystem::remove_all(dir);
    return dir;
}

// The built-in demo session plays from a fresh data folder to its end with every
// expectation met.
TEST(CityDemo, PlaysTheWholeSessionWithEveryExpectationMet) {
    const std::string dir = FreshDataFolder("e2e");
    RunResult r = RunCity("--demo --data " + dir);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("expectations met, 0 missed"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("not found"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene \"Game\", scenes Menu > PerformanceDetecting > Menu > Game"), std::string::npos)
        << r.out;
    std::filesystem::remove_all(dir);
}

// Two runs with the same seed, script and an empty data folder print the same trace.
TEST(CityDemo, TwoRunsWithTheSameSeedPrintTheSameTrace) {
    const std::string a = FreshDataFolder("a");
    const std::string b = FreshDataFolder("b");
    RunResult first = RunCity("--demo --trace --seed 7 --data " + a);
    RunResult second = RunCity("--demo --trace --seed 7 --data " + b);
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_EQ(second.status, 0) << second.out;
    const auto one = TraceLines(first.out);
    const auto two = TraceLines(second.out);
    ASSERT_GE(one.size(), 2u) << first.out;
    EXPECT_EQ(one, two);
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}
#endif

} // namespace
