// A quest's dialogues (its start and end lines, and its tasks' own) play through the dialogue
// manager: queued by name one at a time, typed out with the game frozen, and the game's time
// back at 1 once the last one ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/dialogs/dialog_manager.h"
#include "tests/progression/quests/quest_fixture.h"

namespace {

using namespace game;
using platform::Vector3;

// Runs quests whose dialogues are given as JSON text and follows them through the dialogue
// manager. A test builds the text here, hands the quests to the event manager, starts them and
// taps through what plays, watching the queue, the log and the time scale. The dialogue manager
// must exist before a quest starts, which is why the fixture creates it during set-up. Names and
// lines go into the text without escaping, so they must not contain quotes or backslashes.
std::string Dialogue(const std::string& name, const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string text = "{\"DialogName\":\"" + name + "\",\"SaveDialog\":false,\"Replics\":[";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "," : "") + std::string("{\"Actor\":\"") + lines[i].first + "\",\"Replica\":\"" + lines[i].second + "\"}";
    return text + "]}";
}

class QuestDialoguesTest : public fixtures::QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        dialogs = GameObject::Create("DialogManager")->AddComponent<DialogManager>();
    }
    // An empty string stands for nothing playing, and PlayThrough relies on that to stop.
    std::string Playing() const {
        const Dialog* dialog = dialogs->CurrentDialog();
        return dialog ? dialog->DialogName : std::string();
    }
    // Taps continue until the dialogue playing now has closed (typing a frame between taps).
    void PlayThrough() {
        const std::string name = Playing();
        // The loop ends once the name changes, whether the next dialogue took over or none is
        // left, so dialogues that follow each other need different names. The limit of 100 taps
        // turns a dialogue that never closes into a failed check instead of an endless run.
        for (int tap = 0; tap < 100 && Playing() == name && !name.empty(); ++tap) {
            Frame();
            dialogs->Continue();
            Frame();
        }
    }

    DialogManager* dialogs = nullptr;
};

TEST_F(QuestDialoguesTest, AQuestsDialoguesPlayInTurnWithTheGameFrozenAndItsTimeBackAtTheEnd) {
    auto first = Reach({10, 0, 0});
    first->DialogData = Dialogue("ToThePost", {{"Coach", "The lamp post, go!"}});
    first->EndDialogData = Dialogue("AtThePost", {{"Coach", "Well run."}});
    auto quest = Quest("Morning talk", {first});
    quest->StartDialog = Dialogue("Hello", {{"Coach", "Morning!"}, {"Hero", "Morning, coach."}});
    quest->EndDialog = Dialogue("Bye", {{"Coach", "Same time tomorrow."}});
    auto echo = Quest("Echo", {Reach({20, 0, 0})});
    echo->StartDialog = Dialogue("Hello", {{"Echo", "A second hello"}});
    auto shortText = Quest("Quiet", {Reach({30, 0, 0})});
    shortText->StartDialog = "{}";   // two characters: no dialogue
    // The quests are written out as text here and read back as copies, so every dialogue has to be
    // set before this call, and the test then starts the copies it gets from Read.
    Manager({quest, echo, shortText});

    ASSERT_TRUE(events->StartQwest(Read("Morning talk")));
    EXPECT_EQ(Playing(), "Hello") << "the quest's own start dialogue first";
    // The count includes the dialogue now playing: "Hello" and "ToThePost" make 2.
    EXPECT_EQ(dialogs->QueuedCount(), 2u) << "then its first task's";
    EXPECT_EQ(platform::Time::timeScale, 0.0f) << "the game is frozen while it plays";
    ASSERT_TRUE(events->StartQwest(Read("Echo")));
    ASSERT_TRUE(events->StartQwest(Read("Quiet")));
    EXPECT_EQ(dialogs->QueuedCount(), 2u) << "a dialogue of a name already queued is dropped, a short text is none";

    PlayThrough();
    EXPECT_TRUE(log.Contains("Dialog: Coach: Morning!"));
    EXPECT_TRUE(log.Contains("Dialog: Hero: Morning, coach."));
    // The second "Hello" was discarded for good, not held back until the first had closed.
    EXPECT_FALSE(log.ContainsSubstring("A second hello"));
    EXPECT_EQ(Playing(), "ToThePost");
    EXPECT_EQ(platform::Time::timeScale, 0.0f) << "the next dialogue keeps the game frozen";
    PlayThrough();
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(platform::Time::timeScale, 1.0f) << "the last one gives the game its time back";

    // Completing: the task's end lines, then the quest's.
    ReachCurrentPoint("Morning talk");
    EXPECT_FALSE(Active("Morning talk"));
    EXPECT_EQ(Playing(), "AtThePost");
    // Again the one playing is counted, with "Bye" waiting behind it.
    EXPECT_EQ(dialogs->QueuedCount(), 2u);
    PlayThrough();
    EXPECT_EQ(Playing(), "Bye");
    PlayThrough();
    EXPECT_TRUE(log.Contains("Dialog: Coach: Same time tomorrow."));
    EXPECT_TRUE(log.Contains("Dialog \"Bye\" closed"));
    EXPECT_EQ(dialogs->QueuedCount(), 0u);
    EXPECT_EQ(platform::Time::timeScale, 1.0f);
}

TEST_F(QuestDialoguesTest, AQuestsDialogueWithoutADialogueManagerIsLoggedAndTheQuestRunsOn) {
    // Removed at once, so that it is gone before the quest starts. From here on `dialogs` points
    // to a destroyed object, and Playing and PlayThrough must not be used in this test.
    Object::DestroyImmediate(dialogs->gameObject());
    auto quest = Quest("Alone", {Reach({10, 0, 0})});
    quest->StartDialog = Dialogue("Nobody", {{"Coach", "Anyone?"}});
    Manager({quest});
    ASSERT_TRUE(events->StartQwest(Read("Alone")));
    EXPECT_TRUE(log.ContainsSubstring("no dialogue manager"));
    // With nobody to play the dialogue, the game must not be left frozen, as no closing dialogue
    // would ever release it.
    EXPECT_EQ(platform::Time::timeScale, 1.0f);
    ReachCurrentPoint("Alone");
    EXPECT_FALSE(Active("Alone"));
}

} // namespace
