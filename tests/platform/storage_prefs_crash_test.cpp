#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/debug.h"
#include "platform/storage/player_prefs.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 200;

// The child: saves generation after generation of every key until it is killed, telling
// the parent each generation whose Save has returned.
[[noreturn]] void SaveForever(const std::string& path, int reportFd) {
    Debug::SetConsoleEcho(false);
    if (!PlayerPrefs::OpenFile(path)) _exit(2);
    for (int generation = PlayerPrefs::GetInt("generation") + 1;; ++generation) {
        for (int i = 0; i < kKeys; ++i) {
            PlayerPrefs::SetInt("key" + std::to_string(i), generation);
            PlayerPrefs::SetString("text" + std::to_string(i), "generation " + std::to_string(generation));
        }
        PlayerPrefs::SetInt("generation", generation);
        if (!PlayerPrefs::Save()) _exit(3);
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(4);
    }
}

// Kills and reaps the child if the test stops early, so no saver outlives the test.
struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

TEST(PlayerPrefsCrash, AStoreKilledDuringSavesHoldsExactlyOneFinishedSave) {
    std::string pattern = (fs::temp_directory_path() / "city-prefs-crash-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    const std::string path = dir + "/prefs.sqlite";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int lastFinished = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        PlayerPrefs::Close();  // the child must not share our connection
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(path, fds[1]);
        }
        close(fds[1]);
        ChildGuard guard{child};

        int reported = 0;
        ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
            << "the child ended before its first save";
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        guard.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        // Every report written before the kill is still in the pipe.
        for (int generation = 0; read(fds[0], &generation, sizeof generation) == sizeof generation;) {
            reported = generation;
        }
        close(fds[0]);
        EXPECT_GT(reported, lastFinished);

        LogCapture capture;
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        EXPECT_EQ(capture.Count(LogType::Error), 0);
        EXPECT_FALSE(fs::exists(path + ".damaged"));
        const int stored = PlayerPrefs::GetInt("generation");
        // What a returned Save wrote is there; the Save cut short is all there or not at all.
        EXPECT_GE(stored, reported);
        EXPECT_LE(stored, reported + 1);
        int consistent = 0;
        for (int i = 0; i < kKeys; ++i) {
            consistent += PlayerPrefs::GetInt("key" + std::to_string(i), -1) == stored &&
                          PlayerPrefs::GetString("text" + std::to_string(i)) == "generation " + std::to_string(stored);
        }
        EXPECT_EQ(consistent, kKeys) << "keys from another generation than " << stored;
        lastFinished = stored;
    }
    PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The child of the kill trials: opens the store and saves one batch after another, each
// batch a few keys of its own plus "last"; after each Save has returned it reports the
// batch's number through the pipe. It runs until it is killed.
[[noreturn]] void SaveBatchesForever(const std::string& path, int round, int reportFd) {
    Debug::SetConsoleEcho(false);
    if (!PlayerPrefs::OpenFile(path)) _exit(2);
    for (int batch = 1;; ++batch) {
        const std::string prefix = "r" + std::to_string(round) + "." + std::to_string(batch) + ".";
        for (int k = 0; k < 4; ++k) PlayerPrefs::SetInt(prefix + std::to_string(k), batch * 10 + k);
        PlayerPrefs::SetString(prefix + "text", std::string(static_cast<size_t>(batch % 300), 't'));
        PlayerPrefs::SetInt("last", round * 100000 + batch);
        if (!PlayerPrefs::Save()) _exit(3);
        if (write(reportFd, &batch, sizeof batch) != sizeof batch) _exit(4);
    }
}

bool BatchIsWhole(int round, int batch) {
    const std::string prefix = "r" + std::to_string(round) + "." + std::to_string(batch) + ".";
    for (int k = 0; k < 4; ++k) {
        if (PlayerPrefs::GetInt(prefix + std::to_string(k), -1) != batch * 10 + k) return false;
    }
    return PlayerPrefs::GetString(prefix + "text", "-") == std::string(static_cast<size_t>(batch % 300), 't');
}

bool BatchIsAbsent(int round, int batch) {
    const std::string prefix = "r" + std::to_string(round) + "." + std::to_string(batch) + ".";
    for (int k = 0; k < 4; ++k) {
        if (PlayerPrefs::HasKey(prefix + std::to_string(k))) return false;
    }
    return !PlayerPrefs::HasKey(prefix + "text");
}

// A hundred writers killed at varying moments (while opening the store, between saves, in
// the middle of a commit): after each kill the store opens clean, every batch the writer
// reported as saved is there whole, the batch it was writing is there whole or not at all,
// and the batches of every earlier round are all still there.
TEST(PlayerPrefsCrash, AHundredWritersKilledMidSaveLoseNoCommittedValue) {
    std::string pattern = (fs::temp_directory_path() / "city-prefs-kills-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    const std::string path = dir + "/prefs.sqlite";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    constexpr int kRounds = 100;
    std::vector<int> committed(kRounds, 0);  // per round: the last batch reported as saved
    int killedMidSave = 0;                   // rounds whose store held an unreported batch
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        PlayerPrefs::Close();  // the child must not share our connection
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveBatchesForever(path, round, fds[1]);
        }
        close(fds[1]);
        ChildGuard guard{child};

        // A third of the writers die at any moment from their start, opening included; the
        // others after their first save, somewhere in the next few milliseconds.
        if (round % 3 != 0) {
            int first = 0;
            ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first))
                << "the writer ended before its first save";
            committed[round] = first;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        guard.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer status " << status;
        for (int batch = 0; read(fds[0], &batch, sizeof batch) == sizeof batch;) committed[round] = batch;
        close(fds[0]);

        LogCapture capture;
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        EXPECT_EQ(capture.Count(LogType::Error), 0);
        EXPECT_EQ(capture.Count(LogType::Warning), 0);
        ASSERT_FALSE(fs::exists(path + ".damaged")) << "the store was found damaged";
        const int reported = committed[round];
        for (int batch = 1; batch <= reported; ++batch) ASSERT_TRUE(BatchIsWhole(round, batch)) << "batch " << batch;
        const bool inFlightKept = BatchIsWhole(round, reported + 1);
        EXPECT_TRUE(inFlightKept || BatchIsAbsent(round, reported + 1)) << "batch " << reported + 1 << " is partial";
        EXPECT_TRUE(BatchIsAbsent(round, reported + 2));
        const int last = PlayerPrefs::GetInt("last", -1);
        if (reported > 0 || inFlightKept) {
            EXPECT_EQ(last, round * 100000 + reported + (inFlightKept ? 1 : 0));
        }
        killedMidSave += inFlightKept ? 1 : 0;
        if (inFlightKept) committed[round] = reported + 1;
        for (int earlier = 0; earlier < round; ++earlier) {
            for (int batch = 1; batch <= committed[earlier]; ++batch) {
                ASSERT_TRUE(BatchIsWhole(earlier, batch)) << "round " << earlier << " batch " << batch;
            }
        }
    }
    PlayerPrefs::Close();
    RecordProperty("rounds_with_an_unreported_save_kept", killedMidSave);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
