#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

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

} // namespace
