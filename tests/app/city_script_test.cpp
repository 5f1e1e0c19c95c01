#include <gtest/gtest.h>

#include "tests/app/run_city.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using app_tests::RunResult;

#ifdef CITY_EXE
RunResult RunCity(const std::string& arguments) { return app_tests::RunCity(arguments, app_tests::Streams::StdoutAndStderr); }

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class CityScript : public testing::Test {
protected:
    void SetUp() override {
        dir_ = testing::TempDir() + "city_script_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string Data() const { return " --data " + dir_ + "/data"; }

    std::string dir_;
};

// A script that cannot be played as a whole stops the run before it starts: status 2, the
// file, the line and the reason, and nothing of the game.
TEST_F(CityScript, MalformedScriptsStopTheRunWithTheirLineAndStatusTwo) {
    struct Case {
        std::string name;
        std::string text;
        std::string message;   // after the path
    };
    std::string longScript;
    for (int i = 0; i < 100000; ++i) longScript += "1 expect x\n";
    const std::vector<Case> cases = {
        {"unknown.txt", "0 expect a\n0 fly away\n", ":2: unknown action 'fly'"},
        {"count.txt", "0 press\n", ":1: press NAME takes 1 argument, not 0"},
        {"order.txt", "# x\n5 press Jump\n4 release Jump\n", ":3: the time 4 s comes before"},
        {"nan.txt", "0 axis Horizontal nan\n", ":1: the axis value 'nan'"},
        {"long.txt", longScript, ":10001: the script has more than 10000 lines"},
        {"binary.bin", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), ":1: not a text line"},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.name, c.text);
        RunResult r = RunCity("--script " + path + Data());
        EXPECT_EQ(r.status, 2) << c.name << "\n" << r.out;
        EXPECT_NE(r.out.find("city: " + path + c.message), std::string::npos) << c.name << "\n" << r.out;
        EXPECT_EQ(r.out.find("quality level"), std::string::npos) << "the game never started: " << r.out;
    }
    RunResult missing = RunCity("--script " + dir_ + "/none.txt" + Data());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.out.find("city: " + dir_ + "/none.txt: no such script file"), std::string::npos) << missing.out;
    RunResult both = RunCity("--demo --script " + Write("x.txt", "") + Data());
    EXPECT_EQ(both.status, 2) << both.out;
}

// The steps reach the game as they come due; an expectation met is counted, a missed one
// is reported with its line and fails the run with status 1; a missing UI path is only a
// warning.
TEST_F(CityScript, PlaysStepsInTimeAndChecksExpectationsOnTheLog) {
    const std::string ok = Write("ok.txt",
                                 "0    expect quality level\n"
                                 "0.5  host NoSuchObject Ping hello\n"
                                 "0.5  tap Canvas/NoSuchButton\n"
                                 "1    expect HostMessages: no object 'NoSuchObject' for Ping\n"
                                 "1    expect nothing to tap at 'Canvas/NoSuchButton'\n"
                                 "1.5  key Escape\n"
                                 "2    axis Horizontal 1\n");
    RunResult r = RunCity("--script " + ok + Data());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("script " + ok + ": 7 of 7 steps played, 3 expectations met, 0 missed"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("warning: script " + ok + ":3: nothing to tap at 'Canvas/NoSuchButton'"), std::string::npos)
        << r.out;
    // The script played to its last line: 2 s after the menu came up.
    EXPECT_NE(r.out.find("scene \"Menu\", scenes"), std::string::npos) << r.out;

    // The host's message is delivered at the start of the frame after it was posted, so an
    // expectation at the same instant is too early.
    const std::string early = Write("early.txt",
                                    "1  host NoSuchObject Ping\n"
                                    "1  expect no object 'NoSuchObject'\n"
                                    "2  expect no object 'NoSuchObject'\n"
                                    "3  expect never said\n");
    RunResult e = RunCity("--script " + early + Data());
    EXPECT_EQ(e.status, 1) << e.out;
    EXPECT_NE(e.out.find("city: " + early + ":2: expected \"no object 'NoSuchObject'\" in the log by 1.00 s, not found"),
              std::string::npos)
        << e.out;
    EXPECT_NE(e.out.find("city: " + early + ":4: expected \"never said\" in the log by 3.00 s, not found"),
              std::string::npos)
        << e.out;
    EXPECT_NE(e.out.find("4 of 4 steps played, 1 expectations met, 2 missed"), std::string::npos) << e.out;
}

// --trace prints one line a second of session time, from 0 to the end; --seconds lengthens
// a script's run but never cuts it short.
TEST_F(CityScript, TraceHasOneLinePerSecondOfTheSession) {
    const std::string script = Write("t.txt", "3 expect quality level\n");
    RunResult r = RunCity("--script " + script + " --trace" + Data());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(CountOf(r.out, "\ntrace "), 4) << r.out;
    for (int s = 0; s <= 3; ++s)
        EXPECT_NE(r.out.find("trace " + std::to_string(s) + " s scene=Menu hero="), std::string::npos) << r.out;

    RunResult longer = RunCity("--script " + script + " --trace --seconds 5" + Data());
    EXPECT_EQ(CountOf(longer.out, "\ntrace "), 6) << longer.out;
    RunResult shorter = RunCity("--script " + script + " --trace --seconds 1" + Data());
    EXPECT_EQ(shorter.status, 0) << shorter.out;
    EXPECT_EQ(CountOf(shorter.out, "\ntrace "), 4) << shorter.out;
}
#endif

} // namespace
