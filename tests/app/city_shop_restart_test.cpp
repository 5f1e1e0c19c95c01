// What the shop sells stays sold: `city` played twice on one data folder. The first run (a new
// game) picks up the bundle of cash on the garage forecourt, opens the shop from the pause
// panel and buys the combat boots; the second run continues from the menu, wears them, and
// its shop shows them owned, not for sale again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/run_city.h"

namespace {

std::string Folder(const std::string& name) {
    const std::string dir = testing::TempDir() + "city_shop_" + std::to_string(::getpid()) + "_" + name;
    std::filesystem::remove_all(dir);
    return dir;
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
}

TEST(CityShopRestart, BoughtItemsAreOwnedAfterARestart) {
    const std::string data = Folder("data");
    const std::string first = Folder("first.txt");
    const std::string second = Folder("second.txt");
    Write(first,
          "# the new game: the cash on the forecourt, then the shop\n"
          "1    place 36 17.7 0\n"
          "2    expect HUD: 2000 硬币\n"
          "3    tap UI/Canvas/Game/Pause\n"
          "4    tap UI/Canvas/Pause/Shop\n"
          "4.5  expect ShopManager: the shop opens; money\n"
          "5    tap UI/Canvas/Shop/Categories/Clothes\n"
          "6    tap UI/Canvas/Shop/Elements/Clothes/Viewport/Content/CombatBoots\n"
          "7    tap UI/Canvas/Shop/BuyPanel/Buy\n"
          "7.5  expect ShopManager: CombatBoots bought for\n"
          "8    tap UI/Canvas/Shop/Close\n"
          "9    tap UI/Canvas/Pause/Resume\n");
    app_tests::RunResult one = app_tests::RunCity("--new-game --script " + first + " --data " + data,
                                                  app_tests::Streams::StdoutAndStderr);
    ASSERT_EQ(one.status, 0) << one.out;

    Write(second,
          "# the next session: continue from the menu, then the shop's clothes\n"
          "0.5  tap UI/Canvas/MainMenu/Continue\n"
          "6    expect city: scene \"Game\"\n"
          "6    expect StuffManager: clothes bonuses: RunSpeed +0.1 JumpHeight +0.1\n"
          "7    tap UI/Canvas/Game/Pause\n"
          "8    tap UI/Canvas/Pause/Shop\n"
          "9    tap UI/Canvas/Shop/Categories/Clothes\n"
          "10   tap UI/Canvas/Shop/Elements/Clothes/Viewport/Content/CombatBoots\n"
          "10.5 expect ShopManager: CombatBoots selected (owned)\n");
    app_tests::RunResult two =
        app_tests::RunCity("--script " + second + " --data " + data, app_tests::Streams::StdoutAndStderr);
    EXPECT_EQ(two.status, 0) << two.out;
    EXPECT_NE(two.out.find("expectations met, 0 missed"), std::string::npos) << two.out;
    EXPECT_EQ(two.out.find("ShopManager: CombatBoots bought for"), std::string::npos) << two.out;
    std::filesystem::remove_all(data);
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

} // namespace
