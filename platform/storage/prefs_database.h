#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A stored preference: the variant index is its kind as written to the table
// (0 string, 1 int, 2 float).
using PrefValue = std::variant<std::string, int, float>;
using PrefMap = std::map<std::string, PrefValue>;
// Pending changes: a value to write, or nullopt for a key to delete.
using PrefChanges = std::map<std::string, std::optional<PrefValue>>;

// The SQLite file behind PlayerPrefs: one table `prefs(key, kind, value)`.
//
// Durability: write-ahead log (journal_mode WAL) with synchronous FULL: the log is synced
// at every commit, so a commit is on disk when Commit returns, and a run killed at any
// moment leaves either the previous or the new state (the next open plays the log's
// committed transactions and ignores an unfinished one). Damaged files are moved aside
// together with their log and journal, so a stale one can never be played into the fresh
// store.
//
// Not thread-safe on its own: PlayerPrefs serialises every call.
class PrefsDatabase {
public:
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // How commits are journalled: the write-ahead log the store uses, or the rollback journal
    // it used before (kept to compare the two in the benchmarks).
    enum class Journal { Wal, Rollback };

    // The table of the same file that receives rows the store cannot read.
    static constexpr const char* kDamagedTable = "prefs_damaged";

    // Opens or creates the store at `path` and reads all of it into `loaded`. A row that cannot
    // be read (an unknown kind, a value of the wrong type, an int out of range) is moved into
    // the table prefs_damaged of the same file, with a warning naming its key; the other rows
    // are kept. A file that cannot be opened as a store (not a database, failing the
    // integrity check, a prefs table that no save can be written into: a view, other
    // columns, no unique key on `key`) is logged, renamed to path + ".damaged" (".damaged.1",
    // ... when taken) and replaced by an empty store. nullptr (error logged) when no store
    // can be had at the path: locked by another process, read-only, the folder cannot be
    // written.
    static std::unique_ptr<PrefsDatabase> OpenFile(const std::string& path, PrefMap& loaded,
                                                   Journal journal = Journal::Wal);
    // A database in memory: the same code paths, no file.
    static std::unique_ptr<PrefsDatabase> OpenInMemory();

    // Writes the changes in one transaction, after deleting every row when `deleteAll`.
    // On failure nothing is written and `error` says why.
    bool Commit(bool deleteAll, const PrefChanges& changes, std::string& error);

    const std::string& path() const { return path_; }  // "" in memory

private:
    enum class Status { Ok, Damaged, Unavailable };
    struct Attempt;

    PrefsDatabase(sqlite3* db, std::string path);
    static Attempt TryOpen(const std::string& path, bool inMemory, PrefMap& loaded, Journal journal);
    static void SetAsideDamagedRows(sqlite3* db, const std::string& path);
    static std::optional<std::string> MoveAside(const std::string& path, std::string& error);
    bool Exec(const char* sql, std::string& error);
    bool Prepare(sqlite3_stmt** statement, const char* sql, std::string& error);

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

} // namespace platform
