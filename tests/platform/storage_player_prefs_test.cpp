/*
 * Checks PlayerPrefs against real SQLite files: what each kind of value keeps, when changes reach
 * the file, and what happens to files the store cannot use. Sets and deletes are visible at once
 * but stay pending until Save; Close drops what was not saved, so most tests save, reopen and read
 * again. The damage tests write broken or foreign files directly, then open them through
 * PlayerPrefs and look at the log and at the files left behind. PlayerPrefs is one global store,
 * so each test closes it before its temporary folder goes away.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/application.h"
#include "platform/log/debug.h"
#include "platform/storage/player_prefs.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Owns a folder of its own for one test or one loop pass and deletes it with its contents at the
// end of the scope. A store inside must be closed by then.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the unique name over the six X in place, so the pattern has to be a
        // modifiable string.
        std::string pattern = (fs::temp_directory_path() / "city-prefs-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the whole test run.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (fs::path(path_) / name).string(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Reads in binary so that sizes and bytes compare exactly. A file that cannot be opened reads as
// an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEcho(false);
        path = dir.File("prefs.sqlite");
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    }
    void TearDown() override {
        // Runs before the member dir is destroyed, so the store has let go of its file when the
        // folder is removed.
        PlayerPrefs::Close();
        Debug::SetConsoleEcho(true);
    }
    // Closing first discards pending changes and makes the next reads come from the file, which is
    // what the round-trip tests depend on.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    }

    TempDir dir;
    std::string path;
};

TEST_F(PlayerPrefsTest, EachKindRoundTripsThroughTheFileAndKeepsItsKind) {
    // The explicit length keeps the byte after the NUL; built from the literal alone, the string
    // would end at "a".
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetString("name", "Ülkü — 東京");
    PlayerPrefs::SetString("nul", withNul);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("tenth", 0.1f);
    // The smallest positive float turns into zero under any rounding on the way to the file and
    // back.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // The same key gets two kinds in one batch. The later call decides, so GetInt below falls back
    // to -1.
    PlayerPrefs::SetInt("changed", 4);
    PlayerPrefs::SetString("changed", "now text");
    ASSERT_TRUE(PlayerPrefs::Save());

    // The first pass reads the store that did the saving, the second what the file gave back after
    // the Reopen at the end of the loop body.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before reopen" : "after reopen");
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Ülkü — 東京");
        EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
        EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
        // The default is not empty, so an empty stored string can be told from a missing key.
        EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
        EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
        EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
        // Compared with plain equality on purpose: EXPECT_FLOAT_EQ would let a last-digit loss
        // pass.
        EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
        EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
        EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
        // NaN is unequal to itself, so it can only be tested with isnan.
        EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
        EXPECT_EQ(PlayerPrefs::GetString("changed"), "now text");
        EXPECT_EQ(PlayerPrefs::GetInt("changed", -1), -1);
        Reopen();
    }
}

TEST_F(PlayerPrefsTest, GetOfAnotherKindGivesTheDefault) {
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 2.5f);
    // Digits in a string are not converted: GetInt on this key returns its default 3, not 7.
    PlayerPrefs::SetString("string", "7");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("pendingInt", 9);  // the same rule holds before a Save

    for (const char* key : {"int", "pendingInt"}) {
        EXPECT_EQ(PlayerPrefs::GetFloat(key, -1.5f), -1.5f) << key;
        EXPECT_EQ(PlayerPrefs::GetString(key, "d"), "d") << key;
        // HasKey looks at the key alone, so it is true even where the typed getters return their
        // defaults.
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("float", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("string", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("string", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(PlayerPrefsTest, OnlySavedChangesSurviveAReopen) {
    PlayerPrefs::SetInt("coins", 100);
    PlayerPrefs::SetString("kept", "yes");
    ASSERT_TRUE(PlayerPrefs::Save());

    // An overwrite, a new key and a deletion are all left pending, so the reopen has to undo each
    // sort of change.
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::DeleteKey("kept");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);  // visible in this run
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetString("kept"), "yes");

    PlayerPrefs::DeleteAll();  // unsaved as well
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllTakeEffectOnSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist is no error, and the Save that follows still succeeds.
    PlayerPrefs::DeleteKey("never-there");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // A key set after DeleteAll survives it; a key set before does not.
    PlayerPrefs::SetInt("before", 4);
    // At this point b and c are in the file while before is only pending; DeleteAll has to remove
    // both sorts.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::SetInt("d", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_FALSE(PlayerPrefs::HasKey("before"));
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 5);

    // Deleting and setting again in one batch ends with the last action.
    PlayerPrefs::DeleteKey("d");
    PlayerPrefs::SetInt("d", 6);
    // Never saved in between, so e must leave no row behind.
    PlayerPrefs::SetInt("e", 7);
    PlayerPrefs::DeleteKey("e");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 6);
    EXPECT_FALSE(PlayerPrefs::HasKey("e"));
}

TEST_F(PlayerPrefsTest, SqlLookingKeysAndValuesAreStoredVerbatim) {
    // Quotes, statement ends, parameter marks and LIKE wildcards: each would change the meaning of
    // a statement if pasted into it instead of bound.
    const std::vector<std::string> texts = {
        "a'); DROP TABLE prefs;--", "\"quoted\" 'single'", "?1 ? :name @p $x", "%_*", "; DELETE FROM prefs; --",
    };
    PlayerPrefs::SetInt("plain", 1);
    for (size_t i = 0; i < texts.size(); ++i) {
        // Shifting by one makes every text serve as a key and as a value; the last key wraps round
        // to the first text.
        PlayerPrefs::SetString(texts[i], texts[(i + 1) % texts.size()]);
        PlayerPrefs::SetInt(texts[i] + "#", static_cast<int>(i));
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    // Deleting by such a key must hit its own row only: the text key without the # and the other
    // numbered keys are read again below.
    PlayerPrefs::DeleteKey(texts[4] + "#");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("plain"), 1);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetString(texts[i]), texts[(i + 1) % texts.size()]) << texts[i];
    }
    EXPECT_EQ(PlayerPrefs::GetInt(texts[3] + "#", -1), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey(texts[4] + "#"));
}

TEST_F(PlayerPrefsTest, ThreadsSettingAndSavingTogetherLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kKeys = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, since the loop changes it while the threads run. It is part of
        // each key, so no two threads write the same one.
        threads.emplace_back([t] {
            for (int i = 0; i < kKeys; ++i) {
                PlayerPrefs::SetInt("t" + std::to_string(t) + "." + std::to_string(i), i);
                // Happens at i = 0, 50, up to 250, so each thread saves six times while the others
                // are still setting values.
                if (i % 50 == 0) PlayerPrefs::Save();
            }
        });
    }
    // Joined before the last Save, so that it picks up whatever the threads' own saves left
    // pending.
    for (auto& thread : threads) thread.join();
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    int found = 0;
    for (int t = 0; t < kThreads; ++t) {
        // The default -1 equals no i, so missing and wrong values both add nothing; a full result
        // is 4 * 300 = 1200.
        for (int i = 0; i < kKeys; ++i) found += PlayerPrefs::GetInt("t" + std::to_string(t) + "." + std::to_string(i), -1) == i;
    }
    EXPECT_EQ(found, kThreads * kKeys);
}

TEST(PlayerPrefsStore, FirstUseOpensAnInMemoryStoreThatCloseDiscards) {
    // There is no fixture here, so a store that happens to be open is closed first.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("x", 1);
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::FilePath(), "");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    PlayerPrefs::Close();
    // Save reported success, but with no file behind the store the value ends with Close.
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));

    ASSERT_TRUE(PlayerPrefs::OpenInMemory());
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    PlayerPrefs::Close();
}

TEST(PlayerPrefsStore, OpenDefaultUsesThePersistentDataFolder) {
    TempDir dir;
    // Neither data nor nested exists in the new folder; both must be there once the store is open.
    const std::string folder = dir.File("data/nested");
    ASSERT_TRUE(Application::SetPersistentDataPath(folder));
    ASSERT_TRUE(PlayerPrefs::OpenDefault());
    EXPECT_EQ(PlayerPrefs::FilePath(), folder + "/prefs.sqlite");
    EXPECT_TRUE(fs::is_regular_file(folder + "/prefs.sqlite"));
    PlayerPrefs::Close();
    Application::SetPersistentDataPath("");
}

TEST(PlayerPrefsStore, APathThatCannotHoldAStoreFailsWithoutTouchingFiles) {
    TempDir dir;
    // An ordinary file stands where a folder is needed, so the open fails whatever rights the test
    // runs with.
    const std::string blocker = dir.File("file");
    WriteBytes(blocker, "not a folder");
    LogCapture capture;
    Debug::SetConsoleEcho(false);
    EXPECT_FALSE(PlayerPrefs::OpenFile(blocker + "/prefs.sqlite"));
    Debug::SetConsoleEcho(true);
    EXPECT_TRUE(capture.ContainsSubstring(blocker + "/prefs.sqlite"));
    // One failure is logged once, with the full path in the text.
    EXPECT_EQ(capture.Count(LogType::Error), 1);
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
    PlayerPrefs::SetInt("still", 1);  // falls back to memory
    EXPECT_EQ(PlayerPrefs::GetInt("still"), 1);
    PlayerPrefs::Close();
}

// --- damaged files --------------------------------------------------------------------

void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test, so tests that call it check
    // HasFatalFailure afterwards.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store with enough rows to fill many pages.
void WriteBigStore(const std::string& path) {
    ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    // 2000 values of 100 characters come to about 200 KB, far more than the pages overwritten
    // later.
    for (int i = 0; i < 2000; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
}

// One way to spoil a store. make is a plain function pointer, so the lambdas in the table cannot
// capture anything and get the path as an argument.
struct DamageCase {
    const char* name;
    void (*make)(const std::string& path);
};

// Three groups: files that are no database at all, databases whose prefs table does not fit, and
// real stores with broken contents. All of them must end the same way, with the file set aside and
// an empty store in its place.
const DamageCase kDamageCases[] = {
    {"garbage bytes",
     [](const std::string& path) {
         std::string bytes;
         // A fixed formula gives the same bytes in each run; they begin 0, 138, which is not how
         // an SQLite file starts.
         for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919) % 251));
         WriteBytes(path, bytes);
     }},
    {"text file", [](const std::string& path) { WriteBytes(path, "coins=100\nlevel=3\n"); }},
    {"foreign database", [](const std::string& path) { RunSql(path, "CREATE TABLE scores (a, b);"); }},
    {"prefs table with other columns",
     [](const std::string& path) { RunSql(path, "CREATE TABLE prefs (name TEXT, data BLOB);"); }},
    // Tables a save cannot be written into: each would make every Save fail.
    {"prefs table without a unique key",
     [](const std::string& path) {
         // The row key0 is readable here, so its absence after the open shows that the whole table
         // was set aside and not partly taken over.
         RunSql(path, "CREATE TABLE prefs (key TEXT, kind INTEGER, value); INSERT INTO prefs VALUES ('key0', 1, 5);");
     }},
    {"prefs as a view",
     [](const std::string& path) {
         // The columns look right when selected, but SQLite refuses an insert into a view that has
         // no INSTEAD OF trigger.
         RunSql(path, "CREATE TABLE rows (key TEXT PRIMARY KEY, kind INTEGER, value);"
                      "INSERT INTO rows VALUES ('key0', 1, 5);"
                      "CREATE VIEW prefs AS SELECT key, kind, value FROM rows;");
     }},
    {"prefs keyed by an integer row id",
     [](const std::string& path) { RunSql(path, "CREATE TABLE prefs (key INTEGER PRIMARY KEY, kind INTEGER, value);"); }},
    {"unique key over two columns",
     [](const std::string& path) {
         // Here ('a', 1) and ('a', 2) may stand side by side, so the key alone does not identify a
         // row.
         RunSql(path, "CREATE TABLE prefs (key TEXT, kind INTEGER, value, PRIMARY KEY (key, kind));");
     }},
    {"unique key ignoring case",
     [](const std::string& path) {
         // NOCASE would make 'Coins' and 'coins' one key.
         RunSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY COLLATE NOCASE, kind INTEGER, value);");
     }},
    {"unique key over some rows only",
     [](const std::string& path) {
         // The index covers rows of kind 1 only, so two rows of another kind could still share a
         // key.
         RunSql(path, "CREATE TABLE prefs (key TEXT, kind INTEGER, value);"
                      "CREATE UNIQUE INDEX some_keys ON prefs (key) WHERE kind = 1;");
     }},
    {"overwritten pages",
     [](const std::string& path) {
         WriteBigStore(path);
         std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), 4u * 4096u);
         // Leaves the first 4096 bytes, and with them the database header, intact. The file still
         // looks like SQLite from the start, and the damage only shows further in.
         for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(path, bytes);
     }},
    {"truncated file",
     [](const std::string& path) {
         WriteBigStore(path);
         std::string bytes = ReadBytes(path);
         // The header survives but describes about twice as many pages as the file now has.
         WriteBytes(path, bytes.substr(0, bytes.size() / 2));
     }},
};

TEST(PlayerPrefsDamage, DamagedFileIsReportedKeptAsideAndReplacedByAnEmptyStore) {
    for (const auto& damage : kDamageCases) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const std::string path = dir.File("prefs.sqlite");
        Debug::SetConsoleEcho(false);
        damage.make(path);
        // make runs its assertions in a function of its own; without this test the loop would go
        // on with a file that was not prepared.
        if (::testing::Test::HasFatalFailure()) return;
        // Taken before the open, because the copy set aside must match it byte for byte.
        const std::string original = ReadBytes(path);

        // Created after make, which opens a store itself in some cases, so only messages of the
        // open under test are counted.
        LogCapture capture;
        // A damaged file does not make the open fail: the caller gets a working, empty store, and
        // the log carries the bad news.
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        Debug::SetConsoleEcho(true);
        ASSERT_EQ(capture.Count(LogType::Error), 1);
        const std::string error = capture.Texts(LogType::Error)[0];
        EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
        EXPECT_EQ(ReadBytes(path + ".damaged"), original);

        EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();

        // The second open shows that the replacement is a sound store: no new error, and the value
        // saved into it is there.
        capture.Clear();
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        EXPECT_EQ(capture.Count(LogType::Error), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        PlayerPrefs::Close();
    }
}

// A row the store cannot read costs only that row: it is moved to the table prefs_damaged of
// the same file, with one warning naming it, and every good row is kept.
TEST(PlayerPrefsDamage, ADamagedRowIsSetAsideAndTheGoodRowsAreKept) {
    struct RowCase {
        const char* name;
        const char* insert;  // the damaged row, key 'bad'
        const char* reason;
    };
    // Kinds are 0 for strings, 1 for ints and 2 for floats, as the good rows below show. The two
    // range cases lie just one beyond the int limits, and the good rows level and top sit exactly
    // on them, so a bound that is off by one fails on one side or the other.
    const RowCase cases[] = {
        {"unknown kind", "INSERT INTO prefs VALUES ('bad', 9, 'x');", "unknown kind"},
        {"negative kind", "INSERT INTO prefs VALUES ('bad', -1, 3);", "unknown kind"},
        {"kind as text", "INSERT INTO prefs VALUES ('bad', 'one', 3);", "unknown kind"},
        {"int above range", "INSERT INTO prefs VALUES ('bad', 1, 2147483648);", "int out of range"},
        {"int below range", "INSERT INTO prefs VALUES ('bad', 1, -2147483649);", "int out of range"},
        {"int as text", "INSERT INTO prefs VALUES ('bad', 1, 'seven');", "value of the wrong type"},
        {"string as a blob", "INSERT INTO prefs VALUES ('bad', 0, x'00ff');", "value of the wrong type"},
        {"float as text", "INSERT INTO prefs VALUES ('bad', 2, 'half');", "value of the wrong type"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("prefs.sqlite");
        // Written with SQL because the typed setters cannot produce such rows. The value column
        // has no declared type, so SQLite keeps text, numbers and blobs as they are given.
        RunSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                     "INSERT INTO prefs VALUES ('name', 0, 'Ann');"
                     "INSERT INTO prefs VALUES ('level', 1, -2147483648);"
                     "INSERT INTO prefs VALUES ('top', 1, 2147483647);"
                     "INSERT INTO prefs VALUES ('volume', 2, 0.5);");
        RunSql(path, c.insert);
        if (::testing::Test::HasFatalFailure()) return;

        Debug::SetConsoleEcho(false);
        LogCapture capture;
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        Debug::SetConsoleEcho(true);
        EXPECT_EQ(capture.Count(LogType::Error), 0);
        ASSERT_EQ(capture.Count(LogType::Warning), 1);
        const std::string warning = capture.Texts(LogType::Warning)[0];
        EXPECT_NE(warning.find("'" + path + "'"), std::string::npos) << warning;
        EXPECT_NE(warning.find("'bad'"), std::string::npos) << warning;
        EXPECT_NE(warning.find("prefs_damaged"), std::string::npos) << warning;
        // Only the row is moved; the file itself stays where it is, unlike in the whole-file
        // cases.
        EXPECT_FALSE(fs::exists(path + ".damaged"));

        EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
        // Spelled as a subtraction because 2147483648 does not fit an int, so the minus sign would
        // apply to a wider type.
        EXPECT_EQ(PlayerPrefs::GetInt("level"), -2147483647 - 1);
        EXPECT_EQ(PlayerPrefs::GetInt("top"), 2147483647);
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
        EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();

        // The damaged row is kept where a person finds it, with its reason, and only once.
        sqlite3* db = nullptr;
        // Read through a connection of its own, after PlayerPrefs has closed, so this sees what is
        // really in the file.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* query = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, reason FROM prefs_damaged", -1, &query, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
        // The text pointer is valid only until the next step, so both columns are compared before
        // the query moves on.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "bad");
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 1)), c.reason);
        EXPECT_EQ(sqlite3_step(query), SQLITE_DONE);
        // The order matters: sqlite3_close refuses to close a connection that still has an
        // unfinalized statement.
        sqlite3_finalize(query);
        sqlite3_close(db);

        // A second open finds nothing left to set aside.
        capture.Clear();
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        EXPECT_EQ(capture.Count(LogType::Warning), 0);
        EXPECT_EQ(capture.Count(LogType::Error), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
        PlayerPrefs::Close();
    }
}

TEST(PlayerPrefsDamage, AnEarlierDamagedCopyIsKeptAndTheLogFileMovesAlong) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    // Takes the name the damaged file would normally get, which forces the numbered name
    // .damaged.1.
    WriteBytes(path + ".damaged", "older damage");
    WriteBytes(path, std::string(3000, 'x'));
    // A write-ahead log left beside the fresh store would be read as part of it, so it
    // travels with its damaged file. (SQLite itself discards a rollback journal that
    // does not belong to a valid database while reading.)
    WriteBytes(path + "-wal", std::string(2048, 'w'));
    WriteBytes(path + "-journal", std::string(2048, 'j'));

    LogCapture capture;
    Debug::SetConsoleEcho(false);
    ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    Debug::SetConsoleEcho(true);
    EXPECT_TRUE(capture.ContainsSubstring("moved to '" + path + ".damaged.1'"));
    EXPECT_EQ(ReadBytes(path + ".damaged"), "older damage");
    EXPECT_EQ(ReadBytes(path + ".damaged.1"), std::string(3000, 'x'));
    // The log keeps its suffix behind the new name, so the file set aside and its log still belong
    // together.
    EXPECT_EQ(ReadBytes(path + ".damaged.1-wal"), std::string(2048, 'w'));
    // The fresh store keeps a log of its own while it is open, never the damaged one.
    EXPECT_NE(ReadBytes(path + "-wal"), std::string(2048, 'w'));
    EXPECT_FALSE(fs::exists(path + "-journal"));
    PlayerPrefs::SetString("k", "v");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
    // The capture spans both opens, so the single error is that of the first one.
    EXPECT_EQ(capture.Count(LogType::Error), 1);
    PlayerPrefs::Close();
}

// Tables of another declaration than the store writes, that SQLite still reports with the
// columns and the unique key a save needs, are kept and written as usual.
TEST(PlayerPrefsStore, ATableOfAnotherFittingShapeIsKeptAndWritten) {
    // The unique key comes in four forms: a constraint, a separate index, the primary key of a
    // table without row ids, and an index that names BINARY, SQLite's default collation, beside an
    // unrelated index. What counts is that key alone is unique over all rows and sensitive to
    // case.
    const char* const shapes[] = {
        "CREATE TABLE prefs (key TEXT NOT NULL, kind INTEGER NOT NULL, value, UNIQUE (key));",
        "CREATE TABLE prefs (key TEXT, kind INTEGER, value); CREATE UNIQUE INDEX by_key ON prefs (key);",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID;",
        "CREATE TABLE prefs (key TEXT, kind INTEGER, value); CREATE INDEX some ON prefs (kind);"
        "CREATE UNIQUE INDEX by_key ON prefs (key COLLATE BINARY);",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        TempDir dir;
        const std::string path = dir.File("prefs.sqlite");
        RunSql(path, (std::string(shape) + "INSERT INTO prefs VALUES ('coins', 1, 42);").c_str());
        if (::testing::Test::HasFatalFailure()) return;
        Debug::SetConsoleEcho(false);
        LogCapture capture;
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 42);
        // One existing key and one new key, so the Save has to both replace a row and add one.
        PlayerPrefs::SetInt("coins", 43);
        PlayerPrefs::SetString("name", "Ann");
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        Debug::SetConsoleEcho(true);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 43);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
        EXPECT_EQ(capture.Count(LogType::Error), 0);
        EXPECT_FALSE(fs::exists(path + ".damaged"));
        PlayerPrefs::Close();
    }
}

// A Save the store refuses is counted with its reason, so a run can say at its end that its
// progress was not kept; the changes stay pending, and a fresh store starts the count again.
TEST(PlayerPrefsStore, FailedSavesAreCountedWithTheLastReason) {
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    // The table fits, so the open accepts it, but the trigger aborts an insert of the key
    // 'locked'. That gives a Save that fails on demand with a known message.
    RunSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                 "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'locked' "
                 "BEGIN SELECT RAISE(ABORT, 'the key is locked'); END;");
    Debug::SetConsoleEcho(false);
    LogCapture capture;
    ASSERT_TRUE(PlayerPrefs::OpenFile(path));
    EXPECT_EQ(PlayerPrefs::FailedSaves(), 0);
    PlayerPrefs::SetInt("free", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("locked", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    // The refused change is still pending, so a second call tries it again, fails again and is
    // counted and logged again.
    EXPECT_FALSE(PlayerPrefs::Save());
    Debug::SetConsoleEcho(true);
    EXPECT_EQ(PlayerPrefs::FailedSaves(), 2);
    EXPECT_NE(PlayerPrefs::LastSaveError().find("the key is locked"), std::string::npos) << PlayerPrefs::LastSaveError();
    EXPECT_EQ(capture.Count(LogType::Error), 2);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());

    // Opening another store clears both the count and the reason, though the last Save before it
    // had failed.
    ASSERT_TRUE(PlayerPrefs::OpenInMemory());
    EXPECT_EQ(PlayerPrefs::FailedSaves(), 0);
    EXPECT_EQ(PlayerPrefs::LastSaveError(), "");
    PlayerPrefs::Close();
}

// The journal mode a file records, as SQLite reads it.
std::string JournalModeOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string mode;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            // Copied into a std::string here because the text belongs to the statement and is gone
            // after the finalize.
            mode = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        }
        // Also reached when the prepare failed; finalizing a null statement does nothing.
        sqlite3_finalize(query);
    }
    // Runs even if the open failed, since SQLite usually hands out a handle then too, and it has
    // to be released.
    sqlite3_close(db);
    return mode;
}

// Stores written with a rollback journal (as earlier builds did), or left in WAL mode with
// their last rows still in the log, are read whole and written on with the log.
TEST(PlayerPrefsStore, AStoreOfEitherJournalIsReadAndWrittenOnWithTheLog) {
    for (const bool leftInWal : {true, false}) {
        SCOPED_TRACE(leftInWal ? "left in WAL mode" : "a rollback journal");
        TempDir dir;
        const std::string path = dir.File("prefs.sqlite");
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            int persist = 1;
            // The last close normally deletes the -wal file. This setting leaves it on disk, which
            // the first case needs.
            sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
            // The journal mode comes before the CREATE, so the table and its row are already
            // committed in that mode.
            const std::string sql =
                std::string(leftInWal ? "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                      : "PRAGMA journal_mode=DELETE;") +
                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                "INSERT INTO prefs VALUES ('coins', 1, 42);";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            // Confirms the starting point: a log file is present in the WAL case and absent in the
            // other.
            ASSERT_EQ(fs::exists(path + "-wal"), leftInWal);
        }
        LogCapture capture;
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 42);
        PlayerPrefs::SetInt("coins", 43);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(fs::exists(path + "-wal"));  // the commit went to the log
        PlayerPrefs::Close();
        // The last close plays the log into the file and removes it.
        EXPECT_FALSE(fs::exists(path + "-wal"));
        // WAL mode is recorded in the database file itself, so a new connection sees it even for
        // the store that began with a rollback journal.
        EXPECT_EQ(JournalModeOf(path), "wal");
        ASSERT_TRUE(PlayerPrefs::OpenFile(path));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 43);
        // Switching the journal is routine: neither open may report anything.
        EXPECT_EQ(capture.Count(LogType::Error), 0);
        EXPECT_EQ(capture.Count(LogType::Warning), 0);
        PlayerPrefs::Close();
    }
}

} // namespace
