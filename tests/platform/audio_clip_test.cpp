/*
 * Checks how clips are found through a catalogue in the data folder, and how mixer groups and
 * exposed parameters behave. A catalogue test either uses the data path as it finds it or writes a
 * small catalogue with Assets and points the data path there before its first load. The mixer test
 * ends by playing a one-shot through a group and reading that group back from the journal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class AudioCatalogueTest : public fixtures::EngineTest {
protected:
    void TearDown() override {
        // The override replaces the base TearDown, so it has to call it after undoing its own data
        // path.
        Application::SetDataPath("");
        EngineTest::TearDown();
    }
    // An assets folder holding only a catalogue with `text`.
    std::string Assets(const std::string& text) {
        // The running test's name is part of the folder name, so two tests here never share a
        // catalogue.
        auto dir = std::filesystem::temp_directory_path() /
                   ("city_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir / "catalogues");
        // The stream is a temporary that closes at the end of the statement, so the text is
        // written before the path is returned.
        std::ofstream(dir / "catalogues" / "audio.json") << text;
        return dir.string();
    }
};

TEST_F(AudioCatalogueTest, ClipsLoadByPathFromTheProjectCatalogue) {
    auto clip = Resources::Load<AudioClip>("NewMusic/Radio/RoosterFM_01");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "RoosterFM_01");
    EXPECT_EQ(clip->path(), "NewMusic/Radio/RoosterFM_01");
    EXPECT_GT(clip->length(), 60.0f);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(Resources::Load<AudioClip>("NewMusic/Radio/RoosterFM_01"), clip) << "one shared clip per path";

    EXPECT_EQ(Resources::Load<AudioClip>("NewMusic/Radio/NoSuchSong"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("../NewMusic/Radio/RoosterFM_01"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("refused the path"));

    struct Case {
        const char* folder;
        const char* prefix;
    };
    for (const Case c : {Case{"NewMusic/Menu", "NewMusic/Menu/"}, Case{"NewMusic/Radio/", "NewMusic/Radio/"}}) {
        SCOPED_TRACE(c.folder);
        auto clips = AudioCatalogue::LoadAll(c.folder);
        ASSERT_GE(clips.size(), 2u);
        for (size_t i = 0; i < clips.size(); ++i) {
            // Searching backwards from position 0 can match only at index 0, which makes this a
            // starts-with check.
            EXPECT_EQ(clips[i]->path().rfind(c.prefix, 0), 0u) << clips[i]->path();
            if (i > 0) {
                // The comparison is strict, so it also rules out the same path appearing twice.
                EXPECT_LT(clips[i - 1]->path(), clips[i]->path()) << "ordered by path";
            }
        }
    }
    EXPECT_EQ(AudioCatalogue::LoadAll("NewMusic/Rad").size(), 0u) << "a folder is a whole path segment";
}

TEST_F(AudioCatalogueTest, CatalogueEntriesAndCodeRegistrations) {
    Application::SetDataPath(Assets(R"({"clips": [
        {"path": "Sounds/Beep", "length": 0.5, "frequency": 22050, "channels": 1},
        {"path": "Sounds/Bad"},
        {"path": "Sounds/Sub/Deep", "length": 2}
    ]})"));
    auto beep = Resources::Load<AudioClip>("Sounds/Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_FLOAT_EQ(beep->length(), 0.5f);
    // 0.5 s at 22050 samples per second gives 11025.
    EXPECT_EQ(beep->samples(), 11025);
    EXPECT_EQ(beep->channels(), 1);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Bad"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "AudioCatalogue: skipped an entry without a path and a length"));
    // Beep and Sub/Deep make two: Bad was skipped, while Deep counts without a frequency or
    // channels.
    EXPECT_EQ(AudioCatalogue::LoadAll("Sounds").size(), 2u) << "subfolders included";

    AudioCatalogue::Register("Sounds/Made", 3.0f);
    ASSERT_NE(Resources::Load<AudioClip>("Sounds/Made"), nullptr);
    EXPECT_FLOAT_EQ(Resources::Load<AudioClip>("Sounds/Made")->length(), 3.0f);

    Engine::Instance().Reset();
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Made"), nullptr) << "registrations end with the engine reset";
    // beep still holds the old clip, so its address cannot have been reused and a different
    // pointer means a new object.
    EXPECT_NE(Resources::Load<AudioClip>("Sounds/Beep"), beep) << "a reset loads clips anew";
}

TEST_F(AudioCatalogueTest, BrokenCatalogueIsReportedAndGivesNoClips) {
    // The text ends with the array and the outer object still open, so even the complete Beep
    // entry is not loaded.
    Application::SetDataPath(Assets(R"({"clips": [ {"path": "Sounds/Beep", "length": 0.5} )"));
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("is not a valid catalogue"));
}

class AudioMixerTest : public fixtures::EngineTest {};

TEST_F(AudioMixerTest, GroupsAndExposedParameters) {
    auto mixer = AudioMixer::Create("Main");
    auto music = mixer->AddGroup("Music");
    auto radio = mixer->AddGroup("Radio", "Master/Music");
    auto sfx = mixer->AddGroup("Effects");
    ASSERT_TRUE(music && radio && sfx);
    EXPECT_EQ(radio->path(), "Master/Music/Radio");
    EXPECT_EQ(radio->audioMixer(), mixer);
    EXPECT_EQ(mixer->AddGroup("Lost", "Master/Nowhere"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("no group 'Master/Nowhere'"));
    // Music matches itself and Radio, whose path contains it. The empty string matches Master and
    // the three added groups; the failed Lost leaves nothing behind.
    EXPECT_EQ(mixer->FindMatchingGroups("Music").size(), 2u);
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);

    mixer->ExposeParameter("MusicVolume", 0.0f);
    float value = 123.0f;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -80.0f));
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -80.0f);
    // Clearing brings back the value given to ExposeParameter, so the parameter goes from -80 to
    // 0.
    EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, 0.0f);
    // The 7 is a marker: a failed GetFloat must leave the caller's variable untouched.
    value = 7.0f;
    EXPECT_FALSE(mixer->SetFloat("Unknown", 1.0f));
    EXPECT_FALSE(mixer->GetFloat("Unknown", value));
    EXPECT_FLOAT_EQ(value, 7.0f);
    // The two changes are the SetFloat to -80 and the ClearFloat; exposing a parameter and the
    // failed SetFloat on Unknown are not recorded.
    ASSERT_EQ(mixer->changes().size(), 2u);
    EXPECT_TRUE(mixer->changes()[1].cleared);

    auto* source = GameObject::Create("ambient")->AddComponent<AudioSource>();
    source->outputAudioMixerGroup = radio;
    source->PlayOneShot(AudioClip::FromLength("Wind", 1.0f));
    EXPECT_EQ(AudioJournal::Entries().back().mixerGroup, "Master/Music/Radio");
}

} // namespace

// No fixture sets a data path here, so one left over from another test in the same process would
// change which catalogue is read.
TEST(AudioClipFolders, ResourcesLoadAllReadsAFolderOfTheCatalogue) {
    auto clips = platform::Resources::LoadAll<platform::AudioClip>("NewMusic/Radio");
    ASSERT_FALSE(clips.empty());
    for (auto& clip : clips) EXPECT_EQ(clip->path().rfind("NewMusic/Radio/", 0), 0u) << clip->path();
}
