#include <gtest/gtest.h>

#include "tests/app/run_city.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using app_tests::RunResult;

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
        {"nul.txt", std::string("0 expect a\n0 expect b\0c\n", 24), ":2: not a text line (control byte 0x00)"},
        {"time.txt", "0 expect a\nsoon press Jump\n", ":2: the time 'soon' is not a finite decimal number"},
        {"inf.txt", "inf press Jump\n", ":1: the time 'inf' is not a finite decimal number"},
        {"huge_time.txt", "1e999 press Jump\n", ":1: the time '1e999' is not a finite decimal number"},
        {"negative.txt", "-0.5 press Jump\n", ":1: the time '-0.5' is outside 0..86400 seconds"},
        {"huge_axis.txt", "0 axis Vertical 1e300\n", ":1: the axis value '1e300' is beyond the range of a float"},
        {"drag.txt", "0 drag Canvas/Stick 1 2\n", ":1: drag PATH DX DY SECONDS takes at least 4 arguments, not 3"},
        {"host.txt", "0 host AdsManager\n", ":1: host OBJECT METHOD TEXT takes at least 2 arguments, not 1"},
        {"crlf.txt", "0 expect a\r\n1 key Nowhere\r\n", ":2: unknown key code 'Nowhere'"},
        {"long_line.txt", "0 " + std::string(1000000, 'w') + "\n", ":1: unknown action 'wwww"},
        {"empty.txt", "", ": the script holds no steps"},
        {"comments.txt", "# nothing but\n\n   # comments\n", ": the script holds no steps"},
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
    RunResult folder = RunCity("--script " + dir_ + Data());
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.out.find("city: " + dir_ + ": the script is not a regular file"), std::string::npos) << folder.out;
    RunResult both = RunCity("--demo --script " + Write("x.txt", "") + Data());
    EXPECT_EQ(both.status, 2) << both.out;
}

