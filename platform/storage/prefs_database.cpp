/*
 * Keeps the prefs table in an SQLite file or in memory: it opens and checks a store, loads its
 * rows and commits batches of changes. OpenFile runs TryOpen, which sorts failures into damaged
 * and unavailable; a damaged file is renamed by MoveAside and TryOpen runs once more on the freed
 * path, while an unavailable one stays where it is. Single bad rows do not condemn a file: they go
 * to a side table. An open PrefsDatabase owns the connection and two prepared statements, which
 * Commit reuses.
 */
#include "platform/storage/prefs_database.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "platform/log/debug.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// What SQLite appends to a database's file name for its rollback journal, write-ahead log and
// shared memory. These files belong to the database and have to move with it.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Looks at the entry itself without following a symbolic link, so a link whose target is gone
// still counts as taken and is not overwritten by a rename.
bool PathTaken(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Errors that say the file is not a usable store, as opposed to errors of the moment
// (locks, memory, a full or read-only disk) that must not cost the player their data.
bool MeansDamaged(int code, bool fileExisted) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xFF is 11, SQLITE_CORRUPT. Without the mask such codes would fall to the default
    // case.
    switch (code & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_MISMATCH:
            return true;
        case SQLITE_CANTOPEN:
            // Failing to open a path where nothing existed, for example in a missing folder,
            // leaves nothing to move aside, so it is not damage.
            return fileExisted;
        default:
            return false;
    }
}

// The connection's message is the more precise one; without a connection only the general text for
// the code can be had.
std::string ErrorText(sqlite3* db, int code) {
    if (db != nullptr) return sqlite3_errmsg(db);
    return sqlite3_errstr(code);
}

// Finalizes its statement when the scope ends, on early returns too. Pass out() to one prepare
// only, since a second would overwrite the first handle without finalizing it. If prepare failed
// the handle is null, and finalizing null does nothing.
class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt** out() { return &stmt_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The rows the loader accepts; every other row is damaged. Kept in step with the loop in TryOpen.
constexpr const char* kGoodRow =
    "(typeof(kind) = 'integer' AND ("
    "(kind = 0 AND typeof(value) = 'text') OR "
    "(kind = 1 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
    "(kind = 2 AND typeof(value) IN ('real', 'integer', 'null'))))";

// Meant only for rows that fail kGoodRow, which is why an integer under kind 1 must be out of
// range here. Kind 7 gives 'unknown kind', kind 1 with 3000000000 gives 'int out of range', and
// kind 0 with a blob gives 'value of the wrong type'.
constexpr const char* kDamagedReason =
    "CASE WHEN typeof(kind) <> 'integer' OR kind NOT IN (0, 1, 2) THEN 'unknown kind' "
    "WHEN kind = 1 AND typeof(value) = 'integer' THEN 'int out of range' "
    "ELSE 'value of the wrong type' END";

// The statements a save runs. The upsert needs a unique index on exactly `key`: a table
// without one is refused when the store is opened, not at every save.
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
// Removing a key that has no row still succeeds, so a key set and deleted between two saves needs
// no special case.
constexpr const char* kRemoveSql = "DELETE FROM prefs WHERE key = ?1";

// Copies up to the first zero byte and turns NULL into "". That suits names and modes; the loader
// in TryOpen reads keys and text values by their byte length instead.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? text : "";
}

// Whether one of the unique indexes of prefs that SQLite lists holds exactly the column `key`,
// compared byte for byte and over every row (a partial index or another collation would let
// two keys collide, or leave the upsert with nothing to match).
int HasUniqueKeyIndex(sqlite3* db, bool& found) {
    // The return value only says whether the queries ran; a table without a fitting index gives
    // SQLITE_OK with `found` false.
    found = false;
    std::vector<std::string> uniqueIndexes;
    {
        Statement list;
        int rc = sqlite3_prepare_v2(db, "PRAGMA main.index_list('prefs')", -1, list.out(), nullptr);
        if (rc != SQLITE_OK) return rc;
        // Columns: seq, name, unique, origin, partial.
        while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
            if (sqlite3_column_int(list.get(), 2) == 1 && sqlite3_column_int(list.get(), 4) == 0) {
                uniqueIndexes.push_back(ColumnText(list.get(), 1));
            }
        }
        if (rc != SQLITE_DONE) return rc;
    }
    for (const std::string& index : uniqueIndexes) {
        Statement info;
        // The condition key = 1 keeps the indexed columns and drops the rowid that SQLite appends
        // to an index, so an index on `key` alone yields exactly one row.
        int rc = sqlite3_prepare_v2(db, "SELECT name, coll FROM pragma_index_xinfo(?1, 'main') WHERE key = 1", -1,
                                    info.out(), nullptr);
        if (rc != SQLITE_OK) return rc;
        sqlite3_bind_text(info.get(), 1, index.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<std::pair<std::string, std::string>> columns;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
            columns.emplace_back(ColumnText(info.get(), 0), ColumnText(info.get(), 1));
        }
        if (rc != SQLITE_DONE) return rc;
        // An index on (key, kind) yields two columns and one with NOCASE a different collation;
        // neither passes.
        if (columns.size() == 1 && columns[0].first == "key" && columns[0].second == "BINARY") {
            found = true;
            return SQLITE_OK;
        }
    }
    return SQLITE_OK;
}

