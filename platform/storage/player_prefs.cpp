/*
 * Serves typed settings from memory and writes them to an SQLite-backed store in batches. The
 * public calls share one PrefsState behind its mutex. Reads look at the pending changes first and
 * then at the values loaded when the store was opened; sets and deletes touch only the pending
 * part. Save hands that part to PrefsDatabase::Commit and, once it has succeeded, folds it into
 * the loaded map. Opening or closing a store resets the whole state first.
 */
#include "platform/storage/player_prefs.h"

#include <memory>
#include <mutex>

#include "platform/app/application.h"
#include "platform/log/debug.h"
#include "platform/storage/prefs_database.h"

namespace platform {

namespace {

// What is in the database (`loaded`) plus the changes since (`overlay`; a `cleared`
// store hides every loaded key).
struct PrefsState {
    // Not recursive: the methods of this struct expect the caller to hold it and must not lock it
    // themselves.
    std::mutex mutex;
    std::unique_ptr<PrefsDatabase> database;
    PrefMap loaded;
    PrefChanges overlay;
    bool cleared = false;
    int failedSaves = 0;
    std::string lastSaveError;

    void Reset() {
        database.reset();
        loaded.clear();
        overlay.clear();
        cleared = false;
        failedSaves = 0;
        lastSaveError.clear();
    }

    // Also takes effect after a failed OpenFile: later Gets and Sets then work on an in-memory
    // store, not on that file.
    void EnsureOpen() {
        if (!database) {
            Reset();
            database = PrefsDatabase::OpenInMemory();
        }
    }

    // An overlay entry without a value is a pending delete and must end the search, or the loaded
    // value would show through. With a=1 loaded, DeleteKey("a") gives null; DeleteAll followed by
    // SetInt("a", 2) gives 2. The pointer leads into the maps, so use it only under the lock.
    const PrefValue* Find(const std::string& key) const {
        if (auto it = overlay.find(key); it != overlay.end()) return it->second ? &*it->second : nullptr;
        if (cleared) return nullptr;
        auto it = loaded.find(key);
        return it != loaded.end() ? &it->second : nullptr;
    }
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Returns a copy, made while the lock is held. The stored kind must be exactly T: after
// SetInt("n", 5), GetFloat("n", 1.5f) gives 1.5.
template <class T>
T Get(const std::string& key, const T& defaultValue) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.EnsureOpen();
    const PrefValue* value = state.Find(key);
    if (value == nullptr) return defaultValue;
    const T* typed = std::get_if<T>(value);
    return typed != nullptr ? *typed : defaultValue;
}

void Set(const std::string& key, PrefValue value) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.EnsureOpen();
    state.overlay[key] = std::move(value);
}

} // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }

bool PlayerPrefs::HasKey(const std::string& key) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.EnsureOpen();
    return state.Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.EnsureOpen();
    // Stored as an empty entry, not erased: Find needs it to hide the loaded value, and Commit
    // needs it to delete the row.
    state.overlay[key] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.EnsureOpen();
    // Drops the changes made so far; those made later gather in the overlay again and survive,
    // because Commit empties the table before it applies them.
    state.overlay.clear();
    state.cleared = true;
}

bool PlayerPrefs::Save() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.EnsureOpen();
    if (!state.cleared && state.overlay.empty()) return true;
    if (!state.database) {
        Debug::LogError("PlayerPrefs: cannot save: no store is open");
        ++state.failedSaves;
        state.lastSaveError = "no store is open";
        return false;
    }
    std::string error;
    if (!state.database->Commit(state.cleared, state.overlay, error)) {
        const std::string& path = state.database->path();
        Debug::LogError("PlayerPrefs: saving to '" + (path.empty() ? std::string("memory") : path) +
                        "' failed: " + error);
        ++state.failedSaves;
        state.lastSaveError = error;
        return false;
    }
    // Repeats in memory what Commit did to the table, in the same order: empty first, then apply
    // the changes.
    if (state.cleared) state.loaded.clear();
    for (auto& [key, value] : state.overlay) {
        if (value) {
            state.loaded[key] = std::move(*value);
        } else {
            state.loaded.erase(key);
        }
    }
    state.overlay.clear();
    state.cleared = false;
    return true;
}

int PlayerPrefs::FailedSaves() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.failedSaves;
}

std::string PlayerPrefs::LastSaveError() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.lastSaveError;
}

bool PlayerPrefs::OpenFile(const std::string& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.Reset();  // closes the previous store first: the same file may be reopened
    PrefMap loaded;
    auto database = PrefsDatabase::OpenFile(path, loaded);
    if (!database) return false;
    state.database = std::move(database);
    state.loaded = std::move(loaded);
    return true;
}

// Takes no lock here, since OpenFile locks the same mutex.
bool PlayerPrefs::OpenDefault() { return OpenFile(Application::persistentDataPath() + "/prefs.sqlite"); }

bool PlayerPrefs::OpenInMemory() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.Reset();
    state.database = PrefsDatabase::OpenInMemory();
    return state.database != nullptr;
}

void PlayerPrefs::Close() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.Reset();
}

// Leaves out EnsureOpen, which would open a store and so change the answer.
bool PlayerPrefs::IsOpen() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.database != nullptr;
}

std::string PlayerPrefs::FilePath() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.database ? state.database->path() : std::string();
}

bool PlayerPrefs::HasUnsavedChanges() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.cleared || !state.overlay.empty();
}

} // namespace platform
