/*
 * Checks how graphics quality and traffic density settings are stored, announced and applied. The
 * static setters of QualityManager write to the profile store, and ChangeQuality then raises
 * updateQuality, on which the sliders and buttons refresh. Applying the stored values to engine,
 * camera and fog takes a manager in the scene, which shows a waiting panel first and applies them
 * a frame later. The store and the render settings are static and shared by the tests, so the
 * fixture empties the store and each test presets the render values it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_input/camera/camera_manager.h"
#include "core/saved_data/base_profile.h"
#include "core/quality/quality_button.h"
#include "core/quality/quality_manager.h"
#include "core/quality/quality_slider.h"
#include "core/quality/waiting_panel_controller.h"
#include "tests/fixtures/engine_fixture.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/traffic/traffic_slider.h"

namespace {

using namespace game;

// The profile store in memory, emptied around each test.
class QualityTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        // The world goes first, so whatever its objects store while being torn down is wiped too.
        EngineTest::TearDown();
        PlayerPrefs::DeleteAll();
    }
    // The default of -1 matches no value the tests expect, so a missing key shows as a failure.
    static int Stored(const std::string& key) { return BaseProfile::ResolveValue<int>(key, -1); }

    // A scene object with the waiting panel and its controller.
    WaitingPanelController* MakeWaitingPanel() {
        // The controller sits on the parent, which stays active; the panel is a hidden child that
        // the controller can show and hide.
        GameObject* ui = GameObject::Create("UI");
        GameObject* panel = GameObject::Create("PanelWaiting", ui->transform());
        panel->SetActive(false);
        auto* controller = ui->AddComponent<WaitingPanelController>();
        controller->PanelWaiting = panel;
        return controller;
    }
};

TEST_F(QualityTest, AFirstRunReadsTheDefaultsAndStoresThem) {
    EXPECT_FALSE(BaseProfile::HasKey("QualityLevel"));
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_EQ(QualityManager::FarClipPlane(), 100);
    EXPECT_EQ(QualityManager::CountVehicles(), 5);
    EXPECT_EQ(QualityManager::CountPedestrians(), 5);
    EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::Low);
    // Reading is enough to write: each getter stores its default when the key is missing.
    for (const char* key : {"QualityLevel", "FarClipPlane", "MaxCountVehicles", "MaxCountPedestrians"})
        EXPECT_TRUE(BaseProfile::HasKey(key)) << key;
    // Pins the raw form: a versioned key prefix and a value wrapped with its type name. With
    // another prefix, values already saved would not be found.
    EXPECT_EQ(PlayerPrefs::GetString("v1_3_QualityLevel"), R"({"$content":6,"$type":"System.Int32"})");
}

TEST_F(QualityTest, ChangeQualityStoresTheLevelAndFarClipOfTheTable) {
    struct Case {
        int level, storedLevel, farClip;
        QualityLvls lvl;
    };
    // Levels outside 6 to 9 fall back to the Low row: 5 and 12 are both stored as 6 with a far
    // clip of 100.
    const Case cases[] = {
        {6, 6, 100, QualityLvls::Low},  {7, 7, 250, QualityLvls::Mid}, {8, 8, 450, QualityLvls::High},
        {9, 9, 650, QualityLvls::Ultra}, {5, 6, 100, QualityLvls::Low}, {12, 6, 100, QualityLvls::Low},
    };
    for (const Case& c : cases) {
        QualityManager::ChangeQuality(c.level, false);
        EXPECT_EQ(Stored("QualityLevel"), c.storedLevel) << c.level;
        EXPECT_EQ(Stored("FarClipPlane"), c.farClip) << c.level;
        EXPECT_EQ(QualityManager::QualityLvl(), c.lvl) << c.level;
    }
    // By level name; a value outside the four changes nothing.
    QualityManager::ChangeQuality(QualityLvls::High, false);
    EXPECT_EQ(Stored("QualityLevel"), 8);
    // 7 is a level number, not one of the named values. The integer form would have stored it;
    // this form ignores it.
    QualityManager::ChangeQuality(static_cast<QualityLvls>(7), false);
    EXPECT_EQ(Stored("QualityLevel"), 8);
    // A stored level outside 7..9 reads as Low.
    QualityManager::set_QualityLevel(3);
    EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::Low);
}

TEST_F(QualityTest, ChangeQualityWithoutSetNowStoresAndRefreshesButAppliesNothing) {
    int raised = 0;
    EventToken token = QualityManager::updateQuality.Subscribe([&] {
        ++raised;
        // Raised after the values are stored.
        EXPECT_EQ(QualityManager::QualityLevel(), 9);
    });
    // The engine level and the fog are noted beforehand, so that an unwanted apply shows as a
    // change.
    const int engineLevel = QualitySettings::GetQualityLevel();
    RenderSettings::fog = false;
    MakeWaitingPanel();
    QualityManager::ChangeQuality(QualityLvls::Ultra, false);
    // One frame more than a manager needs to apply settings behind the panel, so a late apply
    // would be caught as well.
    Frames(3);
    // The event is static and the callback refers to a local counter, so it must not outlive this
    // test.
    QualityManager::updateQuality.Unsubscribe(token);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Stored("QualityLevel"), 9);
    EXPECT_EQ(Stored("FarClipPlane"), 650);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), engineLevel);
    EXPECT_FALSE(RenderSettings::fog);
}

TEST_F(QualityTest, FogRunsLinearlyFromAQuarterOfTheFarClipAndIsOffAtLevelSix) {
    struct Case {
        int level, farClip;
        bool disable, fog;
        float start, end;
    };
    // The start is the far clip divided by 4 as an integer: 250 gives 62, 450 gives 112 and 650
    // gives 162. At level 6 fog is off even with a far clip of 650, so the level decides, not the
    // distance.
    const Case cases[] = {
        {7, 250, false, true, 62, 250}, {8, 450, false, true, 112, 450}, {9, 650, false, true, 162, 650},
        {9, 650, true, false, 0, 0},    {6, 650, false, false, 0, 0},    {6, 100, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        QualityManager::set_QualityLevel(c.level);
        QualityManager::set_FarClipPlane(c.farClip);
        // Preset to the opposite of the expected value, so ChangeFog has to write it either way.
        RenderSettings::fog = !c.fog;
        QualityManager::ChangeFog(c.disable);
        EXPECT_EQ(RenderSettings::fog, c.fog) << c.level << " " << c.farClip;
        if (!c.fog) continue;
        EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
        EXPECT_EQ(RenderSettings::fogStartDistance, c.start) << c.farClip;
        EXPECT_EQ(RenderSettings::fogEndDistance, c.end) << c.farClip;
    }
}

TEST_F(QualityTest, TrafficCountsAreClampedInTheStoreAndHandedOnAsGiven) {
    // Without a traffic manager (the menu) the setters go on.
    QualityManager::SetCountVehicles(7);
    EXPECT_EQ(Stored("MaxCountVehicles"), 7);
    // A missing traffic manager must not even be logged as an exception.
    EXPECT_EQ(log.Count(LogType::Exception), 0);

    auto* traffic = GameObject::Create("Traffic")->AddComponent<TrafficManager>();
    GameObject* sliderObject = GameObject::Create("Density");
    auto* slider = sliderObject->AddComponent<Slider>();
    // The range has to reach 10, the largest count stored below, for the slider to be able to show
    // it.
    slider->set_maxValue(10);
    sliderObject->AddComponent<TrafficSlider>();
    struct Case {
        int value, stored;
    };
    // The store keeps 3 to 10 while the traffic manager gets the raw number: 12 is stored as 10
    // but handed on as 12, and -5 is stored as 3 but handed on as -5.
    for (const Case& c : {Case{12, 10}, Case{2, 3}, Case{-5, 3}, Case{4, 4}, Case{10, 10}}) {
        QualityManager::SetCountVehicles(c.value);
        QualityManager::SetCountPedestrians(c.value);
        EXPECT_EQ(Stored("MaxCountVehicles"), c.stored) << c.value;
        EXPECT_EQ(Stored("MaxCountPedestrians"), c.stored) << c.value;
        EXPECT_EQ(traffic->MaxCountVehicles, c.value);
        EXPECT_EQ(traffic->MaxCountPedestrians, c.value);
        EXPECT_EQ(slider->value(), static_cast<float>(c.stored));   // the density slider shows the store
    }
}

TEST_F(QualityTest, LowForcesTheCountsToThreeAndMidAfterwardsKeepsThem) {
    QualityManager::SetCountVehicles(8);
    QualityManager::SetCountPedestrians(9);
    // Low overwrites the stored counts, so the 8 and 9 chosen before are lost and Mid has nothing
    // to bring back.
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    EXPECT_EQ(Stored("MaxCountVehicles"), 3);
    EXPECT_EQ(Stored("MaxCountPedestrians"), 3);
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    EXPECT_EQ(Stored("MaxCountVehicles"), 3);
    EXPECT_EQ(Stored("MaxCountPedestrians"), 3);
    QualityManager::SetCountVehicles(6);
    QualityManager::ChangeQuality(QualityLvls::High, false);
    // Levels above Low leave the counts alone, so a choice made after Low survives the next
    // change.
    EXPECT_EQ(Stored("MaxCountVehicles"), 6);
}

TEST_F(QualityTest, TheStoredSettingsApplyTwoFramesAfterAManagerStartsBehindTheWaitingPanel) {
    QualityManager::set_QualityLevel(7);
    QualityManager::set_FarClipPlane(250);
    // Engine level, fog and far clip all start away from the stored values, so the moment of
    // applying is visible in each.
    QualitySettings::SetQualityLevel(3);
    RenderSettings::fog = false;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->farClipPlane = 1000.0f;
    cameraObject->AddComponent<CameraManager>();
    WaitingPanelController* panel = MakeWaitingPanel();
    GameObject::Create("Quality")->AddComponent<QualityManager>();
    Frame();   // the manager starts in this frame: the panel shows
    EXPECT_TRUE(panel->PanelWaiting->activeSelf());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(camera->farClipPlane, 1000.0f);
    Frame();   // applied at the end of the next frame
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 7);
    EXPECT_EQ(camera->farClipPlane, 250.0f);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogStartDistance, 62.0f);
    EXPECT_EQ(RenderSettings::fogEndDistance, 250.0f);
    // The panel showed in frame 1 and this ends frame 10, the last one in which it is still up.
    Frames(8);
    EXPECT_TRUE(panel->PanelWaiting->activeSelf());
    Frame();   // ten frames after it showed
    EXPECT_FALSE(panel->PanelWaiting->activeSelf());
}

TEST_F(QualityTest, AFirstStartAtLevelSixStoresThreeForBothCountsAndSwitchesFogOff) {
    RenderSettings::fog = true;
    MakeWaitingPanel();
    GameObject::Create("Quality")->AddComponent<QualityManager>();
    // Frame 1 starts the manager and shows the panel; frame 2 applies the settings.
    Frames(2);
    EXPECT_EQ(Stored("QualityLevel"), 6);
    EXPECT_EQ(Stored("FarClipPlane"), 100);
    // The default count is 5, but applying level 6 forces both counts to 3 just as choosing Low
    // does.
    EXPECT_EQ(Stored("MaxCountVehicles"), 3);
    EXPECT_EQ(Stored("MaxCountPedestrians"), 3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 6);
    EXPECT_FALSE(RenderSettings::fog);
}

TEST_F(QualityTest, WithoutAWaitingPanelTheSettingsApplyAtOnceWithAWarning) {
    QualityManager::set_QualityLevel(8);
    QualityManager::set_FarClipPlane(450);
    QualitySettings::SetQualityLevel(2);
    GameObject::Create("Quality")->AddComponent<QualityManager>();
    // With no panel to wait behind, the start frame itself applies the settings; the missing panel
    // costs one warning and no exception.
    Frame();
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(log.Count(LogType::Exception), 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 8);
    EXPECT_EQ(Stored("QualityLevel"), 8);
}

TEST_F(QualityTest, InstanceFailsWithItsTextWithoutAManager) {
    try {
        QualityManager::Instance();
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "QualityManager is not initialized");
    }
    auto* manager = GameObject::Create("Quality")->AddComponent<QualityManager>();
    // The manager is reachable as soon as it is added, before a frame has run.
    EXPECT_EQ(&QualityManager::Instance(), manager);
}

TEST_F(QualityTest, TheSliderSetsTheFarClipTo300OnEveryWakeAndShowsTheStoredValue) {
    QualityManager::set_FarClipPlane(450);
    GameObject* widget = GameObject::Create("FarClip");
    // Kept inactive while it is put together, so that QualitySlider wakes with its child slider in
    // place.
    widget->SetActive(false);
    GameObject* sliderObject = GameObject::Create("Slider", widget->transform());
    auto* slider = sliderObject->AddComponent<Slider>();
    auto* quality = widget->AddComponent<QualitySlider>();
    widget->SetActive(true);
    EXPECT_EQ(quality->slider(), slider);
    EXPECT_EQ(slider->minValue(), 100.0f);
    EXPECT_EQ(slider->maxValue(), 650.0f);
    // Waking overwrites the 450 stored above, and the slider then shows what is stored.
    EXPECT_EQ(Stored("FarClipPlane"), 300);
    EXPECT_EQ(slider->value(), 300.0f);
    // Without ApplyNow a change is stored, truncated, and nothing else.
    quality->ChangeValue(512.9f);
    EXPECT_EQ(Stored("FarClipPlane"), 512);
    // ChangeValue raises no refresh, so the slider keeps its old value although the store says
    // 512.
    EXPECT_EQ(slider->value(), 300.0f);
    // The refresh on a quality change.
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    // ChangeQuality raises updateQuality after storing Mid's far clip, and the slider reads it
    // from there.
    EXPECT_EQ(slider->value(), 250.0f);
    // With ApplyNow and no manager the change fails with the manager's text.
    quality->ApplyNow = true;
    EXPECT_THROW(quality->ChangeValue(400), Failure);
    // With one, the camera's far clip follows at once, truncated, and so does the fog.
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->gameObject()->AddComponent<CameraManager>();
    GameObject::Create("Quality")->AddComponent<QualityManager>();
    QualityManager::set_QualityLevel(8);
    quality->ChangeValue(400.7f);
    EXPECT_EQ(Stored("FarClipPlane"), 400);
    EXPECT_EQ(camera->farClipPlane, 400.0f);
    EXPECT_TRUE(RenderSettings::fog);
    // The fog is worked out again from the new far clip: 400 / 4 = 100.
    EXPECT_EQ(RenderSettings::fogStartDistance, 100.0f);
    // Destroyed, it no longer listens.
    Object::Destroy(widget);
    // Destroy takes effect at the end of the frame, so one has to pass before the event is raised
    // again.
    Frame();
    // There is nothing to compare: the call only has to get through with the slider gone.
    QualityManager::ChangeQuality(QualityLvls::High, false);
}

TEST_F(QualityTest, QualityButtonsShowTheirStateAndChooseTheirLevel) {
    struct Made {
        QualityButton* button;
        GameObject* on;
        GameObject* off;
    };
    auto make = [](QualityLvls lvl) {
        GameObject* go = GameObject::Create("Button");
        GameObject* on = GameObject::Create("On", go->transform());
        GameObject* off = GameObject::Create("Off", go->transform());
        auto* button = go->AddComponent<QualityButton>();
        button->QualityLvl = lvl;
        button->OnStateObject = on;
        button->OffStateObject = off;
        // The objects are assigned after the component was added, so it is enabled again to show
        // its state with them in place.
        go->SetActive(false);
        go->SetActive(true);   // the state shows whenever it is enabled
        return Made{button, on, off};
    };
    QualityManager::set_QualityLevel(8);
    Made low = make(QualityLvls::Low);
    Made high = make(QualityLvls::High);
    EXPECT_FALSE(low.on->activeSelf());
    EXPECT_TRUE(low.off->activeSelf());
    EXPECT_TRUE(high.on->activeSelf());
    EXPECT_FALSE(high.off->activeSelf());
    // Only the Low button is pressed; the High one switches over by itself through the refresh on
    // a quality change.
    low.button->SetQualityLvl();
    EXPECT_EQ(Stored("QualityLevel"), 6);
    EXPECT_TRUE(low.on->activeSelf());
    EXPECT_FALSE(high.on->activeSelf());
    EXPECT_TRUE(high.off->activeSelf());
}

} // namespace
