/*
 * Tests the car radio, which has no source of its own and plays through that of BackgroundMusic.
 * Stations hold clip names; switching records when and where a station was left, so that coming
 * back can resume as if it had gone on playing. The radio shares its source with the timed quest
 * music, which turns it off, blocks it and may start it again when the quest ends. Stations are
 * changed by direct calls or through the virtual Radio axis, and time is moved on by stepping
 * frames or by setting the fixed clock.
 */
#include "core/sound/radio_manager.h"

#include <gtest/gtest.h>

#include "character/vehicles/player_interactions_manager.h"
#include "core/pool/pool_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"
#include "core/sound/background_music.h"
#include "core/sound/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/input/cross_platform_input_manager.h"
#include "platform/storage/player_prefs.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

// Sets up the shared music source, a hidden panel and a radio without stations; each test that
// needs stations assigns them before turning the radio on.
class RadioTest : public fixtures::EngineTest {
protected:
    RadioManager* radio = nullptr;
    AudioSource* source = nullptr;
    GameObject* panel = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // The lengths matter to the resume test, which compares the time away with what is left of
        // a clip.
        AudioCatalogue::Register("NewMusic/Radio/A1", 180.0f);
        AudioCatalogue::Register("NewMusic/Radio/A2", 120.0f);
        AudioCatalogue::Register("NewMusic/Radio/B1", 90.0f);
        GameObject* music = GameObject::Create("BackgroundMusic");
        source = music->AddComponent<AudioSource>();
        source->playOnAwake = false;
        music->AddComponent<BackgroundMusic>();
        panel = GameObject::Create("RadioPanel");
        panel->SetActive(false);
        radio = GameObject::Create("Radio")->AddComponent<RadioManager>();
        radio->RadioPanel = panel;
        // Lets the new components go through a first frame before a test touches them.
        Frame();
    }
    void TearDown() override {
        // Virtual axes are registered globally, so one left behind would still be there for the
        // next test.
        CrossPlatformInputManager::UnRegisterVirtualAxis("Radio");
        EngineTest::TearDown();
    }
    // Clips are given by bare name and are found under NewMusic/Radio/ when the station needs
    // them.
    RadioManager::RadioStation Station(const std::string& name, std::vector<std::string> clips) {
        RadioManager::RadioStation station;
        station.Name = name;
        station.AudioClipNames = std::move(clips);
        return station;
    }
};

TEST_F(RadioTest, ShownNamesFollowTheTableExactly) {
    const std::pair<const char*, const char*> cases[] = {
        {"RoosteR FM", "公鸡调频"}, {"Carnivorous", "食肉的"}, {"The carnivorous", "食肉的"},
        {"City wave", "城市波浪"},  {"Discharge", "释放"},      {"Walkie-Talkie", "对讲机"},
        {"Off", "关闭"},            {"rooster fm", ""},         {"City Wave", ""},
        {"arnivorou", ""},          {"", ""},
    };
    // The whole name has to match, case included: "City wave" is found, while "City Wave" and the
    // fragment "arnivorou" give an empty result.
    for (auto [name, shown] : cases) EXPECT_EQ(RadioManager::getChineseStr(name), shown) << name;
}

TEST_F(RadioTest, RandomIndexAvoidsTheExclusionAndGivesZeroForTinyRanges) {
    EXPECT_EQ(RadioManager::GetRandomIndex(0, 0, 0), 0);
    EXPECT_EQ(RadioManager::GetRandomIndex(0, 1, 0), 0);
    // The only candidate, 3, is excluded, so the result is 0 even though 0 lies outside the range
    // asked for.
    EXPECT_EQ(RadioManager::GetRandomIndex(3, 4, 3), 0);
    for (int i = 0; i < 200; ++i) {
        // The upper bound is exclusive: 0 to 3 without 1 leaves 0 and 2.
        const int index = RadioManager::GetRandomIndex(0, 3, 1);
        EXPECT_TRUE(index == 0 || index == 2) << index;
    }
    // With two candidates and one excluded the choice is forced, which is how a station with two
    // clips always moves to the other one.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RadioManager::GetRandomIndex(0, 2, 0), 1);
}

