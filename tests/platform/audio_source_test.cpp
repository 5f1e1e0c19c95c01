/*
 * Steps AudioSource through simulated frames and checks what it reports: whether it plays, its
 * position, its clamped settings and the events it leaves in AudioJournal. The sums rest on a
 * default frame of 0.02 s, so Frames(50) is one second. NewSource turns playOnAwake off, so a
 * source starts only when its test asks for it. AudioJournal, AudioListener and Time are reached
 * through static members, so what a test reads or sets there is not tied to one source.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/object/instantiate.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

class AudioSourceTest : public fixtures::EngineTest {
protected:
    AudioSource* NewSource(const std::string& name = "speaker") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->playOnAwake = false;
        return source;
    }
    // Frames of `dt` until the source falls silent; the seconds that took (-1 if it never did).
    float SecondsUntilSilent(AudioSource* source, float limit, float dt = 0.02f) {
        float elapsed = 0.0f;
        while (source->isPlaying()) {
            // Without this limit a source that never ends would hang the test run.
            if (elapsed > limit) return -1.0f;
            Frame(dt);
            elapsed += dt;
        }
        return elapsed;
    }
    // Reduces the journal to its event kinds, so one comparison covers the whole sequence and an
    // unexpected extra event fails it.
    static std::vector<AudioEvent> Events() {
        std::vector<AudioEvent> out;
        for (auto& e : AudioJournal::Entries()) out.push_back(e.event);
        return out;
    }
};

TEST_F(AudioSourceTest, OneShotEndsAfterItsLengthDividedByPitch) {
    struct Case {
        float pitch;
        float expected;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{0.5f, 2.0f}}) {
        SCOPED_TRACE(c.pitch);
        // The journal would still hold the previous case's entries, and front() below has to be
        // this case's one-shot.
        AudioJournal::Clear();
        auto* source = NewSource();
        source->set_pitch(c.pitch);
        source->PlayOneShot(AudioClip::FromLength("Hit", 1.0f), 0.5f);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->clip(), nullptr) << "a one-shot leaves the source's clip alone";

        const float took = SecondsUntilSilent(source, 5.0f);
        // Silence is seen only at a frame boundary, so the result can be one 0.02 s step off; the
        // tolerance adds a little for rounding.
        EXPECT_NEAR(took, c.expected, 0.021f);
        EXPECT_EQ(Events(), (std::vector<AudioEvent>{AudioEvent::OneShot, AudioEvent::End}));
        EXPECT_FLOAT_EQ(AudioJournal::Entries().front().volume, 0.5f) << "the volume scale is in the journal";
        EXPECT_EQ(AudioJournal::Entries().front().clipName, "Hit");
        EXPECT_EQ(AudioSource::SoundingCount(), 0);
    }
}

TEST_F(AudioSourceTest, ClipPlaysToItsEndAndRewindsOrLoops) {
    auto* once = NewSource("once");
    auto* looping = NewSource("looping");
    looping->loop = true;
    for (auto* s : {once, looping}) {
        s->set_clip(AudioClip::FromLength("Track", 1.0f));
        s->Play();
    }
    Frames(25);   // 0.5 s
    EXPECT_NEAR(once->time(), 0.5f, 1e-3f);
    // 0.5 s at 44100 samples per second is 22050; 50 samples are about a millisecond, close to the
    // tolerance on time().
    EXPECT_NEAR(once->timeSamples(), 22050, 50);
    Frames(30);   // 1.1 s
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time(), 0.0f) << "a finished clip rewinds";
    EXPECT_TRUE(looping->isPlaying());
    // The loop keeps the overshoot: 1.1 s into a 1 s clip leaves 0.1 s, not a restart from zero.
    EXPECT_NEAR(looping->time(), 0.1f, 1e-3f);
    EXPECT_EQ(AudioJournal::Entries().back().event, AudioEvent::End);
    EXPECT_EQ(AudioJournal::Entries().back().objectName, "once");
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClampedWhenSet) {
    struct Case {
        float set;
        float volume;
        float pitch;
    };
    auto* source = NewSource();
    // One number goes to both setters to show their different ranges, 0 to 1 for volume and -3 to
    // 3 for pitch. So 5 becomes 1 and 3, and -9 becomes 0 and -3. NaN is not kept: volume falls to
    // 0 and pitch to 1.
    for (const Case c : {Case{-0.5f, 0.0f, -0.5f}, Case{0.3f, 0.3f, 0.3f}, Case{1.7f, 1.0f, 1.7f},
                         Case{5.0f, 1.0f, 3.0f}, Case{-9.0f, 0.0f, -3.0f}, Case{NAN, 0.0f, 1.0f}}) {
        SCOPED_TRACE(c.set);
        source->set_volume(c.set);
        source->set_pitch(c.set);
        EXPECT_FLOAT_EQ(source->volume(), c.volume);
        EXPECT_FLOAT_EQ(source->pitch(), c.pitch);
    }
    source->set_volume(0.8f);
    source->mute = true;
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.0f);
    source->mute = false;
    AudioListener::volume = 0.5f;
    // The source's 0.8 times the listener's 0.5 gives 0.4, which also shows that muting left the
    // stored volume alone.
    EXPECT_FLOAT_EQ(source->audibleVolume(), 0.4f);
}

TEST_F(AudioSourceTest, PositionResumesWhereTheGameSetItOrPausedIt) {
    auto* radio = NewSource("radio");
    radio->set_clip(AudioClip::FromLength("Song", 180.0f));
    // A position set while stopped is kept by Play, so ten seconds later the source stands at 30 +
    // 10 = 40.
    radio->set_time(30.0f);
    radio->Play();
    Engine::Instance().RunSeconds(10.0f, 0.05f);
    EXPECT_NEAR(radio->time(), 40.0f, 0.01f) << "resumed as if played on";

    radio->Pause();
    EXPECT_FALSE(radio->isPlaying());
    Frames(50);
    EXPECT_NEAR(radio->time(), 40.0f, 0.01f) << "paused: the position holds";
    radio->UnPause();
    Frames(50);
    EXPECT_NEAR(radio->time(), 41.0f, 0.01f);

    radio->Play();
    EXPECT_FLOAT_EQ(radio->time(), 0.0f) << "Play on a playing source restarts it";
    Frames(10);
    radio->Stop();
    EXPECT_FLOAT_EQ(radio->time(), 0.0f);
    radio->set_time(500.0f);
    EXPECT_FLOAT_EQ(radio->time(), 180.0f) << "clamped to the clip";

    radio->Play();
    radio->set_clip(AudioClip::FromLength("Other", 60.0f));
    EXPECT_FALSE(radio->isPlaying()) << "a new clip stops the source";
}

TEST_F(AudioSourceTest, RealTimeDrivesAudioAndTheListenerPauseHoldsIt) {
    auto* music = NewSource("music");
    auto* ui = NewSource("ui");
    ui->ignoreListenerPause = true;
    for (auto* s : {music, ui}) {
        s->set_clip(AudioClip::FromLength("Loop", 100.0f));
        s->Play();
    }
    Time::timeScale = 0.0f;
    Frames(50);
    EXPECT_NEAR(music->time(), 1.0f, 1e-3f) << "a time scale of 0 does not stop audio";
    AudioListener::pause = true;
    Frames(50);
    // The listener's pause holds music at the second it had reached, while ui plays on for
    // another.
    EXPECT_NEAR(music->time(), 1.0f, 1e-3f);
    EXPECT_NEAR(ui->time(), 2.0f, 1e-3f) << "ignoreListenerPause";
}

TEST_F(AudioSourceTest, PlayDelayedCountsAsPlayingAndStartsLater) {
    auto* source = NewSource();
    source->set_clip(AudioClip::FromLength("Bell", 1.0f));
    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying());
    // 20 frames are 0.4 s, short of the 0.5 s delay, so the position has not moved. Ten more reach
    // 0.6 s, which leaves 0.1 s of playback.
    Frames(20);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    Frames(10);
    EXPECT_NEAR(source->time(), 0.1f, 1e-3f);
    ASSERT_FALSE(AudioJournal::Entries().empty());
    EXPECT_EQ(AudioJournal::Entries().front().event, AudioEvent::PlayDelayed);
    EXPECT_FLOAT_EQ(AudioJournal::Entries().front().delay, 0.5f);
}

TEST_F(AudioSourceTest, DisabledSourcesRefuseAndEnablingPlaysOnAwake) {
    auto* source = NewSource();
    source->set_clip(AudioClip::FromLength("Engine", 2.0f));
    source->set_enabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Can not play a disabled audio source"));

    // The flag has to be set before enabling, because becoming enabled is what starts the clip.
    source->playOnAwake = true;
    source->set_enabled(true);
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake plays when enabled";
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "deactivation stops it";
    // Deactivation is recorded as Stop; a clip that runs out is recorded as End.
    EXPECT_EQ(AudioJournal::Entries().back().event, AudioEvent::Stop);

    // The source is active again, so the null clip is the only reason left for an error.
    source->gameObject()->SetActive(true);
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "PlayOneShot was called with a null AudioClip."));
}

TEST_F(AudioSourceTest, PlayClipAtPointUsesATemporaryObject) {
    auto clip = AudioClip::FromLength("Explosion", 1.0f);
    AudioSource* temp = AudioSource::PlayClipAtPoint(clip, Vector3(3.0f, 0.0f, 4.0f), 0.7f);
    ASSERT_NE(temp, nullptr);
    // The object destroys itself later, after which temp must not be used; the Ref turns false
    // instead of dangling.
    Ref<GameObject> object(temp->gameObject());
    EXPECT_EQ(object->name, "One shot audio");
    EXPECT_EQ(GameObject::Find("One shot audio"), object.get());
    EXPECT_FLOAT_EQ(temp->spatialBlend, 1.0f);
    EXPECT_TRUE(temp->isPlaying());

    ASSERT_EQ(AudioJournal::Plays().size(), 1u);
    const AudioJournalEntry e = AudioJournal::Plays().front();
    EXPECT_EQ(e.event, AudioEvent::ClipAtPoint);
    EXPECT_EQ(e.position, Vector3(3.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(e.volume, 0.7f);

    // 45 frames are 0.9 s of the 1 s clip; the ten after them reach 1.1 s, past its end.
    Frames(45);
    EXPECT_TRUE(object) << "still there while the clip plays";
    Frames(10);
    EXPECT_FALSE(object) << "destroyed once the clip has played";
}

TEST_F(AudioSourceTest, CopyOfAPlayingSourceIsSilent) {
    auto* source = NewSource();
    source->set_clip(AudioClip::FromLength("Siren", 4.0f));
    source->loop = true;
    source->Play();
    source->PlayOneShot(AudioClip::FromLength("Honk", 1.0f));
    // A looping clip and a one-shot are both sounding at this moment, so the checks separate the
    // settings that are copied, clip and loop, from the playback state, which is not.
    auto* copy = Instantiate(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), source->clip());
    EXPECT_TRUE(copy->loop);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->oneShotCount(), 0);
    EXPECT_TRUE(source->isPlaying());
}

} // namespace