// Checks an existing file's prefs table as SQLite reports it: a table (not a view) with the
// columns key, kind, value and a unique key on `key`, into which the statements of a save
// can be prepared. `wrongShape` says what is wrong ("" when the table fits); the result is
// an SQLite error code when the checks themselves could not run.
int CheckTableShape(sqlite3* db, std::string& wrongShape) {
    // The checks run from coarse to fine, and the first that fails sets the reason. TryOpen
    // reports a wrong shape as SQLITE_FORMAT, which counts as damage, while a returned error code
    // is judged by MeansDamaged.
    wrongShape.clear();
    std::string type;
    {
        Statement master;
        int rc = sqlite3_prepare_v2(db, "SELECT type FROM main.sqlite_master WHERE lower(name) = 'prefs' AND type IN ('table', 'view')", -1,
                                    master.out(), nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(master.get());
        if (rc == SQLITE_ROW) type = ColumnText(master.get(), 0);
        else if (rc != SQLITE_DONE) return rc;
    }
    if (type.empty()) {
        wrongShape = "there is no prefs table";
        return SQLITE_OK;
    }
    if (type != "table") {
        wrongShape = "prefs is a " + type + ", not a table";
        return SQLITE_OK;
    }

    std::vector<std::string> columns;
    {
        Statement info;
        int rc = sqlite3_prepare_v2(db, "PRAGMA main.table_info('prefs')", -1, info.out(), nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) columns.push_back(ColumnText(info.get(), 1));
        if (rc != SQLITE_DONE) return rc;
    }
    // Names, letter case, order and number must all match; a table with a fourth column is refused
    // too.
    if (columns != std::vector<std::string>{"key", "kind", "value"}) {
        wrongShape = "the prefs table has unexpected columns";
        return SQLITE_OK;
    }

    bool unique = false;
    if (const int rc = HasUniqueKeyIndex(db, unique); rc != SQLITE_OK) return rc;
    if (!unique) {
        wrongShape = "the prefs table has no unique key on its key column";
        return SQLITE_OK;
    }

    // Preparing compiles the statement against the schema without running it, so the trial changes
    // no row.
    for (const char* sql : {kUpsertSql, kRemoveSql}) {
        Statement trial;
        if (sqlite3_prepare_v2(db, sql, -1, trial.out(), nullptr) != SQLITE_OK) {
            wrongShape = std::string("a save cannot be written into the prefs table: ") + sqlite3_errmsg(db);
            return SQLITE_OK;
        }
    }
    return SQLITE_OK;
}

} // namespace

