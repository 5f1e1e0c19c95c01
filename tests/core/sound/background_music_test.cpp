/*
 * Covers the music heard around the menu: the single BackgroundMusic, the music of a menu panel,
 * and the shop music that takes over from it. Each one drives an AudioSource on its own object,
 * and the checks read that source's volume and its playing or paused state. Volume changes arrive
 * through SoundManager, which is shared by all tests and therefore set back to full around each
 * one. Clips given by name are found through AudioCatalogue, so a test registers the path before
 * it wakes the component.
 */
#include "core/sound/background_music.h"

#include <gtest/gtest.h>

#include "core/saved_data/base_profile.h"
#include "core/sound/menu_music_controller.h"
#include "core/sound/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/storage/player_prefs.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class MusicTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SoundManager::instance().SetMusicValue(1.0f);
    }
    void TearDown() override {
        // SoundManager is a shared instance, so a volume left behind here would carry over into
        // later tests.
        SoundManager::instance().SetMusicValue(1.0f);
        EngineTest::TearDown();
    }
    static GameObject* MusicObject(const char* name) {
        GameObject* go = GameObject::Create(name);
        // playOnAwake is turned off so that a playing source can only be the work of the component
        // under test.
        go->AddComponent<AudioSource>()->playOnAwake = false;
        return go;
    }
    // A panel with its music, woken only once its editor values are set.
    static MenuMusicController* PanelMusic(const char* name, const char* clip) {
        GameObject* panel = MusicObject(name);
        panel->SetActive(false);
        auto* menu = panel->AddComponent<MenuMusicController>();
        menu->audioClipName = clip;
        menu->_thisAudio = panel->GetComponent<AudioSource>();
        panel->SetActive(true);
        return menu;
    }
};

TEST_F(MusicTest, VolumeListenersSeeThePreviousMusicValue) {
    // Set before any listener exists, so that 0.8 is the value SoundManager holds when the next
    // change is announced.
    SoundManager::instance().SetMusicValue(0.8f);
    // The controller is given only the bare name PanelTheme; the clip is found under the
    // NewMusic/Menu/ path.
    AudioCatalogue::Register("NewMusic/Menu/PanelTheme", 60.0f);
    GameObject* bg = MusicObject("Background");
    auto* music = bg->AddComponent<BackgroundMusic>();
    MenuMusicController* menu = PanelMusic("Panel", "PanelTheme");
    GameObject* panel = menu->gameObject();
    Frame();
    ASSERT_TRUE(menu->PauseMusicClip);

    // Listeners are called before the new value is stored, so a listener that reads SoundManager
    // back still gets 0.8. The panel does that, giving 0.8 × 0.6 = 0.48; were the value stored
    // first, it would be 0.6 × 0.6 = 0.36.
    SoundManager::instance().SetMusicValue(0.6f);
    EXPECT_FLOAT_EQ(music->GetAudioSource()->volume(), 0.3f) << "factor 0.5 × announced 0.6";
    EXPECT_FLOAT_EQ(panel->GetComponent<AudioSource>()->volume(), 0.48f) << "previous 0.8 × announced 0.6";
}

TEST_F(MusicTest, ASecondCopyDestroysItselfAndTheFirstSurvivesLoads) {
    GameObject* first = MusicObject("First");
    first->AddComponent<BackgroundMusic>();
    GameObject* second = MusicObject("Second");
    const Ref<GameObject> secondRef(second);   // taken while it lives: it is destroyed at the end of the frame
    second->AddComponent<BackgroundMusic>();
    Frame();
    // The newcomer gives way, so a reference to the first instance stays valid.
    EXPECT_EQ(BackgroundMusic::instance()->gameObject(), first);
    EXPECT_FALSE(secondRef);
}

TEST_F(MusicTest, MenuClipsPlayOnlyInTheMenuAfterTheBenchmark) {
    // Both cases load the Menu scene and differ only in the stored benchmark flag, so the flag
    // alone decides the outcome.
    const std::pair<bool, bool> cases[] = {{false, false}, {true, true}};
    for (auto [detected, plays] : cases) {
        // Each case starts from a fresh engine and empty preferences; otherwise the music object
        // and the flag of the first case would still be there in the second.
        Engine::Instance().Reset();
        PlayerPrefs::OpenInMemory();
        // Written before the scene is loaded, so the flag is already in place when the music
        // object is created.
        BaseProfile::StoreValue<bool>(detected, "PerformanceDetected");
        SceneManager::RegisterScene("Menu", 0, [](Scene&) {
            GameObject* go = GameObject::Create("Music");
            go->AddComponent<AudioSource>()->playOnAwake = false;
            auto* music = go->AddComponent<BackgroundMusic>();
            music->Clips = {AudioClip::FromLength("a", 5.0f), AudioClip::FromLength("b", 5.0f)};
        });
        SceneManager::LoadScene("Menu");
        Frames(3);
        BackgroundMusic* music = BackgroundMusic::instance();
        ASSERT_TRUE(music);
        EXPECT_EQ(music->PlaysMenuClips(), plays) << detected;
        EXPECT_EQ(music->GetAudioSource()->isPlaying(), plays) << detected;
        // Removes the scene whose builder was registered in this pass, so that the next pass
        // registers it anew.
        SceneManager::ClearRegistry();
    }
}

TEST_F(MusicTest, MenuPanelMusicPausesWhileDisabledAndMissingClipIsSilent) {
    AudioCatalogue::Register("NewMusic/Menu/PanelTheme", 60.0f);
    MenuMusicController* menu = PanelMusic("Panel", "PanelTheme");
    GameObject* panel = menu->gameObject();
    Frame();
    AudioSource* source = panel->GetComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    // Disabling pauses the source and does not stop it, which lets enabling carry on with the same
    // clip.
    menu->set_enabled(false);
    EXPECT_TRUE(source->isPaused());
    menu->set_enabled(true);
    EXPECT_TRUE(source->isPlaying());

    // NoSuchClip has no catalogue entry, so the controller is left without a clip and never starts
    // its source.
    MenuMusicController* missing = PanelMusic("Silent", "NoSuchClip");
    GameObject* silent = missing->gameObject();
    Frame();
    EXPECT_FALSE(missing->PauseMusicClip);
    EXPECT_FALSE(silent->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(MusicTest, ShopMusicSilencesTheMenuPanelWhileOpen) {
    AudioCatalogue::Register("NewMusic/Menu/PanelTheme", 60.0f);
    MenuMusicController* menu = PanelMusic("Panel", "PanelTheme");
    GameObject* panel = menu->gameObject();
    GameObject* shopObject = MusicObject("Shop");
    // Kept inactive until both the panel to silence and the shop clip are assigned, because
    // activation is what starts the takeover.
    shopObject->SetActive(false);
    auto* shop = shopObject->AddComponent<SHopMusicController>();
    shop->mmc = menu;
    shop->ShopClip = AudioClip::FromLength("shop", 30.0f);
    Frame();
    EXPECT_TRUE(panel->GetComponent<AudioSource>()->isPlaying());
    // No frame is stepped between switching the shop and checking the sources: the handover
    // happens within SetActive itself.
    shopObject->SetActive(true);
    EXPECT_TRUE(panel->GetComponent<AudioSource>()->isPaused());
    EXPECT_TRUE(shopObject->GetComponent<AudioSource>()->isPlaying());
    // Closing undoes both halves of the takeover: the panel goes on from its pause and the shop's
    // own source falls silent.
    shopObject->SetActive(false);
    EXPECT_TRUE(panel->GetComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(shopObject->GetComponent<AudioSource>()->isPlaying());
}

} // namespace
} // namespace game