TEST_F(RadioTest, EnableShowsThePanelAndPlaysThroughTheBackgroundMusicSource) {
    radio->Stations = {Station("RoosteR FM", {"A1", "A2"})};
    radio->EnableRadio();
    EXPECT_TRUE(radio->IsOn());
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_TRUE(source->clip());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(log.ContainsSubstring("公鸡调频")) << "the station name reaches the log without a HUD log";
    radio->DisableRadio();
    EXPECT_FALSE(radio->IsOn());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(RadioTest, BlockedRadioAndEmptyStationsStaySilent) {
    radio->Stations = {Station("Off", {})};
    radio->BlockRadio = true;
    radio->EnableRadio();
    EXPECT_FALSE(radio->IsOn());
    radio->BlockRadio = false;
    radio->EnableRadio();
    // Being on and being heard are separate: the radio counts as on although the station has
    // nothing to play.
    EXPECT_TRUE(radio->IsOn());
    EXPECT_FALSE(source->isPlaying()) << "a station without clips only stops the source";

    radio->DisableRadio();
    radio->Stations.clear();
    radio->EnableRadio();   // no stations: nothing to play, no crash
    EXPECT_FALSE(source->isPlaying());
    // Changing station has to cope with an empty list, where there is no index to wrap to.
    radio->NextStation();
    radio->PrevStation();
}

TEST_F(RadioTest, StationResumesWhereItWouldBeOrStartsAnotherClip) {
    radio->Stations = {Station("City wave", {"A1", "A2"}), Station("Discharge", {"B1"})};
    radio->EnableRadio();
    // Make station 0 current and playing A1 at 30 s, then leave it at a known clock.
    while (radio->CurrentStationIndex() != 0) radio->NextStation();
    // Refers to the radio's own entry, so what the radio records on leaving can be read here.
    // Stations must not be resized while it is in use.
    RadioManager::RadioStation& city = radio->Stations[0];
    // The index, the source's clip and its position are set together, so that the state agrees
    // with A1 having played for 30 s.
    city.CurrentClipIndex = 0;
    source->set_clip(city.GetAudioClip(0));
    source->set_time(30.0f);
    // Leaving stores the fixed clock in LastTime and the source's position in LastClipTime; both
    // are needed to work out where to resume.
    radio->NextStation();   // leave at the current fixed clock
    const float leftAt = city.LastTime;
    EXPECT_FLOAT_EQ(city.LastClipTime, 30.0f);

    // Come back 10 s later: 10 + 1.5 < 180 - 30, so it continues at 40 s in the same clip.
    Time::fixedTime = leftAt + 10.0f;
    radio->PrevStation();
    EXPECT_EQ(source->clip()->path(), "NewMusic/Radio/A1");
    // 30 s when left plus 10 s away; the tolerance allows for small differences in the source's
    // clock.
    EXPECT_NEAR(source->time(), 40.0f, 0.05f);

    // Leave again and come back 200 s later: a different clip at a random position.
    radio->NextStation();
    // Counted from the LastTime just stored by NextStation(). A1 was left at about 40 s with some
    // 140 s to go, so 200 s away is past its end, and of the two clips only A2 remains to be
    // chosen.
    Time::fixedTime = city.LastTime + 200.0f;
    radio->PrevStation();
    EXPECT_EQ(source->clip()->path(), "NewMusic/Radio/A2");
    EXPECT_EQ(city.CurrentClipIndex, 1);
}

TEST_F(RadioTest, StationsChangeOnReleaseOfTheRadioControlAndWrap) {
    radio->Stations = {Station("RoosteR FM", {"A1"}), Station("City wave", {"A2"}), Station("Discharge", {"B1"})};
    auto axis = std::make_shared<CrossPlatformInputManager::VirtualAxis>("Radio");
    CrossPlatformInputManager::RegisterVirtualAxis(axis);
    radio->EnableRadio();
    while (radio->CurrentStationIndex() != 2) radio->NextStation();

    CrossPlatformInputManager::SetAxis("Radio", 1.0f);
    // The station must not change on each frame the control is held, only once when the axis
    // returns to zero.
    Frames(5);
    EXPECT_EQ(radio->CurrentStationIndex(), 2) << "holding the control changes nothing";
    CrossPlatformInputManager::SetAxis("Radio", 0.0f);
    Frame();
    EXPECT_EQ(radio->CurrentStationIndex(), 0) << "release after a positive value: next, wrapping";
    CrossPlatformInputManager::SetAxis("Radio", -1.0f);
    // One frame has to pass with the negative value, because the direction of the change is taken
    // from what was seen before the release.
    Frame();
    CrossPlatformInputManager::SetAxis("Radio", 0.0f);
    Frame();
    EXPECT_EQ(radio->CurrentStationIndex(), 2) << "release after a negative value: previous, wrapping";
}

TEST_F(RadioTest, FixedStepStartsAnotherClipWhenOneEnds) {
    radio->Stations = {Station("Discharge", {"B1"})};
    radio->EnableRadio();
    // Takes the place of a clip running out. The station has a single clip, so the one started
    // next is B1 again, from its beginning.
    source->Stop();
    Frame();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.05f) << "from the start of the clip";
}