// Moves the rows that fail kGoodRow into kDamagedTable and logs their keys. A failure here does
// not stop the opening: the loader in TryOpen skips the same rows by its own tests.
void PrefsDatabase::SetAsideDamagedRows(sqlite3* db, const std::string& path) {
    std::vector<std::string> keys;
    {
        Statement find;
        // typeof gives a name even for NULL, so kGoodRow comes out true or false and never NULL.
        // NOT therefore selects exactly the remaining rows, including those whose kind is NULL.
        const std::string sql = std::string("SELECT key FROM prefs WHERE NOT ") + kGoodRow;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, find.out(), nullptr) != SQLITE_OK) return;
        while (sqlite3_step(find.get()) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(find.get(), 0));
            keys.emplace_back(key != nullptr ? key : "");
        }
    }
    if (keys.empty()) return;

    std::string names;
    // Names at most ten keys to keep the log line short: with 12 damaged rows it lists ten and
    // then ", ...", while the count in the message stays 12.
    for (size_t i = 0; i < keys.size() && i < 10; ++i) names += (i == 0 ? "'" : ", '") + keys[i] + "'";
    if (keys.size() > 10) names += ", ...";

    // Copy and delete use the same condition inside one transaction, so no row leaves prefs
    // without its copy being kept. The key, kind and value columns of the side table have no
    // declared type, so SQLite stores the odd values there unconverted.
    const std::string sql = std::string(
                                "BEGIN IMMEDIATE;"
                                "CREATE TABLE IF NOT EXISTS ") +
                            kDamagedTable +
                            " (key, kind, value, reason TEXT, set_aside TEXT);"
                            "INSERT INTO " +
                            kDamagedTable + " SELECT key, kind, value, " + kDamagedReason +
                            ", datetime('now') FROM prefs WHERE NOT " + kGoodRow +
                            ";"
                            "DELETE FROM prefs WHERE NOT " +
                            kGoodRow +
                            ";"
                            "COMMIT;";
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string error = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
        // sqlite3_exec stops at the first statement that fails, which can leave the transaction
        // open. Autocommit is 0 only in that case; if BEGIN itself failed there is nothing to roll
        // back.
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        Debug::LogError("PlayerPrefs: " + std::to_string(keys.size()) + " damaged row(s) of the store file '" + path +
                        "' (" + names + ") are skipped and could not be set aside: " + error);
        return;
    }
    Debug::LogWarning("PlayerPrefs: " + std::to_string(keys.size()) + " damaged row(s) of the store file '" + path +
                      "' (" + names + ") were set aside in its table " + kDamagedTable +
                      "; the other rows are kept");
}

// The result of one TryOpen. `db` is set only with Status::Ok, and the caller then owns it and
// passes it to a PrefsDatabase; otherwise `reason` holds the text for the log.
struct PrefsDatabase::Attempt {
    Status status = Status::Unavailable;
    sqlite3* db = nullptr;
    std::string reason;
};

PrefsDatabase::PrefsDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

// The statements go before their connection. Those never prepared are null, which finalize
// accepts.
PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_close_v2(db_);
}

