// One panel at a time: opening, the menu buttons' toggle, a panel that asks to open another
// while it opens, the quest panel's companion, and the new game's reset of the saves.
#include "ui/menus/menu_panel_manager.h"

#include <gtest/gtest.h>

#include "content/ui_kit.h"
#include "core/saved_data/base_profile.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/settings/setting_on_enable.h"

namespace game {
namespace {

// Opens another panel from its own enable, as a careless panel script would.
class GreedyPanel : public Behaviour {
    COMPONENT(GreedyPanel)
public:
    // Both references are empty until a test sets them, and OnEnable does nothing without both.
    Ref<MenuPanelManager> panels;
    Ref<Animator> other;
    void OnEnable() override {
        if (panels && other) panels->OpenPanel(other.get());
    }
};

// Four switched-off panels on one canvas, with a manager that opens the first of them when the
// canvas starts. Tests ask the manager for a panel, then check three things that must agree: the
// current panel, the number of active panels and the animator's "Open" flag.
class MenuPanelsTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = content::ui_kit::MakeCanvas();
        sound = canvas->AddComponent<AudioSource>();
        sound->playOnAwake = false;
        sound->set_clip(AudioClip::FromLength("Click", 0.2f));
        panels = canvas->AddComponent<MenuPanelManager>();
        // The tests pick panels by this order: 0 Main, 1 Levels, 2 Settings, 3 QuestPanel. The
        // quest panel's name matters, as it is the one that gets the companion.
        for (const char* name : {"Main", "Levels", "Settings", "QuestPanel"}) all.push_back(Panel(name));
        // Must be set before the frames below, in which the manager opens it.
        panels->FirstOpen = all[0];
        Frames(2);   // the panels' animators start
    }
    Animator* Panel(const std::string& name) {
        GameObject* panel = content::ui_kit::Panel(name, canvas->transform());
        auto* animator = panel->AddComponent<Animator>();
        // The controller supplies the "Open" parameter that the tests read back.
        animator->set_runtimeAnimatorController(content::ui_kit::PanelController());
        panel->SetActive(false);
        return animator;
    }
    // Reads each panel's own flag; any result other than 1 after an opening means that two panels
    // overlap or none is left.
    int ActivePanels() const {
        int active = 0;
        for (Animator* panel : all) active += panel->gameObject()->activeSelf() ? 1 : 0;
        return active;
    }
    // Counts every click since the journal began, so a test must compare two readings and not use
    // the number alone.
    int Plays() const { return static_cast<int>(AudioJournal::PlaysOf("Click").size()); }

    GameObject* canvas = nullptr;
    AudioSource* sound = nullptr;
    MenuPanelManager* panels = nullptr;
    std::vector<Animator*> all;
};

TEST_F(MenuPanelsTest, OpeningShowsOnePanelAndTheSameOneAgainChangesNothing) {
    EXPECT_EQ(panels->GetCurrentPanel(), all[0]) << "the first panel opens when the canvas starts";
    // The panels are opened in the order 1, 2, 2, 0. The repeated 2 is already current, so it adds
    // no click; the others add one each.
    struct Step {
        int open;
        int playsAdded;
    } steps[] = {{1, 1}, {2, 1}, {2, 0}, {0, 1}};
    for (const Step& s : steps) {
        const int plays = Plays();
        panels->OpenPanel(all[static_cast<std::size_t>(s.open)]);
        Frame();
        EXPECT_EQ(panels->GetCurrentPanel(), all[static_cast<std::size_t>(s.open)]);
        EXPECT_EQ(ActivePanels(), 1);
        EXPECT_TRUE(all[static_cast<std::size_t>(s.open)]->GetBool("Open"));
        EXPECT_EQ(Plays() - plays, s.playsAdded) << s.open;
    }
    EXPECT_TRUE(log.ContainsSubstring("Panel: Main"));
}

TEST_F(MenuPanelsTest, TheSameMenuButtonTwiceReturnsToTheFirstPanel) {
    // Unlike OpenPanel, a second SwitchPanel to the current panel does not leave things as they
    // are but goes back to FirstOpen.
    panels->SwitchPanel(all[2]);
    Frame();
    EXPECT_EQ(panels->GetCurrentPanel(), all[2]);
    EXPECT_FALSE(all[2]->GetBool("Open")) << "the toggle opens with Open false";
    EXPECT_FALSE(all[0]->gameObject()->activeSelf());
    panels->SwitchPanel(all[2]);
    Frame();
    EXPECT_EQ(panels->GetCurrentPanel(), all[0]);
    EXPECT_FALSE(all[2]->gameObject()->activeSelf());
    EXPECT_EQ(ActivePanels(), 1);
}

// A panel that opens another from its own enable is refused: never two panels at once.
TEST_F(MenuPanelsTest, APanelAskedToOpenWhileAnotherOpensIsRefused) {
    // Added while the Levels panel is off, so its OnEnable waits until OpenPanel switches the
    // panel on, when both references are set.
    auto* greedy = all[1]->gameObject()->AddComponent<GreedyPanel>();
    greedy->panels = panels;
    greedy->other = all[2];
    // This call is entered a second time from within: switching Levels on runs OnEnable, which
    // asks for Settings before Levels has finished opening. The inner request is dropped, not
    // queued, so Levels is still current a frame later.
    panels->OpenPanel(all[1]);
    Frame();
    EXPECT_EQ(panels->GetCurrentPanel(), all[1]);
    EXPECT_EQ(ActivePanels(), 1);
    EXPECT_TRUE(log.ContainsSubstring("MenuPanelManager: 'Settings' asked to open while 'Levels' opens; refused"));
    // The refusal lasts only as long as the opening itself; if the manager stayed marked as busy,
    // no panel could be opened after this.
    panels->OpenPanel(all[2]);   // afterwards it opens as usual
    EXPECT_EQ(panels->GetCurrentPanel(), all[2]);
    EXPECT_EQ(ActivePanels(), 1);
    panels->OpenPanel(nullptr);   // nothing to open: nothing changes
    EXPECT_EQ(panels->GetCurrentPanel(), all[2]);
}

TEST_F(MenuPanelsTest, TheQuestPanelGetsItsCompanionOnce) {
    panels->OpenPanel(all[3]);
    panels->OpenPanel(all[0]);
    // Reaches the quest panel a second time and by the other method, so both ways of opening must
    // notice that the companion is already there.
    panels->SwitchPanel(all[3]);
    EXPECT_EQ(all[3]->gameObject()->GetComponents<QuestPanalOpen>().size(), 1u);
    // Other panels get no companion.
    EXPECT_FALSE(all[1]->GetComponent<QuestPanalOpen>());
}

TEST_F(MenuPanelsTest, ResettingTheSavesKeepsTheSettings) {
    // Stored first, so that the missing key afterwards proves the reset removed it.
    BaseProfile::StoreValue<int>(1234, "MoneyPlayerInfo");
    // The music volume lives in the same saved data, so the reset has to carry it over the wipe.
    BaseProfile::set_MusicVolume(0.25f);
    panels->ResetSaves();
    EXPECT_FALSE(BaseProfile::HasKey("MoneyPlayerInfo"));
    EXPECT_FLOAT_EQ(BaseProfile::MusicVolume(), 0.25f);
}

} // namespace
} // namespace game
