// The menu's music: the background music plays the menu clips one after another once the
// first-run benchmark is done (and not before), and keeps playing into the game; the
// credits and the shop panels play their own clips while they are open.
#include <gtest/gtest.h>

#include <string>

#include "content/layers.h"
#include "content/scenes.h"
#include "core/saved_data/base_profile.h"
#include "core/sound/background_music.h"
#include "core/sound/menu_music_controller.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/menus/menu_panel_manager.h"

using namespace game;

namespace {

class MenuMusic : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Close();
    }
    static std::string Playing(AudioSource* source) {
        if (!source || !source->isPlaying() || !source->clip()) return "nothing";
        return source->clip()->name;
    }
    static AudioSource* PanelSource(const char* panel) {
        GameObject* object = GameObject::Find(std::string("UI/Canvas/") + panel, true);
        return object ? object->GetComponent<AudioSource>() : nullptr;
    }
    static void Open(const char* panel) {
        FindObjectOfType<MenuPanelManager>()->OpenPanel(
            GameObject::Find(std::string("UI/Canvas/") + panel, true)->GetComponent<Animator>());
    }
};

} // namespace

TEST_F(MenuMusic, TheMenuPlaysItsClipsInTurnAndThePanelsTheirOwn) {
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    SceneManager::LoadScene("Menu");
    Frames(5, 1.0f / 60.0f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    BackgroundMusic* music = BackgroundMusic::instance();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->Clips.size(), 2u);
    for (const auto& clip : music->Clips) ASSERT_TRUE(clip) << "every menu clip is in the audio catalogue";
    EXPECT_TRUE(music->PlaysMenuClips());
    AudioSource* source = music->GetAudioSource();
    const std::string first = Playing(source);
    EXPECT_TRUE(first == "MainTheme" || first == "MenuLoop") << first;
    // When the clip ends, the other one follows.
    source->Stop();
    Frames(3, 1.0f / 60.0f);
    const std::string second = Playing(source);
    EXPECT_TRUE(second == "MainTheme" || second == "MenuLoop") << second;
    EXPECT_NE(second, first);

    // Each panel's own music plays while it is open and stops when another opens.
    EXPECT_EQ(Playing(PanelSource("Credits")), "nothing");
    Open("Credits");
    Frames(2, 1.0f / 60.0f);
    EXPECT_EQ(Playing(PanelSource("Credits")), "Credits");
    Open("Shop");
    Frames(2, 1.0f / 60.0f);
    EXPECT_EQ(Playing(PanelSource("Shop")), "ShopTheme");
    EXPECT_EQ(Playing(PanelSource("Credits")), "nothing");
    Open("MainMenu");
    Frames(2, 1.0f / 60.0f);
    EXPECT_EQ(Playing(PanelSource("Shop")), "nothing");

    // The music is kept for the game: the game scene's own copy gives way to it.
    fixtures::TodaysBonusTaken();
    SceneManager::LoadScene("Game");
    Frames(3, 1.0f / 60.0f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(BackgroundMusic::instance(), music);
    EXPECT_FALSE(music->PlaysMenuClips());
    EXPECT_TRUE(music->TimeQuestClip) << "the timed quests' clip comes with it";
}

TEST_F(MenuMusic, BeforeTheFirstRunBenchmarkTheMenuIsSilent) {
    SceneManager::LoadScene("Menu");
    Frame(1.0f / 60.0f);
    BackgroundMusic* music = BackgroundMusic::instance();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->PlaysMenuClips());
    EXPECT_EQ(Playing(music->GetAudioSource()), "nothing");
}
