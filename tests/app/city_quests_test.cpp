// A completed quest stays done across a restart: `city` played twice on one data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/run_city.h"

namespace {

#ifdef CITY_EXE

// The path holds the process id, so test processes running at once keep apart. Whatever an earlier
// process with the same id left there is deleted, and nothing is created: the path can serve as a
// data folder or a script file.
std::string Folder(const std::string& name) {
    const std::string dir = testing::TempDir() + "city_quests_" + std::to_string(::getpid()) + "_" + name;
    std::filesystem::remove_all(dir);
    return dir;
}

// The stream closes on return, so the whole script is on disk before the game is launched to read
// it.
void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

TEST(CityQuests, ACompletedQuestIsStillDoneAfterARestart) {
    const std::string data = Folder("data");
    const std::string first = Folder("first.txt");
    const std::string second = Folder("second.txt");
    Write(first,
          "# the new game: on the first quest's start point on the sidewalk, east to its point\n"
          "1    expect Quests: 9 read, 0 completed, 1 available\n"
          "1    place 214 305.5 90\n"
          "# the quest's opening line, typed out with the game frozen: shown whole, then closed\n"
          "1.05 tap UI/Canvas/Dialog/Continue\n"
          "1.05 tap UI/Canvas/Dialog/Continue\n"
          "2    axis Vertical 1\n"
          "4.6  axis Vertical 0\n"
          "6    expect 'Morning run' 完成!\n");
    app_tests::RunResult one = app_tests::RunCity("--new-game --script " + first + " --data " + data,
                                                  app_tests::Streams::StdoutAndStderr);
    // Fatal, because the second run needs the progress saved by this one; a missed expectation
    // also gives a non-zero status.
    ASSERT_EQ(one.status, 0) << one.out;

    // Continued from the menu: the first quest is done, its four children wait instead.
    Write(second,
          "0.5  tap UI/Canvas/MainMenu/Continue\n"
          "6    expect city: scene \"Game\"\n"
          "6    expect Quests: 9 read, 1 completed, 4 available\n");
    // Without --new-game, and with the same data folder, this run starts from what the first one
    // saved.
    app_tests::RunResult two = app_tests::RunCity("--script " + second + " --data " + data, app_tests::Streams::StdoutAndStderr);
    EXPECT_EQ(two.status, 0) << two.out;
    EXPECT_NE(two.out.find("expectations met, 0 missed"), std::string::npos) << two.out;
    EXPECT_EQ(two.out.find("\"Morning run\" starts at"), std::string::npos) << "a completed quest is not placed again";
}

#endif

} // namespace
