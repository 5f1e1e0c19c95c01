// Daily bonuses: once per local calendar day the panel opens on the next bonus of the cycle and
// pauses the game; taking it pays, moves the cycle on and stores today's local midnight. Bad
// saved state and a clock that moves back never pay twice in a day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pool/pool_manager.h"
#include "core/saved_data/base_profile.h"
#include "core/updates/gameplay_utils.h"
#include "progression/bonuses/daily_bonuses_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/hud/ui_game.h"

namespace game {
namespace {

class DailyBonuses : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A local clock two hours ahead of UTC, so that a local midnight is not a UTC one.
        Clock::SetUtcOffsetSource([](const DateTime&) { return TimeSpan(0, 2, 0, 0); });
        Clock::SetNowSource([this] { return now; });
        GameObject::Create("Pool")->AddComponent<PoolManager>();
        Scene& scene = SceneManager::GetActiveScene();
        buttonTemplate = scene.CreateTemplate("BonusButton");
        auto* button = buttonTemplate->AddComponent<DailyBonusUIButton>();
        button->Image = buttonTemplate->AddComponent<Image>();
        lineTemplate = scene.CreateTemplate("RewardLine");
        auto* line = lineTemplate->AddComponent<BonusInfoPrimitive>();
        line->InfoText = GameObject::Create("Text", lineTemplate->transform())->AddComponent<Text>();
        line->IconImage = GameObject::Create("Icon", lineTemplate->transform())->AddComponent<Image>();
    }

    // The game scene starts: the manager with its panel wakes and starts.
    void StartScene(int bonusCount = 7) {
        if (holder) Object::Destroy(holder);
        Frame();
        if (GameplayUtils::OnPause()) GameplayUtils::ResumeGame();
        holder = GameObject::Create("DailyBonus");
        holder->SetActive(false);
        holder->AddComponent<PauseGame>();
        manager = holder->AddComponent<DailyBonusesManager>();
        GameObject* panel = GameObject::Create("Panel", holder->transform());
        auto* list = GameObject::Create("List", panel->transform())->AddComponent<ScrollRect>();
        list->content = GameObject::Create("Content", list->transform())->AddComponent<RectTransform>();
        manager->BonusListRect = list;
        manager->EmptyBonus = buttonTemplate;
        manager->InfoPrimitivePrefab = lineTemplate;
        manager->ContentContainer = GameObject::Create("Rewards", panel->transform())->transform();
        for (int i = 0; i < bonusCount; ++i) {
            DailyBonus bonus;
            bonus.Icon = waiting;
            bonus.ReceivedIcon = received;
            bonus.Money = 100 * (i + 1);
            bonus.Gems = i % 2 == 0 ? 5 : 0;
            manager->Bonuses.push_back(bonus);
        }
        panel->SetActive(false);
        holder->SetActive(true);
        Frame();
    }
    void Take() {
        manager->ProceedCurrentBonus();
        Frame();
    }
    bool Shown() const { return manager->PanelShown(); }
    int StoredIndex() const { return BaseProfile::ResolveValue<int>("BonusIndex", -1); }
    int64_t StoredDay() const { return BaseProfile::ResolveValue<int64_t>("BonusReceiving", -1); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> texts;
        for (const Ref<BonusInfoPrimitive>& line : manager->RewardLines()) texts.push_back(line->InfoText->text);
        return texts;
    }

    DateTime now = DateTime(2027, 3, 10, 23, 59, 0);
    const std::shared_ptr<Sprite> waiting = std::make_shared<Sprite>();
    const std::shared_ptr<Sprite> received = std::make_shared<Sprite>();
    GameObject* buttonTemplate = nullptr;
    GameObject* lineTemplate = nullptr;
    GameObject* holder = nullptr;
    DailyBonusesManager* manager = nullptr;
};

TEST_F(DailyBonuses, AFirstRunOpensOnTheFirstBonusAndTakingPaysAdvancesAndStoresTodaysMidnight) {
    StartScene();
    ASSERT_TRUE(Shown()) << "nothing stored: the day of 1601 is earlier than today";
    EXPECT_EQ(Time::timeScale, 0.0f) << "the panel pauses the game";
    ASSERT_NE(manager->currentSelected(), nullptr);
    EXPECT_EQ(manager->currentSelected()->BonusID, 0);
    EXPECT_EQ(manager->currentSelected()->transform()->localScale(), Vector3(1.3f, 1.3f, 1.0f));
    EXPECT_EQ(manager->BonusButtonByIndex(1)->Image->sprite, waiting) << "nothing received yet";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"宝石: 5", "金钱: 100"})) << "gems first, then money";
    // Another button shows its own contents; the old one is back to unit scale.
    manager->BonusButtonByIndex(1)->OnClick();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"金钱: 200"}));
    EXPECT_EQ(manager->BonusButtonByIndex(0)->transform()->localScale(), Vector3::one);

    Take();
    EXPECT_EQ(PlayerInfoManager::Money(), 100) << "the day's bonus is paid, whichever button is selected";
    EXPECT_EQ(PlayerInfoManager::Gems(), 5);
    EXPECT_EQ(StoredIndex(), 1);
    // The local midnight that began 10 March (22:00 UTC on the 9th).
    EXPECT_EQ(StoredDay(), Clock::ToFileTime(DateTime(2027, 3, 10)));
    EXPECT_EQ(*Clock::FromFileTime(StoredDay()), DateTime(2027, 3, 10));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Time::timeScale, 1.0f) << "and the game goes on";
}

