#include <gtest/gtest.h>

#include <filesystem>

#include "camera_input/config/io.h"

namespace game {
namespace {

TEST(CameraIOTest, TextFilesAreReadWholeAndReplaced) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "camera_io_test";
    std::filesystem::remove_all(dir);
    const std::string path = (dir / "nested" / "Set.json").string();

    EXPECT_EQ(IO::ReadTextFile(path), std::nullopt);
    EXPECT_FALSE(IO::FileExists(path));
    IO::WriteTextFile(path, "first\nline");
    EXPECT_TRUE(IO::FileExists(path));
    EXPECT_EQ(IO::ReadTextFile(path), "first\nline");
    IO::WriteTextFile(path, "");
    EXPECT_EQ(IO::ReadTextFile(path), "");   // empty, not missing
    EXPECT_EQ(IO::ReadTextFile(dir.string()), std::nullopt);   // a folder is no file
    std::filesystem::remove_all(dir);
}

TEST(CameraIOTest, PathHelpers) {
    EXPECT_EQ(IO::GetFileName("a/b/Config.JSON"), "Config.JSON");
    EXPECT_EQ(IO::GetFileNameWithoutExtension("a/b/Config.JSON"), "Config");
    EXPECT_EQ(IO::GetExtension("a/b/Config.JSON"), ".json");
    EXPECT_EQ(IO::GetExtension("a/b/Config"), "");
    EXPECT_EQ(IO::ConvertFileSeparators("a\\b\\c.txt"), "a/b/c.txt");
}

} // namespace
} // namespace game
