/*
 * Exercises PointSoundManager, which plays short sounds at a position using pooled copies of sound
 * templates. A sound is picked by type, by name or by passing a clip; the manager takes a copy
 * from the pool, sets its clip, volume and place, and gives it back after the clip's length or a
 * given duration. The tests count the copies that are out of the pool and read their sources, then
 * let time pass to see them return. Two animator state behaviours that call the manager are tested
 * as well, along with its link to the SoundManager volume.
 */
#include "core/sound/point_sound_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/sound/play_sound_on_animation.h"
#include "core/pool/pool_manager.h"
#include "core/sound/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/storage/player_prefs.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// Has three sound templates, so the name of a copy shows which sound object the manager chose. The
// manager itself is not made in SetUp, which leaves room for the test without one.
class PointSoundTest : public fixtures::EngineTest {
protected:
    PointSoundManager* sounds = nullptr;
    GameObject* defaultSound = nullptr;
    GameObject* special = nullptr;
    GameObject* positional = nullptr;
    // The three clips have different lengths, so the time at which a copy returns shows which clip
    // set it.
    std::shared_ptr<AudioClip> boom = AudioClip::FromLength("boom", 1.0f);
    std::shared_ptr<AudioClip> crash = AudioClip::FromLength("crash", 3.0f);
    std::shared_ptr<AudioClip> horn = AudioClip::FromLength("horn", 0.5f);

    void SetUp() override {
        EngineTest::SetUp();
        Scene& scene = SceneManager::GetActiveScene();
        defaultSound = SoundTemplate(scene, "PointSound");
        special = SoundTemplate(scene, "LoudSound");
        positional = SoundTemplate(scene, "PointSound3D");
        GameObject::Create("Pool")->AddComponent<PoolManager>();
    }

    static GameObject* SoundTemplate(Scene& scene, const char* name) {
        GameObject* t = scene.CreateTemplate(name);
        t->AddComponent<AudioSource>();
        return t;
    }

    // The object is switched on only after the templates, volume and table are in place, so the
    // manager wakes with a complete table.
    PointSoundManager* MakeManager(float volume = 1.0f) {
        GameObject* go = GameObject::Create("PointSoundManager");
        go->SetActive(false);
        sounds = go->AddComponent<PointSoundManager>();
        sounds->pointSound = defaultSound;
        sounds->SamplePointSound3D = positional;
        sounds->Volume = volume;
        // Columns are name, own sound object, clip, volume and type; a null sound object means the
        // default pointSound. "boom" appears twice with different clips and volumes, which
        // separates lookup by type from lookup by name, and "silent" has no clip at all.
        sounds->AudioClips = {
            {"boom", nullptr, boom, 0.5f, TypeOfSound::Explosion},
            {"crash", special, crash, 1.0f, TypeOfSound::CarHitCar},
            {"boom", nullptr, crash, 0.25f, TypeOfSound::Explosion},
            {"silent", nullptr, nullptr, 1.0f, TypeOfSound::Klaxon},
            {"horn", nullptr, horn, 1.0f, TypeOfSound::Klaxon},
        };
        go->SetActive(true);
        return sounds;
    }

    // The copies of a template that are out of the pool, playing.
    static std::vector<AudioSource*> Playing(const std::string& templateName) {
        std::vector<AudioSource*> out;
        // Copies waiting in the pool are inactive and so are left out. A copy without an
        // AudioSource is not listed either, which is why the test with such an object uses
        // GameObject::Find.
        for (GameObject* go : GameObject::AllObjects(false))
            if (go->name == templateName + "(Clone)")
                if (auto* s = go->GetComponent<AudioSource>()) out.push_back(s);
        return out;
    }
};

TEST_F(PointSoundTest, WithoutAManagerNothingPlays) {
    // Asking for the missing instance logs the error by itself and returns null, and callers have
    // to cope with that.
    EXPECT_EQ(PointSoundManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "PointSoundManager is no initialized"));
    PlaySoundTypeOnAnimation byType;
    byType.soundType = TypeOfSound::Explosion;
    GameObject* rig = GameObject::Create("Rig");
    auto* animator = rig->AddComponent<Animator>();
    // Drops the error caused by the Instance() call above, so the count below belongs to the
    // animator behaviour alone.
    log.Clear();
    byType.OnStateEnter(*animator, AnimatorStateInfo{}, 0);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(PointSoundTest, ByTypeAClipOfThatTypeAtRandom) {
    MakeManager(0.8f);
    EXPECT_EQ(PointSoundManager::Instance(), sounds);
    // A fixed seed makes the 40 draws repeatable, so the check that both clips were heard cannot
    // fail by chance.
    Random::InitState(7);
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        sounds->PlaySoundAtPoint({1, 2, 3}, TypeOfSound::Explosion, 0.1f);
        auto playing = Playing("PointSound");
        // Exactly one copy is out, because each round ends only after its own copy has gone back.
        ASSERT_EQ(playing.size(), 1u);
        AudioSource* s = playing[0];
        heard.insert(s->clip()->name);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->transform()->position(), Vector3(1, 2, 3));
        // Manager volume times entry volume: 0.8 × 0.5 = 0.4 for boom and 0.8 × 0.25 = 0.2 for
        // crash.
        EXPECT_FLOAT_EQ(s->volume(), s->clip() == boom ? 0.8f * 0.5f : 0.8f * 0.25f);
        Frames(6);   // back in the pool after 0.1 s
    }
    EXPECT_EQ(heard, (std::set<std::string>{"boom", "crash"}));
}

