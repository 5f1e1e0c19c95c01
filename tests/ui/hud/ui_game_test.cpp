// The HUD root: the end of a level and what it stores, the exit to the menu and its dialog,
// the texts it swaps when it wakes.
#include "ui/hud/ui_game.h"

#include <gtest/gtest.h>

#include "content/ui_kit.h"
#include "content/yes_no_dialog.h"
#include "core/saved_data/base_profile.h"
#include "core/scenes/m_application.h"
#include "core/updates/gameplay_utils.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/hud/levels_profile.h"
#include "ui/menus/menu_panel_manager.h"
#include "ui/menus/universal_yes_no_panel.h"

namespace game {
namespace {

class UIGameTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Adds up the requested milliseconds so that a test can check how long the code asked to
        // block. The hook captures this fixture, so TearDown has to remove it before the fixture
        // is gone.
        Clock::SetSleepHook([this](int ms) { slept += ms; });
        SceneManager::RegisterScene("Menu", 0, [](Scene&) { GameObject::Create("MenuMarker"); });
        canvas = content::ui_kit::MakeCanvas();
        content::BuildYesNoDialog(SceneManager::GetActiveScene());
        panels = canvas->AddComponent<MenuPanelManager>();
        game = Panel("Game");
        panels->FirstOpen = game;
        win = Panel("Win");
        loose = Panel("Loose");
        for (int i = 0; i < 3; ++i) {
            GameObject* star = GameObject::Create("Star" + std::to_string(i), win->transform());
            stars.push_back(star);
        }
        auto* starsController = win->gameObject()->AddComponent<WinnerStarsController>();
        for (GameObject* star : stars) starsController->Stars.push_back(star);
        hud = canvas->AddComponent<UIGame>();
        hud->PanelManager = panels;
        hud->WinPanel = win;
        hud->LoosePanel = loose;
        // Results are therefore stored under level 3, and the level to unlock is 4.
        MApplication::set_CurrentLevel(3);
        Frame();
    }
    void TearDown() override {
        Clock::ResetSleepHook();
        // Completing a level and opening the exit dialog leave the static time scale at 0, which
        // would otherwise carry over into later tests.
        Time::timeScale = 1.0f;
        EngineTest::TearDown();
    }
    // Returns the animator, because the panel manager and the HUD refer to panels by it. The panel
    // starts inactive, so a panel seen active later was opened by the code under test.
    Animator* Panel(const std::string& name) {
        GameObject* panel = content::ui_kit::Panel(name, canvas->transform());
        auto* animator = panel->AddComponent<Animator>();
        animator->set_runtimeAnimatorController(content::ui_kit::PanelController());
        panel->SetActive(false);
        return animator;
    }
    // Reads each star's own flag, so the count is right even while the Win panel around the stars
    // is inactive.
    int ShownStars() const {
        int shown = 0;
        for (GameObject* star : stars) shown += star->activeSelf() ? 1 : 0;
        return shown;
    }

    GameObject* canvas = nullptr;
    MenuPanelManager* panels = nullptr;
    UIGame* hud = nullptr;
    Animator *game = nullptr, *win = nullptr, *loose = nullptr;
    std::vector<GameObject*> stars;
    int slept = 0;
};

