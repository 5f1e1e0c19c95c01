// Level select: one button per level from the template, level 1 always playable, locked
// levels' buttons disabled, and a chosen level loading "Game" half a second after the
// loading panel opens.
#include "ui/menus/level_select_manager.h"

#include <gtest/gtest.h>

#include "content/ui_kit.h"
#include "core/scenes/m_application.h"
#include "platform/ui/button.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/menus/menu_panel_manager.h"

namespace game {
namespace {

// Builds a level grid from a template button and checks what the stored profile does to it, then
// follows a choice through to the scene load. LevelsProfile must be filled before Build, because
// switching the grid on creates the buttons and reads the profile. A choice sets the current
// level, opens the loading panel through MenuPanelManager and loads the scene after a delay, so
// the tests step frames to either side of that delay.
class LevelSelectTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("Game", 1, [](Scene&) { GameObject::Create("GameMarker"); });
        canvas = content::ui_kit::MakeCanvas();
        panels = canvas->AddComponent<MenuPanelManager>();
        loading = content::ui_kit::Panel("Loading", canvas->transform())->AddComponent<Animator>();
        loading->gameObject()->SetActive(false);
    }
    // Wires the template and the manager under a switched-off grid, then switches it on; the
    // buttons exist when this returns, without a frame in between.
    LevelSelectManager* Build(int levels) {
        GameObject* grid = content::ui_kit::Panel("Grid", canvas->transform());
        grid->SetActive(false);
        Button* sample = content::ui_kit::MakeButton("LevelButton", grid->transform(), "", Vector2(0, 0), Vector2(0, 0));
        auto* button = sample->gameObject()->AddComponent<LevelButtonController>();
        button->Button = sample;
        // The argument true includes inactive objects. The grid is off here, so a search of active
        // children alone would find no label.
        button->LevelText = sample->GetComponentInChildren<Text>(true);
        // Three stars, all off, set the most a button can show: a stored count of 5 lights 3.
        for (int i = 0; i < 3; ++i) {
            GameObject* star = GameObject::Create("Star", sample->transform());
            star->SetActive(false);
            button->Stars.push_back(star);
        }
        // Bound by method name on the template, so the buttons made from it carry the binding; the
        // click test relies on that.
        sample->onClick.AddPersistentListener(button, "SelectLevel");
        sample->gameObject()->SetActive(false);
        auto* select = grid->AddComponent<LevelSelectManager>();
        select->MenuPanelManager = panels;
        select->LoadingPanel = loading;
        select->LevelButtonTemplate = button;
        select->LevelsCount = levels;
        grid->SetActive(true);
        return select;
    }
    // Counts the stars' own active flags, so the result does not depend on whether the grid is
    // visible.
    static int Stars(LevelButtonController* button) {
        int shown = 0;
        for (auto& star : button->Stars) shown += star->activeSelf() ? 1 : 0;
        return shown;
    }
    GameObject* canvas = nullptr;
    MenuPanelManager* panels = nullptr;
    Animator* loading = nullptr;
};

TEST_F(LevelSelectTest, AFreshProfileHasLevelOneOpenAndTheRestLocked) {
    LevelsProfile::SetLevelInfo(2, {5, true});   // more stars than the button has
    LevelSelectManager* select = Build(10);
    ASSERT_EQ(select->Buttons().size(), 10u);
    for (int level = 1; level <= 10; ++level) {
        // Levels count from 1, the button list from 0.
        LevelButtonController* button = select->Buttons()[static_cast<std::size_t>(level - 1)].get();
        EXPECT_EQ(button->LevelText->text, std::to_string(level));
        // Level 1 is open without being stored, level 2 because it was stored as available above;
        // the other eight are locked.
        EXPECT_EQ(button->Button->interactable(), level <= 2) << level;
        EXPECT_EQ(Stars(button), level == 2 ? 3 : 0) << level;
        // The template is off, so each button has to be switched on after it is made.
        EXPECT_TRUE(button->gameObject()->activeSelf());
    }
    // Building the grid also writes to the profile: level 1 is recorded as available, not just
    // shown so.
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).IsAvailable) << "stored";
}

TEST_F(LevelSelectTest, ChoosingALevelShowsTheLoadingPanelAndLoadsTheGameHalfASecondLater) {
    LevelSelectManager* select = Build(3);
    Frame();
    select->Buttons()[0]->Button->onClick.Invoke();
    EXPECT_EQ(MApplication::CurrentLevel(), 1);
    EXPECT_EQ(panels->GetCurrentPanel(), loading);
    Frames(20);   // 0.4 s
    EXPECT_FALSE(GameObject::Find("GameMarker"));
    // 30 frames of 0.02 s make 0.6 s, past the half second that the check at 0.4 s was short of.
    Frames(10);
    EXPECT_TRUE(GameObject::Find("GameMarker"));
}

TEST_F(LevelSelectTest, ALockedLevelCannotBeChosen) {
    LevelSelectManager* select = Build(3);
    Frame();
    // SelectLevel has to check the lock itself, since a direct call passes by the button's
    // disabled state.
    select->Buttons()[2]->SelectLevel();   // its button is disabled; called directly
    // 0.8 s, longer than the loading delay, so a load started by mistake would have shown up.
    Frames(40);
    EXPECT_NE(panels->GetCurrentPanel(), loading);
    EXPECT_FALSE(GameObject::Find("GameMarker"));
}

} // namespace
} // namespace game
