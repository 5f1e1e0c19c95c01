/*
 * Checks how the HUD message log formats, queues, shows, expires and drops its lines. The fixture
 * builds a pool, a line template and a panel, then connects them to the log manager. A test
 * registers messages, which first wait, and steps frames so that they move into the shown list.
 * Results are read from that list, the two counters and the captured engine log. Timings are
 * counted in game frames of 0.02 s, so a frame count stands for an exact age or delay.
 */
#include "ui/hud/in_game_log_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/pool/pool_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/fixtures/engine_fixture.h"

namespace game {
namespace {

class MessageLogTest : public fixtures::EngineTest {
protected:
    InGameLogManager* logManager = nullptr;
    GameObject* panel = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Scene& scene = SceneManager::GetActiveScene();
        GameObject::Create("Pool")->AddComponent<PoolManager>();
        GameObject* line = scene.CreateTemplate("LogLine");
        line->AddComponent<Text>();
        panel = GameObject::Create("LogPanel");
        logManager = GameObject::Create("Log")->AddComponent<InGameLogManager>();
        logManager->TextSample = line->GetComponent<Text>();
        logManager->InGameLogPanel = panel;
        // Half a second is 25 frames between two lines. The tests step 24 frames to stay short of
        // it and 26 to be surely past it.
        logManager->StartedShowTime = 0.5f;
        // Ten seconds is far longer than the ordering test runs, so a line that vanishes there was
        // pushed out and did not expire. Tests about expiry lower this to 1 s.
        logManager->MessageLifeTime = 10.0f;
        // The references and times above must be set before this first frame, because from here on
        // the manager runs with them.
        Frame();
    }
    // Keeps the order of Shown(), oldest line first, so comparing with a vector checks both the
    // content and the sequence.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> out;
        for (const Ref<GameObject>& line : logManager->Shown()) out.push_back(line->GetComponent<Text>()->text);
        return out;
    }
};

TEST_F(MessageLogTest, FormatsAndColoursEveryType) {
    struct Case {
        MessageType type;
        const char* shown;
        Color color;
    };
    // All fifteen types, in the order of their values.
    const Case cases[] = {
        {MessageType::Money, "25 硬币", Color(0.8f, 1, 0.8f, 1)},
        {MessageType::HealthPack, "+25HP", Color(1, 0.8f, 0.8f, 1)},
        {MessageType::Item, "25", Color(0.7f, 0.4f, 0.7f, 1)},
        {MessageType::Bullets, "25 弹药", Color(0.8f, 0.8f, 0.8f, 1)},
        {MessageType::QuestItem, "25", Color(0.8f, 0.8f, 1, 1)},
        {MessageType::QuestStart, "'25' 开始.", Color(1, 1, 0.8f, 1)},
        {MessageType::QuestFinished, "'25' 完成!", Color(1, 1, 0.8f, 1)},
        {MessageType::QuestFailed, "'25' 失败!", Color(1, 0, 0, 1)},
        {MessageType::SitInCar, "25", Color(1, 0.8f, 0.1f, 1)},
        {MessageType::AddQuestTime, "+25 成功", Color(1, 0.5f, 0.5f, 1)},
        {MessageType::RadioName, "25", Color(0, 0.5f, 1, 1)},
        {MessageType::Enegry, "+25 能量", Color(1, 0.5f, 1, 1)},
        {MessageType::Experience, "+25 经验", Color(0, 0.8f, 0, 1)},
        {MessageType::Gems, "+25 钻石", Color(1, 1, 1, 1)},
        {MessageType::Collect, "+25", Color(1, 1, 1, 1)},
    };
    // Together with the index check in the loop this ties the table to the enum: a type that is
    // moved or renumbered fails here instead of silently taking another type's wording.
    ASSERT_EQ(std::size(cases), 15u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.shown);
        // The row number must equal the enum value, for example Money is 0 and Collect is 14.
        EXPECT_EQ(static_cast<size_t>(c.type), i);
        EXPECT_EQ(logManager->Format(c.type, "25"), c.shown);
        EXPECT_EQ(logManager->ColorOf(c.type), c.color);
    }
    // Format and ColorOf were called directly above; this part sends one message the whole way
    // through the queue, the pooled line, its parent panel and the log.
    logManager->RegisterNewMessage(MessageType::Money, "25");
    Frame();
    ASSERT_EQ(logManager->ShownCount(), 1);
    const Text* text = logManager->Shown()[0]->GetComponent<Text>();
    EXPECT_EQ(text->text, "25 硬币");
    EXPECT_EQ(text->color, Color(0.8f, 1, 0.8f, 1));
    EXPECT_EQ(logManager->Shown()[0]->transform()->parent(), panel->transform());
    EXPECT_TRUE(log.Contains("HUD: 25 硬币"));
}