TEST_F(DailyBonuses, OnceADaySameDayNextDayAfterAGapAndWithTheClockMovedBack) {
    StartScene();
    Take();   // at 23:59 on 10 March
    const struct {
        DateTime at;
        bool opens;
        int pays;   // the money of the bonus taken, 0: nothing to take
        const char* why;
    } days[] = {
        {DateTime(2027, 3, 10, 23, 59, 30), false, 0, "the same day"},
        {DateTime(2027, 3, 11, 0, 1, 0), true, 200, "two minutes later it is the next day"},
        {DateTime(2027, 3, 16, 12, 0, 0), true, 300, "after a gap of days only the next bonus"},
        {DateTime(2027, 3, 15, 12, 0, 0), false, 0, "the clock moved back a day"},
        {DateTime(2027, 3, 16, 23, 0, 0), false, 0, "the day of the last taking again"},
        {DateTime(2027, 3, 17, 8, 0, 0), true, 400, "the day after it"},
    };
    int money = PlayerInfoManager::Money();
    for (const auto& day : days) {
        now = day.at;
        StartScene();
        EXPECT_EQ(Shown(), day.opens) << day.why;
        if (day.opens) {
            Take();
            EXPECT_EQ(PlayerInfoManager::Money() - money, day.pays) << day.why;
        }
        // However often it is asked, no second taking the same day pays.
        manager->ProceedCurrentBonus();
        money = PlayerInfoManager::Money();
        EXPECT_FALSE(Shown()) << day.why;
    }
    EXPECT_EQ(StoredIndex(), 4);
    EXPECT_TRUE(log.ContainsSubstring("after today (was the clock moved back?)"));
    EXPECT_TRUE(log.ContainsSubstring("today's bonus was taken already"));
}

TEST_F(DailyBonuses, TheCycleWrapsAndAStoredIndexOrDateOfTheWrongShapeReadsAsItsDefault) {
    const struct {
        const char* stored;   // "BonusIndex": a number, or a text that is none
        int pays;             // the bonus paid
        int next;             // the index stored after
    } cases[] = {
        {"6", 6, 0},    // the last of 7 pays and the cycle starts again
        {"9", 2, 3},    // past the list: modulo its length
        {"-1", 6, 0},   // before it
        {"x", 0, 1},    // not a number: the first bonus
    };
    for (const auto& c : cases) {
        PlayerPrefs::OpenInMemory();
        if (std::string(c.stored) == "x") BaseProfile::StoreValue<std::string>("x", "BonusIndex");
        else BaseProfile::StoreValue<int>(std::stoi(c.stored), "BonusIndex");
        StartScene();
        ASSERT_TRUE(Shown()) << c.stored;
        EXPECT_EQ(manager->currentSelected()->BonusID, c.pays) << c.stored;
        Take();
        EXPECT_EQ(PlayerInfoManager::Money(), 100 * (c.pays + 1)) << c.stored;
        EXPECT_EQ(StoredIndex(), c.next) << c.stored;
    }
    // A date that is no date: taken as an earlier day (the greeting comes); a day in the
    // future waits.
    PlayerPrefs::OpenInMemory();
    BaseProfile::StoreValue<std::string>("yesterday", "BonusReceiving");
    StartScene();
    EXPECT_TRUE(Shown());
    PlayerPrefs::OpenInMemory();
    BaseProfile::StoreValue<int64_t>(Clock::ToFileTime(DateTime(2030, 1, 1)), "BonusReceiving");
    StartScene();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(DailyBonuses, AnEmptyListShowsNoPanelAndAZeroBonusNoLine) {
    StartScene(0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Time::timeScale, 1.0f) << "nothing pauses the game";
    manager->ProceedCurrentBonus();
    EXPECT_EQ(StoredIndex(), 0);

    StartScene(1);
    manager->Bonuses[0].Money = 0;
    manager->Bonuses[0].Gems = 0;
    manager->ShowBonusInfo(0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DailyBonuses, ADayThatBeginsWhileTheGameRunsIsGreetedOnceTheGameIsNotPaused) {
    StartScene();
    Take();   // 23:59 on 10 March
    Frames(100);
    EXPECT_FALSE(Shown());
    // Midnight passes while the pause menu is open: the greeting waits for the game to go on.
    GameplayUtils::PauseGame();
    now = DateTime(2027, 3, 11, 0, 0, 30);
    Frames(100);
    EXPECT_FALSE(Shown());
    GameplayUtils::ResumeGame();
    Frames(60);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(manager->currentSelected()->BonusID, 1) << "the cycle has moved on since the scene started";
    EXPECT_EQ(manager->BonusButtonByIndex(0)->Image->sprite, received);
    EXPECT_EQ(manager->BonusButtonByIndex(1)->Image->sprite, waiting);
    EXPECT_EQ(holder->GetComponentsInChildren<DailyBonusUIButton>().size(), 7u) << "one button per bonus, listed once";
    Take();
    EXPECT_EQ(PlayerInfoManager::Money(), 100 + 200);
    Frames(100);
    EXPECT_FALSE(Shown()) << "greeted once";
}

} // namespace
} // namespace game
