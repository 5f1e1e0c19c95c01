// The credits' scroll and cycle, and the follow-us bonus paid once.
#include "ui/menus/credits_manager.h"

#include <gtest/gtest.h>

#include "content/ui_kit.h"
#include "core/sound/background_music.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/menus/follow_us.h"

namespace game {
namespace {

// Drives the credits by counting frames, and the social bonus by calling its page methods
// directly. Build wires a music object, a sample line and start and end points into a switched-off
// panel, then switches it on, which starts the first line at once. From there each frame moves the
// lines by ScrollSpeed, so the tests can tell in which frame a line starts, fades or the cycle
// wraps. The bonus test needs none of that scene, only a PlayerInfoManager to hold the money.
class CreditsTest : public fixtures::EngineTest {
protected:
    CreditsManager* Build(float speed, std::vector<std::string> lines) {
        GameObject* musicObject = GameObject::Create("BackgroundMusic");
        musicObject->AddComponent<AudioSource>()->playOnAwake = false;
        // The clip names matter: they become credits lines under "Used music:", so the expected
        // list depends on them and on their order.
        musicObject->AddComponent<BackgroundMusic>()->Clips = {AudioClip::FromLength("MainTheme", 10),
                                                              AudioClip::FromLength("MenuLoop", 10)};
        GameObject* canvas = content::ui_kit::MakeCanvas();
        GameObject* panel = content::ui_kit::Panel("Credits", canvas->transform());
        // Kept off while its fields are filled, since CreditsManager starts working as soon as the
        // panel is enabled.
        panel->SetActive(false);
        Text* sample = content::ui_kit::Label("Line", panel->transform(), "", Vector2(0.5f, 0), Vector2(0, 0), Vector2(600, 40));
        sample->gameObject()->SetActive(false);
        auto* credits = panel->AddComponent<CreditsManager>();
        credits->CreditsLines = std::move(lines);
        credits->ScrollSpeed = speed;
        credits->TextSample = sample;
        credits->CreditsPanel = panel;
        credits->StartTextPosition = content::ui_kit::Element("Start", panel->transform(), Vector2(0.5f, 0), Vector2(0, 0),
                                                              Vector2(1, 1))->GetComponent<RectTransform>();
        // 200 above the start point; this gap is the distance used to work out a line's life.
        credits->EndTextPosition = content::ui_kit::Element("End", panel->transform(), Vector2(0.5f, 0), Vector2(0, 200),
                                                            Vector2(1, 1))->GetComponent<RectTransform>();
        Time::deltaTime = 0.02f;   // the frame time the line's life is taken at
        // Everything above must be set by now, because the first line is already live when Build
        // returns, before any frame has run.
        panel->SetActive(true);
        return credits;
    }
};

TEST_F(CreditsTest, LinesScrollFadeAndTheCreditsStartAgainThreeSecondsAfterTheLast) {
    CreditsManager* credits = Build(4.0f, {"Made by us"});
    // The given lines come first, then a blank, the music heading, one line per clip and a closing
    // blank: six in all, the number the frame counts below rest on.
    const std::vector<std::string> expected = {"Made by us", " ", "Used music:", "MainTheme", "MenuLoop", " "};
    EXPECT_EQ(credits->CreditsLines, expected);
    // Speed is per frame, so 4 / 0.02 is 200 units a second, and 200 units take 1 s.
    EXPECT_FLOAT_EQ(credits->LineLife(), 200.0f / (4.0f / 0.02f)) << "1 s from start to end at this pace";
    ASSERT_EQ(credits->LiveLines().size(), 1u);
    EXPECT_EQ(credits->LiveLines()[0].rect->GetComponent<Text>()->text, "Made by us");
    // A line is 40 high: the next starts once the last moved more than that (11 frames of 4).
    Frames(10);
    // After 10 frames the line has moved exactly 40, which is not yet more than its height.
    EXPECT_EQ(credits->LiveLines().size(), 1u);
    Frames(2);
    EXPECT_EQ(credits->LiveLines().size(), 2u);
    const float alpha = credits->LiveLines()[0].rect->GetComponent<Text>()->color.a;
    // 12 frames of 0.02 s are 0.24 of a 1 s life, leaving alpha near 0.76. The tolerance of 0.03
    // allows for one frame (0.02) either way.
    EXPECT_NEAR(alpha, 1.0f - 12 * 0.02f / 1.0f, 0.03f);
    // Every line shown (the sixth at frame 55), the cycle waits 3 s from frame 66, then
    // begins again with line 0.
    Frames(70);
    // Frame 82 by now: lines started at 0, 11, 22, 33, 44 and 55, and the index has wrapped to 0.
    EXPECT_EQ(credits->NextLineIndex(), 0);
    Frames(100);
    // Frame 182. The wait of 3 s is 150 frames, so it ends near 216, and the last line, started at
    // 55 with 50 frames to live, is long gone.
    EXPECT_EQ(credits->NextLineIndex(), 0) << "still waiting";
    EXPECT_TRUE(credits->LiveLines().empty()) << "every line has faded out";
    // Frame 222, a few frames past the end of the wait.
    Frames(40);
    ASSERT_FALSE(credits->LiveLines().empty());
    EXPECT_EQ(credits->LiveLines().back().rect->GetComponent<Text>()->text, "Made by us");
}

TEST_F(CreditsTest, AZeroSpeedNeverDividesByZero) {
    CreditsManager* credits = Build(0.0f, {"Still"});
    Frames(10);
    // A line that does not move never clears its own height, so no second line starts, and it must
    // not fade either.
    ASSERT_EQ(credits->LiveLines().size(), 1u);
    EXPECT_EQ(credits->LiveLines()[0].rect->GetComponent<Text>()->color.a, 1.0f);
    credits->gameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(credits->LiveLines().empty()) << "hiding the credits removes their lines";
}

TEST_F(CreditsTest, VisitingBothSocialPagesPaysTheBonusOnce) {
    GameObject::Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
    Text* text = content::ui_kit::Label("BonusText", nullptr, "", Vector2(0, 0), Vector2(0, 0), Vector2(10, 10));
    auto* follow = GameObject::Create("FollowUs")->AddComponent<FollowUs>();
    // Set before the first frame, in which the offer is written to the label.
    follow->bonusText = text;
    Frame();
    EXPECT_EQ(text->text, "follow us to get bonuses 2000");
    // The balance is compared with this starting value, so the test does not depend on what a new
    // profile holds.
    const int money = PlayerInfoManager::Money();
    follow->openVkPage();
    follow->openFBPage();
    // A repeat visit after both pages were opened. The exact total below shows that it adds
    // nothing.
    follow->openVkPage();
    EXPECT_EQ(PlayerInfoManager::Money(), money + 2000);
    EXPECT_TRUE(FollowUs::BonusUsed());
    EXPECT_EQ(text->text, "follow us");
}

} // namespace
} // namespace game
