// The random seed of a run: what it reaches in the game (the camera's shake noise, weapon
// spread, the phrases people say, body colours...) and that a replay with the same seed
// gives the same trace, whichever seed it is.
#include <gtest/gtest.h>

#include "tests/app/run_city.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

#ifdef CITY_EXE
std::vector<std::string> TraceLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("trace ", 0) == 0) lines.push_back(line);
    return lines;
}

// The demo from an empty data folder with the given seed; its trace lines.
std::vector<std::string> DemoTrace(const std::string& seed, const std::string& name) {
    const std::string dir = testing::TempDir() + "city_seed_" + std::to_string(::getpid()) + "_" + name;
    std::filesystem::remove_all(dir);
    const app_tests::RunResult r =
        app_tests::RunCity("--demo --trace --seed " + seed + " --data " + dir, app_tests::Streams::StdoutOnly);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(r.status, 0) << "seed " << seed << "\n" << r.out;
    return TraceLines(r.out);
}

// Two runs with one seed print the same trace, line for line over the whole session; a run
// with another seed plays the same session (the same number of lines, every expectation
// met) but not the same trace, since the seed reaches what is random in the game.
TEST(CitySeed, TheSameSeedReplaysTheWholeTraceAndAnotherSeedChangesIt) {
    const auto first = DemoTrace("-123456789", "a");
    const auto again = DemoTrace("-123456789", "b");
    const auto other = DemoTrace("2", "c");
    ASSERT_GE(first.size(), 90u) << "a line a second of the demo";
    EXPECT_EQ(first, again);
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(other, first) << "the seed changes nothing the trace shows";
    // The runs part where the game first draws a random number, not at the start.
    EXPECT_EQ(other.front(), first.front());
}
#endif

} // namespace
