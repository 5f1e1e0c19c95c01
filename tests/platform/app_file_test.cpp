// The engine's file operations on hostile paths, and the writes' temporary files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/app/file.h"
#include "platform/log/debug.h"
#include "tests/fixtures/hostile_paths.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using fixtures::HostilePath;
using fixtures::HostilePaths;

class FileOnHostilePaths : public fixtures::HostilePathsTest {
protected:
    // What a successful operation does to the entry the path acts on.
    enum class Change { None, Written, CopiedIn, Removed, Folder };
    struct Op {
        const char* name;
        std::function<bool(FileOnHostilePaths&, const std::string& path, const HostilePath& row)> run;
        Change change;
    };

    void Fresh() {
        TearDown();
        SetUp();
    }

    void Check(const Op& op, const HostilePath& row, bool expected) {
        SCOPED_TRACE(std::string(op.name) + " on " + row.what);
        Fresh();
        const Tree before = Snapshot(data);
        bool result = false;
        try {
            result = op.run(*this, PathOf(row), row);
        } catch (const Failure& e) {
            result = false;
            EXPECT_NE(std::string(e.what()).find("'"), std::string::npos) << e.what();
        }
        EXPECT_EQ(result, expected);
        ExpectOutsideUntouched();
        const Tree after = Snapshot(data);
        if (!result || op.change == Change::None) {
            EXPECT_EQ(after, before) << "a failed or reading operation changed the data folder";
            return;
        }
        const std::string& name = row.effective;
        switch (op.change) {
            case Change::Written:
            case Change::CopiedIn: {
                EXPECT_EQ(Without(after, name), Without(before, name));
                const std::string text = op.change == Change::Written ? "new" : "source text";
                EXPECT_EQ(after.count(name) ? after.at(name) : "<none>", "file:" + text);
                break;
            }
            case Change::Removed:
                EXPECT_EQ(after, Without(before, name));
                break;
            case Change::Folder:
                EXPECT_EQ(Without(after, name), Without(before, name));
                EXPECT_TRUE(fs::is_directory(PathOf(row)));
                break;
            case Change::None:
                break;
        }
    }
};

