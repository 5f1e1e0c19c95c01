#include <gtest/gtest.h>

#include "tests/app/run_city.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace {

using app_tests::RunResult;

RunResult RunCity(const std::string& arguments) { return app_tests::RunCity(arguments, app_tests::Streams::StdoutOnly); }

std::string Match(const std::string& text, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

// A fresh machine: the first run goes through the benchmark, which picks and stores the
// quality level; the second run with the same data folder skips it, starts a new game
// through the menu's loading screen and plays on in "Game" with the same settings.
TEST(CityBoot, FirstRunBenchmarksThenASecondRunSkipsItAndStartsANewGame) {
    const std::string dir = testing::TempDir() + "city_boot_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);

    RunResult first = RunCity("--seconds 1 --data " + dir);
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("city: benchmark concluded with score"), std::string::npos) << first.out;
    const std::string chosen = Match(first.out, "benchmark chose quality level (\\d+) \\((Low|Mid|High|Ultra)\\)");
    ASSERT_FALSE(chosen.empty()) << first.out;
    const int level = std::stoi(chosen);
    EXPECT_GE(level, 6);
    EXPECT_LE(level, 9);
    EXPECT_NE(first.out.find("scene \"Menu\", scenes Menu > PerformanceDetecting > Menu, settings QualityLevel=" +
                             chosen),
              std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("PerformanceDetected=true"), std::string::npos) << first.out;

    RunResult second = RunCity("--new-game --seconds 2 --data " + dir);
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(second.out.find("benchmark"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("city: stored quality level " + chosen), std::string::npos) << second.out;
    // The loading bar's progress as it goes, then the game.
    EXPECT_NE(second.out.find("city: loading 0%"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("city: loading 30%"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("city: loading 100%, scene \"Game\""), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("scene \"Game\", scenes Menu > Game, settings QualityLevel=" + chosen),
              std::string::npos)
        << second.out;
    EXPECT_NE(second.out.find("PerformanceDetected=true"), std::string::npos) << second.out;
    std::filesystem::remove_all(dir);
}

} // namespace
