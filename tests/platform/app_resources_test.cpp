/*
 * Builds a throwaway asset tree on disk, points the application's data path at it, and checks how
 * extensionless paths become files, which paths are refused, and how whole files are written and
 * read back. Each fixture test gets its own tree, and TearDown clears the data path before
 * deleting it. ClipForTest shows the lookup serving a type other than TextAsset: its Load
 * specialization leaves the path handling to Resolve and only builds the object from the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/application.h"
#include "platform/app/file.h"
#include "platform/app/resources.h"
#include "platform/log/debug.h"

using namespace platform;
namespace fs = std::filesystem;

// An asset kind declared elsewhere adds its own Load, as audio or textures will.
struct ClipForTest {
    std::string file;
};
// The explicit specialization must be declared before the first use of Load<ClipForTest>, so it
// stands above the tests that call it.
template <>
std::shared_ptr<ClipForTest> platform::Resources::Load<ClipForTest>(const std::string& path) {
    auto file = Resolve(path, {".wav"});
    return file ? std::make_shared<ClipForTest>(ClipForTest{file->filename().string()}) : nullptr;
}

namespace {

void Put(const fs::path& path, const std::string& bytes) {
    // An ofstream does not create folders, so the parents come first.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A temporary tree: <root>/assets is the data folder; <root>/secret.txt lies outside it.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so it needs a writable string that
        // outlives the call.
        std::string pattern = (fs::temp_directory_path() / "city-assets-XXXXXX").string();
        root = mkdtemp(pattern.data());
        assets = root / "assets";
        Put(assets / "Config/Cameras/ThirdPerson.json", "{\"distance\": 4}");
        Put(assets / "Config/Both.json", "json");
        Put(assets / "Config/Both.txt", "txt");
        Put(assets / "Text/Note.txt", "note");
        Put(assets / "Text/Note.bytes", "bytes lose to txt");
        // The explicit length keeps the leading zero byte; built from a plain C string, the
        // content would be empty.
        Put(assets / "Bin/Blob.bytes", std::string("\x00\x01\xff\n", 4));
        Put(assets / "Plain/NoExtension", "plain");
        Put(assets / "Dots/a..b.txt", "dots in a name are fine");
        fs::create_directories(assets / "Folder.json");  // a folder is not an asset
        // Since .json is tried before .txt, a lookup of Folder meets the directory first and must
        // go on to this file.
        Put(assets / "Folder.txt", "the file");
        Put(root / "secret.txt", "outside");
        Application::SetDataPath(assets.string());
    }
    void TearDown() override {
        Application::SetDataPath("");
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    fs::path assets;
};

TEST_F(ResourcesTest, ResolvesExtensionsInOrder) {
    struct Case {
        std::string path;
        std::string text;
    };
    const Case cases[] = {
        {"Config/Cameras/ThirdPerson", "{\"distance\": 4}"},
        {"Config/Both", "json"},
        {"Text/Note", "note"},
        {"Bin/Blob", std::string("\x00\x01\xff\n", 4)},
        {"Plain/NoExtension", "plain"},
        {"Dots/a..b", "dots in a name are fine"},
        {"Folder", "the file"},
        {"./Text/Note", "note"},
    };
    LogCapture capture;
    for (const auto& c : cases) {
        auto asset = Resources::Load<TextAsset>(c.path);
        ASSERT_NE(asset, nullptr) << c.path;
        EXPECT_EQ(asset->text, c.text) << c.path;
    }
    EXPECT_TRUE(capture.Entries().empty());

    auto camera = Resources::LoadText("Config/Cameras/ThirdPerson");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->name, "ThirdPerson");
    auto blob = Resources::LoadText("Bin/Blob");
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->bytes(), (std::vector<uint8_t>{0x00, 0x01, 0xff, '\n'}));
    EXPECT_EQ(blob->name, "Blob");
}

TEST_F(ResourcesTest, MissingAssetsAreNullWithoutALogLine) {
    LogCapture capture;
    EXPECT_EQ(Resources::LoadText("Config/Nothing"), nullptr);
    EXPECT_EQ(Resources::LoadText("Config/Cameras"), nullptr);  // a folder
    // Only ThirdPerson.json exists; a path that names another extension is not matched to it by
    // its stem.
    EXPECT_EQ(Resources::LoadText("Config/Cameras/ThirdPerson.txt"), nullptr);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefusedWithAWarning) {
    // Config/.. is refused although it would end at the assets folder itself, and a backslash
    // counts as a separator.
    const std::string refused[] = {"../secret", "Config/../../secret", "Config/..", "..", "..\\secret",
                                   (root / "secret").string(), "/etc/hostname", ""};
    ASSERT_TRUE(fs::exists(assets / "../secret.txt"));  // it would resolve if allowed
    for (const std::string& path : refused) {
        // A fresh capture for each path makes the count of one warning apply to that path alone.
        LogCapture capture;
        Debug::SetConsoleEcho(false);
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        Debug::SetConsoleEcho(true);
        EXPECT_EQ(capture.Count(LogType::Warning), 1) << path;
        EXPECT_TRUE(capture.ContainsSubstring("'" + path + "'")) << path;
    }
    // A whole .. segment is refused even where the path would stay inside, while dots within a
    // longer name pass.
    EXPECT_FALSE(Resources::IsSafePath("a/../b"));
    EXPECT_TRUE(Resources::IsSafePath("a/..b/c.."));
}

TEST_F(ResourcesTest, ResolveServesOtherAssetKinds) {
    Put(assets / "Audio/Horn.ogg", "ogg");
    Put(assets / "Audio/Horn.wav", "wav");
    // The extension list decides, not the order of creation: Horn.ogg is written first, yet .wav
    // leads the list and wins.
    auto found = Resources::Resolve("Audio/Horn", {".wav", ".ogg"});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->filename(), "Horn.wav");
    EXPECT_FALSE(Resources::Resolve("Audio/Horn", {".mp3"}).has_value());
    auto clip = Resources::Load<ClipForTest>("Audio/Horn");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->file, "Horn.wav");
    EXPECT_EQ(Resources::Load<ClipForTest>("Config/Both"), nullptr);
}

TEST_F(ResourcesTest, FileHelpersReadAndReplaceWholeFiles) {
    const std::string save = (root / "saves/slot1.json").string();
    EXPECT_FALSE(File::Exists(save));
    EXPECT_FALSE(Directory::Exists((root / "saves").string()));
    // The missing parents are created too, including saves, which the writes below need.
    ASSERT_TRUE(Directory::CreateDirectory((root / "saves/deeper/still").string()));
    EXPECT_TRUE(Directory::Exists((root / "saves/deeper").string()));
    EXPECT_FALSE(File::Exists((root / "saves").string()));

    File::WriteAllText(save, "first version, longer");
    // The second text is shorter than the first, so any bytes left over from the first write would
    // show.
    File::WriteAllText(save, "second");
    EXPECT_EQ(File::ReadAllText(save), "second");
    const std::vector<uint8_t> bytes = {0, 1, 2, 254, 255};
    File::WriteAllBytes(save, bytes);
    EXPECT_EQ(File::ReadAllBytes(save), bytes);
    // An empty list leaves a file of zero length instead of removing it, so the first Delete below
    // still returns true.
    File::WriteAllBytes(save, {});
    EXPECT_EQ(File::ReadAllText(save), "");
    // Writes leave nothing else behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root / "saves")) ++entries;
    EXPECT_EQ(entries, 2);  // slot1.json and deeper/

    EXPECT_TRUE(File::Delete(save));
    EXPECT_FALSE(File::Delete(save));
    EXPECT_FALSE(File::TryReadAllText(save).has_value());
    try {
        File::ReadAllText(save);
        ADD_FAILURE() << "no exception";
    } catch (const Failure& e) {
        EXPECT_NE(std::string(e.what()).find(save), std::string::npos) << e.what();
    }
    // Writing does not create the parent folder; it throws instead.
    EXPECT_THROW(File::WriteAllText((root / "missing-folder/x.txt").string(), "x"), Failure);
}

} // namespace
