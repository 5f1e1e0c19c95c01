// The quest list's text: what the writer writes reads back as the same quests, and a damaged
// entry leaves out that quest alone, with a line naming it.
#include <gtest/gtest.h>

#include "tests/progression/quests/quest_fixture.h"

namespace {

using namespace game;
using platform::Vector3;

// The fixture adds nothing of its own. It gives these tests a suite name and the shared helpers
// for building quests, waking a manager and reading the log.
class QwestListTest : public fixtures::QuestTest {};

TEST_F(QwestListTest, EveryTaskKindAndTheTreeReadBackAsWritten) {
    auto collect = std::make_shared<CollectItemsTask>();
    collect->InitialCountToCollect = 4;
    collect->PickupType = QwestPickupType::Note_book;
    collect->TargetFaction = Faction::Yakuza;
    collect->MarksCount = 3;
    collect->MarksTypeNPC = "Kill";
    collect->MarksTypePickUp = "Pickup";
    auto combo = std::make_shared<ComboTask>();
    combo->WeaponDependent = false;
    combo->RequiredWeapon = WeaponNameList::Shotgun;
    combo->RequiredComboCount = 7;
    auto counter = std::make_shared<CounterTask>();
    counter->TaskChecksCount = 2;
    // This link points back to an earlier task of the same quest, so the text has to carry a
    // reference and the reader has to find the task it has already made, not build a second one.
    counter->ReturnTask = collect;
    auto drive = std::make_shared<DriveToPointTask>();
    // The fractions used in this test, such as 1.5, 3.25 and -2.5, are exact in binary, so
    // rounding cannot make the two texts differ.
    drive->PointPosition = Vector3(1.5f, -2, 3.25f);
    drive->SpecificVehicleName = VehicleList::Bigfoot;
    drive->VehicleType = VehicleType::Motorbike;
    drive->PointRadius = 6;
    auto leave = std::make_shared<LeaveACarAtPointTask>();
    leave->Range = 9;
    // The dialog is itself JSON held in a string, so its quotes must be escaped on writing and
    // come back unchanged.
    leave->AtPointDialog = "{\"DialogName\":\"x\"}";
    auto massacre = std::make_shared<MassacreTask>();
    massacre->WeaponItemID = 12;
    massacre->RequiredVictimsCount = 8;
    auto reach = Reach({4, 5, 6});
    reach->AdditionalPointRadius = 1.25f;
    // Quotes and a line break are characters that would end or spoil a JSON string if they were
    // written as they are.
    reach->TaskText = "Go \"there\"\n";
    reach->AdditionalTimer = 15;
    auto steal = std::make_shared<StealAVehicleTask>();
    steal->SpecificVehicleName = VehicleList::Van;
    steal->countVisualMarks = 5;
    steal->markVisualType = "Car";
    auto plain = std::make_shared<BaseTask>();
    auto root = Quest("Root", {collect, combo, counter, drive, leave, massacre, reach, steal, plain});
    root->TimerValue = 90;
    // The values run in the order of the members: experience 10, then the amount 20, which the
    // flag after it turns from money into gems. The last part is a list of changes by faction.
    root->Rewards = {10, 20, true, 3, {{Faction::Police, -2.5f}}};
    root->StartPosition = Vector3(7, 8, 9);
    root->MMMarkId = 2;
    auto child = Quest("Child", {Reach({0, 0, 0})});
    child->RepeatableQuest = true;
    Child(root, child);

    const std::string text = QwestList::Write({root, child});
    const auto read = QwestList::Read(text);
    ASSERT_EQ(read.size(), 2u);
    // Equal texts show that reading loses nothing that was written, but a member the writer forgot
    // would be absent from both. The checks below therefore look at the objects themselves.
    EXPECT_EQ(QwestList::Write(read), text) << "the text reads back to the same quests";
    const Qwest& r = *read[0];
    ASSERT_EQ(r.TasksList.size(), 9u);
    const char* kinds[] = {"CollectItemsTask", "ComboTask", "CounterTask", "DriveToPointTask", "LeaveACarAtPointTask",
                           "MassacreTask", "ReachPointTask", "StealAVehicleTask", "BaseTask"};
    // The kinds stand in the order in which the tasks were given to the root quest. The plain
    // BaseTask comes last and shows that the base class has a type name of its own in the text.
    for (int i = 0; i < 9; ++i) EXPECT_STREQ(r.TasksList[static_cast<std::size_t>(i)]->ClassName(), kinds[i]);
    EXPECT_EQ(r.TasksList[0]->NextTask, r.TasksList[1]) << "links are the same objects";
    // The link forward is a shared pointer and the link back is a weak one, hence the lock. Two
    // shared links would keep a pair of neighbours alive for good.
    EXPECT_EQ(r.TasksList[1]->PrevTask.lock(), r.TasksList[0]);
    EXPECT_EQ(dynamic_cast<CounterTask&>(*r.TasksList[2]).ReturnTask.lock(), r.TasksList[0]);
    EXPECT_EQ(dynamic_cast<ReachPointTask&>(*r.TasksList[6]).TaskText, "Go \"there\"\n");
    // The tree follows the same rule as the tasks: a quest owns its children through QwestTree,
    // and a child refers to its parent weakly. The parent has to stay in the list for the lock to
    // give anything.
    EXPECT_EQ(read[1]->ParentQwest.lock(), read[0]);
    EXPECT_EQ(r.QwestTree, std::vector<std::shared_ptr<Qwest>>{read[1]});
    EXPECT_EQ(r.Rewards.RelationRewards.size(), 1u);
    EXPECT_EQ(r.Rewards.RelationRewards[0].Faction, Faction::Police);
}

TEST_F(QwestListTest, ADamagedEntryLeavesOutThatQuestAndKeepsTheOthers) {
    // The healthy entry has no "$id" and leaves out most members, so it also shows that a short
    // entry is accepted.
    const std::string good =
        "{\"Name\":\"Good\",\"TasksList\":[{\"$type\":\"Game.GlobalComponent.Qwest.ReachPointTask\",\"PointPosition\":{\"x\":1,\"y\":0,\"z\":2}}]}";
    // The extra text is put right after the type member, so it must be empty or begin with a
    // comma.
    auto task = [](const std::string& more) {
        return "\"TasksList\":[{\"$type\":\"Game.GlobalComponent.Qwest.ReachPointTask\"" + more + "}]";
    };
    const struct {
        const char* name;
        std::string list;
        // Two cases spoil the whole text and keep nothing. In the others a healthy quest stands
        // before or after the bad entry, so the reader must both keep what it has and go on. Of
        // two entries with the same name the first stays. The number 3000000000 is too large
        // because a signed 32-bit integer ends at 2147483647, and the loop is a quest that names
        // itself as its parent.
        std::vector<std::string> kept;
        const char* logged;
    } cases[] = {
        {"not JSON", "[{\"Name\":", {}, "not JSON"},
        {"not a list", "{\"Name\":\"Good\"}", {}, "not a JSON array"},
        {"an unknown task type", "[" + good + ",{\"Name\":\"Bad\",\"TasksList\":[{\"$type\":\"Game.GlobalComponent.Qwest.FlyTask\"}]}]",
         {"Good"}, "\"Bad\" is left out: an unknown task type"},
        {"a task without a type", "[{\"Name\":\"Bad\",\"TasksList\":[{\"TaskText\":\"x\"}]}," + good + "]", {"Good"}, "without \"$type\""},
        {"no tasks", "[{\"Name\":\"Bad\",\"TasksList\":[]}," + good + "]", {"Good"}, "\"Bad\" is left out: it has no tasks"},
        {"no task list at all", "[{\"Name\":\"Bad\"}," + good + "]", {"Good"}, "it has no tasks"},
        {"a parent that is not in the list", "[" + good + ",{\"Name\":\"Bad\",\"ParentQwest\":{\"$ref\":\"9\"}," + task("") + "}]",
         {"Good"}, "a reference to an unknown quest"},
        {"a loop in the tree",
         "[{\"$id\":\"1\",\"Name\":\"Bad\",\"ParentQwest\":{\"$ref\":\"1\"}," + task("") + "}," + good + "]", {"Good"},
         "its tree is a loop"},
        {"a duplicate name", "[" + good + "," + good + "]", {"Good"}, "its name is taken"},
        {"a number of the wrong kind", "[{\"Name\":\"Bad\",\"TimerValue\":\"soon\"," + task("") + "}," + good + "]", {"Good"},
         "\"TimerValue\" is not a number"},
        {"a vector of the wrong kind", "[{\"Name\":\"Bad\"," + task(",\"PointPosition\":5") + "}," + good + "]", {"Good"},
         "\"PointPosition\" is not a vector"},
        {"an integer out of range", "[{\"Name\":\"Bad\",\"MMMarkId\":3000000000," + task("") + "}," + good + "]", {"Good"},
         "not a 32-bit integer"},
        {"an unknown member name", "[{\"Name\":\"Bad\",\"TasksList\":[{\"$type\":\"Game.GlobalComponent.Qwest.StealAVehicleTask\",\"SpecificVehicleName\":\"Rocket\"}]}," + good + "]",
         {"Good"}, "\"Rocket\" is not a member"},
        {"a null entry", "[null," + good + "]", {"Good"}, "it is null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, otherwise a line left by an earlier case could satisfy
        // the check.
        log.Clear();
        std::vector<std::string> kept;
        for (const auto& quest : QwestList::Read(c.list)) kept.push_back(quest->Name);
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(log.ContainsSubstring(c.logged));
    }
}

TEST_F(QwestListTest, AChildOfALeftOutQuestIsLeftOutToo) {
    auto parent = Quest("Parent", {Reach({0, 0, 0})});
    auto child = Quest("Child", {Reach({1, 0, 0})});
    auto other = Quest("Other", {Reach({2, 0, 0})});
    Child(parent, child);
    // Parent is written first, so the first type name in the text belongs to its task. The text of
    // the child stays whole, and the lost parent is the one reason for leaving it out.
    std::string text = QwestList::Write({parent, child, other});
    // Damage the parent only: its first task's type.
    const std::string type = "Game.GlobalComponent.Qwest.ReachPointTask";
    // Just the first match is replaced. If the type name were not in the text, replace would throw
    // on the position that find returns, so the test could not pass with an undamaged list.
    text.replace(text.find(type), type.size(), "Game.GlobalComponent.Qwest.Nothing");
    std::vector<std::string> kept;
    for (const auto& quest : QwestList::Read(text)) kept.push_back(quest->Name);
    EXPECT_EQ(kept, std::vector<std::string>{"Other"});
    // Manager is given the damaged text itself here, not quest objects, so the manager's own
    // loading goes through the same reader.
    Manager(text);
    EXPECT_TRUE(Available("Other")) << "the game goes on with the rest";
}

} // namespace