// Opens the store and fills `loaded`, or closes everything again and says why not. The order
// matters: integrity, write access and table shape are checked before the journal mode, a new
// table or the removal of bad rows changes the file.
PrefsDatabase::Attempt PrefsDatabase::TryOpen(const std::string& path, bool inMemory, PrefMap& loaded,
                                              Journal journal) {
    loaded.clear();
    Attempt attempt;
    std::error_code ec;
    // Has to be asked before the open, which may create the file; MeansDamaged needs to know
    // whether it was there already.
    const bool existed = !inMemory && fs::exists(fs::symlink_status(path, ec));

    sqlite3* db = nullptr;
    // SQLITE_OPEN_NOMUTEX leaves out the connection's own locking, so callers must not use one
    // connection from two threads at once. PlayerPrefs ensures that with its mutex.
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Every failure leaves through here, so the connection is closed and `loaded` is empty. A
    // Statement may still be alive at this point: sqlite3_close_v2 accepts that and frees the
    // connection once the last one is finalized.
    auto fail = [&](int code, std::string reason) {
        attempt.status = MeansDamaged(code, existed) ? Status::Damaged : Status::Unavailable;
        attempt.reason = std::move(reason);
        sqlite3_close_v2(db);
        attempt.db = nullptr;
        loaded.clear();
        return attempt;
    };
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 5 seconds for a lock held by another connection. If it is still held then, the
    // busy error counts as unavailable and the file stays in place.
    sqlite3_busy_timeout(db, 5000);
    // Until the file has passed the checks, closing must not remove a -wal file that
    // belongs to it (SQLite deletes it on the last close otherwise).
    int persistWal = 1;
    if (!inMemory) sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);

    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA cell_size_check=ON;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));

    {
        Statement check;
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, check.out(), nullptr);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc, ErrorText(db, rc));
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const std::string verdict = first != nullptr ? first : "";
        // A sound database gives the single row "ok"; otherwise the rows describe problems, and
        // the first of them becomes the reason.
        if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + verdict);
    }

    int objects = 0;
    {
        Statement count;
        rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, count.out(), nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(count.get());
        if (rc != SQLITE_ROW) return fail(rc, ErrorText(db, rc));
        objects = sqlite3_column_int(count.get(), 0);
    }

    // SQLite may fall back to read-only access when a file cannot be written. Refusing it here, as
    // unavailable rather than damaged, brings the problem up at opening and not at the first save.
    if (!inMemory && sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    // A file that holds something must hold a prefs table a save can be written into.
    if (objects > 0) {
        std::string wrongShape;
        rc = CheckTableShape(db, wrongShape);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
        if (!wrongShape.empty()) return fail(SQLITE_FORMAT, wrongShape);
    }

    // The journal, with a full sync at each commit: see the class comment. Set only now that
    // the file has passed the checks, so a damaged file is moved aside as it was found (a
    // change of journal rewrites the file's header; leaving WAL removes the -wal file).
    persistWal = 0;
    if (!inMemory) {
        sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
        const char* mode = journal == Journal::Wal ? "wal" : "delete";
        Statement set;
        rc = sqlite3_prepare_v2(db, journal == Journal::Wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE",
                                -1, set.out(), nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(set.get());
        if (rc != SQLITE_ROW) return fail(rc, ErrorText(db, rc));
        const std::string got = ColumnText(set.get(), 0);
        if (got != mode) {
            Debug::LogWarning("PlayerPrefs: the store file '" + path + "' keeps its journal mode '" + got +
                              "' (asked for '" + mode + "'); every save is still synced to disk");
        }
    }

    // True for a file just created and also for an existing one without any schema, such as a file
    // of zero bytes. The table is made in one transaction, so a crash cannot leave it half set up.
    if (objects == 0) {
        rc = sqlite3_exec(db,
                          "BEGIN IMMEDIATE;"
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                          "PRAGMA user_version=1;"
                          "COMMIT;",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    }

    // Rows that cannot be read (an unknown kind, a value of the wrong type, an int out of
    // range) are set aside into their own table, so the good rows are kept.
    if (!inMemory) SetAsideDamagedRows(db, path);

    Statement rows;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, rows.out(), nullptr);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        // Takes the length from SQLite, so keys containing zero bytes come back whole. The byte
        // count is asked for after the text, because reading the text may convert the value and
        // change its size.
        std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        const bool kindIsInteger = sqlite3_column_type(row, 1) == SQLITE_INTEGER;
        // -1 matches none of the branches below, so a row whose kind is not an integer is skipped.
        const int64_t kind = kindIsInteger ? sqlite3_column_int64(row, 1) : -1;
        const int type = sqlite3_column_type(row, 2);
        if (kind == 0 && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            loaded[key] = std::string(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
        } else if (kind == 1 && type == SQLITE_INTEGER && sqlite3_column_int64(row, 2) >= INT_MIN &&
                   sqlite3_column_int64(row, 2) <= INT_MAX) {
            loaded[key] = static_cast<int>(sqlite3_column_int64(row, 2));
        } else if (kind == 2 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            // Back to the float that was saved: Commit widens it to double, which is exact, so
            // narrowing it again gives the same value.
            loaded[key] = static_cast<float>(sqlite3_column_double(row, 2));
        } else if (kind == 2 && type == SQLITE_NULL) {
            loaded[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
        }
        // Any other row is damaged; it could not be set aside (that was logged) and is skipped.
    }
    // The loop also ends on an error. Going on with the rows read so far would make the missing
    // keys look as if they had never been saved.
    if (rc != SQLITE_DONE) return fail(rc, ErrorText(db, rc));

    attempt.status = Status::Ok;
    attempt.db = db;
    return attempt;
}

// Renames the file and its companions and returns the new path, or nothing with `error` set.
// TryOpen has closed its connection by then.
std::optional<std::string> PrefsDatabase::MoveAside(const std::string& path, std::string& error) {
    std::string target = path + ".damaged";
    // A free name is searched for because a rename may replace an existing file, here an earlier
    // damaged store. For "p" it tries "p.damaged", then "p.damaged.1" and so on up to
    // "p.damaged.9999".
    for (int n = 1; PathTaken(target); ++n) {
        if (n > 9999) {
            error = "no free name to move it to";
            return std::nullopt;
        }
        target = path + ".damaged." + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = "cannot rename it to '" + target + "': " + ec.message();
        return std::nullopt;
    }
    // A journal left at the old path could be taken for that of the new, empty store. Putting the
    // suffix after the new name, as in "p.damaged-wal", keeps it matched to the file it belongs
    // to.
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path + suffix;
        if (!PathTaken(companion)) continue;
        fs::rename(companion, target + suffix, ec);
        if (ec) {
            error = "cannot move its journal '" + companion + "' aside: " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenFile(const std::string& path, PrefMap& loaded, Journal journal) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    // An error here is not checked: if the folder is really missing, TryOpen fails to open the
    // file and gives the reason.
    if (!parent.empty()) fs::create_directories(parent, ec);

    Attempt attempt = TryOpen(path, false, loaded, journal);
    if (attempt.status == Status::Damaged) {
        std::string moveError;
        const auto movedTo = MoveAside(path, moveError);
        if (!movedTo) {
            Debug::LogError("PlayerPrefs: the store file '" + path + "' is damaged (" + attempt.reason +
                            ") and could not be moved aside (" + moveError + ")");
            return nullptr;
        }
        Debug::LogError("PlayerPrefs: the store file '" + path + "' is damaged (" + attempt.reason +
                        "); it was moved to '" + *movedTo + "' and an empty store was started");
        // One retry only. If the fresh file cannot be opened either, the test below logs it and
        // returns null.
        attempt = TryOpen(path, false, loaded, journal);
    }
    if (attempt.status != Status::Ok) {
        Debug::LogError("PlayerPrefs: cannot open the store file '" + path + "': " + attempt.reason);
        return nullptr;
    }
    return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(attempt.db, path));
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenInMemory() {
    PrefMap unused;
    // The journal argument has no effect here, as TryOpen sets a journal mode only for files.
    Attempt attempt = TryOpen("", true, unused, Journal::Wal);
    if (attempt.status != Status::Ok) {
        Debug::LogError("PlayerPrefs: cannot open an in-memory store: " + attempt.reason);
        return nullptr;
    }
    return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(attempt.db, ""));
}

bool PrefsDatabase::Exec(const char* sql, std::string& error) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    error = ErrorText(db_, rc);
    return false;
}

// Prepares a statement at its first use and keeps it for later commits. After a failure SQLite
// leaves the handle null, so the next Commit tries again.
bool PrefsDatabase::Prepare(sqlite3_stmt** statement, const char* sql, std::string& error) {
    if (*statement != nullptr) return true;
    const int rc = sqlite3_prepare_v2(db_, sql, -1, statement, nullptr);
    if (rc == SQLITE_OK) return true;
    error = ErrorText(db_, rc);
    return false;
}

// Applies a whole batch or nothing. On false, `error` holds the reason and `changes` is untouched,
// so the caller can offer the same batch again.
bool PrefsDatabase::Commit(bool deleteAll, const PrefChanges& changes, std::string& error) {
    if (!Prepare(&upsert_, kUpsertSql, error) || !Prepare(&remove_, kRemoveSql, error)) {
        return false;
    }
    // IMMEDIATE takes the write lock at once, so a store locked by another connection fails here,
    // before any row has been touched.
    if (!Exec("BEGIN IMMEDIATE", error)) return false;

    auto step = [&](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        // Reset makes the statement ready for the next key and ends its run, also after an error.
        // Clearing the bindings keeps a value from carrying over to the next key.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (rc == SQLITE_DONE) return true;
        error = ErrorText(db_, rc);
        return false;
    };

    // The table is emptied before the changes go in, so keys set after a DeleteAll survive it.
    bool ok = !deleteAll || Exec("DELETE FROM prefs", error);
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* statement = it->second ? upsert_ : remove_;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (it->second) {
            const PrefValue& value = *it->second;
            // The position of the value's type in the variant is what gets stored as its kind. The
            // loader reads 0 as text, 1 as int and 2 as float, so reordering the alternatives
            // would make stored rows unreadable or misread.
            sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
            if (const auto* text = std::get_if<std::string>(&value)) {
                sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            } else if (const auto* number = std::get_if<int>(&value)) {
                sqlite3_bind_int(statement, 3, *number);
            } else {
                // SQLite turns a NaN bound here into NULL, which the loader reads back as NaN
                // under kind 2.
                sqlite3_bind_double(statement, 3, static_cast<double>(std::get<float>(value)));
            }
        }
        ok = step(statement);
    }
    if (ok && Exec("COMMIT", error)) return true;

    std::string ignored;
    // Some errors, such as a full disk, can make SQLite roll back by itself, and a second ROLLBACK
    // would then fail. Its message goes to `ignored` so that `error` keeps the original cause.
    if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK", ignored);
    return false;
}

} // namespace platform