TEST_F(MessageLogTest, LinesAreShownOneByOneInOrderAndTheFourthPushesOutTheOldest) {
    // All ten arrive within one frame, yet a frame shows at most one of them: one line is on
    // screen and 10 - 1 = 9 wait.
    for (int i = 0; i < 10; ++i) logManager->RegisterNewMessage(MessageType::Item, "m" + std::to_string(i));
    Frame();
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"m0"}));
    EXPECT_EQ(logManager->WaitingCount(), 9);
    Frames(24);   // 0.48 s later: not yet
    EXPECT_EQ(logManager->ShownCount(), 1);
    Frames(2);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"m0", "m1"}));
    // 26 + 52 = 78 frames after m0 appeared make 1.56 s, enough for three more lines at 0.5 s
    // each. The third of them, m3, would be the fourth on screen, so m0 goes.
    Frames(26 * 2);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"m1", "m2", "m3"})) << "never more than 3 at the end of a frame";
}

TEST_F(MessageLogTest, LinesExpireAndNothingAdvancesWhilePaused) {
    logManager->MessageLifeTime = 1.0f;
    logManager->RegisterNewMessage(MessageType::Item, "a");
    Frame();
    EXPECT_EQ(logManager->ShownCount(), 1);
    // 55 frames are 1.1 s, just past the life time of 1 s.
    Frames(55);
    EXPECT_EQ(logManager->ShownCount(), 0) << "removed after its life time";

    logManager->RegisterNewMessage(MessageType::Item, "before");
    Frame();
    Time::timeScale = 0.0f;
    logManager->RegisterNewMessage(MessageType::Item, "paused");
    // Unpaused, 200 frames would be 4 s, long enough both to expire "before" and to show "paused",
    // so an unchanged list proves that both timers stand still.
    Frames(200);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"before"})) << "game time stands still: no expiry, no next line";
    Time::timeScale = 1.0f;
    // 30 frames are 0.6 s: past the 0.5 s gap, so "paused" appears, but short of the 1 s life
    // time, so "before" is still there.
    Frames(30);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"before", "paused"}));
}

// A burst larger than the pool's maximum (200 pick-ups in one frame) queues what the pool
// can give, drops the rest with one warning, and counts the drops once a line is free again;
// the callers never fail.
TEST_F(MessageLogTest, ABurstBeyondThePoolDropsTheRestWithOneWarning) {
    // Counts log entries, not occurrences, among warnings and errors together. The log is never
    // cleared in this test, so a count taken later includes what came earlier.
    auto countWith = [&](const std::string& part) {
        int n = 0;
        for (const std::string& text : log.Texts(LogType::Warning)) n += text.find(part) != std::string::npos;
        for (const std::string& text : log.Texts(LogType::Error)) n += text.find(part) != std::string::npos;
        return n;
    };
    // No frame runs inside the loop, so no line is given back. Waiting messages already hold pool
    // lines: 0 to 99 take the 100 available and 100 to 199 are dropped.
    for (int i = 0; i < 200; ++i) logManager->RegisterNewMessage(MessageType::Money, std::to_string(i));
    EXPECT_EQ(logManager->WaitingCount(), PoolManager::DefaultMaximumCount);
    EXPECT_EQ(countWith("every message line is in use"), 1);
    EXPECT_EQ(countWith("first: 100 硬币"), 1) << "the first dropped message is named";
    // Neither of the pool's own complaints may appear; the log's single warning is the whole
    // report of the burst.
    EXPECT_EQ(countWith("No such pool named"), 0);
    EXPECT_EQ(countWith("exceed maximum object count"), 0);

    Frames(100);   // 2 s: lines are shown and the oldest pushed out, back to the pool
    ASSERT_LT(logManager->WaitingCount(), PoolManager::DefaultMaximumCount);
    // The first message accepted after the burst triggers the report of the total, 200 - 100 =
    // 100. The count of 1 below shows that it does not repeat the earlier warning.
    logManager->RegisterNewMessage(MessageType::Money, "after");
    EXPECT_EQ(countWith("100 messages were dropped while every message line was in use"), 1);
    EXPECT_EQ(countWith("every message line is in use"), 1);
}

