/*
 * Checks the command line of `city` at two levels. The CityOptions tests call the parser, the
 * usage text and the data folder check in process and look at the filled options or the error
 * text. The CityExecutable tests start the built program through the shell and judge it by exit
 * status and printed lines, where " frames, " in the output is the sign that a session was played.
 * Most tests that touch the disk use a folder named after the process id, so test processes
 * running at once stay apart, and remove it at the end.
 */
#include <gtest/gtest.h>

#include "tests/app/run_city.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/options.h"

namespace {

// Builds an argument list like the one main receives: slot 0 holds a program name, so the
// arguments under test start at index 1. `args` is taken by value because the parser wants mutable
// char pointers; these point into the copies and end with the call.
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
    // Read before parsing to pin the default, so the true seen afterwards can only come from
    // --new-game.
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
    // A separate flag tells whether --seconds was typed, since the value in `seconds` alone could
    // not show that.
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
    // Three kinds of fault are mixed here: an option whose value is missing or empty, a value of
    // the wrong form or range (negative and NaN seconds, a fractional seed, an unlisted locale or
    // scene), and options that are valid alone but refused together, such as --demo with --script
    // or --scene with --new-game.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"}, {"--seconds", "abc"}, {"--seconds", "-1"}, {"--seconds", "nan"}, {"--locale", "FR"},
        {"--seed", "1.5"}, {"--frobnicate"}, {"--data", ""}, {"--script"}, {"--script", ""},
        {"--demo", "--script", "s.txt"}, {"--scene"}, {"--scene", "Atlantis"}, {"--scene", "Game"},
        {"--scene", "SampleDemo", "--demo"}, {"--scene", "SampleDemo", "--new-game"},
    };
    for (auto& args : bad) {
        // Fresh objects for each case, so a non-empty error must come from this case and not from
        // the one before.
        app::Options o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CityOptions, TheSceneOptionTakesASampleSceneByName) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--scene", "SampleZombies", "--seconds", "2"}, o, error)) << error;
    EXPECT_EQ(o.scene, "SampleZombies");
    // Scene names must match whole: "Zombies" is not completed to "SampleZombies".
    EXPECT_FALSE(Parse({"--scene", "Zombies"}, o, error));
    EXPECT_NE(error.find("no sample scene 'Zombies'"), std::string::npos) << error;
    // The refused word 'Zombies' does not contain "SampleZombies", so this match has to come from
    // the list of names in the error.
    EXPECT_NE(error.find("SampleZombies"), std::string::npos) << "the error names the scenes there are: " << error;
    const std::string usage = app::Usage();
    for (const char* name : {"SampleDemo", "SampleZombies", "SampleCrosshatch", "SampleCameraSwitch"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

TEST(CityOptions, TheSeedTakesTheWholeIntRange) {
    struct SeedCase {
        const char* text;
        bool accepted;
        int seed;
    };
    // Both ends of int are accepted and the next number beyond each is refused; the twenty-digit
    // value is too large even for 64 bits. A leading plus or space is allowed, but trailing text
    // as in "7x" is not. The seed in a refused row is a filler and is not compared.
    const SeedCase cases[] = {
        {"-2147483648", true, INT_MIN}, {"2147483647", true, INT_MAX}, {"0", true, 0},   {"-1", true, -1},
        {"+5", true, 5},                {"2147483648", false, 0},     {"-2147483649", false, 0},
        {"99999999999999999999", false, 0}, {"", false, 0},          {"7x", false, 0},  {" 7", true, 7},
    };
    for (const SeedCase& c : cases) {
        app::Options o;
        std::string error;
        EXPECT_EQ(Parse({"--seed", c.text}, o, error), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(o.seed, c.seed) << c.text;
        } else {
            EXPECT_NE(error.find("--seed"), std::string::npos) << c.text;
        }
    }
}

TEST(CityOptions, TheDataFolderMustBeAFolderThatCanBeWritten) {
    const std::filesystem::path base = testing::TempDir() + "city_data_" + std::to_string(::getpid());
    // Clears what an earlier process with the same id may have left, since the cases below need
    // "new" to be absent and "there" to be empty.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "there");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // cases run.
    std::ofstream(base / "file.txt") << "not a folder";
    struct DataCase {
        std::string dir;
        bool ok;
        const char* reason;  // part of the error
    };
    // An accepted folder may exist already or lack several levels, which are then created. "below"
    // cannot be created because its parent is a regular file.
    const std::vector<DataCase> cases = {
        {(base / "there").string(), true, ""},
        {(base / "new" / "deeper").string(), true, ""},  // created
        {(base / "file.txt").string(), false, "not a folder"},
        {(base / "file.txt" / "below").string(), false, "cannot be created"},
        {"/proc", false, "cannot be written"},           // a folder no one may write, even root
        {"/proc/city-none/data", false, "cannot be created"},
    };
    for (const DataCase& c : cases) {
        std::string error;
        EXPECT_EQ(app::PrepareDataFolder(c.dir, error), c.ok) << c.dir;
        if (c.ok) {
            EXPECT_TRUE(std::filesystem::is_directory(c.dir)) << c.dir;
            EXPECT_TRUE(std::filesystem::is_empty(c.dir)) << c.dir;  // the write probe is gone
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.dir << ": " << error;
            EXPECT_NE(error.find(c.dir), std::string::npos) << error;
        }
    }
    std::filesystem::remove_all(base);
}

TEST(CityOptions, TheLocaleSetsTheHostsLanguageAnswer) {
    // The same numbers return as "host language type" in the output of the executable test further
    // down.
    EXPECT_EQ(app::HostLanguageType("EN"), 0);
    EXPECT_EQ(app::HostLanguageType("CN"), 1);
}

// Merges stderr into the returned text, so a test can look for errors and for the summary in one
// string. `status` becomes -1 when the program did not exit normally.
std::string RunCapturing(const std::string& arguments, int& status) {
    const app_tests::RunResult r = app_tests::RunCity(arguments, app_tests::Streams::StdoutAndStderr);
    status = r.status;
    return r.out;
}

// A data folder the run cannot save into stops it before it starts, with status 2.
TEST(CityExecutable, AnUnusableDataFolderExitsWithStatusTwo) {
    const std::filesystem::path base = testing::TempDir() + "city_exe_data_" + std::to_string(::getpid());
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    std::ofstream(base / "file.txt") << "x";
    for (const std::string& dir : {(base / "file.txt").string(), std::string("/proc")}) {
        int status = -1;
        const std::string text = RunCapturing("--seconds 0 --data " + dir, status);
        EXPECT_EQ(status, 2) << dir << "\n" << text;
        EXPECT_NE(text.find("city: --data"), std::string::npos) << text;
        // Without a summary line no session was played, so the refusal came before the start.
        EXPECT_EQ(text.find(" frames, "), std::string::npos) << text;
    }
    // The one byte written above is still all there is: the refused run did not overwrite the file
    // it was given as a folder.
    EXPECT_EQ(std::filesystem::file_size(base / "file.txt"), 1u);
    std::filesystem::remove_all(base);
}

// --scene opens a sample scene instead of the game; an unknown name stops the run with status 2.
TEST(CityExecutable, TheSceneOptionOpensASampleOrRefusesAnUnknownName) {
    const std::string dir = testing::TempDir() + "city_exe_scene_" + std::to_string(::getpid());
    int status = -1;
    std::string text = RunCapturing("--scene Nowhere --data " + dir, status);
    EXPECT_EQ(status, 2) << text;
    EXPECT_NE(text.find("no sample scene 'Nowhere'"), std::string::npos) << text;
    EXPECT_EQ(text.find(" frames, "), std::string::npos) << "nothing played: " << text;

    text = RunCapturing("--scene SampleDemo --seconds 1 --data " + dir, status);
    EXPECT_EQ(status, 0) << text;
    // The sample is named both in its own line and in the closing summary, where it also heads the
    // list of scenes; a plain run heads that list with "Menu", as the last test shows.
    EXPECT_NE(text.find("city: sample scene \"SampleDemo\""), std::string::npos) << text;
    EXPECT_NE(text.find("scene \"SampleDemo\", scenes SampleDemo,"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

TEST(CityExecutable, TheLocaleReachesTheHostAndTheSeedItsExtremes) {
    const std::string dir = testing::TempDir() + "city_exe_locale_" + std::to_string(::getpid());
    struct RunCase {
        std::string arguments;
        std::string line;
    };
    // The first two rows also carry the smallest and largest int seed through a real command line.
    // The last row gives no locale and shows that EN is the default.
    const std::vector<RunCase> cases = {
        {"--locale CN --seed -2147483648", "city: locale CN, host language type 1"},
        {"--locale EN --seed 2147483647", "city: locale EN, host language type 0"},
        {"", "city: locale EN, host language type 0"},
    };
    for (const RunCase& c : cases) {
        int status = -1;
        const std::string text = RunCapturing("--seconds 0 --data " + dir + " " + c.arguments, status);
        EXPECT_EQ(status, 0) << c.arguments << "\n" << text;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
    std::filesystem::remove_all(dir);
}

// The built executable: a bad argument prints the usage and exits with status 2.
TEST(CityExecutable, BadArgumentExitsWithStatusTwoAndARunPrintsTheSummary) {
    std::string exe = CITY_EXE;
    // std::system returns a wait status and not the exit code, so WIFEXITED has to hold before
    // WEXITSTATUS means anything. The output is discarded here and only the status is checked.
    int status = std::system((exe + " --bogus > /dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string dir = testing::TempDir() + "city_app_data";
    // Dropping stderr means the summary must be found on standard output.
    std::string cmd = exe + " --seconds 1 --data " + dir + " 2>/dev/null";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    // fgets splits a line longer than 255 characters into pieces; appending them joins it again,
    // so the searches below do not depend on the buffer size.
    char buf[256];
    while (fgets(buf, sizeof buf, out)) text += buf;
    EXPECT_EQ(WEXITSTATUS(pclose(out)), 0);
    EXPECT_NE(text.find(" frames, "), std::string::npos) << text;
    EXPECT_NE(text.find("s of game time, scene \"Menu\", scenes Menu"), std::string::npos) << text;
}

} // namespace
