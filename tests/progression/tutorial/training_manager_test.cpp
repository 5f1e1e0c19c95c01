// The tutorial shows a hint when its widget appears (or its start delay has passed), one at a
// time with a pause between them, and never shows a completed hint again, even after the game
// is restarted.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/ui_kit.h"
#include "core/saved_data/base_profile.h"
#include "platform/input/cross_platform_input_manager.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progression/tutorial/training_base.h"
#include "progression/tutorial/training_manager.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace game;

// Builds a small tutorial scene and steps it frame by frame, checking which hint is current,
// whether the game is paused and what the profile remembers. Build makes a tap hint tied to a
// button that starts hidden and an input hint tied to a stick; the tests then show the button or
// queue the input hint, let time pass and read the manager. A frame of unstated length is 0.02 s,
// so 50 frames are one second, and the frame counts are chosen against the delays given to Build.
class TrainingTest : public fixtures::EngineTest {
protected:
    // The scene as the game builds it: a widget per hint, the blocker panel with its message,
    // and the tutorial, woken with its links in place.
    void Build(float startDelay = 0.5f, float gap = 1.0f) {
        GameObject* canvas = content::ui_kit::MakeCanvas();
        metroButton = content::ui_kit::MakeButton("Metro", canvas->transform(), "METRO", {0.9f, 0.2f}, {0, 0})->gameObject();
        metroButton->SetActive(false);
        stick = content::ui_kit::Element("Stick", canvas->transform(), {0.1f, 0.2f}, {0, 0}, {300, 300});
        GameObject* managerObject = GameObject::Create("TrainingManager");
        // The manager stays inactive while its delays, panel and hints are assigned, because the
        // activation at the end of Build wakes it and it has to find these links already set.
        managerObject->SetActive(false);
        tutorial = managerObject->AddComponent<TrainingManager>();
        tutorial->TimeToStartTrainings = startDelay;
        tutorial->TimeBetweenTrainings = gap;
        GameObject* panel = content::ui_kit::Panel("Training", canvas->transform());
        tutorial->TrainingPanel = panel;
        tutorial->MessageText = content::ui_kit::Label("Message", panel->transform(), "", {0.5f, 0.5f}, {0, 0}, {800, 100});
        GameObject* pointer = content::ui_kit::Element("Pointer", panel->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
        pointer->AddComponent<Image>();
        tutorial->Pointers = {dynamic_cast<RectTransform*>(pointer->transform())};
        tutorial->EmptyHelper =
            dynamic_cast<RectTransform*>(content::ui_kit::Element("Helper", panel->transform(), {0.5f, 0.5f}, {0, 0}, {1, 1})->transform());
        panel->SetActive(false);

        GameObject* tapObject = GameObject::Create("MetroHint", managerObject->transform());
        tap = tapObject->AddComponent<TrainingBase>();
        tap->TrainingName = "MetroHint";
        tap->ObjectDescription = "Tap METRO";
        tap->ObjectForActive = dynamic_cast<RectTransform*>(metroButton->transform());
        tapObject->SetActive(false);
        tutorial->OnActiveTrainings.emplace_back(tap);

        GameObject* moveObject = GameObject::Create("MoveHint", managerObject->transform());
        move = moveObject->AddComponent<TrainingInput>();
        move->TrainingName = "MoveHint";
        move->ObjectDescription = "Move and look";
        move->ObjectForActive = dynamic_cast<RectTransform*>(stick->transform());
        TrainingInput::TestAxis walk, look;
        walk.AxisName = "Vertical";
        walk.CanBeNegative = true;
        look.AxisName = "Look";
        move->TestableAxis = {walk, look};
        moveObject->SetActive(false);
        managerObject->SetActive(true);
    }
    // Holds an axis for a number of frames, then lets go of it. No frame runs after the release,
    // so two calls in a row on one axis look to the game like one unbroken hold.
    void AxisFor(const char* axis, float value, int frames) {
        CrossPlatformInputManager::SetAxis(axis, value);
        Frames(frames);
        CrossPlatformInputManager::SetAxis(axis, 0.0f);
    }

    GameObject* metroButton = nullptr;
    GameObject* stick = nullptr;
    TrainingManager* tutorial = nullptr;
    TrainingBase* tap = nullptr;
    TrainingInput* move = nullptr;
};

TEST_F(TrainingTest, AHintIsShownOnceWithTheGamePausedAndIsRememberedAfterARestart) {
    // The process id in the name keeps test processes that run side by side from sharing one
    // store. A file left by an earlier run is removed, so no hint counts as completed at the
    // start.
    const std::string file = (std::filesystem::temp_directory_path() / ("city_training_" + std::to_string(::getpid()) + ".sqlite")).string();
    std::filesystem::remove(file);
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    Build();
    Frames(30);   // past the start delay: the widgets are watched
    metroButton->SetActive(true);
    // This is 0.8 s after the button appeared, short of the 1 s pause; the 20 frames that follow
    // bring it to 1.2 s.
    Frames(40);
    EXPECT_EQ(tutorial->CurrentTraining(), nullptr) << "a widget that just appeared waits for the pause between hints";
    Frames(20);
    ASSERT_EQ(tutorial->CurrentTraining(), tap);
    EXPECT_EQ(Time::timeScale, 0.0f) << "a plain hint pauses the game";
    EXPECT_TRUE(tutorial->TrainingPanel->activeSelf());
    EXPECT_EQ(tutorial->MessageText->text, "Tap METRO");
    tutorial->ClickOnBlockerPanel();
    EXPECT_EQ(tutorial->CurrentTraining(), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(tutorial->TrainingPanel->activeSelf());
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>(TrainingManager::CompletedTrainingsArrayName),
              std::optional<std::vector<std::string>>(std::vector<std::string>{"MetroHint"}));
    // Shown again? Not in this run...
    metroButton->SetActive(false);
    // Switching the button off and on makes the widget appear afresh, and 100 frames are 2 s,
    // twice the pause, so a hint that was still due would have come.
    metroButton->SetActive(true);
    Frames(100);
    EXPECT_EQ(tutorial->CurrentTraining(), nullptr);
    PlayerPrefs::Save();

    // ...nor in the next one: a new process reads the saved names.
    Engine::Instance().Reset();
    ASSERT_TRUE(PlayerPrefs::OpenFile(file));
    // The completed names are held in static state, so they have to be empty here for the count of
    // 1 further down to come from the file and not from memory left by the first run.
    EXPECT_EQ(TrainingManager::CompletedTrainings().size(), 0u) << "a new process starts empty";
    Build();
    Frames(30);
    metroButton->SetActive(true);
    Frames(200);
    EXPECT_EQ(tutorial->CurrentTraining(), nullptr) << "completed in the earlier run";
    EXPECT_EQ(tutorial->CompleteTrainingsCount(), 1);
    PlayerPrefs::Close();
    std::filesystem::remove(file);
}

TEST_F(TrainingTest, AnInputHintLetsTheGameRunAndEndsOnlyOnceEachAxisWasHeldForItsTime) {
    Build();
    tutorial->StartTrainings.emplace_back(move);
    // 60 frames are 1.2 s, less than the 0.5 s delay and the 1 s pause added together, so the test
    // relies on the two waits overlapping.
    Frames(60);   // past the start delay and the pause before a first hint
    ASSERT_EQ(tutorial->CurrentTraining(), move);
    EXPECT_EQ(Time::timeScale, 1.0f) << "the game runs under an input hint";
    AxisFor("Look", 1.0f, 105);      // 2.1 s of the second axis first
    EXPECT_EQ(tutorial->CurrentTraining(), move);
    AxisFor("Vertical", -1.0f, 50);  // 1 s, backwards counts
    EXPECT_EQ(tutorial->CurrentTraining(), move) << "each axis needs its own two seconds";
    // Together with the 50 frames before, this makes 105 frames or 2.1 s of walking, just over the
    // two seconds, and the hint ends.
    AxisFor("Vertical", -1.0f, 55);
    EXPECT_EQ(tutorial->CurrentTraining(), nullptr);
    EXPECT_EQ(tutorial->CompleteTrainingsCount(), 1);
}

TEST_F(TrainingTest, ThePauseBetweenHintsIsElapsedTimeSoALongPauseStillLetsTheNextOneCome) {
    Build(0.1f, 75.0f);
    tutorial->StartTrainings.emplace_back(move);
    Frames(10);
    metroButton->SetActive(true);          // queued behind nothing: waits 75 s
    // The 10 frames before and 3700 here make 74.2 s since Build, still under 75 s; 60 more give
    // 75.4 s. Both hints are waiting by then, and the test accepts either.
    Frames(74 * 50);
    EXPECT_EQ(tutorial->CurrentTraining(), nullptr);
    Frames(60);
    ASSERT_NE(tutorial->CurrentTraining(), nullptr) << "75 s later the next hint comes";
}

TEST_F(TrainingTest, TheSettingsToggleIsSetSilentlyAndSwitchingTheTutorialOnForgetsCompletedHints) {
    Build();
    Frames(30);
    BaseProfile::StoreLastElementOfArray<std::string>("MetroHint", TrainingManager::CompletedTrainingsArrayName);
    GameObject* canvas = GameObject::Find("UI/Canvas", true);
    GameObject* box = content::ui_kit::Element("TrainingToggle", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {80, 80});
    box->SetActive(false);
    auto* toggle = box->AddComponent<Toggle>();
    auto* training = box->AddComponent<TrainingToggle>();
    toggle->onValueChanged.AddPersistentListener(training, "ToggleAction");
    // Left off although the tutorial is on, so that opening the settings has something to correct.
    // If that correction raised onValueChanged, the listener would run ToggleAction(true) and wipe
    // the name stored above.
    toggle->SetIsOnWithoutNotify(false);
    box->SetActive(true);   // the settings open
    Frame();
    EXPECT_TRUE(toggle->isOn()) << "the tutorial is on";
    EXPECT_TRUE(BaseProfile::HasKey(std::string(TrainingManager::CompletedTrainingsArrayName) + "Length"))
        << "opening the settings forgets nothing";

    training->ToggleAction(false);
    EXPECT_TRUE(BaseProfile::SkipTraining());
    EXPECT_TRUE(tutorial->Skipped());
    metroButton->SetActive(true);
    Frames(100);
    EXPECT_EQ(tutorial->CurrentTraining(), nullptr) << "nothing is shown while the tutorial is off";

    training->ToggleAction(true);
    EXPECT_FALSE(BaseProfile::SkipTraining());
    EXPECT_TRUE(BaseProfile::ResolveArray<std::string>(TrainingManager::CompletedTrainingsArrayName).value_or(std::vector<std::string>{}).empty());
    EXPECT_EQ(tutorial->CompleteTrainingsCount(), 0);
    // The button has been active since the check with the tutorial off, so it is hidden and shown
    // again to give the hint a new appearance to react to.
    metroButton->SetActive(false);
    metroButton->SetActive(true);
    Frames(100);
    EXPECT_EQ(tutorial->CurrentTraining(), tap) << "every hint can be shown again";
}

} // namespace
