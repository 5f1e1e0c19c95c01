/*
 * Runs the IO functions against real files under the system temp folder, from plain reads and
 * writes up to copying, deleting and renaming trees that hold symbolic links. The CameraIOFiles
 * tests share a scratch folder and a log capture. Their Write and Read helpers go through IO
 * itself, while std::filesystem builds the links and inspects the entries left on disk. The last
 * test hands a list of operations and a table of expected results to the hostile-path fixture; the
 * two are matched by position, so an operation added to one needs a column in the other.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "camera_input/config/io.h"
#include "platform/app/file.h"
#include "platform/log/debug.h"
#include "tests/fixtures/hostile_paths.h"

namespace game {
namespace {

TEST(CameraIOTest, TextFilesAreReadWholeAndReplaced) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "camera_io_test";
    // The folder name is the same on every run, so leftovers of an interrupted run are cleared
    // first. The two checks that follow need the file to be missing.
    std::filesystem::remove_all(dir);
    const std::string path = (dir / "nested" / "Set.json").string();

    EXPECT_EQ(IO::ReadTextFile(path), std::nullopt);
    EXPECT_FALSE(IO::FileExists(path));
    // Neither the scratch folder nor "nested" exists at this point, so the read-back succeeds only
    // if the write creates the missing parent folders.
    IO::WriteTextFile(path, "first\nline");
    EXPECT_TRUE(IO::FileExists(path));
    EXPECT_EQ(IO::ReadTextFile(path), "first\nline");
    // Writing nothing over the ten characters of "first\nline" shows that the old content is
    // dropped, not partly overwritten or left alone.
    IO::WriteTextFile(path, "");
    EXPECT_EQ(IO::ReadTextFile(path), "");   // empty, not missing
    EXPECT_EQ(IO::ReadTextFile(dir.string()), std::nullopt);   // a folder is no file
    std::filesystem::remove_all(dir);
}

// Nothing creates these paths on disk, so the answers have to come from the text alone.
// GetExtension keeps the dot and lowers the case, while the two name helpers keep the case as
// given.
TEST(CameraIOTest, PathHelpers) {
    EXPECT_EQ(IO::GetFileName("a/b/Config.JSON"), "Config.JSON");
    EXPECT_EQ(IO::GetFileNameWithoutExtension("a/b/Config.JSON"), "Config");
    EXPECT_EQ(IO::GetExtension("a/b/Config.JSON"), ".json");
    EXPECT_EQ(IO::GetExtension("a/b/Config"), "");
    EXPECT_EQ(IO::ConvertFileSeparators("a\\b\\c.txt"), "a/b/c.txt");
}

} // namespace
} // namespace game

namespace game {
namespace {

namespace fs = std::filesystem;

// A scratch folder per test, removed afterwards; `outside` stands for everything the
// operations must never touch.
class CameraIOFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors on purpose, so the echo is off while they run. TearDown has
        // to turn it on again for the tests that come after.
        platform::Debug::SetConsoleEcho(false);
        // The process id keeps test processes running at the same time out of each other's folder.
        // Ids are reused in time, hence the remove_all before the folder is built.
        root = fs::temp_directory_path() / ("camera_io_files_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "outside");
        Write(root / "outside" / "keep.txt", "precious");
    }
    // GoogleTest calls this even when a fatal assertion ended the test body early, so the folder
    // is removed and the echo restored after a failure too.
    void TearDown() override {
        fs::remove_all(root);
        platform::Debug::SetConsoleEcho(true);
    }
    // ASSERT_TRUE returns from this helper only: a failed write marks the test as failed, but the
    // test body carries on with its next line. The macro also requires the helper to return void.
    static void Write(const fs::path& path, const std::string& text) { ASSERT_TRUE(IO::WriteTextFile(path.string(), text)); }
    static std::string Read(const fs::path& path) { return IO::ReadTextFile(path.string()).value_or("<none>"); }
    // Every path below folder (links as links) with the file texts, for comparing trees.
    static std::map<std::string, std::string> Tree(const fs::path& folder) {
        // Directory iteration has no defined order; the sorted map makes two trees with the same
        // entries compare equal whatever order they were visited in.
        std::map<std::string, std::string> tree;
        for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
            const std::string rel = fs::relative(it->path(), folder).string();
            // Links are tested first because is_directory follows them: a link to a folder would
            // otherwise be recorded as "/". The iterator does not descend into linked folders by
            // default, so a link adds one entry and not the tree behind it.
            if (it->is_symlink()) tree[rel] = "-> " + fs::read_symlink(it->path()).string();
            else if (it->is_directory()) tree[rel] = "/";
            else tree[rel] = Read(it->path());
        }
        return tree;
    }
    // The whole tree is compared, so a file added beside keep.txt fails this check just as a
    // changed or deleted one does.
    void ExpectOutsideUntouched() { EXPECT_EQ(Tree(root / "outside"), (std::map<std::string, std::string>{{"keep.txt", "precious"}})); }

    fs::path root;
    // GoogleTest builds a new fixture object for each test, so every test has a capture of its own
    // and the error counts do not carry over.
    platform::LogCapture log;
};

TEST_F(CameraIOFiles, BinaryFilesRoundTripEveryByte) {
    std::vector<std::uint8_t> bytes(256 * 3);
    // 7 is odd, so i * 7 modulo 256 passes through all 256 byte values in each of the three
    // blocks, zero and line-end bytes among them. For example, i = 37 gives 259, stored as 3.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    const fs::path path = root / "a" / "b" / "blob.bin";
    ASSERT_TRUE(IO::WriteBinaryFile(path.string(), bytes));
    EXPECT_EQ(platform::File::ReadAllBytes(path.string()), bytes);
    // An empty vector must leave an existing file of zero bytes: the 768 bytes written before are
    // gone, but the file is not.
    ASSERT_TRUE(IO::WriteBinaryFile(path.string(), {}));
    EXPECT_EQ(fs::file_size(path), 0u);
    // A file where a folder is needed: logged, not thrown, and nothing changes.
    Write(root / "plain", "x");
    EXPECT_FALSE(IO::WriteBinaryFile((root / "plain" / "below.bin").string(), bytes));
    EXPECT_FALSE(IO::WriteTextFile((root / "plain" / "below.txt").string(), "t"));
    // One error for each of the two refused writes. The count covers the whole test, so the
    // successful writes above must not have logged any.
    EXPECT_EQ(log.Count(platform::LogType::Error), 2);
    EXPECT_EQ(Read(root / "plain"), "x");
}

TEST_F(CameraIOFiles, CopyAllCopiesTheTreeReplacingFilesAndKeepingOthers) {
    const fs::path src = root / "src";
    Write(src / "a.txt", "a");
    Write(src / "sub" / "b.txt", "b");
    Write(src / "sub" / "deeper" / "c.txt", "c");
    // An empty folder holds no file that would bring it along, so a copy that handled files alone
    // would lose it.
    fs::create_directories(src / "empty");
    const fs::path dst = root / "dst";
    // The target starts with one file the source also has and one it lacks. The first must be
    // replaced and the second kept, which makes the copy a merge and not a mirror.
    Write(dst / "a.txt", "old a");
    Write(dst / "mine.txt", "mine");

    // The streamed part is evaluated only when the assertion fails, so the [0] does not index an
    // empty list after a successful copy.
    ASSERT_TRUE(IO::CopyAll(src.string(), dst.string())) << log.Texts(platform::LogType::Error)[0];
    EXPECT_EQ(Tree(dst), (std::map<std::string, std::string>{{"a.txt", "a"},
                                                              {"mine.txt", "mine"},
                                                              {"empty", "/"},
                                                              {"sub", "/"},
                                                              {"sub/b.txt", "b"},
                                                              {"sub/deeper", "/"},
                                                              {"sub/deeper/c.txt", "c"}}));
    // CopyDirs is the same copy; a new target folder is created with its parents.
    ASSERT_TRUE(IO::CopyDirs(src.string(), (root / "new" / "dst").string()));
    std::map<std::string, std::string> expected = Tree(src);
    EXPECT_EQ(Tree(root / "new" / "dst"), expected);
    EXPECT_EQ(Tree(src), expected);  // the source is unchanged
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);
}

TEST_F(CameraIOFiles, CopyAllIsRefusedWhereItCouldNotEndOrHasNoSource) {
    const fs::path src = root / "src";
    Write(src / "a.txt", "a");
    struct RefusedCase {
        const char* what;
        fs::path source;
        fs::path target;
    };
    // A copy into its own source could keep meeting the files it has just made. The detour
    // src/../src/x resolves to src/x, so it is the same case as the row before it, written
    // differently.
    const std::vector<RefusedCase> cases = {
        {"into itself", src, src},
        {"into a folder inside itself", src, src / "copy"},
        {"into itself by a detour", src, src / ".." / "src" / "x"},
        {"from a missing folder", root / "missing", root / "dst"},
        {"from a file", src / "a.txt", root / "dst"},
    };
    for (const RefusedCase& c : cases) {
        // Clearing for each case ties the count of 1 to that case: a refusal logs exactly one
        // error, neither none nor one per file.
        log.Clear();
        EXPECT_FALSE(IO::CopyAll(c.source.string(), c.target.string())) << c.what;
        EXPECT_EQ(log.Count(platform::LogType::Error), 1) << c.what;
    }
    EXPECT_EQ(Tree(src), (std::map<std::string, std::string>{{"a.txt", "a"}}));
    // The last two cases aim at dst, so its absence shows that the source is checked before a
    // target folder is created.
    EXPECT_FALSE(fs::exists(root / "dst"));
}

TEST_F(CameraIOFiles, LinksAreCopiedAndDeletedAsLinksNeverFollowed) {
    const fs::path src = root / "src";
    Write(src / "a.txt", "a");
    fs::create_directory_symlink(root / "outside", src / "away");
    fs::create_symlink(root / "outside" / "keep.txt", src / "keep-link");
    const fs::path dst = root / "dst";
    fs::create_directories(dst);
    // Links planted in the target lead outside: the copy replaces them instead of writing
    // through them.
    fs::create_symlink(root / "outside" / "keep.txt", dst / "a.txt");
    fs::create_directory_symlink(root / "outside", dst / "sub");
    Write(src / "sub" / "keep.txt", "overwritten?");

    EXPECT_TRUE(IO::CopyAll(src.string(), dst.string()));
    ExpectOutsideUntouched();
    // Both checks are needed. Read follows links, so the text alone could come from a file behind
    // a link; is_symlink looks at the entry itself and shows that an ordinary file took the link's
    // place.
    EXPECT_FALSE(fs::is_symlink(dst / "a.txt"));
    EXPECT_EQ(Read(dst / "a.txt"), "a");
    EXPECT_FALSE(fs::is_symlink(dst / "sub"));
    EXPECT_EQ(Read(dst / "sub" / "keep.txt"), "overwritten?");
    EXPECT_TRUE(fs::is_symlink(dst / "away"));
    EXPECT_TRUE(fs::is_symlink(dst / "keep-link"));

    // Deleting the folders removes the links, not what they point at.
    EXPECT_TRUE(IO::DeleteDir(dst.string()));
    EXPECT_TRUE(IO::DeleteDir(src.string()));
    EXPECT_FALSE(fs::exists(dst));
    EXPECT_FALSE(fs::exists(src));
    ExpectOutsideUntouched();
    // A link given to DeleteDir or DeleteFile is removed itself.
    fs::create_directory_symlink(root / "outside", root / "link");
    EXPECT_TRUE(IO::DeleteDir((root / "link").string()));
    fs::create_symlink(root / "outside" / "keep.txt", root / "file-link");
    EXPECT_TRUE(IO::DeleteFile((root / "file-link").string()));
    ExpectOutsideUntouched();
}

TEST_F(CameraIOFiles, DeletingFilesAndFolders) {
    Write(root / "one.txt", "1");
    Write(root / "tree" / "a.txt", "a");
    Write(root / "tree" / "sub" / "b.txt", "b");
    // The operation is a plain function pointer, so one loop can drive both delete functions. The
    // columns keep the returned value apart from the state on disk: deleting a missing file
    // returns false, yet the path counts as gone.
    struct DeleteCase {
        const char* what;
        bool (*op)(const std::string&);
        fs::path path;
        bool result;
        bool goneAfter;
    };
    // The rows run in order on one folder. "a file again" needs the row before it to have removed
    // one.txt, and the refused DeleteFile must leave tree whole for the last row to delete.
    const std::vector<DeleteCase> cases = {
        {"a missing file", &IO::DeleteFile, root / "none.txt", false, true},
        {"a folder is no file", &IO::DeleteFile, root / "tree", false, false},
        {"a file", &IO::DeleteFile, root / "one.txt", true, true},
        {"a file again", &IO::DeleteFile, root / "one.txt", false, true},
        {"a missing folder", &IO::DeleteDir, root / "none", false, true},
        {"a folder with subfolders", &IO::DeleteDir, root / "tree", true, true},
    };
    for (const DeleteCase& c : cases) {
        EXPECT_EQ(c.op(c.path.string()), c.result) << c.what;
        // symlink_status inspects the entry without following it, so a link whose target is
        // missing would still count as present. Plain fs::exists on the path would report it gone.
        EXPECT_EQ(!fs::exists(fs::symlink_status(c.path)), c.goneAfter) << c.what;
    }
    // DeleteDir takes a file of that path too.
    Write(root / "two.txt", "2");
    EXPECT_TRUE(IO::DeleteDir((root / "two.txt").string()));
    EXPECT_FALSE(fs::exists(root / "two.txt"));
    ExpectOutsideUntouched();
    // None of the deletes above may log an error, including those that return false for a missing
    // path. This differs from a refused CopyAll or RenameFile.
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);
}

TEST_F(CameraIOFiles, RenamingStaysInTheFilesFolder) {
    Write(root / "dir" / "a.txt", "a");
    Write(root / "dir" / "taken.txt", "t");
    const std::string a = (root / "dir" / "a.txt").string();
    struct RenameCase {
        const char* newName;
        bool ok;
    };
    // A new name must be a bare file name. A backslash is an ordinary name character on POSIX
    // systems, yet "..\\b.txt" is refused as well. "taken.txt" is a valid name, refused because
    // that file already exists.
    const std::vector<RenameCase> refused = {
        {"", false},        {".", false},       {"..", false},          {"../escaped.txt", false},
        {"sub/b.txt", false}, {"..\\b.txt", false}, {"taken.txt", false},
    };
    for (const RenameCase& c : refused) {
        log.Clear();
        EXPECT_FALSE(IO::RenameFile(a, c.newName)) << c.newName;
        EXPECT_EQ(log.Count(platform::LogType::Error), 1) << c.newName;
        EXPECT_EQ(Read(a), "a") << c.newName;
    }
    EXPECT_EQ(Read(root / "dir" / "taken.txt"), "t");
    // Seen from dir, "../escaped.txt" would land here, directly in root.
    EXPECT_FALSE(fs::exists(root / "escaped.txt"));
    EXPECT_FALSE(IO::RenameFile((root / "dir" / "none.txt").string(), "b.txt"));
    EXPECT_FALSE(IO::RenameFile((root / "dir").string(), "b"));  // a folder is no file

    ASSERT_TRUE(IO::RenameFile(a, "b.txt"));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(Read(root / "dir" / "b.txt"), "a");
}

TEST_F(CameraIOFiles, CopyFileRespectsOverwrite) {
    Write(root / "src.txt", "source");
    Write(root / "dst.txt", "old");
    fs::create_directories(root / "folder");
    const std::string src = (root / "src.txt").string();
    const std::string dst = (root / "dst.txt").string();
    struct CopyCase {
        const char* what;
        std::string from;
        std::string to;
        bool overwrite;
        bool result;
        std::string after;  // the text at `to` afterwards
    };
    // The order of the rows matters: dst must still hold "old" through the first three, until the
    // overwriting row changes it. The last row copies a file onto itself, which must succeed and
    // keep the text; emptying the target before reading would destroy the source.
    const std::vector<CopyCase> cases = {
        {"missing source", (root / "none.txt").string(), dst, true, false, "old"},
        {"a folder as the source", (root / "folder").string(), dst, true, false, "old"},
        {"existing, no overwrite", src, dst, false, false, "old"},
        {"existing, overwrite", src, dst, true, true, "source"},
        {"new file", src, (root / "new.txt").string(), false, true, "source"},
        {"onto itself", src, src, true, true, "source"},
    };
    for (const CopyCase& c : cases) {
        EXPECT_EQ(IO::CopyFile(c.from, c.to, c.overwrite), c.result) << c.what;
        EXPECT_EQ(Read(c.to), c.after) << c.what;
    }
    EXPECT_FALSE(IO::CopyFile(src, (root / "folder").string(), true));  // logged, the folder stays
    EXPECT_TRUE(fs::is_directory(root / "folder"));
    // A link at the destination is replaced, not written through.
    fs::create_symlink(root / "outside" / "keep.txt", root / "link.txt");
    EXPECT_TRUE(IO::CopyFile(src, (root / "link.txt").string(), true));
    EXPECT_FALSE(fs::is_symlink(root / "link.txt"));
    EXPECT_EQ(Read(root / "link.txt"), "source");
    ExpectOutsideUntouched();
}

} // namespace
} // namespace game

// Every operation of IO on every hostile path: it acts on the entry the path names and on
// nothing else, and nothing outside the data folder is ever touched.
namespace game {
namespace {

using fixtures::HostilePath;

// The fixture supplies Op, Change, Results, the source entries and the checking loop; this class
// adds nothing but the suite's name.
class IOOnHostilePaths : public fixtures::HostilePathsTest {};

// The table follows the entry a path names. "link-dir" names the link, so writes replace it and
// deletes remove it, while "link-dir/" names the folder behind it, where both are refused.
// "dangling" does not exist for FileExists, yet it can be deleted because the link itself is
// there. The row with the zero byte passes its length, 10, explicitly; without it the string would
// end at that byte and name the ordinary file.txt.
TEST_F(IOOnHostilePaths, EveryOperationActsOnTheNamedEntryOnlyAndNeverThroughALink) {
    // Each call is reduced to one bool for success, so that a single table can hold all the
    // results. ReadTextFile uses has_value, which counts an empty file as read. The second lambda
    // parameter is ignored throughout.
    const std::vector<Op> ops = {
        {"ReadTextFile", [](const std::string& p, auto&) { return IO::ReadTextFile(p).has_value(); }, Change::None},
        {"FileExists", [](const std::string& p, auto&) { return IO::FileExists(p); }, Change::None},
        {"WriteTextFile", [](const std::string& p, auto&) { return IO::WriteTextFile(p, "new"); }, Change::Written},
        {"WriteBinaryFile", [](const std::string& p, auto&) { return IO::WriteBinaryFile(p, {'n', 'e', 'w'}); },
         Change::Written},
        {"CopyFile to it", [this](const std::string& p, auto&) { return IO::CopyFile(SourceFile().string(), p, true); },
         Change::CopiedIn},
        {"CopyFile from it",
         [this](const std::string& p, auto&) { return IO::CopyFile(p, (root / "copy.txt").string(), true); },
         Change::None},
        {"CopyAll from it", [this](const std::string& p, auto&) { return IO::CopyAll(p, (root / "copy-dir").string()); },
         Change::None},
        {"CopyAll into it", [this](const std::string& p, auto&) { return IO::CopyAll(SourceFolder().string(), p); },
         Change::Filled},
        {"DeleteFile", [](const std::string& p, auto&) { return IO::DeleteFile(p); }, Change::Removed},
        {"DeleteDir", [](const std::string& p, auto&) { return IO::DeleteDir(p); }, Change::Removed},
        {"RenameFile", [](const std::string& p, auto&) { return IO::RenameFile(p, "renamed.txt"); }, Change::Renamed},
    };
    // The result of each operation above, in that order, on each row's path below data/.
    // clang-format off
    //                                   read  exists  writeText  writeBinary  copyTo  copyFrom  copyAllFrom  copyAllInto  deleteFile  deleteDir  rename
    const Results table = {
        {"file.txt",                     {1,    1,      1,         1,           1,      1,        0,           0,           1,          1,         1}},
        {"link-file",                    {1,    1,      1,         1,           1,      1,        0,           0,           1,          1,         1}},
        {"link-dir",                     {0,    0,      1,         1,           1,      0,        1,           0,           1,          1,         1}},
        {"link-dir/",                    {0,    0,      0,         0,           0,      0,        1,           0,           0,          0,         0}},
        {"dangling",                     {0,    0,      1,         1,           1,      0,        0,           0,           1,          1,         1}},
        {"loop-a",                       {0,    0,      1,         1,           1,      0,        0,           0,           1,          1,         1}},
        {"loop-a/x",                     {0,    0,      0,         0,           0,      0,        0,           0,           0,          0,         0}},
        {"file.txt/",                    {0,    0,      0,         0,           0,      0,        0,           0,           0,          0,         0}},
        {"file.txt/x",                   {0,    0,      0,         0,           0,      0,        0,           0,           0,          0,         0}},
        {"folder",                       {0,    0,      0,         0,           0,      0,        1,           1,           0,          1,         0}},
        {"folder/",                      {0,    0,      0,         0,           0,      0,        1,           1,           0,          1,         0}},
        {"folder/../file.txt",           {1,    1,      1,         1,           1,      1,        0,           0,           1,          1,         1}},
        {"folder/..",                    {0,    0,      0,         0,           0,      0,        1,           1,           0,          0,         0}},
        {std::string("file.txt\0x", 10), {0,    0,      0,         0,           0,      0,        0,           0,           0,          0,         0}},
        {"new.txt",                      {0,    0,      1,         1,           1,      0,        0,           1,           0,          0,         0}},
        {"",                             {0,    0,      0,         0,           0,      0,        0,           0,           0,          0,         0}},
    };
    // clang-format on
    platform::Debug::SetConsoleEcho(false);
    // The writes create the folder of the path first, and the folder of "missing/../x" is
    // "missing/..": "missing" is created as the path asks. The engine's own table covers it.
    CheckEveryOperation(ops, table, [](const HostilePath& row, const Op&) { return row.relative == "missing/../file.txt"; });
    // The echo was turned off for the errors this test provokes and is turned on again for the
    // tests that follow.
    platform::Debug::SetConsoleEcho(true);
}

} // namespace
} // namespace game
