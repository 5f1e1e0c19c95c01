// The quest lifecycle on a small tree: placing by the tree and the saved completions, starting,
// completing with its reward paid once, failing by the countdown, and the start points moved
// at each placing.
#include <gtest/gtest.h>

#include "character/sensors/character_sensor.h"
#include "core/saved_data/base_profile.h"
#include "tests/progression/quests/quest_fixture.h"

namespace {

using namespace game;
using platform::Vector3;

// Each test builds its own quests, gives them to Manager, and from then on looks them up by name
// with Read instead of using the pointers it built.
class QwestLifecycleTest : public fixtures::QuestTest {
protected:
    // Root "A" (a reach point, 100 money), its children "B" and "C", and "D" under "B".
    std::vector<std::shared_ptr<Qwest>> Tree() {
        // Each quest here has a single reach task, so one ReachCurrentPoint call is enough to
        // complete it.
        auto a = Quest("A", {Reach({10, 0, 0})});
        a->Rewards.MoneyReward = 100;
        // The start lies at the origin, so the place expected after the first placing is the bare
        // shift: 0 + 30 along x and 0 - 10 along z.
        a->StartPosition = Vector3(0, 0, 0);
        auto b = Quest("B", {Reach({20, 0, 0})});
        auto c = Quest("C", {Reach({30, 0, 0})});
        auto d = Quest("D", {Reach({40, 0, 0})});
        Child(a, b);
        Child(a, c);
        Child(b, d);
        // The order matters to the tests that compare the list of available quests: parents come
        // before their children, and B before C.
        return {a, b, c, d};
    }
};

TEST_F(QwestLifecycleTest, CompletingARootPlacesItsChildrenAndIsSavedOnce) {
    Manager(Tree());
    EXPECT_TRUE(Available("A"));
    EXPECT_FALSE(Available("B")) << "a child waits for its parent";
    // The start point is fetched while the quest still waits. Once the quest starts, StartPointOf
    // gives null, but this pointer can still be asked whether the object is active, because
    // pooling switches it off and does not destroy it.
    GameObject* start = events->StartPointOf(Read("A").get());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->transform()->position(), Vector3(30, 0, -10)) << "placed 30 along x and 10 back along z";

    // Something else walking in starts nothing; the hero's sensor starts the quest.
    GameObject* passer = GameObject::Create("Passer");
    // OnTriggerEnter is called by hand, so no physics step is needed. The passer goes first,
    // because a successful start takes the start point away and would leave nothing for him to
    // walk into.
    auto* passerCollider = passer->AddComponent<SphereCollider>();
    start->GetComponent<QwestStart>()->OnTriggerEnter(*passerCollider);
    EXPECT_FALSE(Active("A"));
    GameObject* sensor = GameObject::Create("CharacterSensor");
    auto* sensorCollider = sensor->AddComponent<SphereCollider>();
    sensor->AddComponent<CharacterSensor>();
    start->GetComponent<QwestStart>()->OnTriggerEnter(*sensorCollider);
    EXPECT_TRUE(Active("A"));
    EXPECT_EQ(events->MarkedQwest, Read("A"));
    EXPECT_FALSE(start->activeSelf()) << "the start point went back to the pool";
    EXPECT_EQ(events->StartPointOf(Read("A").get()), nullptr);
    EXPECT_FALSE(events->StartQwest(Read("A"))) << "an active quest is not available";

    // The balance is read just before completion, so the checks measure the difference of 100 and
    // do not depend on what the player had at the beginning.
    const int money = PlayerInfoManager::Money();
    ReachCurrentPoint("A");
    EXPECT_FALSE(Active("A"));
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100);
    EXPECT_TRUE(Available("B"));
    EXPECT_TRUE(Available("C"));
    // Completion opens one level of the tree: D hangs under B, which has not been done yet.
    EXPECT_FALSE(Available("D"));
    EXPECT_EQ(events->MarkedQwest, nullptr);
    EXPECT_TRUE(QwestProfile::QwestStatus().contains("A"));

    // Late events and moves reach a completed quest: nothing more is paid.
    Read("A")->MoveToTask(std::shared_ptr<BaseTask>());
    // Three late routes are tried on the finished quest: a move to an empty task, which is how a
    // quest ends, a reach event naming its old task, and a direct call of QwestResolved. Each
    // could pay another 100 if the quest did not count as closed.
    events->Event->PointReachedEvent(Vector3::zero, Read("A")->TasksList[0].get());
    events->QwestResolved(Read("A").get());
    EXPECT_EQ(PlayerInfoManager::Money(), money + 100) << "the reward is paid once";
    // A size of one shows that the children, though opened, are not saved as done.
    EXPECT_EQ(QwestProfile::QwestStatus().size(), 1u);
}

