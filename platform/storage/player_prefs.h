#pragma once
#include <string>

namespace platform {

// Small player settings and progress values by key, kept in an SQLite store.
//
// Each value keeps its kind: a Get of another kind than the one stored gives the default
// (an int is not read as a float). Changes since the last Save stay in memory; Save
// writes all of them in one transaction, so a store reopened after a crash holds exactly
// what the last finished Save wrote. Nothing is saved implicitly, not even by Close.
//
// The store is chosen with OpenFile / OpenDefault / OpenInMemory; before any of them (and
// after Close) the first use opens a fresh in-memory store. Every call is thread-safe.
class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the pending changes. On failure (logged) they stay pending and false is returned.
    static bool Save();
    // The Saves that failed since the store was opened, and the reason of the last of them
    // (""), so a run can tell at its end that progress was not kept.
    static int FailedSaves();
    static std::string LastSaveError();

    // Opens or creates the store file, dropping unsaved changes of the store open before.
    // A damaged file is logged, moved aside (path + ".damaged") and replaced by an empty
    // store. False (logged) when no store can be had at the path; the prefs are closed then.
    static bool OpenFile(const std::string& path);
    // Application::persistentDataPath() + "/prefs.sqlite".
    static bool OpenDefault();
    static bool OpenInMemory();
    static void Close();  // unsaved changes are dropped
    static bool IsOpen();
    static std::string FilePath();  // the open store's file; "" in memory or closed
    static bool HasUnsavedChanges();
};

} // namespace platform
