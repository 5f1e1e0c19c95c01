// Dialogues are typed out a character a frame with the game frozen, advanced by the panel's
// continue control, queued one at a time by name, and always give the game its time back.
#include <gtest/gtest.h>

#include <string>

#include "content/ui_kit.h"
#include "platform/ui/text.h"
#include "progression/dialogs/dialog_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/menus/menu_panel_manager.h"

namespace {

using namespace game;

// Sets up a canvas with a menu manager, a HUD panel and a dialogue panel, and a DialogManager
// wired to the panel, its two labels and the menu. The HUD is the panel open when each test
// begins, so a test can tell that a dialogue took its place and later gave it back. The tests
// start dialogues, press Continue() and step frames by hand, then read the label, the time scale
// and the log.
class DialogManagerTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvas = content::ui_kit::MakeCanvas();
        menu = canvas->AddComponent<MenuPanelManager>();
        hud = Panel("Game", canvas);
        GameObject* panel = Panel("Dialog", canvas)->gameObject();
        dialogs = GameObject::Create("DialogManager")->AddComponent<DialogManager>();
        dialogs->DialogPanel = panel;
        dialogs->MenuManager = menu;
        dialogs->DialogText = content::ui_kit::Label("Text", panel->transform(), "", {0.5f, 0.5f}, {0, 0}, {800, 200}, 30);
        dialogs->ActorText = content::ui_kit::Label("Actor", panel->transform(), "", {0.5f, 0.8f}, {0, 0}, {400, 80}, 30);
        menu->FirstOpen = hud;
        // The references and FirstOpen are set before this first frame, after which the menu must
        // have the HUD open. If the assertion below fails, gtest does not run the test body.
        Frame();
        ASSERT_EQ(menu->GetCurrentPanel(), hud);
    }
    // Returns the Animator rather than the object because the menu manager reports its current
    // panel as an Animator. The panel starts inactive, so it is up to the menu to show it.
    Animator* Panel(const std::string& name, GameObject* canvas) {
        GameObject* panel = content::ui_kit::Panel(name, canvas->transform());
        auto* animator = panel->AddComponent<Animator>();
        animator->set_runtimeAnimatorController(content::ui_kit::PanelController());
        panel->SetActive(false);
        return animator;
    }
    std::string Shown() const { return dialogs->DialogText->text; }

    MenuPanelManager* menu = nullptr;
    Animator* hud = nullptr;
    DialogManager* dialogs = nullptr;
};

// The lengths matter to the frame counts below: "Hello" has five characters and "Hi" two.
const char* kTwoLines = R"({"DialogName":"Meeting","SaveDialog":false,"Replics":[)"
                        R"({"Actor":"Guide","Replica":"Hello"},{"Actor":"Hero","Replica":"Hi"}]})";

TEST_F(DialogManagerTest, LinesAreTypedOutFrozenThenSkippedAndTheGameRunsAgain) {
    dialogs->StartDialog(std::string(kTwoLines));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(menu->GetCurrentPanel(), dialogs->DialogPanel->GetComponent<Animator>());
    EXPECT_EQ(dialogs->ActorText->text, "Guide");
    // StartDialog types the first character itself, before a frame has passed, so n frames later n
    // + 1 characters show: "H" now, "He" after one frame.
    EXPECT_EQ(Shown(), "H");
    Frame();
    EXPECT_EQ(Shown(), "He") << "one character a frame, with the game frozen";
    // Continue while typing shows the whole line at once; the next press goes on.
    dialogs->Continue();
    Frame();
    EXPECT_EQ(Shown(), "Hello");
    EXPECT_TRUE(dialogs->LineFinished());
    Frames(5);
    EXPECT_EQ(Shown(), "Hello") << "a whole line waits for the player";
    dialogs->Continue();
    Frames(2);
    EXPECT_EQ(dialogs->LineIndex(), 1);
    EXPECT_EQ(dialogs->ActorText->text, "Hero");
    // "Hi" needs only two characters, so three frames are more than enough to finish it and the
    // next press ends the dialogue instead of completing the line.
    Frames(3);
    EXPECT_EQ(Shown(), "Hi");
    EXPECT_EQ(Time::timeScale, 0.0f);
    dialogs->Continue();
    Frames(2);
    EXPECT_EQ(dialogs->CurrentDialog(), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f) << "the time scale is given back";
    // The time scale is back before the menu is checked; the return to the HUD is given two more
    // frames.
    Frames(2);
    EXPECT_EQ(menu->GetCurrentPanel(), hud) << "the panel open before comes back";
    EXPECT_TRUE(log.ContainsSubstring("Dialog: Guide: Hello"));
    EXPECT_TRUE(log.ContainsSubstring("Dialog \"Meeting\" closed"));
}

