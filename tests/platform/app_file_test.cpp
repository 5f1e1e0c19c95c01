// The engine's file operations on hostile paths, and the writes' temporary files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/file.h"
#include "platform/log/debug.h"
#include "tests/fixtures/hostile_paths.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using fixtures::HostilePath;

class FileOnHostilePaths : public fixtures::HostilePathsTest {};

TEST_F(FileOnHostilePaths, EveryOperationActsOnTheNamedEntryOnlyAndNeverThroughALink) {
    std::vector<Op> ops = {
        {"File::Exists", [](const std::string& p, auto&) { return File::Exists(p); }, Change::None},
        {"File::TryReadAllText",
         [](const std::string& p, const HostilePath& row) {
             const auto text = File::TryReadAllText(p);
             if (text) {
                 EXPECT_EQ(*text, row.content);
             }
             return text.has_value();
         },
         Change::None},
        {"File::ReadAllBytes",
         [](const std::string& p, const HostilePath& row) {
             const auto bytes = File::ReadAllBytes(p);
             EXPECT_EQ(std::string(bytes.begin(), bytes.end()), row.content);
             return true;
         },
         Change::None},
        {"File::WriteAllText", [](const std::string& p, auto&) { File::WriteAllText(p, "new"); return true; },
         Change::Written},
        {"File::WriteAllBytes",
         [](const std::string& p, auto&) {
             File::WriteAllBytes(p, {'n', 'e', 'w'});
             return true;
         },
         Change::Written},
        {"File::Copy to it",
         [this](const std::string& p, auto&) {
             File::Copy(SourceFile().string(), p);
             return true;
         },
         Change::CopiedIn},
        {"File::Copy from it",
         [this](const std::string& p, const HostilePath& row) {
             File::Copy(p, (root / "copy.txt").string());
             EXPECT_EQ(Get(root / "copy.txt"), row.content);
             return true;
         },
         Change::None},
        {"File::Delete", [](const std::string& p, auto&) { return File::Delete(p); }, Change::Removed},
        {"Directory::Exists", [](const std::string& p, auto&) { return Directory::Exists(p); }, Change::None},
        {"Directory::CreateDirectory", [](const std::string& p, auto&) { return Directory::CreateDirectory(p); },
         Change::Folder},
        {"Directory::Delete",
         [](const std::string& p, auto&) {
             std::string error;
             const bool deleted = Directory::Delete(p, error);
             if (deleted) {
                 EXPECT_EQ(error, "");
             }
             return deleted;
         },
         Change::Removed},
    };
    // The engine refuses by throwing; its message quotes the path.
    for (Op& op : ops) {
        op.run = [run = op.run](const std::string& p, const HostilePath& row) {
            try {
                return run(p, row);
            } catch (const Failure& e) {
                EXPECT_NE(std::string(e.what()).find("'"), std::string::npos) << e.what();
                return false;
            }
        };
    }
    // The result of each operation above, in that order, on each row's path below data/.
    // clang-format off
    //                                   exists  tryRead  readBytes  writeText  writeBytes  copyTo  copyFrom  delete  dirExists  mkdir  dirDelete
    const Results table = {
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
    // Creating "missing/../file.txt" creates the folders it names, "missing" first, as the
    // system does, before it finds file.txt is no folder.
    CheckEveryOperation(ops, table, [](const HostilePath& row, const Op& op) {
        return row.relative == "missing/../file.txt" && op.change == Change::Folder;
    });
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