TEST_F(FileOnHostilePaths, EveryOperationActsOnTheNamedEntryOnlyAndNeverThroughALink) {
    const std::vector<Op> ops = {
        {"File::Exists", [](auto&, const std::string& p, auto&) { return File::Exists(p); }, Change::None},
        {"File::TryReadAllText",
         [](auto&, const std::string& p, const HostilePath& row) {
             const auto text = File::TryReadAllText(p);
             if (text) {
                 EXPECT_EQ(*text, row.content);
             }
             return text.has_value();
         },
         Change::None},
        {"File::ReadAllBytes",
         [](auto&, const std::string& p, const HostilePath& row) {
             const auto bytes = File::ReadAllBytes(p);
             EXPECT_EQ(std::string(bytes.begin(), bytes.end()), row.content);
             return true;
         },
         Change::None},
        {"File::WriteAllText", [](auto&, const std::string& p, auto&) { File::WriteAllText(p, "new"); return true; },
         Change::Written},
        {"File::WriteAllBytes",
         [](auto&, const std::string& p, auto&) {
             File::WriteAllBytes(p, {'n', 'e', 'w'});
             return true;
         },
         Change::Written},
        {"File::Copy to it",
         [](FileOnHostilePaths& t, const std::string& p, auto&) {
             Put(t.root / "source.txt", "source text");
             File::Copy((t.root / "source.txt").string(), p);
             return true;
         },
         Change::CopiedIn},
        {"File::Copy from it",
         [](FileOnHostilePaths& t, const std::string& p, const HostilePath& row) {
             File::Copy(p, (t.root / "copy.txt").string());
             EXPECT_EQ(Get(t.root / "copy.txt"), row.content);
             return true;
         },
         Change::None},
        {"File::Delete", [](auto&, const std::string& p, auto&) { return File::Delete(p); }, Change::Removed},
        {"Directory::Exists", [](auto&, const std::string& p, auto&) { return Directory::Exists(p); }, Change::None},
        {"Directory::CreateDirectory", [](auto&, const std::string& p, auto&) { return Directory::CreateDirectory(p); },
         Change::Folder},
        {"Directory::Delete",
         [](auto&, const std::string& p, auto&) {
             std::string error;
             const bool deleted = Directory::Delete(p, error);
             if (deleted) {
                 EXPECT_EQ(error, "");
             }
             return deleted;
         },
         Change::Removed},
    };
    // The result of each operation above, in that order, on each row's path below data/.
    // clang-format off
    //                                   exists  tryRead  readBytes  writeText  writeBytes  copyTo  copyFrom  delete  dirExists  mkdir  dirDelete
    const std::map<std::string, std::vector<bool>> table = {
        {"file.txt",                     {1,      1,       1,         1,         1,          1,      1,        1,      0,         0,     1}},
        {"link-file",                    {1,      1,       1,         1,         1,          1,      1,        1,      0,         0,     1}},
        {"link-dir",                     {0,      0,       0,         1,         1,          1,      0,        1,      1,         1,     1}},
        {"link-dir/",                    {0,      0,       0,         0,         0,          0,      0,        0,      1,         1,     0}},
        {"dangling",                     {0,      0,       0,         1,         1,          1,      0,        1,      0,         0,     1}},
        {"loop-a",                       {0,      0,       0,         1,         1,          1,      0,        1,      0,         0,     1}},
        {"loop-a/x",                     {0,      0,       0,         0,         0,          0,      0,        0,      0,         0,     0}},
        {"file.txt/",                    {0,      0,       0,         0,         0,          0,      0,        0,      0,         0,     0}},
        {"file.txt/x",                   {0,      0,       0,         0,         0,          0,      0,        0,      0,         0,     0}},
        {"folder",                       {0,      0,       0,         0,         0,          0,      0,        0,      1,         1,     1}},
        {"folder/",                      {0,      0,       0,         0,         0,          0,      0,        0,      1,         1,     1}},
        {"folder/../file.txt",           {1,      1,       1,         1,         1,          1,      1,        1,      0,         0,     1}},
        {"missing/../file.txt",          {0,      0,       0,         0,         0,          0,      0,        0,      0,         0,     0}},
        {"folder/..",                    {0,      0,       0,         0,         0,          0,      0,        0,      1,         1,     0}},
        {std::string("file.txt\0x", 10), {0,      0,       0,         0,         0,          0,      0,        0,      0,         0,     0}},
        {"new.txt",                      {0,      0,       0,         1,         1,          1,      0,        0,      0,         1,     0}},
        {"",                             {0,      0,       0,         0,         0,          0,      0,        0,      0,         0,     0}},
    };
    // clang-format on
    Debug::SetConsoleEcho(false);
    for (const HostilePath& row : HostilePaths()) {
        ASSERT_EQ(table.count(row.relative), 1u) << row.what;
        const std::vector<bool>& results = table.at(row.relative);
        ASSERT_EQ(results.size(), ops.size()) << row.what;
        for (size_t i = 0; i < ops.size(); ++i) {
            // Creating "missing/../file.txt" creates the folders it names, "missing" first, as
            // the system does, before it finds file.txt is no folder.
            if (row.relative == "missing/../file.txt" && ops[i].change == Change::Folder) continue;
            Check(ops[i], row, results[i]);
        }
    }
    Debug::SetConsoleEcho(true);
}

// The old way of writing used a temporary name anyone could foresee (the path, the process
// id and a count) and opened it following links: a link planted there received the bytes.
TEST_F(FileOnHostilePaths, LinksPlantedAtForeseeableTemporaryNamesReceiveNothing) {
    const std::string target = (data / "save.json").string();
    for (int n = 0; n < 1000; ++n) {
        fs::create_symlink(outside / "keep.txt", target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    }
    const Tree before = Snapshot(data);
    for (int write = 0; write < 5; ++write) {
        File::WriteAllText(target, "save " + std::to_string(write));
        File::Copy(target, (data / "copy.json").string());
    }
    ExpectOutsideUntouched();
    EXPECT_EQ(Get(data / "save.json"), "save 4");
    EXPECT_EQ(Get(data / "copy.json"), "save 4");
    // Nothing is left behind but the two files: no temporary outlives its write.
    Tree expected = before;
    expected["save.json"] = "file:save 4";
    expected["copy.json"] = "file:save 4";
    EXPECT_EQ(Snapshot(data), expected);
}

// A write that fails half-way (here: the target is a folder, so the rename is refused)
// leaves neither a temporary nor a changed target.
TEST_F(FileOnHostilePaths, AFailedWriteLeavesNoTemporaryBehind) {
    const Tree before = Snapshot(data);
    EXPECT_THROW(File::WriteAllText((data / "folder").string(), "new"), Failure);
    EXPECT_THROW(File::Copy((data / "file.txt").string(), (data / "folder").string()), Failure);
    EXPECT_EQ(Snapshot(data), before);
}

} // namespace
