/*
 * Checks that sprites, textures and fonts load by path from a JSON catalogue and from plain image
 * files. The fixture writes a temporary data folder with a catalogue and one PNG, then points the
 * application at it, and the tests go through Resources::Load and LoadAllAssets. The catalogue is
 * kept once read, so a test that rewrites it needs an engine reset or SpriteCatalogue::Reload
 * before it loads again. The last test does without the fixture and checks the project's own
 * catalogue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/app/application.h"
#include "platform/ui/font.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_catalogue.h"
#include "platform/ui/texture2d.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The entries get their pixels in different ways: from a size alone, a rect in an atlas, or an
// image file; "broken" has none of these. "chinese/TexturesOld" begins with the same characters as
// "chinese/Textures", so a folder search by bare string prefix would wrongly return "old".
const char* kCatalogue = R"({
  "pixelsPerUnit": 100,
  "atlases": { "UI/Atlas": { "size": [128, 64] } },
  "folders": {
    "chinese/Textures": [
      { "name": "btn_buy_128_64", "size": [128, 64], "border": [4, 5, 6, 7] },
      { "name": "icon", "size": [32, 32], "pivot": [0, 1], "pixelsPerUnit": 50 }
    ],
    "chinese/TexturesOld": [ { "name": "old", "size": [8, 8] } ],
    "chinese/Textures/LevelIcon": [ { "name": "level1", "size": [64, 64] }, { "name": "level2", "size": [64, 64] } ],
    "UI/Hud": [
      { "name": "left", "atlas": "UI/Atlas", "rect": [0, 0, 64, 64] },
      { "name": "right", "atlas": "UI/Atlas", "rect": [64, 0, 64, 64] },
      { "name": "photo", "file": "Images/Photo.png" },
      { "name": "broken" }
    ]
  },
  "fonts": [ "Fonts/Arial" ]
})";

class SpriteCatalogueTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        root = fs::temp_directory_path() / ("city_sprites_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "catalogues");
        fs::create_directories(root / "Images");
        Write("catalogues/sprites.json", kCatalogue);
        // Unequal sides and one known red pixel reveal swapped dimensions or a failed decode.
        Texture2D photo(3, 2);
        photo.SetPixel(0, 0, Color::red);
        const auto png = photo.EncodeToPNG();
        Write("Images/Photo.png", std::string(png.begin(), png.end()));
        Application::SetDataPath(root.string());
    }
    void TearDown() override {
        Application::SetDataPath("");
        // With an error code, a failed delete does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
        EngineTest::TearDown();
    }
    // The parent directory must exist, since ofstream does not create it. Binary mode keeps PNG
    // bytes that look like line ends unchanged.
    void Write(const std::string& path, const std::string& content) {
        std::ofstream out(root / path, std::ios::binary);
        out << content;
    }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Sprite>>& sprites) {
        std::vector<std::string> out;
        for (auto& s : sprites) out.push_back(s->name);
        return out;
    }
    fs::path root;
};

TEST_F(SpriteCatalogueTest, SpritesLoadByPathWithTheirCatalogueValues) {
    auto buy = Resources::Load<Sprite>("chinese/Textures/btn_buy_128_64");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->name, "btn_buy_128_64");
    EXPECT_EQ(buy->rect, Rect(0, 0, 128, 64));
    EXPECT_EQ(buy->border, Vector4(4, 5, 6, 7));
    // The entry has no pivot, so the centre is expected, in pixels: half of 128 and half of 64.
    EXPECT_EQ(buy->pivot, Vector2(64, 32));
    EXPECT_EQ(buy->pixelsPerUnit, 100.0f);
    ASSERT_NE(buy->texture, nullptr);
    EXPECT_EQ(buy->texture->width(), 128);
    EXPECT_EQ(Color32(buy->texture->GetPixel(5, 5)), Color32(255, 255, 255, 255));
    EXPECT_EQ(Resources::Load<Sprite>("chinese/Textures/btn_buy_128_64"), buy);   // the same asset

    auto icon = Resources::Load<Sprite>("chinese/Textures/icon");
    // The catalogue's pivot is a fraction of the size, while the sprite's is in pixels: (0, 1) of
    // 32 by 32 gives (0, 32).
    EXPECT_EQ(icon->pivot, Vector2(0, 32));
    // The entry's own 50 pixels per unit wins over the catalogue's 100: 32 / 50 = 0.64.
    EXPECT_EQ(icon->bounds().size(), Vector3(0.64f, 0.64f, 0.0f));

    // Atlas sprites share one texture.
    auto left = Resources::Load<Sprite>("UI/Hud/left");
    auto right = Resources::Load<Sprite>("UI/Hud/right");
    EXPECT_EQ(left->texture, right->texture);
    EXPECT_EQ(right->rect, Rect(64, 0, 64, 64));
    // Only the sprite's own rect is returned, 4096 pixels, not the 8192 of the whole atlas.
    EXPECT_EQ(right->GetPixels().size(), 64u * 64u);
    EXPECT_EQ(Resources::Load<Texture2D>("UI/Atlas"), left->texture);

    // A catalogue sprite from an image file, and a plain image file.
    auto photo = Resources::Load<Sprite>("UI/Hud/photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->rect, Rect(0, 0, 3, 2));
    EXPECT_EQ(Color32(photo->texture->GetPixel(0, 0)), Color32(255, 0, 0, 255));
    auto file = Resources::Load<Sprite>("Images/Photo");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name, "Photo");
    EXPECT_EQ(file->pivot, Vector2(1.5f, 1.0f));
    EXPECT_EQ(Resources::Load<Texture2D>("Images/Photo")->width(), 3);

    EXPECT_EQ(Resources::Load<Sprite>("UI/Hud/broken"), nullptr);   // no size: skipped with a warning
    EXPECT_TRUE(log.Contains(LogType::Warning, "Sprite catalogue: 'UI/Hud/broken' needs a size"));
    EXPECT_EQ(Resources::Load<Sprite>("UI/Hud/missing"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("../secrets"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("refused the path '../secrets'"));
}

TEST_F(SpriteCatalogueTest, AnEngineResetReadsTheCatalogueAgain) {
    // This load makes the engine read the first catalogue, as the warning proves; without it the
    // test could pass with nothing to forget.
    EXPECT_EQ(Resources::Load<Sprite>("UI/Hud/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Sprite catalogue: 'UI/Hud/broken' needs a size"));
    // The same data folder after a reset: the catalogue is read again, not kept from before.
    Write("catalogues/sprites.json", R"({"folders": {"UI/Hud": [{"name": "left", "size": [16, 16]}]}})");
    Engine::Instance().Reset();
    Application::SetDataPath(root.string());
    auto left = Resources::Load<Sprite>("UI/Hud/left");
    ASSERT_NE(left, nullptr);
    // The first catalogue gave "left" a 64 by 64 rect, so 16 by 16 can only come from the new
    // file.
    EXPECT_EQ(left->rect, Rect(0, 0, 16, 16));
}

TEST_F(SpriteCatalogueTest, LoadAllTakesTheFolderThenItsSubFolders) {
    EXPECT_EQ(Names(LoadAllAssets<Sprite>("chinese/Textures")),
              (std::vector<std::string>{"btn_buy_128_64", "icon", "level1", "level2"}));
    EXPECT_EQ(Names(LoadAllAssets<Sprite>("chinese/Textures/LevelIcon/")), (std::vector<std::string>{"level1", "level2"}));
    EXPECT_TRUE(LoadAllAssets<Sprite>("nothing/here").empty());
    // Loading a folder hands out the same sprite objects as loading by path.
    EXPECT_EQ(LoadAllAssets<Sprite>("chinese/Textures")[0], Resources::Load<Sprite>("chinese/Textures/btn_buy_128_64"));
}

TEST_F(SpriteCatalogueTest, FontsAndABrokenCatalogue) {
    auto arial = Resources::Load<Font>("Fonts/Arial");
    ASSERT_NE(arial, nullptr);
    EXPECT_EQ(arial->name, "Arial");
    EXPECT_EQ(Resources::Load<Font>("Fonts/Missing"), nullptr);
    // The three escaped bytes form one UTF-8 character. At size 20 a narrow character advances 10
    // and a wide one 20, so the sum is 40; measuring byte by byte would see five characters.
    EXPECT_FLOAT_EQ(arial->MeasureLine("ab\xe9\xa3\x9e", 20), 10.0f + 10.0f + 20.0f);   // two narrow, one wide

    Write("catalogues/sprites.json", "{ not json");
    // The font loads above have already used the old catalogue, so the rewritten file needs an
    // explicit reload.
    SpriteCatalogue::Reload();
    EXPECT_EQ(Resources::Load<Sprite>("chinese/Textures/icon"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Sprite catalogue: catalogues/sprites is not a JSON object"));
}

TEST(ProjectSpriteCatalogueTest, TheShippedCatalogueReads) {
    LogCapture capture;
    Application::SetDataPath("");
    // Drops what earlier tests in the same process may have left loaded.
    SpriteCatalogue::Reload();
    auto buy = Resources::Load<Sprite>("chinese/Textures/btn_buy_128_64");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->rect.size(), Vector2(128, 64));
    // These counts depend on the project's data, so adding or removing a level icon means changing
    // the 10.
    EXPECT_EQ(LoadAllAssets<Sprite>("chinese/Textures/LevelIcon").size(), 10u);
    EXPECT_GT(SpriteCatalogue::Entries().size(), 100u);
    EXPECT_EQ(capture.Count(LogType::Warning) + capture.Count(LogType::Error), 0);
}

} // namespace