// Messages no caller should send: each is logged and play goes on.
TEST_F(MessageLogTest, AnUnknownKindAnEmptyTextAndAHugeTextAreLoggedAndHandled) {
    struct Case {
        const char* what;
        MessageType type;
        std::string text;
        const char* warning;
        int queued;
        // 515 is the 512 bytes kept plus 3 more that the shown text may have.
        std::size_t shownBytesAtMost;
    } cases[] = {
        {"unknown kind", static_cast<MessageType>(99), "odd", "unknown message kind 99; shown as plain text: odd", 1, 3},
        {"empty", MessageType::Money, "", "an empty message of kind 0 is dropped", 0, 0},
        {"1 MB", MessageType::Item, std::string(1 << 20, 'x'), "a message of 1048576 bytes is cut to 512", 1, 515},
        // a cut never splits a character: 3-byte characters, 512 is not a multiple of 3
        {"1 MB of Chinese", MessageType::Item, [] {
             // Adds 3 bytes at a time and ends at 349526 x 3 = 1048578 bytes, not exactly 1 MB, so
             // this row's expected warning leaves the size out.
             std::string t;
             while (t.size() < (1u << 20)) t += "钻";
             return t;
         }(), "is cut to 512", 1, 515},
    };
    for (const Case& c : cases) {
        // One manager serves all rows, so the queue is compared with its length just before the
        // call.
        const int waiting = logManager->WaitingCount();
        logManager->RegisterNewMessage(c.type, c.text);
        EXPECT_TRUE(log.ContainsSubstring(c.warning)) << c.what;
        EXPECT_EQ(logManager->WaitingCount() - waiting, c.queued) << c.what;
        // 0.6 s is longer than the gap between lines, so the new message has left the queue and is
        // the last one shown.
        Frames(30);
        if (c.queued == 0) continue;
        const std::string shown = logManager->Shown().back()->GetComponent<Text>()->text;
        EXPECT_LE(shown.size(), c.shownBytesAtMost) << c.what;
        const std::vector<char32_t> characters = DecodeUtf8(shown);
        // U+FFFD is the Unicode replacement character, the usual sign of broken bytes. As 512 =
        // 170 x 3 + 2, a cut at exactly 512 would split a character.
        EXPECT_EQ(std::count(characters.begin(), characters.end(), U'\uFFFD'), 0) << c.what << ": valid text";
    }
}

// The HUD hidden behind a full panel (the pause panel, the death screen) and shown again:
// the lines on screen still expire.
TEST_F(MessageLogTest, LinesOnScreenStillExpireAfterTheLogWasHidden) {
    logManager->MessageLifeTime = 1.0f;
    logManager->RegisterNewMessage(MessageType::Item, "a");
    Frame();
    ASSERT_EQ(logManager->ShownCount(), 1);
    logManager->gameObject()->SetActive(false);
    Frames(10);
    logManager->gameObject()->SetActive(true);
    // 60 frames are 1.2 s, which exceeds the life time even if the ten hidden frames do not count
    // towards it.
    Frames(60);
    EXPECT_EQ(logManager->ShownCount(), 0);
}

// Uses no fixture, since the fixture's SetUp would create a log; resetting the engine leaves the
// scene without one.
TEST(MessageLogAccessor, FailsWithItsTextWithoutALog) {
    Engine::Instance().Reset();
    try {
        InGameLogManager::Instance();
        FAIL() << "no log in the scene";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "InGameLogManager is not initialized");
    }
}

} // namespace
} // namespace game