TEST_F(UIGameTest, CompletingALevelStoresItsBestStarsAndUnlocksTheNextOnce) {
    struct Case {
        const char* what;
        // Zero would not do for "nothing stored", since a level may be stored with 0 stars.
        int storedStars;      // -1: nothing stored for the level
        bool won;
        int stars;
        // Compared for wins; the lost row checks instead that no key was written.
        int starsAfter;       // stored for level 3 afterwards
        bool nextAvailable;   // level 4
        int shownStars;
    } cases[] = {
        {"first win", -1, true, 2, 2, true, 2},
        {"fewer than stored", 3, true, 1, 3, true, 1},
        {"more than stored", 1, true, 3, 3, true, 3},
        {"lost", -1, false, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        // The rows share one fixture, so stored levels from the row before must go first or level
        // 4 would already be unlocked.
        PlayerPrefs::DeleteAll();
        if (c.storedStars >= 0) LevelsProfile::SetLevelInfo(3, {c.storedStars, true});
        // Calling Awake by hand clears the completed state; without it the second row would be
        // ignored as a repeated completion.
        hud->Awake();   // a new scene's HUD: the level can be completed again
        win->GetComponent<WinnerStarsController>()->Awake();
        // The previous row left time stopped. Starting from 1 makes the check for 0 below prove
        // that this call paused the game.
        Time::timeScale = 1.0f;
        hud->Complete(c.won, c.stars);
        EXPECT_TRUE(UIGame::IsCompleted()) << c.what;
        EXPECT_EQ(Time::timeScale, 0.0f) << c.what;
        EXPECT_EQ(panels->GetCurrentPanel(), c.won ? win : loose) << c.what;
        EXPECT_FALSE(game->gameObject()->activeSelf()) << c.what;
        // The panel shows the stars of this run, not the stored best: a win with 1 star over a
        // stored 3 shows 1 and keeps 3.
        EXPECT_EQ(ShownStars(), c.shownStars) << c.what;
        if (c.won) {
            EXPECT_EQ(LevelsProfile::GetLevelInfo(3).StarsCount, c.starsAfter) << c.what;
        } else {
            // Asks for the key instead of calling GetLevelInfo, because reading a level that has
            // no entry stores its defaults and would itself create the key.
            EXPECT_FALSE(BaseProfile::HasKey(LevelsProfile::GetLevelId(3, LevelsProfile::LevelInfo_StarsCount)))
                << c.what << ": losing writes nothing";
        }
        // This has to come before GetLevelInfo(4) below, for the same reason: that read would
        // create the key being tested.
        EXPECT_EQ(BaseProfile::HasKey(LevelsProfile::GetLevelId(4, LevelsProfile::LevelInfo_isAvaiable)),
                  c.nextAvailable)
            << c.what;
        if (c.nextAvailable) {
            const LevelInfo next = LevelsProfile::GetLevelInfo(4);
            EXPECT_TRUE(next.IsAvailable) << c.what;
            EXPECT_EQ(next.StarsCount, 0) << c.what;
        }
    }
}

// The win button pressed again (or a loss after a win) in the same scene changes nothing.
TEST_F(UIGameTest, ASecondCompletionInTheSceneIsIgnored) {
    hud->Win();
    EXPECT_EQ(LevelsProfile::GetLevelInfo(3).StarsCount, 2) << "Win reports 2 stars";
    // Winning left level 4 at 0 stars. One star is stored now so that a second unlock, which would
    // set it back to 0, becomes visible.
    LevelsProfile::SetLevelInfo(4, {1, true});
    // Three stars beat the stored 2, so they would be saved if the call were not ignored; the loss
    // that follows would likewise switch the panel.
    hud->Complete(true, 3);
    hud->Loose();
    EXPECT_EQ(panels->GetCurrentPanel(), win);
    EXPECT_EQ(LevelsProfile::GetLevelInfo(3).StarsCount, 2);
    EXPECT_EQ(LevelsProfile::GetLevelInfo(4).StarsCount, 1) << "the next level is not reset";
}

TEST(LevelsProfileTest, AFreshProfileReadsUnavailableWithNoStarsAndStoresThat) {
    // There is no fixture here, so the test opens its own in-memory store and closes it at the
    // end.
    PlayerPrefs::OpenInMemory();
    EXPECT_EQ(LevelsProfile::GetLevelId(3, LevelsProfile::LevelInfo_StarsCount), "LevelInfo_3_LevelInfo.StarsCount");
    const LevelInfo info = LevelsProfile::GetLevelInfo(7);
    EXPECT_FALSE(info.IsAvailable);
    EXPECT_EQ(info.StarsCount, 0);
    // Nothing was set for level 7; the read above wrote both default values.
    EXPECT_TRUE(BaseProfile::HasKey("LevelInfo_7_LevelInfo.isAvaiable"));
    EXPECT_TRUE(BaseProfile::HasKey("LevelInfo_7_LevelInfo.StarsCount"));
    // A damaged value reads as the default.
    PlayerPrefs::SetString(BaseProfile::StoredKey("LevelInfo_8_LevelInfo.StarsCount"), "{not json");
    EXPECT_EQ(LevelsProfile::GetLevelInfo(8).StarsCount, 0);
    PlayerPrefs::Close();
}

TEST_F(UIGameTest, WinnerStarsShowTheFirstN) {
    auto* controller = win->GetComponent<WinnerStarsController>();
    // The range is clamped: 5 shows all 3 stars and -2 shows none. Ending with 2 after two empty
    // rows checks that hidden stars come back.
    for (auto [n, shown] : {std::pair{5, 3}, {0, 0}, {-2, 0}, {2, 2}}) {
        controller->SetStarts(n);
        EXPECT_EQ(ShownStars(), shown) << n;
    }
}

// Leaving for the menu asks first: no returns to the state before (paused only if it was);
// yes announces the exit, blocks 500 ms and loads "Menu".
TEST_F(UIGameTest, TheExitAsksAndOnYesAnnouncesBlocksAndLoadsTheMenu) {
    int exits = 0;
    hud->OnExitInMenu.Subscribe([&] { ++exits; });
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    for (bool pausedBefore : {false, true}) {
        Time::timeScale = 1.0f;
        // Pausing beforehand separates restoring the old state from simply resuming: after a no,
        // time must be 0 here and 1 in the other pass.
        if (pausedBefore) GameplayUtils::PauseGame();
        hud->ExitInMenu();
        ASSERT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->HeaderText->text, "退出游戏");
        EXPECT_EQ(dialog->MessageText->text, "确定吗?");
        EXPECT_EQ(Time::timeScale, 0.0f);
        dialog->NoClick();
        EXPECT_EQ(Time::timeScale, pausedBefore ? 0.0f : 1.0f) << pausedBefore;
        // Matches the pause above, so that the yes part after the loop starts from a running game.
        if (pausedBefore) GameplayUtils::ResumeGame();
    }
    EXPECT_EQ(exits, 0);
    hud->ExitInMenu();
    dialog->YesClick();
    EXPECT_EQ(exits, 1);
    // The wait was requested during YesClick itself, as no frame has run since; the menu is looked
    // for after the next one.
    EXPECT_EQ(slept, 500);
    Frame();
    EXPECT_TRUE(GameObject::Find("MenuMarker"));
}

