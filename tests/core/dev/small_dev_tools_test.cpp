/*
 * Checks the small tools that gather on-screen texts for translation, and the legacy file layer.
 * The collecting test builds a tree of labelled objects, hands its root to a FileManager and reads
 * the output file back line by line. Collecting depends on a static switch in LanguageManager, so
 * the order of switching, collecting and reading matters. The other tests make single calls and
 * need no such setup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/dev/file_manager.h"
#include "core/utils/legacy_file.h"
#include "core/utils/namespace.h"
#include "platform/ui/text.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/language/language_manager.h"

namespace game {
namespace {

class DevToolsTest : public fixtures::EngineTest {};

TEST_F(DevToolsTest, NumericTextsFollowTheTranslatorsPattern) {
    // Sign, digits and point are each optional, which is why "" and "." count as numeric; an
    // exponent, a second point or a letter does not fit.
    const std::pair<const char*, bool> cases[] = {
        {"12", true}, {"-3.5", true}, {"+.5", true}, {"", true}, {".", true},
        {"1e5", false}, {"12 FPS", false}, {"PLAY", false}, {"1.2.3", false},
    };
    for (auto [text, numeric] : cases) EXPECT_EQ(FileManager::IsNumeric(text), numeric) << text;
    EXPECT_EQ(FileManager::Line("PLAY"), "{\"1.0\",\"\",\"PLAY\"},");
}

TEST_F(DevToolsTest, FileManagerWritesEachNewTextOnceAndOnlyWhileSwitchedOn) {
    const auto path = std::filesystem::temp_directory_path() / ("languageconfig_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    GameObject* root = GameObject::Create("Canvas");
    for (const char* label : {"PLAY", "42", "SHOP", "PLAY"}) {
        GameObject* child = GameObject::Create(label);
        child->transform()->SetParent(root->transform(), false);
        child->AddComponent<Text>()->text = label;
    }
    auto* manager = GameObject::Create("FileManager")->AddComponent<FileManager>();
    manager->OutputPath = path.string();

    LanguageManager::printTextArrr = false;
    EXPECT_EQ(manager->CollectTexts(root), 0);
    EXPECT_FALSE(std::filesystem::exists(path));

    LanguageManager::printTextArrr = true;
    // Four labels give two lines: "42" is numeric and the second "PLAY" repeats the first.
    EXPECT_EQ(manager->CollectTexts(root), 2);
    EXPECT_EQ(manager->CollectTexts(root), 0) << "texts already written are skipped";
    // The switch is static and would otherwise stay on for later tests.
    LanguageManager::printTextArrr = false;

    std::ifstream in(path);
    std::string a, b, c;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "{\"1.0\",\"\",\"PLAY\"},");
    EXPECT_EQ(b, "{\"1.0\",\"\",\"SHOP\"},");
    EXPECT_FALSE(std::getline(in, c));
    std::filesystem::remove(path);
}

TEST_F(DevToolsTest, LegacyFileCallsFailAsNotImplemented) {
    EXPECT_THROW(LegacySystem::IO::File::Delete("x"), Failure);
    EXPECT_THROW(LegacySystem::IO::File::AppendText("x"), Failure);
    EXPECT_THROW(LegacySystem::IO::File::OpenText("x"), Failure);
    EXPECT_TRUE(GameObject::Create("Group")->AddComponent<Namespace>());
}

} // namespace
} // namespace game
