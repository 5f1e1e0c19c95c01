// The random seed of a run: what it reaches in the game (the camera's shake noise, weapon
// spread, the phrases people say, body colours...) and that a replay with the same seed
// gives the same trace, whichever seed it is. The runs play side by side.
#include <gtest/gtest.h>

#include "tests/app/run_city.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> TraceLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("trace ", 0) == 0) lines.push_back(line);
    return lines;
}

struct SeededRun {
    std::string seed;
    app_tests::RunResult result;
    std::vector<std::string> trace;
};

// Plays `session` (the city's arguments before --trace) once per seed, all at once, each from
// an empty data folder of its own.
std::vector<SeededRun> PlaySideBySide(const std::string& session, const std::vector<std::string>& seeds) {
    std::vector<SeededRun> runs(seeds.size());
    std::vector<std::thread> threads;
    const std::string base = testing::TempDir() + "city_seed_" + std::to_string(::getpid()) + "_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + "_";
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        runs[i].seed = seeds[i];
        threads.emplace_back([&, i] {
            const std::string dir = base + std::to_string(i);
            std::filesystem::remove_all(dir);
            runs[i].result = app_tests::RunCity(session + " --trace --seed " + seeds[i] + " --data " + dir,
                                                app_tests::Streams::StdoutOnly);
            runs[i].trace = TraceLines(runs[i].result.out);
            std::filesystem::remove_all(dir);
        });
    }
    for (auto& t : threads) t.join();
    return runs;
}

// The seed reaches what is random in the game: the same few seconds of walking and
// sprinting, played with different seeds, do not all print the same trace (the camera's
// shake, seeded, turns the stick's direction by a little); every one still plays through,
// and a replay with the same seed prints the same trace. (The demo's own replay test plays
// the whole demo twice with a seed that is not the default.)
TEST(CitySeed, AnotherSeedChangesTheTraceAndTheSameSeedReplaysIt) {
    const std::string script = testing::TempDir() + "city_seed_run_" + std::to_string(::getpid()) + ".txt";
    std::ofstream(script) << "0 expect loading 100%\n"
                             "1 axis Vertical 1\n"
                             "2 press Sprint\n"
                             "4 release Sprint\n"
                             "5 axis Vertical 0\n";
    const auto runs = PlaySideBySide("--new-game --script " + script, {"1", "2", "-123456789", "-123456789"});
    std::set<std::vector<std::string>> traces;
    for (const auto& run : runs) {
        ASSERT_EQ(run.result.status, 0) << "seed " << run.seed << "\n" << run.result.out;
        ASSERT_EQ(run.trace.size(), 6u) << run.result.out;
        EXPECT_EQ(run.trace.front(), runs[0].trace.front()) << "the runs part only once the hero moves";
        traces.insert(run.trace);
    }
    EXPECT_GE(traces.size(), 2u) << "the seed changes nothing the trace shows";
    EXPECT_EQ(runs[2].trace, runs[3].trace) << "the same seed replays the same trace";
    std::filesystem::remove(script);
}

} // namespace