TEST_F(RadioTest, TimedQuestBlocksTheRadioAndLoopsItsClip) {
    radio->Stations = {Station("Discharge", {"B1"})};
    BackgroundMusic* music = BackgroundMusic::instance();
    ASSERT_TRUE(music);
    music->TimeQuestClip = AudioClip::FromLength("quest", 64.0f);
    radio->EnableRadio();
    // The quest clip uses the radio's source, so the radio must be off and blocked first, or it
    // would take the source back.
    music->PlayTimeQuestClip();
    EXPECT_FALSE(radio->IsOn());
    EXPECT_TRUE(radio->BlockRadio);
    EXPECT_EQ(source->clip(), music->TimeQuestClip);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    radio->EnableRadio();
    EXPECT_FALSE(radio->IsOn()) << "blocked while the quest runs";
    music->StopTimeQuestClip();
    EXPECT_FALSE(radio->BlockRadio);
    EXPECT_FALSE(source->loop);
    // The radio was on before the quest but stays off here, as no player sits in a vehicle.
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(RadioTest, TimedQuestEndingAtTheWheelOfARadioCarRestartsTheRadio) {
    radio->Stations = {Station("Discharge", {"B1"})};
    BackgroundMusic* music = BackgroundMusic::instance();
    music->TimeQuestClip = AudioClip::FromLength("quest", 64.0f);
    auto* interactions = GameObject::Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    GameObject* specificTemplate = SceneManager::GetActiveScene().CreateTemplate("CarSpecific");
    auto* specific = specificTemplate->AddComponent<VehicleSpecific>();
    GameObject* car = GameObject::Create("Car");
    // Kept inactive, since only the vehicle's data is needed and not a running car.
    car->SetActive(false);
    auto* vehicle = car->AddComponent<DrivableVehicle>();
    // Whether a car has a radio is read through this prefab, so changing HasRadio on the template
    // changes it for the car in each case.
    vehicle->VehicleSpecificPrefab = specific;
    // Stays set for the on-foot case too, so a remembered car alone must not be enough to start
    // the radio.
    interactions->LastDrivableVehicle = vehicle;

    struct Case {
        bool inVehicle;
        bool hasRadio;
        bool radioOn;
    };
    // The second and third cases each drop one condition of the first, showing that both sitting
    // in a vehicle and its having a radio are needed.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        interactions->inVehicle = c.inVehicle;
        specific->HasRadio = c.hasRadio;
        music->PlayTimeQuestClip();
        music->StopTimeQuestClip();
        EXPECT_EQ(radio->IsOn(), c.radioOn) << c.inVehicle << c.hasRadio;
        // Turns the radio off between cases, so that each result comes from its own quest ending.
        radio->DisableRadio();
    }
}

} // namespace
} // namespace game