TEST_F(PointSoundTest, ATypeWithoutClipsPlaysNothing) {
    MakeManager();
    sounds->PlaySoundAtPoint({0, 0, 0}, TypeOfSound::Fail, 0.0f);
    EXPECT_TRUE(log.Contains(LogType::Error, "Wrong type"));
    // A pool parent is named after its template with _Pool added. Its absence shows that the
    // manager gave up before asking the pool for anything.
    EXPECT_EQ(GameObject::Find("PointSound_Pool", true), nullptr);
}

TEST_F(PointSoundTest, ByNameTheLastEntryOfThatName) {
    MakeManager();
    // Two entries share this name and the later one wins: clip crash at volume 0.25, not clip boom
    // at 0.5.
    sounds->PlaySoundAtPoint({0, 0, 0}, std::string("boom"));
    auto playing = Playing("PointSound");
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->clip(), crash);
    EXPECT_FLOAT_EQ(playing[0]->volume(), 0.25f);

    sounds->PlaySoundAtPoint({0, 0, 0}, std::string("crash"));
    EXPECT_EQ(Playing("LoudSound").size(), 1u);   // its own sound object

    // An entry without a clip, a name in the wrong case and an unknown name all end in the same
    // error.
    for (const char* name : {"silent", "Boom", "nothing"}) {
        // Cleared in each round, so that an earlier round's message cannot satisfy the check.
        log.Clear();
        sounds->PlaySoundAtPoint({0, 0, 0}, std::string(name));
        EXPECT_TRUE(log.Contains(LogType::Error, "Wrong sound name")) << name;
    }
    // Still only the copy from the first call: the failed lookups took none, and "crash" used its
    // own sound object.
    EXPECT_EQ(Playing("PointSound").size(), 1u);
}

