#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script_player.h"
#include "app/script_reader.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using namespace platform;

class ScriptPlayerTest : public fixtures::EngineTest {
protected:
    app::Script Read(const std::string& text) {
        app::Script script;
        app::ScriptError error;
        EXPECT_TRUE(app::ScriptReader::Read(text, "p.txt", script, error)) << error.Message();
        return script;
    }
    app::ScriptPlayer Player(const std::string& text) {
        return app::ScriptPlayer(
            Read(text), [this](const std::string& t) { return log.ContainsSubstring(t); },
            [this](const std::string& line) { reports.push_back(line); });
    }
    std::vector<std::string> reports;
};

// Steps come due when the session time reaches theirs, in order, each once, also when
// the time is a sum that floats do not hold exactly (0.1 + 0.2).
TEST_F(ScriptPlayerTest, PlaysEachStepOnceWhenItComesDue) {
    auto player = Player(
        "0.3 axis Horizontal 0.75\n"
        "0.5 press Jump\n"
        "0.5 axis Vertical -1\n"
        "1   release Jump\n");
    const double frame = 1.0 / 60.0;
    struct Check {
        int frame;
        size_t played;
    };
    const std::vector<Check> checks = {{0, 0}, {17, 0}, {18, 1}, {29, 1}, {30, 3}, {59, 3}, {60, 4}, {61, 4}};
    for (const auto& c : checks) {
        player.PlayDue(c.frame * frame);
        EXPECT_EQ(player.stepsPlayed(), c.played) << "frame " << c.frame;
    }
    EXPECT_TRUE(player.finished());
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.75f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Vertical"), -1.0f);
    EXPECT_FALSE(CrossPlatformInputManager::GetButton("Jump"));
}

// A session plays enough frames for its last step to come due: a step between two frames
// plays on the later one (1.005 s is frame 61 at 60 frames a second), a step on a frame on
// that frame, whatever the rounding of the sum; and a session that ends before its last
// step lists what it did not play.
TEST_F(ScriptPlayerTest, TheSessionReachesItsLastStepWhereverItFalls) {
    struct Case {
        double seconds;
        int frames;
    };
    const Case cases[] = {{0.0, 0},    {0.001, 1},  {1.0 / 60.0, 1}, {0.3, 18},      {1.0, 60},
                          {1.005, 61}, {1.009, 61}, {1.01, 61},      {0.1 + 0.2, 18}, {169.5, 10170}};
    for (const Case& c : cases) {
        const int frames = app::ScriptPlayer::FramesToReach(c.seconds, 60);
        EXPECT_EQ(frames, c.frames) << c.seconds;
        auto player = Player(std::to_string(c.seconds) + " expect x\n");
        player.PlayDue(frames / 60.0);
        EXPECT_TRUE(player.finished()) << c.seconds << " s is not due at the end of " << frames << " frames";
    }

    auto player = Player("0.5 press Jump\n2 release Jump\n2 expect y\n");
    player.PlayDue(1.0);
    const auto unplayed = player.Unplayed();
    ASSERT_EQ(unplayed.size(), 2u);
    EXPECT_EQ(player.Where(*unplayed[0]), "p.txt:2");
    EXPECT_EQ(player.Where(*unplayed[1]), "p.txt:3");
    player.PlayDue(2.0);
    EXPECT_TRUE(player.Unplayed().empty());
}

TEST_F(ScriptPlayerTest, ButtonsAndKeysReachTheInput) {
    auto player = Player(
        "0 press Fire\n"
        "1 key Space\n");
    player.PlayDue(0.0);
    Frame();
    EXPECT_TRUE(CrossPlatformInputManager::GetButton("Fire"));
    player.PlayDue(1.0);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// An expectation looks at everything logged so far; a miss is reported with the file,
// line and time and counted, and play goes on.
TEST_F(ScriptPlayerTest, ExpectationsAreCheckedOnTheLogByTheirTime) {
    auto player = Player(
        "1 expect door opened\n"
        "2 expect door closed\n"
        "3 expect opened\n");
    Debug::Log("the door opened");
    player.PlayDue(2.5);
    EXPECT_EQ(player.expectsMet(), 1);
    EXPECT_EQ(player.expectsMissed(), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "city: p.txt:2: expected \"door closed\" in the log by 2.50 s, not found");
    player.PlayDue(3.0);
    EXPECT_EQ(player.expectsMet(), 2);
    EXPECT_TRUE(player.finished());
}

// A tap or drag on a path that is not there is a warning with the script's line; the host
// message waits for the next frame and is delivered then.
TEST_F(ScriptPlayerTest, MissingUiPathsWarnAndHostMessagesAreQueued) {
    auto player = Player(
        "0 tap Canvas/Gone\n"
        "0 drag Canvas/Gone 10 0 0.5\n"
        "0 host Nobody Hello there\n");
    player.PlayDue(0.0);
    EXPECT_TRUE(log.Contains(LogType::Warning, "script p.txt:1: nothing to tap at 'Canvas/Gone'"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "script p.txt:2: nothing to drag at 'Canvas/Gone'"));
    ASSERT_EQ(HostMessages::pendingCount(), 1u);
    EXPECT_EQ(HostMessages::Pending()[0].objectName, "Nobody");
    EXPECT_EQ(HostMessages::Pending()[0].method, "Hello");
    EXPECT_EQ(HostMessages::Pending()[0].text, "there");
    Frame();
    EXPECT_EQ(HostMessages::pendingCount(), 0u);
    EXPECT_TRUE(log.ContainsSubstring("HostMessages: no object 'Nobody' for Hello"));
}

} // namespace
