// `city` started on a data folder whose stored settings are damaged: every run boots with the
// defaults of the damaged values and exits with status 0, naming what it could not read.
#include <gtest/gtest.h>

#include "tests/app/run_city.h"
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using app_tests::RunResult;

RunResult RunCity(const std::string& arguments) { return app_tests::RunCity(arguments, app_tests::Streams::StdoutAndStderr); }

void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string error = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// A store a finished benchmark and a player's choices leave behind.
std::string GoodStore() {
    return "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
           "INSERT INTO prefs VALUES ('v1_3_PerformanceDetected', 0, '{\"$content\":true,\"$type\":\"System.Boolean\"}');"
           "INSERT INTO prefs VALUES ('v1_3_QualityLevel', 0, '{\"$content\":8,\"$type\":\"System.Int32\"}');"
           "INSERT INTO prefs VALUES ('v1_3_FarClipPlane', 0, '{\"$content\":400,\"$type\":\"System.Int32\"}');"
           "INSERT INTO prefs VALUES ('v1_3_MaxCountVehicles', 0, '{\"$content\":7,\"$type\":\"System.Int32\"}');"
           "INSERT INTO prefs VALUES ('v1_3_MaxCountPedestrians', 0, '{\"$content\":8,\"$type\":\"System.Int32\"}');"
           "INSERT INTO prefs VALUES ('v1_3_SoundVolume', 0, '{\"$content\":0.5,\"$type\":\"System.Double\"}');"
           "INSERT INTO prefs VALUES ('v1_3_MusicVolume', 0, '{\"$content\":0.5,\"$type\":\"System.Single\"}');";
}

