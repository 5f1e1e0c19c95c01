#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// A store file in a scratch folder of its own, removed with everything in it at the end.
struct ScratchStore {
    explicit ScratchStore(const char* prefix) {
        std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) dir = pattern;
        path = dir + "/prefs.sqlite";
    }
    ~ScratchStore() {
        PlayerPrefs::Close();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    std::string dir;    // empty when no folder could be made
    std::string path;
};

// A writer in a child process: `body` saves into the store until it is killed and writes a
// number into the report pipe after each Save that has returned. The child is killed and
// reaped at the latest when the test lets go of it, so no writer outlives the test.
class ChildWriter {
public:
    explicit ChildWriter(const std::function<void(int reportFd)>& body) {
        PlayerPrefs::Close();  // the child must not share our connection
        if (pipe(fds_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds_[0]);
            body(fds_[1]);
            _exit(5);   // the bodies never return
        }
        close(fds_[1]);
        fds_[1] = -1;
    }
    ~ChildWriter() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : fds_) {
            if (fd >= 0) close(fd);
        }
    }
    ChildWriter(const ChildWriter&) = delete;
    ChildWriter& operator=(const ChildWriter&) = delete;

    bool Started() const { return pid_ > 0; }
    // Waits for the next report; false when the child ended without one.
    bool NextReport(int& report) { return read(fds_[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report); }
    // Kills the child and reaps it: "killed" when it died of the kill, else what went wrong.
    std::string Kill() {
        if (pid_ <= 0) return "no child to kill";   // never kill(-1): that is every process we may signal
        if (kill(pid_, SIGKILL) != 0) return "kill failed";
        int status = 0;
        const pid_t reaped = waitpid(pid_, &status, 0);
        if (reaped != pid_) return "waitpid failed";
        pid_ = -1;
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return "child status " + std::to_string(status);
        return "killed";
    }
    // After the kill: the last report still in the pipe (every report written before the
    // kill is there), or `none` when there is none.
    int LastReport(int none) {
        for (int report = 0; NextReport(report);) none = report;
        return none;
    }

private:
    pid_t pid_ = -1;
    int fds_[2] = {-1, -1};
};

TEST(PlayerPrefsCrash, AStoreKilledDuringSavesHoldsExactlyOneFinishedSave) {
    const ScratchStore store("city-prefs-crash");
    ASSERT_FALSE(store.dir.empty());
    const std::string& path = store.path;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int lastFinished = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildWriter child([&](int reportFd) { SaveForever(path, reportFd); });
        ASSERT_TRUE(child.Started());

        int reported = 0;
        ASSERT_TRUE(child.NextReport(reported)) << "the child ended before its first save";
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random)));
        ASSERT_EQ(child.Kill(), "killed");
        reported = child.LastReport(reported);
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
    const ScratchStore store("city-prefs-kills");
    ASSERT_FALSE(store.dir.empty());
    const std::string& path = store.path;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    constexpr int kRounds = 100;
    std::vector<int> committed(kRounds, 0);  // per round: the last batch reported as saved
    int killedMidSave = 0;                   // rounds whose store held an unreported batch
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildWriter writer([&](int reportFd) { SaveBatchesForever(path, round, reportFd); });
        ASSERT_TRUE(writer.Started());

        // A third of the writers die at any moment from their start, opening included; the
        // others after their first save, somewhere in the next few milliseconds.
        if (round % 3 != 0) {
            int first = 0;
            ASSERT_TRUE(writer.NextReport(first)) << "the writer ended before its first save";
            committed[round] = first;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        ASSERT_EQ(writer.Kill(), "killed");
        committed[round] = writer.LastReport(committed[round]);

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
    RecordProperty("rounds_with_an_unreported_save_kept", killedMidSave);
}

} // namespace
