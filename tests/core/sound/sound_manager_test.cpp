/*
 * Exercises the volume manager and the components that follow it, comparing what listeners are
 * told, what the getters return and what lands in the player prefs. The fixture records each
 * announcement together with the value stored at that moment, which lets the tests prove that
 * announcing comes before storing. A sound change is announced on the Sound channel and then on
 * GameSound, and both share one stored value, while Music has its own. Tests that check positions
 * in the record start listening, or clear it, only after their set-up calls, since muting and
 * setting both announce.
 */
#include "core/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saved_data/base_profile.h"
#include "core/sound/base_sound_controller.h"
#include "core/sound/local_sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/storage/player_prefs.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class SoundManagerTest : public fixtures::EngineTest {
protected:
    // The stored value is read inside the callback, so it differs from the announced one when the
    // write is still to come or when a mute makes the channel announce 0.
    struct Heard {
        std::string channel;
        float value;
        float storedDuringCall;
    };
    std::vector<Heard> heard;


    SoundManager& Sounds() { return SoundManager::instance(); }

    // Call it once per test: a second call would add a second set of callbacks and record each
    // announcement twice.
    void ListenToAll() {
        Sounds().SoundChanged.Subscribe(
            [this](float v) { heard.push_back({"Sound", v, Sounds().GetSoundValue()}); });
        // GameSound has no stored value of its own, so the sound value is what gets read back
        // here.
        Sounds().GameSoundChanged.Subscribe(
            [this](float v) { heard.push_back({"GameSound", v, Sounds().GetSoundValue()}); });
        Sounds().MusicChanged.Subscribe(
            [this](float v) { heard.push_back({"Music", v, Sounds().GetMusicValue()}); });
    }

    static std::string Stored(const std::string& key) { return PlayerPrefs::GetString("v1_3_" + key, "<none>"); }
};

TEST_F(SoundManagerTest, AFirstRunStartsAtFullVolumeAndWritesTheDefaults) {
    // This has to come before the first use of the manager, because creating it is what writes the
    // defaults.
    EXPECT_EQ(Stored("SoundVolume"), "<none>");
    EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 1.0f);
    EXPECT_FLOAT_EQ(Sounds().GetMusicValue(), 1.0f);
    // The stored text carries a type name, and the two keys differ: the sound volume is kept as a
    // double, the music volume as a single.
    EXPECT_NE(Stored("SoundVolume").find("System.Double"), std::string::npos) << Stored("SoundVolume");
    EXPECT_NE(Stored("MusicVolume").find("System.Single"), std::string::npos) << Stored("MusicVolume");
}

TEST_F(SoundManagerTest, StoredVolumesAreReadWhenTheManagerIsCreated) {
    // The profile is filled before the manager is first used, since the manager picks up the
    // stored volumes when it is created.
    BaseProfile::set_SoundVolume(0.25f);
    BaseProfile::set_MusicVolume(0.75f);
    EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 0.25f);
    EXPECT_FLOAT_EQ(Sounds().GetMusicValue(), 0.75f);
    EXPECT_FLOAT_EQ(Sounds().GetValueByType(SoundManager::SoundType::Music), 0.75f);
    EXPECT_FLOAT_EQ(Sounds().GetValueByType(SoundManager::SoundType::Sound), 0.25f);
    // Asking for GameSound gives the sound value, 0.25, not a third volume.
    EXPECT_FLOAT_EQ(Sounds().GetValueByType(SoundManager::SoundType::GameSound), 0.25f);
}

// While 0.5 is being announced, both callbacks still read the default 1.0 from the manager. Only
// after the setter returns do the getter and the profile give 0.5, so a listener must use its
// argument and not the getter.
TEST_F(SoundManagerTest, ChangesAreAnnouncedBeforeTheyAreStored) {
    ListenToAll();
    Sounds().SetSoundValue(0.5f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].channel, "Sound");
    EXPECT_EQ(heard[1].channel, "GameSound");
    for (const Heard& h : heard) {
        EXPECT_FLOAT_EQ(h.value, 0.5f);
        EXPECT_FLOAT_EQ(h.storedDuringCall, 1.0f);   // the previous value
    }
    EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 0.5f);
    EXPECT_FLOAT_EQ(BaseProfile::SoundVolume(), 0.5f);

    heard.clear();
    Sounds().SetMusicValue(0.3f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].channel, "Music");
    EXPECT_FLOAT_EQ(heard[0].storedDuringCall, 1.0f);
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 0.3f);

    // Values outside 0..1 are stored and announced unchanged.
    heard.clear();
    // Setting by the GameSound type changes the shared sound value, so Sound is announced first
    // and GameSound is the second record.
    Sounds().SetValueByType(1.5f, SoundManager::SoundType::GameSound);
    EXPECT_FLOAT_EQ(heard[1].value, 1.5f);
    EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 1.5f);
}