struct Damage {
    const char* what;
    std::string text;
    bool named;  // the run names the key it could not read
};

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"a vector", R"({"x":1.0,"y":2.0,"z":3.0,"$type":"Engine.Vector3"})", true},
        {"a list", "[1,2,3]", true},
        {"a typed list", R"({"$content":[true],"$type":"System.Collections.Generic.List`1[[System.Boolean]]"})", true},
        {"an unknown type", R"({"a":1,"$type":"Somebody.Else"})", true},
        {"a string of letters", R"({"$content":"lots","$type":"System.String"})", true},
        {"malformed", R"({"$content":tr)", true},
        {"huge", std::string(200000, '7'), true},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), true},
        {"empty", "", false},
    };
    return damages;
}

struct Setting {
    const char* key;
    std::string shownDefault;  // how the summary shows its default ("" when not shown)
};

TEST(CityStoredSettings, EveryDamagedSettingBootsWithItsDefault) {
    const std::vector<Setting> settings = {
        {"PerformanceDetected", "PerformanceDetected=true"},  // the benchmark runs and stores it
        {"QualityLevel", ""},
        {"FarClipPlane", ""},
        {"MaxCountVehicles", "MaxCountVehicles=5"},
        {"MaxCountPedestrians", "MaxCountPedestrians=5"},
    };
    const std::string dir = testing::TempDir() + "city_stored_settings_" + std::to_string(::getpid());
    for (const Setting& setting : settings) {
        for (const Damage& damage : Damages()) {
            SCOPED_TRACE(std::string(setting.key) + ": " + damage.what);
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            const std::string store = dir + "/prefs.sqlite";
            RunSql(store, GoodStore() + "UPDATE prefs SET value = " + Quoted(damage.text) + " WHERE key = 'v1_3_" +
                              setting.key + "';");
            if (HasFatalFailure()) return;

            for (int run = 0; run < 2; ++run) {  // this run and the next one
                const RunResult result = RunCity("--seconds 0 --data " + dir);
                ASSERT_EQ(result.status, 0) << result.out;
                EXPECT_NE(result.out.find(", settings QualityLevel="), std::string::npos) << result.out;
                if (!setting.shownDefault.empty()) {
                    EXPECT_NE(result.out.find(setting.shownDefault), std::string::npos) << result.out;
                }
                if (run == 0 && damage.named) {
                    EXPECT_NE(result.out.find("key = v1_3_" + std::string(setting.key) + " is damaged"),
                              std::string::npos)
                        << result.out;
                }
            }
        }
    }
    std::filesystem::remove_all(dir);
}

// The settings the benchmark leaves behind are read back, so the checks above see defaults
// and not whatever the store happens to hold.
TEST(CityStoredSettings, AGoodStoreIsReadAsStored) {
    const std::string dir = testing::TempDir() + "city_good_settings_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RunSql(dir + "/prefs.sqlite", GoodStore());
    const RunResult result = RunCity("--seconds 0 --data " + dir);
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("city: stored quality level 8"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("MaxCountVehicles=7 MaxCountPedestrians=8 PerformanceDetected=true"), std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("damaged"), std::string::npos) << result.out;
    std::filesystem::remove_all(dir);
}

// One row of an unknown kind costs only that row: the other settings stay and the benchmark
// does not run again.
TEST(CityStoredSettings, ADamagedRowKeepsTheOtherSettings) {
    const std::string dir = testing::TempDir() + "city_damaged_row_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string store = dir + "/prefs.sqlite";
    RunSql(store, GoodStore() + "INSERT INTO prefs VALUES ('v1_3_AutoAim', 7, 'x');"
                                "INSERT INTO prefs VALUES ('luckdrawcount', 1, 99999999999);");
    const RunResult result = RunCity("--seconds 0 --data " + dir);
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out.find("benchmark"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("city: stored quality level 8"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("MaxCountVehicles=7 MaxCountPedestrians=8 PerformanceDetected=true"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("prefs_damaged"), std::string::npos) << result.out;
    EXPECT_FALSE(std::filesystem::exists(store + ".damaged"));
    std::filesystem::remove_all(dir);
}

// A store whose table no save can be written into is set aside like any damaged file: the
// run starts a fresh store, and what it stores is there for the next run.
TEST(CityStoredSettings, AStoreWithoutAUniqueKeyIsSetAsideAndTheNextRunFindsItsSettings) {
    const std::string dir = testing::TempDir() + "city_keyless_store_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string store = dir + "/prefs.sqlite";
    std::string keyless = GoodStore();
    keyless.replace(keyless.find("key TEXT PRIMARY KEY NOT NULL"), std::string("key TEXT PRIMARY KEY NOT NULL").size(),
                    "key TEXT");
    RunSql(store, keyless);
    const RunResult first = RunCity("--seconds 0 --data " + dir);
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("no unique key"), std::string::npos) << first.out;
    EXPECT_TRUE(std::filesystem::exists(store + ".damaged"));
    EXPECT_NE(first.out.find("city: benchmark chose quality level"), std::string::npos) << first.out;

    const RunResult second = RunCity("--seconds 0 --data " + dir);
    ASSERT_EQ(second.status, 0) << second.out;
    EXPECT_EQ(second.out.find("benchmark"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("city: stored quality level"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("damaged"), std::string::npos) << second.out;
    std::filesystem::remove_all(dir);
}

// A store that opens but refuses every write: the run plays, then says that its saves failed
// and exits with status 1 instead of passing with nothing saved.
TEST(CityStoredSettings, ARunWhoseSavesFailSaysSoAndFails) {
    const std::string dir = testing::TempDir() + "city_refusing_store_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RunSql(dir + "/prefs.sqlite", GoodStore() +
                                      "CREATE TRIGGER refuse BEFORE INSERT ON prefs "
                                      "BEGIN SELECT RAISE(ABORT, 'writes are refused'); END;");
    const RunResult result = RunCity("--seconds 1 --data " + dir);
    EXPECT_EQ(result.status, 1) << result.out;
    EXPECT_NE(result.out.find("city: stored quality level 8"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("save(s) of the preference store '" + dir + "/prefs.sqlite' failed (the last: "
                              "writes are refused); the progress is not kept"),
              std::string::npos)
        << result.out;
    std::filesystem::remove_all(dir);
}

} // namespace