// A bad command line prints what is wrong and the usage, exits with status 2 and plays
// nothing.
TEST_F(CityScript, BadCommandLinesExitWithStatusTwoBeforeAnythingPlays) {
    const std::string file = Write("file.txt", "x");
    struct Case {
        std::string arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"--frobnicate", "city: unknown argument '--frobnicate'"},
        {"-s 3", "city: unknown argument '-s'"},
        {"--script", "city: --script needs a value"},
        {"--data", "city: --data needs a value"},
        {"--seed", "city: --seed needs a value"},
        {"--seconds", "city: --seconds needs a value"},
        {"--locale", "city: --locale needs a value"},
        {"--scene", "city: --scene needs a value"},
        {"--seed 1e3", "city: --seed takes an integer, not '1e3'"},
        {"--seed 99999999999", "city: --seed takes an integer, not '99999999999'"},
        {"--seconds inf", "city: --seconds takes a number of seconds from 0 to 86400, not 'inf'"},
        {"--scene Atlantis", "city: --scene: there is no sample scene 'Atlantis'"},
        {"--demo --scene SampleDemo", "city: --scene opens a sample scene instead of the game"},
    };
    for (const auto& c : cases) {
        // The data folder first: a missing value is one at the end of the line.
        RunResult r = RunCity(Data() + " " + c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.arguments << "\n" << r.out;
        EXPECT_NE(r.out.find("usage: city"), std::string::npos) << c.arguments << "\n" << r.out;
        EXPECT_EQ(r.out.find(" frames, "), std::string::npos) << "nothing played: " << r.out;
    }
    // A --data that is no usable folder: after the options, before the game.
    const std::string script = Write("ok.txt", "0 expect quality level\n");
    for (const auto& [data, message] : {std::pair{file, "which is not a folder"},
                                        std::pair{file + "/below", "cannot be created"}}) {
        RunResult r = RunCity("--script " + script + " --data " + data);
        EXPECT_EQ(r.status, 2) << data << "\n" << r.out;
        EXPECT_NE(r.out.find("city: --data"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(" frames, "), std::string::npos) << "nothing played: " << r.out;
    }
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x") << "the file given as --data is untouched";
}

// Text as other editors save it plays as written: a byte-order mark and CRLF line ends.
TEST_F(CityScript, PlaysScriptsWithAByteOrderMarkAndWindowsLineEnds) {
    const std::string script = Write("windows.txt", "\xEF\xBB\xBF# saved on another system\r\n"
                                                    "0 expect quality level\r\n"
                                                    "0.5 tap Canvas/Nowhere\r\n"
                                                    "1 expect nothing to tap at 'Canvas/Nowhere'\r\n");
    RunResult r = RunCity("--script " + script + Data());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("3 of 3 steps played, 2 expectations met, 0 missed"), std::string::npos) << r.out;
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

// A last step between two frames is played (on the later frame), not dropped with the run
// reporting success on fewer steps.
TEST_F(CityScript, ALastStepBetweenTwoFramesIsPlayed) {
    const std::string late = Write("late.txt", "1.005 expect city\n");
    RunResult r = RunCity("--script " + late + Data());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("script " + late + ": 1 of 1 steps played, 1 expectations met, 0 missed"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("was not played"), std::string::npos) << r.out;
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
// With the game's warnings (on stderr) in the same stream, every trace line stays whole.
TEST_F(CityScript, TraceLinesStayWholeAmongTheGamesWarnings) {
    std::string text;
    // Enough trace lines that stdout's buffer fills more than once between the warnings.
    for (int s = 0; s < 200; s += 2) text += std::to_string(s) + ".5 tap Canvas/Nowhere\n";
    const std::string script = Write("taps.txt", text + "200 expect quality level\n");
    RunResult r = RunCity("--script " + script + " --trace" + Data());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(CountOf(r.out, "warning: script " + script), 100);
    int whole = 0;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        if (line.find("trace ") == std::string::npos) continue;
        EXPECT_EQ(line.rfind("trace ", 0), 0u) << line;
        EXPECT_NE(line.find(" camera="), std::string::npos) << line;
        EXPECT_EQ(line.find("warning"), std::string::npos) << line;
        ++whole;
    }
    EXPECT_EQ(whole, 201);
}

// In the game the trace follows the hero: his position from the spawn point on, his heading,
// move state and health, the camera's mode and the scene, each second.
TEST_F(CityScript, TraceFollowsTheHeroInTheGame) {
    const std::string script = Write("run.txt",
                                     "0 expect loading 100%\n"
                                     "1 axis Vertical 1\n"
                                     "2 press Sprint\n"
                                     "4 release Sprint\n"
                                     "5 axis Vertical 0\n");
    RunResult r = RunCity("--new-game --script " + script + " --trace" + Data());
    ASSERT_EQ(r.status, 0) << r.out;
    struct Line {
        float x = 0, y = 0, z = 0;
        int facing = -1, health = -1;
        std::string scene, move, camera;
    };
    std::vector<Line> lines;
    std::istringstream in(r.out);
    for (std::string text; std::getline(in, text);) {
        if (text.rfind("trace ", 0) != 0) continue;
        Line l;
        int second = -1;
        char scene[32] = {}, move[32] = {}, camera[32] = {};
        ASSERT_EQ(std::sscanf(text.c_str(), "trace %d s scene=%31s hero=(%f, %f, %f) facing=%d move=%31s health=%d camera=%31s",
                              &second, scene, &l.x, &l.y, &l.z, &l.facing, move, &l.health, camera),
                  9)
            << text;
        ASSERT_EQ(second, static_cast<int>(lines.size())) << text;
        l.scene = scene, l.move = move, l.camera = camera;
        lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_NE(r.out.find("trace 0 s scene=Game hero=(5.50, 0.15, 30.00) facing=0 move=Default health=100 "
                         "camera=ThirdPerson"),
              std::string::npos)
        << "the hero stands at the spawn point facing north: " << r.out;
    for (std::size_t s = 0; s < lines.size(); ++s) {
        EXPECT_EQ(lines[s].scene, "Game") << s;
        EXPECT_EQ(lines[s].health, 100) << s;
        EXPECT_EQ(lines[s].camera, "ThirdPerson") << s;
        EXPECT_EQ(lines[s].facing, 0) << s;
        EXPECT_EQ(lines[s].move, s == 3 || s == 4 ? "Sprint" : "Default") << s;
        EXPECT_NEAR(lines[s].x, 5.5f, 0.1f) << s;
        if (s > 0) {
            EXPECT_GE(lines[s].z, lines[s - 1].z) << s;
        }
    }
    EXPECT_EQ(lines[1].z, lines[0].z) << "still until the stick moves at 1 s";
    EXPECT_GT(lines[4].z - lines[3].z, 1.3f * (lines[2].z - lines[1].z)) << "a sprint outruns the walk";
}

// `place` cuts to another spot of the city: the hero stands on what lies under the point,
// facing the heading, and walks on from there; a point over nothing and a hero at the wheel
// are refused with a warning and leave him where he was.
TEST_F(CityScript, PlacePutsTheHeroOnTheGroundUnderThePoint) {
    const std::string script = Write("run.txt",
                                     "0 expect loading 100%\n"
                                     "1 place 105.5 230 180\n"
                                     "1 expect script: hero placed at (105.50, \n"
                                     "2 axis Vertical 1\n"
                                     "3 axis Vertical 0\n"
                                     "4 place 5000 5000 0\n"
                                     "4 expect nothing to stand on under the point\n"
                                     "5 expect script: hero placed at\n");
    RunResult r = RunCity("--new-game --script " + script + " --trace" + Data());
    ASSERT_EQ(r.status, 0) << r.out;
    float x1 = 0, z1 = 0, x3 = 0, z3 = 0, x5 = 0, z5 = 0, y = 0;
    int facing = -1;
    const auto at = [&](int second, float& x, float& z, int* heading) {
        const std::string head = "trace " + std::to_string(second) + " s scene=Game hero=(";
        const std::size_t p = r.out.find(head);
        ASSERT_NE(p, std::string::npos) << r.out;
        int f = -1;
        ASSERT_EQ(std::sscanf(r.out.c_str() + p + head.size(), "%f, %f, %f) facing=%d", &x, &y, &z, &f), 4);
        if (heading) *heading = f;
    };
    // A trace line shows the second before its steps play.
    at(2, x1, z1, nullptr);
    at(4, x3, z3, &facing);
    at(5, x5, z5, nullptr);
    EXPECT_NEAR(x1, 105.5f, 0.3f);
    EXPECT_NEAR(z1, 230.0f, 0.3f);
    EXPECT_EQ(facing, 180) << "he faces south as placed";
    EXPECT_GT(z1 - z3, 1.0f) << "and walks south from the new place";
    EXPECT_NEAR(x3, 105.5f, 0.3f);
    EXPECT_FLOAT_EQ(x5, x3) << "a refused place leaves him where he was";
    EXPECT_FLOAT_EQ(z5, z3);
}

} // namespace
