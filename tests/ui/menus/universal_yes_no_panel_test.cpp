// The yes/no dialog: what an offer shows, the answer's action running before the dialog hides,
// and the pause it takes only when the game was running.
#include <gtest/gtest.h>

#include "content/ui_kit.h"
#include "content/yes_no_dialog.h"
#include "core/updates/gameplay_utils.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/menus/universal_yes_no_panel.h"

using namespace game;

namespace {

class YesNoDialogTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::ui_kit::MakeCanvas();
        content::BuildYesNoDialog(SceneManager::GetActiveScene());
        dialog = UniversalYesNoPanel::Instance();
        ASSERT_TRUE(dialog);
        Frame();
    }
    void TearDown() override {
        Time::timeScale = 1.0f;
        EngineTest::TearDown();
    }
    bool Tap(const std::string& path) {
        const bool found = UITesting::Click("UI/Canvas/YesNoPanel/Content/" + path);
        for (int i = 0; i < 3; ++i) Frame();
        return found;
    }
    GameObject* Part(const std::string& path) const {
        Transform* part = dialog->transform()->Find(path);
        return part ? part->gameObject() : nullptr;
    }
    UniversalYesNoPanel* dialog = nullptr;
};

TEST_F(YesNoDialogTest, AnOfferShowsItsTextsAndTheTappedAnswerRunsThenHides) {
    ASSERT_TRUE(Part("Content"));
    EXPECT_FALSE(Part("Content")->activeSelf());
    struct Case {
        const char* what;
        const char* header;
        bool disableYes;
        const char* tap;
        int yes, no;       // actions run after the tap
        bool shownAfter;   // a disabled yes button does not answer
    } cases[] = {
        {"yes", "Header", false, "Yes", 1, 0, false},
        {"no", "Header", false, "No", 0, 1, false},
        {"no header", "", false, "Yes", 1, 0, false},
        {"yes disabled", "Header", true, "Yes", 0, 0, true},
    };
    for (const Case& c : cases) {
        int yes = 0, no = 0;
        dialog->DisplayOffer(c.header, "Message", [&] { ++yes; }, [&] { ++no; }, c.disableYes, false);
        EXPECT_TRUE(dialog->IsShown()) << c.what;
        EXPECT_EQ(Part("Content/Header")->activeSelf(), std::string(c.header) != "") << c.what;
        EXPECT_EQ(Part("Content/Header/Text")->GetComponent<Text>()->text, c.header) << c.what;
        EXPECT_EQ(Part("Content/Message")->GetComponent<Text>()->text, "Message") << c.what;
        EXPECT_EQ(Part("Content/Yes")->GetComponent<Button>()->interactable(), !c.disableYes) << c.what;
        Tap(c.tap);
        EXPECT_EQ(yes, c.yes) << c.what;
        EXPECT_EQ(no, c.no) << c.what;
        EXPECT_EQ(dialog->IsShown(), c.shownAfter) << c.what;
        if (dialog->IsShown()) dialog->NoClick();
        EXPECT_FALSE(dialog->currentYesAction) << c.what;   // no answer is left to run later
    }
}

// A second offer replaces the first one's answers; the yes action sees the dialog still shown.
TEST_F(YesNoDialogTest, ANewOfferReplacesThePendingAnswers) {
    int first = 0, second = 0;
    bool shownDuringAction = false;
    dialog->DisplayOffer("First?", [&] { ++first; });
    dialog->DisplayOffer("Second?", [&] {
        ++second;
        shownDuringAction = dialog->IsShown();
    });
    dialog->YesClick();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(shownDuringAction);
    dialog->YesClick();   // nothing pending: nothing runs
    EXPECT_EQ(second, 1);
}

// The dialog pauses a running game and resumes it; a game paused already stays paused.
TEST_F(YesNoDialogTest, ItResumesOnlyAPauseItTookItself) {
    struct Case {
        const char* what;
        bool pausedBefore;
        bool needPause;
        float scaleWhileShown;
        float scaleAfter;
    } cases[] = {
        {"running, pausing asked", false, true, 0.0f, 1.0f},
        {"running, no pause asked", false, false, 1.0f, 1.0f},
        {"paused already", true, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Time::timeScale = 1.0f;
        if (c.pausedBefore) GameplayUtils::PauseGame();
        dialog->DisplayOffer("Pause?", "Message", nullptr, nullptr, false, c.needPause);
        EXPECT_EQ(Time::timeScale, c.scaleWhileShown) << c.what;
        dialog->NoClick();
        EXPECT_EQ(Time::timeScale, c.scaleAfter) << c.what;
        if (c.pausedBefore) GameplayUtils::ResumeGame();
    }
}

} // namespace
