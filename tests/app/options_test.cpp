#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

bool Parse(std::vector<std::string> args, app::Options& options, std::string& error) {
    std::vector<char*> argv;
    static std::string name = "city";
    argv.push_back(name.data());
    for (auto& a : args) argv.push_back(a.data());
    return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(CityOptions, AcceptsTheDocumentedOptions) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(o.newGame);
    ASSERT_TRUE(Parse({"--seconds", "2.5", "--data", "/tmp/x", "--locale", "CN", "--seed", "7", "--new-game"}, o, error))
        << error;
    EXPECT_TRUE(o.newGame);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.locale, "CN");
    EXPECT_EQ(o.seed, 7);
}

TEST(CityOptions, ScriptedSessionOptions) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(o.secondsGiven);
    ASSERT_TRUE(Parse({"--script", "s.txt", "--trace"}, o, error)) << error;
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_TRUE(o.trace);
    EXPECT_FALSE(o.demo);
    EXPECT_FALSE(o.secondsGiven) << "a script plays to its last line unless --seconds is given";

    app::Options d;
    ASSERT_TRUE(Parse({"--demo", "--seconds", "3"}, d, error)) << error;
    EXPECT_TRUE(d.demo);
    EXPECT_TRUE(d.secondsGiven);
    EXPECT_TRUE(d.script.empty());
}

TEST(CityOptions, RejectsBadArgumentsWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"}, {"--seconds", "abc"}, {"--seconds", "-1"}, {"--seconds", "nan"}, {"--locale", "FR"},
        {"--seed", "1.5"}, {"--frobnicate"}, {"--data", ""}, {"--script"}, {"--script", ""},
        {"--demo", "--script", "s.txt"},
    };
    for (auto& args : bad) {
        app::Options o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// The built executable: a bad argument prints the usage and exits with status 2.
TEST(CityExecutable, BadArgumentExitsWithStatusTwoAndARunPrintsTheSummary) {
#ifdef CITY_EXE
    std::string exe = CITY_EXE;
    int status = std::system((exe + " --bogus > /dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string dir = testing::TempDir() + "city_app_data";
    std::string cmd = exe + " --seconds 1 --data " + dir + " 2>/dev/null";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[256];
    while (fgets(buf, sizeof buf, out)) text += buf;
    EXPECT_EQ(WEXITSTATUS(pclose(out)), 0);
    EXPECT_NE(text.find(" frames, "), std::string::npos) << text;
    EXPECT_NE(text.find("s of game time, scene \"Menu\", scenes Menu"), std::string::npos) << text;
#else
    GTEST_SKIP() << "city executable path not configured";
#endif
}

} // namespace
