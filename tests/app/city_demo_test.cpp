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

// The built-in demo session plays to its end with every expectation met, and without the
// game's warning that the control panels are missing (the game's warnings are on stderr).
// Without --data it plays in a fresh folder of its own, so the user's data folder is never
// touched and the folder is gone afterwards.
TEST(CityDemo, PlaysTheWholeSessionWithEveryExpectationMet) {
    namespace fs = std::filesystem;
    const std::string home = FreshDataFolder("home");
    const std::string tmp = FreshDataFolder("tmp");
    fs::create_directories(home);
    fs::create_directories(tmp);
    RunResult r = app_tests::RunCity("--demo", app_tests::Streams::StdoutAndStderr,
                                     "HOME=" + home + " XDG_DATA_HOME=" + home + "/share TMPDIR=" + tmp);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("expectations met, 0 missed"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("not found"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("No ControlsPanelManager"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene \"Game\", scenes Menu > PerformanceDetecting > Menu > Game"), std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::is_empty(home)) << "the demo wrote into the user's data folder";
    EXPECT_TRUE(fs::is_empty(tmp)) << "the demo's own data folder was left behind";
    fs::remove_all(home);
    fs::remove_all(tmp);
}

// What a run prints but for the one line that tells how fast the machine played it.
std::vector<std::string> ReplayedLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.find(" s of wall time, ") == std::string::npos) lines.push_back(line);
    return lines;
}

// Two runs with the same seed, script and an empty data folder print the same log and
// trace, the first-run benchmark's score and the quality level it chose included.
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
    EXPECT_EQ(ReplayedLines(first.out), ReplayedLines(second.out));
    EXPECT_NE(first.out.find("city: benchmark concluded with score"), std::string::npos) << first.out;
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

} // namespace
