/*
 * Places a hero at chosen distances from an AmbientSoundPoint and checks when its sound starts,
 * fades and stops. The fixture supplies what a zone relies on: a pool, a sound template, a player
 * manager holding the hero, and an interactions manager. Zone() builds a zone with one ambient
 * point, and the tests then move the hero and step frames, because the zone sets itself up and
 * rechecks the distance only as time passes. Box zones add a trigger collider that is switched by
 * distance as well.
 */
#include "core/sound/ambient_sound_point.h"

#include <gtest/gtest.h>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "core/pool/pool_manager.h"
#include "core/sound/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/storage/player_prefs.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// The hero starts 100 units away on the x axis, outside the reach of the 10-unit zones, so a test
// has to bring him near before anything is heard.
class AmbientZoneTest : public fixtures::EngineTest {
protected:
    GameObject* hero = nullptr;
    GameObject* soundTemplate = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        SoundManager::instance().SetSoundValue(1.0f);
        Scene& scene = SceneManager::GetActiveScene();
        GameObject::Create("Pool")->AddComponent<PoolManager>();
        soundTemplate = scene.CreateTemplate("AmbientSound");
        soundTemplate->AddComponent<AudioSource>()->playOnAwake = false;
        hero = GameObject::Create("Hero");
        // The hero stays inactive: the tests need only his position and the Player reference, not
        // a running character.
        hero->SetActive(false);
        Player* player = hero->AddComponent<Player>();
        auto* players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        players->Player = player;
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        hero->transform()->set_position(Vector3(100, 0, 0));
    }
    // Builds a zone at the origin. The root is inactive while its fields are filled and is
    // switched on last, so the component never wakes half configured.
    AmbientSoundPoint* Zone(AmbientSoundPoint::ZoneType type, float distance) {
        GameObject* root = GameObject::Create("Park");
        // The zone parents its sound objects under a child of exactly this name, odd spelling
        // included; the sphere test checks it.
        GameObject::Create("AudioSorses")->transform()->SetParent(root->transform(), false);
        root->SetActive(false);
        auto* zone = root->AddComponent<AmbientSoundPoint>();
        zone->CurrZoneType = type;
        zone->SwitchingDistance = distance;
        zone->SoundObjectPrefab = soundTemplate;
        AmbientSoundPoint::AmbientPoint birds;
        birds.Name = "Birds";
        birds.AmbientSound = AudioClip::FromLength("birds", 30.0f);
        birds.MinVolume = 0.1f;
        birds.MaxVolume = 0.9f;
        zone->AmbientPoints = {birds};
        root->SetActive(true);
        return zone;
    }
    // Filled in by the zone during its delayed setup, so it is worth reading only after enough
    // frames have run.
    AudioSource* SoundOf(AmbientSoundPoint* zone) { return zone->AmbientPoints[0].AudioSource.get(); }
};

TEST_F(AmbientZoneTest, SphereZoneStartsNearTheHeroFadesAtItsEdgeAndStopsBeyond) {
    AmbientSoundPoint* zone = Zone(AmbientSoundPoint::ZoneType::Sphere, 10.0f);
    Frames(30);   // initialised after 0.5 s, first check at once
    AudioSource* sound = SoundOf(zone);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->gameObject()->name, "Park_0");
    EXPECT_EQ(sound->gameObject()->transform()->parent()->gameObject()->name, "AudioSorses");
    EXPECT_FLOAT_EQ(sound->maxDistance, 10.0f);
    EXPECT_FALSE(zone->IsPlaing) << "the hero is 100 away";

    // 3 is below 0.9 × 10 = 9, so the zone plays and fades up.
    hero->transform()->set_position(Vector3(3, 0, 0));
    Frames(30);
    EXPECT_TRUE(zone->IsPlaing);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(zone->Muting());
    // Two readings are compared instead of an exact level, so the test does not depend on the
    // speed of the fade.
    const float rising = sound->volume();
    Frames(50);
    EXPECT_GT(sound->volume(), rising) << "fading up toward the maximum";

    hero->transform()->set_position(Vector3(9.5f, 0, 0));   // between 0.9 × and 1 × the distance
    Frames(30);
    EXPECT_TRUE(zone->IsPlaing);
    EXPECT_TRUE(zone->Muting());
    const float falling = sound->volume();
    Frames(50);
    EXPECT_LT(sound->volume(), falling) << "fading down toward the minimum";

    // 11 is past the full distance of 10, where the sound is cut off without waiting for the fade
    // to reach the minimum.
    hero->transform()->set_position(Vector3(11, 0, 0));
    Frames(30);
    EXPECT_FALSE(zone->IsPlaing);
    EXPECT_FALSE(sound->isPlaying()) << "a hard stop beyond the distance";
}

TEST_F(AmbientZoneTest, BoxZoneSizesItsDistanceAndEnablesItsTriggerNearby) {
    AmbientSoundPoint* zone = Zone(AmbientSoundPoint::ZoneType::Box, 10.0f);
    // Can still be set after the zone has been activated, because the size is read in the delayed
    // setup that the next frames run.
    zone->BoxRect = Vector3(30, 6, 30);
    Frames(30);
    // The distance of 10 passed to Zone() is replaced by one worked out from the box.
    EXPECT_FLOAT_EQ(zone->SwitchingDistance, 22.0f);
    auto* trigger = zone->GetComponent<BoxCollider>();
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_FALSE(trigger->enabled()) << "the hero is 100 away, beyond 42";
    // 41 is inside the trigger's limit of 42 but well outside the switching distance of 22, so the
    // collider comes on before the hero is near enough for sound.
    hero->transform()->set_position(Vector3(41, 0, 0));
    Frames(30);
    EXPECT_TRUE(trigger->enabled());
}

TEST_F(AmbientZoneTest, MuteReportsWhetherTheFadeIsUnderWay) {
    AmbientSoundPoint* zone = Zone(AmbientSoundPoint::ZoneType::Sphere, 10.0f);
    Frames(30);
    AudioSource* sound = SoundOf(zone);
    ASSERT_TRUE(sound);
    // CurrentVolume is set by hand before each call, so each result depends on one known distance
    // to the target. Mute(true) heads for MinVolume, 0.1, and Mute(false) for MaxVolume, 0.9; the
    // result turns false once the target is reached.
    zone->AmbientPoints[0].CurrentVolume = 0.9f;
    EXPECT_TRUE(zone->Mute(true)) << "far from the minimum";
    zone->AmbientPoints[0].CurrentVolume = 0.1f;
    EXPECT_FALSE(zone->Mute(true)) << "at the minimum";
    zone->AmbientPoints[0].CurrentVolume = 0.9f;
    EXPECT_FALSE(zone->Mute(false)) << "at the maximum";
}

TEST_F(AmbientZoneTest, WithoutAHeroTheZoneWaitsAndWithoutATemplateItIsSilent) {
    PlayerManager::Instance()->Player = nullptr;
    // With a distance of 1000 the hero's object, 100 away, would be in range, so the silence
    // cannot be put down to distance.
    AmbientSoundPoint* zone = Zone(AmbientSoundPoint::ZoneType::Sphere, 1000.0f);
    // Cleared after activation but before the first frame, early enough for the delayed setup to
    // find no template.
    zone->SoundObjectPrefab = nullptr;
    Frames(60);
    EXPECT_FALSE(zone->IsPlaing);
    // The message appears although there is no player, so the setup itself does not wait for one.
    EXPECT_TRUE(log.ContainsSubstring("no sound object template"));
}

} // namespace
} // namespace game