// A mute flag changes what a channel announces, not what is stored: with GameSound muted, setting
// 0.5 announces 0.5 and 0 while the stored value becomes 0.5.
TEST_F(SoundManagerTest, MuteFlagsSilenceTheirChannelOnly) {
    ListenToAll();
    Sounds().set_GameSoundMuted(true);
    // Setting the flag announces too, so those records are dropped before the call under test.
    heard.clear();
    Sounds().SetSoundValue(0.5f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard[0].value, 0.5f);   // Sound
    EXPECT_FLOAT_EQ(heard[1].value, 0.0f);   // GameSound
    EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 0.5f);
    Sounds().set_GameSoundMuted(false);

    heard.clear();
    // Changing this one flag announces both sound channels again: 0 for the muted Sound and the
    // unchanged 0.5 for GameSound.
    Sounds().set_SoundMuted(true);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard[0].value, 0.0f);
    EXPECT_FLOAT_EQ(heard[1].value, 0.5f);
    EXPECT_TRUE(Sounds().SoundMuted());
    EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 0.5f);
}

TEST_F(SoundManagerTest, MutingAndUnmutingMusicAnnouncesAndWritesTwice) {
    // Set before listening starts, so the record holds only the two announcements made by muting
    // and unmuting.
    Sounds().SetMusicValue(0.8f);
    ListenToAll();
    PlayerPrefs::DeleteKey("v1_3_MusicVolume");
    Sounds().set_MusicMuted(true);
    EXPECT_NE(Stored("MusicVolume"), "<none>");
    PlayerPrefs::DeleteKey("v1_3_MusicVolume");
    Sounds().set_MusicMuted(false);
    EXPECT_NE(Stored("MusicVolume"), "<none>");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard[0].value, 0.0f);
    EXPECT_FLOAT_EQ(heard[1].value, 0.8f);
    EXPECT_FALSE(Sounds().MusicMuted());
    // The announced 0 does not replace the volume, so 0.8 survives the round trip.
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 0.8f);
}

TEST_F(SoundManagerTest, ListenersByType) {
    std::vector<std::string> got;
    using T = SoundManager::SoundType;
    Sounds().AddValueChangeByType(T::Sound, [&](float) { got.push_back("Sound"); });
    // The token is kept because removing a listener takes both its type and its token.
    EventToken music = Sounds().AddValueChangeByType(T::Music, [&](float) { got.push_back("Music"); });
    Sounds().AddValueChangeByType(T::GameSound, [&](float) { got.push_back("GameSound"); });
    // A type outside the enum is accepted without failing: token 0 comes back and the callback is
    // not attached to any channel used below.
    EXPECT_EQ(Sounds().AddValueChangeByType(static_cast<T>(7), [&](float) { got.push_back("other"); }), 0u);

    Sounds().SetValueByType(0.4f, T::Sound);
    Sounds().SetValueByType(0.4f, T::Music);
    // Two calls give three entries, because setting Sound also announces GameSound.
    EXPECT_EQ(got, (std::vector<std::string>{"Sound", "GameSound", "Music"}));

    got.clear();
    Sounds().RemoveValueChangeByType(T::Music, music);
    Sounds().SetMusicValue(0.2f);
    EXPECT_TRUE(got.empty());
}

TEST_F(SoundManagerTest, ANewRunStartsWithClearedFlagsAndTheStoredValues) {
    Sounds().set_MusicMuted(true);
    Sounds().SetSoundValue(0.6f);
    // Mute flags live only in the manager, so the new run starts with them off, while 0.6 comes
    // back from the prefs.
    Engine::Instance().Reset();   // the prefs stay
    EXPECT_FALSE(Sounds().MusicMuted());
    EXPECT_FLOAT_EQ(Sounds().GetSoundValue(), 0.6f);
}

