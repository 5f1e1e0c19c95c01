// Progress kept across a restart, as a player meets it: `city` played twice on one data folder.
// The first run (a new game) picks up the shotgun and the box of 9 mm rounds lying north of the
// spawn point, takes the pistol and fires it, and ends with the pistol in hand; the second run
// continues from the menu and finds the shotgun in its slot and exactly the rounds left over.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/run_city.h"

namespace {

#ifdef CITY_EXE
using app_tests::RunResult;

std::string Folder(const std::string& name) {
    const std::string dir = testing::TempDir() + "city_restart_" + std::to_string(::getpid()) + "_" + name;
    std::filesystem::remove_all(dir);
    return dir;
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

TEST(CityRestart, TheAmmunitionAndTheLoadoutSurviveARestart) {
    const std::string data = Folder("data");
    const std::string first = Folder("first.txt");
    const std::string second = Folder("second.txt");
    Write(first,
          "# the new game: north over the rounds and the shotgun, then the pistol, fired\n"
          "1    axis Vertical 1\n"
          "2    press Sprint\n"
          "2.6  release Sprint\n"
          "2.6  axis Vertical 0\n"
          "3.5  expect HUD: mm9 弹药\n"
          "3.5  expect HUD: Shotgun\n"
          "5    tap UI/Canvas/Game/Weapon\n"
          "5.5  tap UI/Canvas/WeaponPanel/Slot2\n"
          "6.5  expect Hero takes the Pistol (12 / 24)\n"
          "7    press Aim\n"
          "7.5  press Fire\n"
          "8.5  release Fire\n"
          "8.5  release Aim\n"
          "9    expect Hero shoots the Pistol\n");
    RunResult one = app_tests::RunCity("--new-game --script " + first + " --data " + data,
                                       app_tests::Streams::StdoutAndStderr);
    ASSERT_EQ(one.status, 0) << one.out;
    const int shots = Count(one.out, "Hero shoots the Pistol");
    ASSERT_GE(shots, 1) << one.out;
    ASSERT_LT(shots, 12) << one.out;

    // The rounds left: the cartridge went back to the reserve when the first run quit, and the
    // pistol loads again from it.
    const int left = 36 - shots;
    Write(second,
          "# the next session: continue from the menu, the shotgun, then the pistol\n"
          "0.5  tap UI/Canvas/MainMenu/Continue\n"
          "6    expect city: scene \"Game\"\n"
          "7    tap UI/Canvas/Game/Weapon\n"
          "7.5  tap UI/Canvas/WeaponPanel/Slot3\n"
          "8.5  expect Hero takes the Shotgun\n"
          "9    tap UI/Canvas/Game/Weapon\n"
          "9.5  tap UI/Canvas/WeaponPanel/Slot2\n"
          "10.5 expect Hero takes the Pistol (12 / " +
              std::to_string(left - 12) + ")\n");
    RunResult two = app_tests::RunCity("--script " + second + " --data " + data, app_tests::Streams::StdoutAndStderr);
    EXPECT_EQ(two.status, 0) << two.out;
    EXPECT_NE(two.out.find("expectations met, 0 missed"), std::string::npos) << two.out;
    EXPECT_EQ(two.out.find("Cant find saved loadout"), std::string::npos) << two.out;
    std::filesystem::remove_all(data);
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}
#endif

} // namespace