TEST_F(PointSoundTest, SoundObjectsGoBackAfterTheClipOrTheGivenDuration) {
    MakeManager();
    struct Case {
        TypeOfSound type;
        float duration;
        float back;   // seconds until the object is returned
    };
    // Klaxon: the only clip with a sound is the 0.5 s horn; CarHitCar: the 3 s crash.
    const Case cases[] = {
        {TypeOfSound::Klaxon, 0.0f, 0.5f},
        {TypeOfSound::CarHitCar, 0.0f, 3.0f},
        {TypeOfSound::CarHitCar, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        // The type has a silent entry too; keep drawing until a sound object is out.
        Random::InitState(1);
        const std::string pool = c.type == TypeOfSound::CarHitCar ? "LoudSound" : "PointSound";
        // The tries are capped, so a type that never yields a sound fails the size check below and
        // does not loop for ever.
        int tries = 0;
        while (Playing(pool).empty() && tries++ < 20) sounds->PlaySoundAtPoint({0, 0, 0}, c.type, c.duration);
        auto playing = Playing(pool);
        ASSERT_EQ(playing.size(), 1u);
        // Held on to because the copy is looked at again after its return, when Playing() no
        // longer lists it.
        Ref<GameObject> object = playing[0]->gameObject();
        // Checks 0.1 s on either side of the due time: for the horn, still out at 0.4 s and back
        // by 0.6 s.
        Engine::Instance().RunSeconds(c.back - 0.1f, 0.02f);
        EXPECT_TRUE(object->activeSelf()) << c.back;
        Engine::Instance().RunSeconds(0.2f, 0.02f);
        EXPECT_FALSE(object->activeSelf()) << c.back;
        EXPECT_EQ(object->transform()->parent()->gameObject()->name, pool + "_Pool");
    }
}

TEST_F(PointSoundTest, GivenClipsOnTheDefaultTheChosenAndThePositionalObjects) {
    MakeManager(0.5f);
    sounds->PlaySoundAtPoint({0, 0, 0}, horn, 0.5f);
    ASSERT_EQ(Playing("PointSound").size(), 1u);
    // Manager volume 0.5 times the 0.5 passed in.
    EXPECT_FLOAT_EQ(Playing("PointSound")[0]->volume(), 0.25f);

    sounds->PlayCustomClipAtPoint({0, 0, 0}, horn, special);
    ASSERT_EQ(Playing("LoudSound").size(), 1u);
    // PlayCustomClipAtPoint takes no volume of its own, so the manager's 0.5 applies unchanged.
    EXPECT_FLOAT_EQ(Playing("LoudSound")[0]->volume(), 0.5f);
    sounds->PlayCustomClipAtPoint({0, 0, 0}, horn, nullptr);
    // A null sound object falls back on the default template. No frame has run since the first
    // horn, so that copy is still out and the count is two.
    EXPECT_EQ(Playing("PointSound").size(), 2u);

    sounds->Play3DSoundOnPoint({4, 0, 4}, boom);
    ASSERT_EQ(Playing("PointSound3D").size(), 1u);
    EXPECT_EQ(Playing("PointSound3D")[0]->transform()->position(), Vector3(4, 0, 4));

    sounds->PlaySound(nullptr, {0, 0, 0}, 1.0f, nullptr, 0.0f);   // no clip: nothing, silently
    EXPECT_EQ(Playing("PointSound").size(), 2u);
}

TEST_F(PointSoundTest, ASoundObjectWithoutAnAudioSourceStillGoesBack) {
    MakeManager();
    GameObject* mute = SceneManager::GetActiveScene().CreateTemplate("MuteSound");
    sounds->PlayCustomClipAtPoint({0, 0, 0}, horn, mute);
    GameObject* copy = GameObject::Find("MuteSound(Clone)");
    ASSERT_NE(copy, nullptr);
    // The horn lasts 0.5 s, so 0.6 s takes the copy past its return.
    Engine::Instance().RunSeconds(0.6f, 0.02f);
    // The plain pointer can still be read because returning a copy deactivates it and does not
    // destroy it.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(PointSoundTest, CurrentVolumeFollowsTheGameSoundChannel) {
    // Set before the manager is made, so its starting volume already includes the channel: 0.8 ×
    // 0.5 = 0.4.
    SoundManager::instance().SetSoundValue(0.5f);
    MakeManager(0.8f);
    EXPECT_FLOAT_EQ(sounds->CurrentVolume(), 0.4f);
    // The listener multiplies by the value the manager still holds while it announces.
    SoundManager::instance().SetSoundValue(0.25f);
    // Comes to 0.1: held value 0.5, own volume 0.8, announced value 0.25. Using the new value for
    // both factors would give 0.05.
    EXPECT_FLOAT_EQ(sounds->CurrentVolume(), 0.5f * 0.8f * 0.25f);
    SoundManager::instance().set_GameSoundMuted(true);
    EXPECT_FLOAT_EQ(sounds->CurrentVolume(), 0.0f);

    // A destroyed manager no longer listens.
    const int listeners = SoundManager::instance().GameSoundChanged.Count();
    Object::Destroy(sounds->gameObject());
    // Destruction takes effect at the end of the frame, so the listener is still counted until one
    // has run.
    Frame();
    EXPECT_EQ(SoundManager::instance().GameSoundChanged.Count(), listeners - 1);
}

TEST_F(PointSoundTest, AnimatorStatesSoundTheirClips) {
    MakeManager(0.6f);
    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->set_position({7, 0, 7});
    auto* animator = rig->AddComponent<Animator>();

    // State behaviours can be made as plain local objects here, since the test calls OnStateEnter
    // itself and passes the animator whose position is used.
    PlaySoundOnAnimation byClip;
    byClip.sound = crash;
    byClip.OnStateEnter(*animator, AnimatorStateInfo{}, 0);
    auto playing = Playing("PointSound");
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->clip(), crash);
    EXPECT_FLOAT_EQ(playing[0]->volume(), 0.6f);
    EXPECT_EQ(playing[0]->transform()->position(), Vector3(7, 0, 7));

    PlaySoundTypeOnAnimation byType;
    // CarHitCar has a single entry in the table, so the random choice can only fall on it.
    byType.soundType = TypeOfSound::CarHitCar;
    byType.OnStateEnter(*animator, AnimatorStateInfo{}, 0);
    EXPECT_EQ(Playing("LoudSound").size(), 1u);

    // A behaviour with no clip assigned adds no copy; the one still out is from the first call.
    PlaySoundOnAnimation empty;
    empty.OnStateEnter(*animator, AnimatorStateInfo{}, 0);
    EXPECT_EQ(Playing("PointSound").size(), 1u);
}

} // namespace
} // namespace game