TEST_F(SoundManagerTest, SoundControllerFollowsItsChannel) {
    Sounds().SetSoundValue(0.5f);
    Sounds().SetMusicValue(0.3f);

    struct Case {
        const char* what;
        bool inGame;
        bool music;
        // Expected volume right after waking: 0.5 * 0.8 = 0.4 for the two sound cases and 0.5 *
        // 0.8 * 0.3 = 0.12 for the music player.
        float atWake;
    };
    const Case cases[] = {
        {"interface sound", false, false, 0.5f * 0.8f},
        {"world sound", true, false, 0.5f * 0.8f},
        {"music player", false, true, 0.5f * 0.8f * 0.3f},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.what);
        // The object stays inactive until the controller's fields are set, because the controller
        // computes its first volume when it wakes on activation.
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        auto* controller = go->AddComponent<BaseSoundController>();
        controller->VolumeEffect = 0.8f;
        controller->IsInGameSound = c.inGame;
        controller->IsMusicPlayer = c.music;
        go->SetActive(true);
        EXPECT_FLOAT_EQ(source->volume(), c.atWake) << c.what;

        Sounds().set_GameSoundMuted(true);
        const float afterMute = source->volume();
        // Unmuted before the next reading, or the in-game sound would stay at 0 and the following
        // case would begin muted.
        Sounds().set_GameSoundMuted(false);
        Sounds().SetSoundValue(0.5f);
        const float afterSet = source->volume();
        if (c.music) {
            EXPECT_FLOAT_EQ(afterMute, 0.3f) << c.what;   // the music value
            EXPECT_FLOAT_EQ(afterSet, 0.3f) << c.what;
        } else {
            // Muting game sounds silences only the in-game source; the interface source keeps 0.5
            // * 0.8 = 0.4.
            EXPECT_FLOAT_EQ(afterMute, c.inGame ? 0.0f : 0.4f) << c.what;
            EXPECT_FLOAT_EQ(afterSet, 0.4f) << c.what;
        }
    }
    // A music player on a muted channel goes silent.
    Sounds().set_SoundMuted(true);
    auto* player = GameObject::Find("music player")->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(player->volume(), 0.0f);
}

TEST_F(SoundManagerTest, SoundControllerWithoutASourceOrAfterItIsGone) {
    GameObject* silent = GameObject::Create("silent");
    silent->AddComponent<BaseSoundController>();
    GameObject* go = GameObject::Create("source");
    go->AddComponent<AudioSource>();
    go->AddComponent<BaseSoundController>();
    // Counted while both controllers are subscribed, so the drop of 2 below shows that the one
    // without a source also unsubscribes.
    const int before = Sounds().SoundChanged.Count();
    // Removed at once, so the next announcement reaches a controller whose source is already gone.
    Object::DestroyImmediate(go->GetComponent<AudioSource>());
    Sounds().SetSoundValue(0.3f);   // nothing to set, nothing fails
    Object::Destroy(go);
    Object::Destroy(silent);
    Frame();
    EXPECT_EQ(Sounds().SoundChanged.Count(), before - 2);
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(SoundManagerTest, LocalSoundManagerReannouncesTheStoredValuesWhenItStarts) {
    Sounds().SetSoundValue(0.7f);
    Sounds().SetMusicValue(0.2f);
    ListenToAll();
    GameObject::Create("Local")->AddComponent<LocalSoundManager>();
    // The component announces when it starts, which needs a frame to run. The order is Sound,
    // GameSound, Music.
    Frame();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard[0].value, 0.7f);
    EXPECT_FLOAT_EQ(heard[1].value, 0.7f);
    EXPECT_FLOAT_EQ(heard[2].value, 0.2f);

    heard.clear();
    GameObject::Find("Local")->SendMessage("SetMusicVolume", 0.9f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(Sounds().GetMusicValue(), 0.9f);
}

TEST_F(SoundManagerTest, OneShotAtAPositionUsesTheValueOfItsType) {
    Sounds().SetSoundValue(0.5f);
    Sounds().SetMusicValue(0.25f);
    auto clip = AudioClip::FromLength("beep", 1.0f);
    // Sound and Music hold different values, so a volume of 0.25 can only have come from the
    // requested type.
    SoundManager::PlaySoundAtPosition(clip, {1, 2, 3}, SoundManager::SoundType::Music);
    GameObject* shot = GameObject::Find("One shot audio");
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->GetComponent<AudioSource>()->volume(), 0.25f);
    EXPECT_EQ(shot->transform()->position(), Vector3(1, 2, 3));
    // A null clip only has to return without failing; no expectation follows.
    SoundManager::PlaySoundAtPosition(nullptr, {0, 0, 0}, SoundManager::SoundType::Sound);
}

} // namespace
} // namespace game