TEST_F(UIGameTest, WakingRunsTheGameHidesTheBannerAndSwapsFourTexts) {
    GameObject* root = content::ui_kit::Panel("Root", nullptr);
    // The root stays inactive while its children are made and the component is added, so UIGame
    // first wakes at SetActive(true), with the banner and labels already in place.
    root->SetActive(false);
    GameObject* banner = content::ui_kit::Panel("Banner", root->transform());
    // The last pair maps to itself: "Auto aim!" differs from "Auto aim" by one character and must
    // stay, so a text is swapped on a full match, not on a part.
    const std::pair<const char*, const char*> texts[] = {{"You don't have quests", "你没有任务"},
                                                         {"Achievments", "成就"},
                                                         {"Auto aim", "自动瞄准"},
                                                         {"PLEASE WAIT", "请稍后"},
                                                         {"Auto aim!", "Auto aim!"}};
    std::vector<Text*> labels;
    for (const auto& [english, shown] : texts) {
        GameObject* hidden = content::ui_kit::Panel("Page", root->transform());
        hidden->SetActive(false);   // inactive texts are swapped too
        labels.push_back(content::ui_kit::Label("Label", hidden->transform(), english, Vector2(0.5f, 0.5f),
                                                Vector2(0, 0), Vector2(100, 20)));
    }
    root->AddComponent<UIGame>();
    // Time is stopped first, so a scale of 1 afterwards can come only from the HUD waking.
    GameplayUtils::PauseGame();
    root->SetActive(true);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(banner->activeSelf());
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text, texts[i].second);
}

} // namespace
} // namespace game
