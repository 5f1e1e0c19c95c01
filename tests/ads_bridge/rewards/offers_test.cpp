/*
 * Tests the pause menu's offers, the free gem claims and the gift panel in the game scene. Rewards
 * arrive by two routes: text messages the host sends to a named object, and videos the player
 * starts from a button. Counters and ownership are kept in PlayerPrefs, some under keys for the
 * current day, and decide what the next claim pays or whether a button stays. The tests therefore
 * check the stored counters along with the gems and stamina, and let frames pass after host
 * messages and videos before they read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/rewards/free_dao_ju.h"
#include "ads_bridge/rewards/free_money_manager.h"
#include "ads_bridge/rewards/pause_menu_offers.h"
#include "ads_bridge/rewards/showvad.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "platform/host/host.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/game_scene_fixture.h"

namespace game {
namespace {

namespace names = platform::host_names;
using platform::HostPolicy;
using platform::VideoOutcome;

// The pause menu's offers, the free gems and the free gifts in the game scene, on the
// demo's simulated host.
class Offers : public fixtures::GameSceneTest {
protected:
    Offers() { host.Install(); }

    PauseMenuOffers* Pause() { return GameObject::Find("PlayerInteractionsManager")->GetComponent<PauseMenuOffers>(); }
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
    // Sends a prize number as the host would, then runs two frames so that the message has been
    // handled before the caller reads the gems.
    void Luck(const std::string& id) {
        host.Send("PlayerInteractionsManager", names::LuckDrawHandler, id);
        Frames(2);
    }

    platform::SimulatedHost host;
};

TEST_F(Offers, TheTenthLuckDrawPaysItsPrizeAndTheBonusOnceAndAnUnknownPrizeCountsForNothing) {
    const int start = PlayerInfoManager::Gems();
    for (int i = 0; i < 8; ++i) Luck("0");   // 10 gems each
    // This draw pays no gems but still moves the count from 8 to 9, which makes the next one the
    // tenth.
    Luck("9");                                // a draw that pays nothing
    EXPECT_EQ(PlayerInfoManager::Gems(), start + 80);
    EXPECT_EQ(PlayerPrefs::GetInt("luckdrawcount"), 9);
    Luck("3");
    EXPECT_EQ(PlayerInfoManager::Gems(), start + 80 + 1000 + 100) << "the tenth: its prize and the bonus";
    EXPECT_EQ(PlayerPrefs::GetInt("GiftPackage1"), 1);
    Luck("5");
    EXPECT_EQ(PlayerInfoManager::Gems(), start + 80 + 1100 + 20) << "the eleventh: only its prize";
    EXPECT_EQ(PlayerPrefs::GetInt(PauseMenuOffers::TodayKey("luckCount")), 11);
    // `moneys` holds the amount of the last draw's prize, 20, and not a running total.
    EXPECT_EQ(Pause()->moneys, 20);
}

// Amounts from the host that are not plain whole numbers change nothing.
TEST_F(Offers, AmountsThatAreNotPlainWholeNumbersAreRefusedWithAWarning) {
    // Covers signs, letters, exponents, fractions, hex, empty text, bytes that are not valid
    // UTF-8, a number too large for 32 bits and a megabyte of digits. The same text goes to both
    // receivers.
    const std::string bad[] = {"-5", "abc", "1e30", "", "2.5", "99999999999", std::string(1 << 20, '7'), "\xff\xfe",
                               "+3", "0x10"};
    const int gems = PlayerInfoManager::Gems();
    const int draws = PlayerPrefs::GetInt("luckdrawcount");
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 12));
        // Emptied for each text, so the two warnings below must come from this one and not from an
        // earlier round.
        log.Clear();
        host.Send("FreeMoneyManager", names::AddGemsFreeNum, text);
        Luck(text);
        EXPECT_EQ(PlayerInfoManager::Gems(), gems);
        EXPECT_EQ(PlayerPrefs::GetInt("luckdrawcount"), draws);
        EXPECT_TRUE(log.ContainsSubstring("FreeMoneyManager: AddGemsFreeNum: "));
        EXPECT_TRUE(log.ContainsSubstring("PauseMenuOffers: luckDrawHandler: "));
    }
    // Spaces around the digits are accepted: 25 gems are added and the new total is stored as
    // well.
    host.Send("FreeMoneyManager", names::AddGemsFreeNum, " 25 ");
    Frames(2);
    EXPECT_EQ(PlayerInfoManager::Gems(), gems + 25);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), gems + 25);
}

TEST_F(Offers, FreeGemClaimsPayMoreEachTimeAndTheTenthHidesTheButton) {
    host.Send("FreeMoneyManager", names::SetGGType, "0");
    Frames(2);
    EXPECT_EQ(FreeMoneyManager::gemsgems, 1) << "0 means 1";
    auto* manager = GameObject::Find("FreeMoneyManager")->GetComponent<FreeMoneyManager>();
    manager->MoneyButton->SetActive(true);
    const int gems = PlayerInfoManager::Gems();
    // Each claim pays 10 more than the one before, starting at 20, so three claims give 20 + 30 +
    // 40 = 90.
    for (int i = 0; i < 3; ++i) manager->addGems();
    EXPECT_EQ(PlayerInfoManager::Gems(), gems + 20 + 30 + 40);
    // Six more claims make nine, and the button must still be there; the two after that bring the
    // day's count to 11.
    for (int i = 3; i < 9; ++i) manager->addGems();
    EXPECT_TRUE(manager->MoneyButton->activeSelf());
    manager->addGems();
    manager->addGems();
    EXPECT_EQ(PlayerPrefs::GetInt(FreeMoneyManager::TodayKey()), 11);
    EXPECT_FALSE(manager->MoneyButton->activeSelf()) << "past the tenth claim";
}

TEST_F(Offers, TheStaminaOfferCountsDownAndDoublesOnlyForAWatchedVideoOnce) {
    Player* hero = PlayerManager::Instance()->Player.get();
    const float max = hero->stats.stamina.Max;
    ASSERT_EQ(PlayerPrefs::GetInt("FreeStamina0", 1), 1);
    GameObject* button = GameObject::Find("UI/Canvas/PauseOffers", true)->transform()->Find("Stamina")->gameObject();
    // A video closed early or failed must leave both the stored count of 1 and the maximum stamina
    // as they were, so the offer can be tried again.
    for (VideoOutcome outcome : {VideoOutcome::Close, VideoOutcome::Fail}) {
        host.SetPolicy(names::ShowVideo, HostPolicy::RewardedVideo(outcome, 1.0f));
        Pause()->addStaminaHandler(button);
        Seconds(1.5f);
        EXPECT_EQ(PlayerPrefs::GetInt("FreeStamina0"), 1);
        EXPECT_FLOAT_EQ(hero->stats.stamina.Max, max);
    }
    host.SetPolicy(names::ShowVideo, HostPolicy::RewardedVideo(VideoOutcome::Complete, 1.0f));
    Pause()->addStaminaHandler(button);
    Seconds(1.5f);
    // The extra completion arrives after the paid one. If it counted, the maximum would be doubled
    // again and the check for twice the maximum would fail.
    host.SendToReceiver(names::OnVideoComplete);
    Seconds(0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("FreeStamina0"), 0);
    EXPECT_FLOAT_EQ(hero->stats.stamina.Max, 2.0f * max) << "doubled once";
    EXPECT_FALSE(button->activeSelf());
    Pause()->addStaminaHandler(nullptr);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(hero->stats.stamina.Max, 2.0f * max) << "owned: no more videos, no more doubling";
    // At the next start the owned doubling is applied once.
    Pause()->initLuckDraw();
    // The call doubles whatever maximum the hero has now, here the already doubled one: 2 x 2 = 4
    // times the first. It must therefore run once per start, on a hero with the undoubled maximum.
    EXPECT_FLOAT_EQ(hero->stats.stamina.Max, 4.0f * max);
}

TEST_F(Offers, TheGiftsReceivedInARunAreNotOfferedAgainAndTheFiftyGemsAlwaysAre) {
    auto* gift = GameObject::Find("UI/Canvas/Game/Main/FreeGiftPanel", true)->GetComponent<freeDaoJu>();
    const int gems = PlayerInfoManager::Gems();
    for (int i = 0; i <= 5; ++i) {
        gift->showLiBao(i);
        ASSERT_TRUE(gift->gameObject()->activeSelf());
        gift->onBtnClick();
        // Outlasts the host's video of 3 s, so the gift is granted and the panel closed before the
        // next one is shown.
        Seconds(3.2f);
        EXPECT_FALSE(gift->gameObject()->activeSelf()) << "closed after the grant of gift " << i;
    }
    EXPECT_EQ(PlayerInfoManager::Gems(), gems + 50);
    // The choice is random, so a single pick of gift 5 could be luck; twenty in a row show that
    // gifts 0 to 4 are out of the draw once received.
    for (int i = 0; i < 20; ++i) {
        gift->showRandomLibao();
        EXPECT_EQ(freeDaoJu::_currSelected, 5);
    }
    // A failed video grants nothing and leaves the panel open.
    host.SetPolicy(names::ShowVideo, HostPolicy::RewardedVideo(VideoOutcome::Fail, 1.0f));
    // The panel is still open on gift 5 from the last random pick, so a wrongly paid video would
    // show up as another 50 gems.
    gift->onBtnClick();
    Seconds(1.5f);
    EXPECT_EQ(PlayerInfoManager::Gems(), gems + 50);
    EXPECT_TRUE(gift->gameObject()->activeSelf());
}

} // namespace
} // namespace game