TEST_F(QwestLifecycleTest, TheSavedCompletionsDecideWhatIsPlacedAtWake) {
    const struct {
        const char* name;
        QwestProfile::Status saved;
        // The names are compared as a vector, so their order counts. With A and B saved, C comes
        // from the finished A and D from the finished B, while A and B themselves stay away.
        std::vector<std::string> available;
    } cases[] = {
        {"a new game: the root only", {}, {"A"}},
        {"the root done: its children", {{"A", true}}, {"B", "C"}},
        {"only the key counts, not its value", {{"A", false}}, {"B", "C"}},
        {"a saved name is never placed again", {{"A", true}, {"B", true}}, {"C", "D"}},
        {"a name of no quest changes nothing", {{"Nobody", true}}, {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The saved status has to be set before Manager, because the tree is placed from it while
        // the manager wakes.
        QwestProfile::set_QwestStatus(c.saved);
        Manager(Tree());
        std::vector<std::string> available;
        for (const auto& q : events->availableQwests) available.push_back(q->Name);
        EXPECT_EQ(available, c.available);
        // The manager is removed at once, so the next case wakes its own manager with no earlier
        // one beside it.
        Object::DestroyImmediate(events->gameObject());
    }
}

TEST_F(QwestLifecycleTest, ADamagedSavedStatusReadsAsANewGameAndIsKeptUntilTheNextSave) {
    // The text is stored under the raw preference key, because set_QwestStatus takes a status and
    // could not store broken JSON. It breaks off inside an array after naming A, so a reader that
    // kept the part before the break would treat A as done and would not place it.
    platform::PlayerPrefs::SetString(std::string(BaseProfile::SerializationPrefix) + "QwestStatus", "{\"A\": [1, 2");
    Manager(Tree());
    EXPECT_TRUE(Available("A"));
    EXPECT_TRUE(log.ContainsSubstring("QwestStatus"));
    ASSERT_TRUE(events->StartQwest(Read("A")));
    ReachCurrentPoint("A");
    EXPECT_TRUE(QwestProfile::QwestStatus().contains("A")) << "the next completion stores a good value";
}

TEST_F(QwestLifecycleTest, TheCountdownFailsATimedQuestWhichIsPlacedAgain) {
    auto timed = Quest("Timed", {Reach({100, 0, 0})});
    // The fraction shows how the text is made: 65.4 s reads as 1 minute and 5 whole seconds, so
    // the remainder is cut off and not rounded.
    timed->TimerValue = 65.4f;
    timed->StartPosition = Vector3(0, 0, 0);
    auto other = Quest("Other", {Reach({5, 0, 0})});
    other->StartPosition = Vector3(50, 0, 50);
    Manager({timed, other});
    ASSERT_TRUE(events->StartQwest(Read("Timed")));
    EXPECT_EQ(events->CurrentTimeQwest, Read("Timed"));
    EXPECT_EQ(timerText->text, "01:05");
    EXPECT_TRUE(timerText->gameObject()->activeSelf());
    // Other is placed and free to start, so the refusal can come only from the running countdown.
    EXPECT_FALSE(events->StartQwest(Read("Other"))) << "no quest starts while a timed one runs";

    // A frame is 0.02 s, so this is about 3260 frames or 65.2 s. Some 0.2 s are left, which
    // already reads as 00:00 although the quest still runs. The next 20 frames add 0.4 s and pass
    // zero; the margins on both sides absorb rounding.
    Frames(static_cast<int>(65.4f / 0.02f) - 10);
    EXPECT_TRUE(Active("Timed"));
    EXPECT_EQ(timerText->text, "00:00");
    Frames(20);
    EXPECT_FALSE(Active("Timed"));
    EXPECT_EQ(events->CurrentTimeQwest, nullptr);
    EXPECT_FALSE(timer->countdown);
    EXPECT_FALSE(timerText->gameObject()->activeSelf());
    EXPECT_FALSE(QwestProfile::QwestStatus().contains("Timed"));
    ASSERT_TRUE(Available("Timed"));
    // The shifts add up: (0, 0, 0) became (30, 0, -10) at the first placing, and the failure moves
    // it on from there.
    EXPECT_EQ(events->StartPointOf(Read("Timed").get())->transform()->position(), Vector3(60, 0, -20))
        << "placed again, 30 along x and 10 back along z from its last start";

    // It starts afresh from its first task.
    ASSERT_TRUE(events->StartQwest(Read("Timed")));
    // The comparison is by address, so the current task must be the very object at the head of the
    // list.
    EXPECT_EQ(Read("Timed")->GetCurrentTask(), Read("Timed")->TasksList[0].get());
    EXPECT_NE(Read("Timed")->GetQwestTarget(), nullptr) << "a new point to reach";
}

TEST_F(QwestLifecycleTest, WhileATimedQuestRunsOnlyItsTaskHearsKills) {
    auto collect = [](const char* name) {
        auto task = std::make_shared<CollectItemsTask>();
        task->TaskText = name;
        // Both quests ask for the same faction and pickup type, so one kill suits either of them
        // and the timer is what decides between them. Five items are wanted, so a single drop
        // finishes neither task.
        task->InitialCountToCollect = 5;
        task->TargetFaction = Faction::Gang;
        task->PickupType = QwestPickupType::Case;
        return Quest(name, {task});
    };
    auto first = collect("First");
    auto timed = collect("Timed");
    timed->TimerValue = 100.0f;
    Manager({first, timed});
    // First has to start before Timed, since a running timed quest refuses every later start.
    ASSERT_TRUE(events->StartQwest(Read("First")));
    ASSERT_TRUE(events->StartQwest(Read("Timed")));
    PoolManager& pools = PoolManager::Instance();
    auto dropped = [&] {
        std::vector<QuestPickUp*> items(10);
        // The call fills the buffer and returns how many items are in use, so the loop below reads
        // the first n entries and leaves the rest, which are null, alone.
        const int n = pools.GetItemInUse<QuestPickUp>(std::span<QuestPickUp*>(items.data(), items.size()));
        std::vector<BaseTask*> tasks;
        for (int i = 0; i < n; ++i) tasks.push_back(items[static_cast<std::size_t>(i)]->RelatedTask);
        return tasks;
    };
    events->NpcKilledEvent(Vector3(3, 0, 3), Faction::Gang, nullptr, nullptr);
    EXPECT_EQ(dropped(), std::vector<BaseTask*>{Read("Timed")->GetCurrentTask()}) << "one item, for the timed quest";
    events->NpcKilledEvent(Vector3(3, 0, 3), Faction::Civilian, nullptr, nullptr);
    // The item of the first kill still lies there, so an unchanged count of one means that this
    // kill added nothing.
    EXPECT_EQ(dropped().size(), 1u) << "another faction drops nothing";
}

TEST_F(QwestLifecycleTest, ARepeatableQuestIsPlacedAgainFurtherOnAndNeverOpensItsChildren) {
    auto again = Quest("Again", {Reach({1, 0, 0})});
    again->RepeatableQuest = true;
    again->Rewards.ExperienceReward = 10;
    auto child = Quest("Child", {Reach({2, 0, 0})});
    Child(again, child);
    Manager({again, child});
    // Manager has already placed the quest once, hence round + 1 in the expected place: it stands
    // at (60, 0, -20) after the first completion and at (90, 0, -30) after the second.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(events->StartQwest(Read("Again"))) << round;
        ReachCurrentPoint("Again");
        ASSERT_TRUE(Available("Again")) << round;
        EXPECT_EQ(events->StartPointOf(Read("Again").get())->transform()->position(),
                  Vector3(30.0f * static_cast<float>(round + 1), 0, -10.0f * static_cast<float>(round + 1)));
    }
    EXPECT_FALSE(Available("Child"));
    EXPECT_TRUE(QwestProfile::QwestStatus().empty()) << "a repeatable quest is not saved";
}

TEST_F(QwestLifecycleTest, AQuestCompletedInsideItsOwnStartIsNeitherTimedNorMarked) {
    // A counter that is passed at once moves to no task: the quest completes inside Init.
    auto counter = std::make_shared<CounterTask>();
    counter->TaskChecksCount = 1;
    auto instant = Quest("Instant", {counter});
    // The timer gives the start something it could wrongly leave behind: a finished quest kept as
    // the timed one would refuse every later start.
    instant->TimerValue = 30.0f;
    instant->Rewards.MoneyReward = 7;
    auto next = Quest("Next", {Reach({5, 0, 5})});
    Manager({instant, next});
    const int money = PlayerInfoManager::Money();
    // The start reports success even though the quest is already over when the call returns.
    ASSERT_TRUE(events->StartQwest(Read("Instant")));
    EXPECT_FALSE(Active("Instant"));
    EXPECT_EQ(events->CurrentTimeQwest, nullptr);
    EXPECT_EQ(events->MarkedQwest, nullptr);
    EXPECT_FALSE(timer->countdown);
    EXPECT_EQ(PlayerInfoManager::Money(), money + 7);
    EXPECT_TRUE(events->StartQwest(Read("Next"))) << "nothing blocks the next start";
}

TEST_F(QwestLifecycleTest, RefusedStartsPlayTheFailSoundAtMostEveryOneAndAHalfSeconds) {
    auto massacre = std::make_shared<MassacreTask>();
    auto blocking = Quest("Blocking", {massacre});
    auto waiting = Quest("Waiting", {Reach({5, 0, 5})});
    Manager({blocking, waiting});
    ASSERT_TRUE(events->StartQwest(Read("Blocking")));
    EXPECT_TRUE(events->MassacreTaskActive);
    EXPECT_FALSE(events->StartQwest(Read("Waiting")));
    // The time of the last alarm is read as the sign of a sound: it changes when one is played and
    // stays when a refusal is silent.
    const float first = events->lastFailAlarmTime;
    Frames(10);
    EXPECT_FALSE(events->StartQwest(Read("Waiting")));
    EXPECT_EQ(events->lastFailAlarmTime, first) << "within 1.5 s: no second sound";
    // Together with the ten frames before, 90 frames make 1.8 s since the first refusal, which is
    // past the 1.5 s pause.
    Frames(80);
    EXPECT_FALSE(events->StartQwest(Read("Waiting")));
    EXPECT_GT(events->lastFailAlarmTime, first);
    events->QwestFailed(Read("Blocking").get());
    EXPECT_FALSE(events->MassacreTaskActive) << "failing finishes the massacre";
    EXPECT_TRUE(events->StartQwest(Read("Waiting")));
}

} // namespace
