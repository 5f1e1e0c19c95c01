// The preference store: one saved value committed to the file, with the write-ahead log the
// store uses and, side by side in the same run, the rollback journal it used before. Both
// sync every commit to disk (synchronous FULL), so each keeps every committed value.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/log/debug.h"
#include "platform/storage/prefs_database.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// A fresh folder for one benchmark's store, removed afterwards.
class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (fs::temp_directory_path() / "city-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~StoreFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    bool ok() const { return !path_.empty(); }
    std::string File() const { return path_ + "/prefs.sqlite"; }

private:
    std::string path_;
};

// Each iteration saves a new value of one key among a store of 200 settings, as
// BaseProfile.StoreValue does for every stored value. Afterwards a fresh open of the file
// must read back the last value saved.
void SaveOneValue(benchmark::State& state, PrefsDatabase::Journal journal) {
    Debug::SetConsoleEcho(false);
    StoreFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    PrefMap loaded;
    auto database = PrefsDatabase::OpenFile(folder.File(), loaded, journal);
    if (!database) {
        state.SkipWithError("the store did not open");
        return;
    }
    std::string error;
    PrefChanges settings;
    for (int i = 0; i < 200; ++i) settings["v1_3_Setting" + std::to_string(i)] = PrefValue(std::string(60, 'x'));
    if (!database->Commit(false, settings, error)) {
        state.SkipWithError(("the settings were not written: " + error).c_str());
        return;
    }

    int value = 0;
    PrefChanges change;
    for (auto _ : state) {
        ++value;
        change["v1_3_Money"] = PrefValue("{\"$content\":" + std::to_string(value) + ",\"$type\":\"System.Int32\"}");
        if (!database->Commit(false, change, error)) {
            state.SkipWithError(("a save failed: " + error).c_str());
            return;
        }
    }
    database.reset();

    PrefMap reread;
    auto check = PrefsDatabase::OpenFile(folder.File(), reread, journal);
    const auto it = reread.find("v1_3_Money");
    const std::string expected = "{\"$content\":" + std::to_string(value) + ",\"$type\":\"System.Int32\"}";
    if (!check || it == reread.end() || it->second != PrefValue(expected) || reread.size() != 201) {
        state.SkipWithError("the last saved value does not read back");
    }
    state.SetItemsProcessed(state.iterations());
    Debug::SetConsoleEcho(true);
}

void BM_PrefsSave_WriteAheadLog(benchmark::State& state) { SaveOneValue(state, PrefsDatabase::Journal::Wal); }
void BM_PrefsSave_RollbackJournal(benchmark::State& state) { SaveOneValue(state, PrefsDatabase::Journal::Rollback); }

BENCHMARK(BM_PrefsSave_WriteAheadLog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsSave_RollbackJournal)->Unit(benchmark::kMicrosecond);

} // namespace