// The playing dialogue stays at the head of the queue and counts in QueuedCount(). Starting A, B,
// B, A therefore leaves two entries, A playing and B waiting, because a name already queued is
// refused.
TEST_F(DialogManagerTest, ADialogueOfTheNameQueuedIsDroppedAndTheNextStartsWhenOneEnds) {
    Dialog first;
    first.DialogName = "A";
    first.Replics = {{"X", "one"}};
    Dialog second = first;
    second.DialogName = "B";
    second.Replics = {{"Y", "two"}};
    dialogs->StartDialog(first);
    dialogs->StartDialog(second);
    dialogs->StartDialog(second);
    dialogs->StartDialog(first);   // the playing one is queued first: dropped too
    EXPECT_EQ(dialogs->QueuedCount(), 2u);
    // Typing "one" takes two frames after the start, so after five the line is whole and a single
    // press is enough to move on.
    Frames(5);
    dialogs->Continue();           // "one" is whole: next line, i.e. the end
    Frames(2);
    ASSERT_NE(dialogs->CurrentDialog(), nullptr);
    EXPECT_EQ(dialogs->CurrentDialog()->DialogName, "B");
    EXPECT_EQ(Time::timeScale, 0.0f) << "the next dialogue freezes the game again";
    dialogs->ExitFromDialog();
    // ExitFromDialog() takes effect within the call: B leaves the queue and time runs again with
    // no frame in between.
    EXPECT_EQ(dialogs->QueuedCount(), 0u);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(DialogManagerTest, ALineStillTypedNeedsTwoPressesAWholeLineOneAndAnEmptyLineCountsAsWhole) {
    struct Case {
        const char* name;
        const char* replica;
        int framesBefore;
        int pressesToEnd;
    };
    // After one frame "a long line" shows two of its eleven characters, so one press completes it
    // and a second ends it. "ab" is whole long before ten frames are over, and an empty line has
    // nothing to type; both end on the first press.
    const Case cases[] = {{"typing", "a long line", 1, 2}, {"whole", "ab", 10, 1}, {"empty", "", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog;
        dialog.DialogName = c.name;
        dialog.Replics = {{"A", c.replica}};
        dialogs->StartDialog(dialog);
        Frames(c.framesBefore);
        int presses = 0;
        // The limit of five presses keeps a dialogue that never ends from hanging the test; the
        // count then fails the comparison below.
        while (dialogs->CurrentDialog() && presses < 5) {
            dialogs->Continue();
            ++presses;
            Frames(2);
        }
        EXPECT_EQ(presses, c.pressesToEnd);
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
}

TEST_F(DialogManagerTest, ATextThatIsNotADialogueIsLoggedAndNothingFreezes) {
    // This text is well-formed JSON, so its length of over 1,048,576 characters is the reason left
    // to refuse it.
    const std::string huge = std::string(R"({"DialogName":"Big","Replics":[{"Actor":"A","Replica":")") +
                             std::string(1024 * 1024, 'x') + "\"}]}";
    const std::string texts[] = {"not json at all", "[1, 2]", R"({"DialogName":"Silent","Replics":[]})",
                                 R"({"DialogName":"Odd","Replics":"none"})", huge};
    for (const std::string& text : texts) {
        dialogs->StartDialog(text);
        EXPECT_EQ(dialogs->CurrentDialog(), nullptr) << text.substr(0, 40);
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
    // The log is read once after the loop, so these lines show that each kind of refusal occurred,
    // not which text caused it.
    EXPECT_TRUE(log.ContainsSubstring("a dialogue that does not read is skipped"));
    EXPECT_TRUE(log.ContainsSubstring("has no line; skipped"));
    EXPECT_TRUE(log.ContainsSubstring("characters is longer than"));
    Object::Destroy(dialogs->gameObject());
    // Destroyed objects go when a frame passes, so Instance() is asked only after this one.
    Frame();
    try {
        DialogManager::Instance();
        ADD_FAILURE() << "no manager is left";
    } catch (const Failure& e) {
        EXPECT_STREQ(e.what(), "DialogController is not initialized");
    }
}

} // namespace
