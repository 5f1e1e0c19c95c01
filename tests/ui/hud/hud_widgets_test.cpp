// The HUD's small displays: the world bar, the shop's stat line, the description bubble's
// side and the level-up button.
#include "ui/hud/world_stat_bar.h"

#include <gtest/gtest.h>

#include "content/ui_kit.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/image.h"
#include "progression/items/game_item_bonus.h"
#include "progression/items/items_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/hud/player_info_displays.h"
#include "ui/hud/ui_descriptor.h"

namespace game {
namespace {

using HudWidgetsTest = fixtures::EngineTest;

// Builds HUD pieces one at a time, feeds them a value and compares the text, colour, scale,
// position or visibility that results. The world bar, the stat line and the bubble are called
// directly, whereas the level-up button and the VIP badge follow PlayerInfoManager, which is
// therefore created before they wake, and they are expected to change as soon as SetInfoValue
// returns. The world bar and the badge sit on inactive objects until their links are set.
TEST_F(HudWidgetsTest, AWorldBarShowsTheShareLeftAndHidesWhenFullOrEmpty) {
    GameObject* object = GameObject::Create("Bar");
    object->SetActive(false);
    GameObject* fill = GameObject::Create("Fill", object->transform());
    // The bar is not handed this label; it has to find it among its own children.
    Text* text = content::ui_kit::Label("Text", object->transform(), "", Vector2(0, 0), Vector2(0, 0), Vector2(1, 1));
    auto* bar = object->AddComponent<WorldStatBar>();
    bar->SpriteFrontTrf = fill->transform();
    object->SetActive(true);
    struct Case {
        float current, max;
        bool shown;
        const char* text;
        float fill;
    } cases[] = {{30, 120, true, "25/100", 0.25f}, {120, 120, false, "", 0}, {0, 120, false, "", 0}, {119, 120, true, "99/100", 119.0f / 120.0f}};
    // The text is the share in whole percent and the fill is its exact value: 30 of 120 gives
    // 25/100 and 0.25, while 119 of 120 gives 99/100 and a fill of about 0.992.
    for (const Case& c : cases) {
        bar->max = c.max;
        bar->current = c.current;
        bar->UpdateDisplayValue();
        EXPECT_EQ(bar->Shown(), c.shown) << c.current;
        EXPECT_EQ(fill->activeSelf(), c.shown) << c.current;
        if (!c.shown) continue;
        EXPECT_EQ(text->text, c.text);
        EXPECT_FLOAT_EQ(fill->transform()->localScale().x, c.fill);
    }
}

TEST_F(HudWidgetsTest, AStatLineSignsAndColoursItsValue) {
    auto* view = GameObject::Create("Stat")->AddComponent<StatView>();
    view->m_Value = content::ui_kit::Label("Value", nullptr, "", Vector2(0, 0), Vector2(0, 0), Vector2(1, 1));
    view->m_NameStat = content::ui_kit::Label("Name", nullptr, "", Vector2(0, 0), Vector2(0, 0), Vector2(1, 1));
    view->SetNameStat("Damage");
    EXPECT_EQ(view->m_NameStat->text, "DAMAGE");
    // The value is written with two decimals and gets a plus sign above zero, so 1.5 becomes
    // +1.50; zero carries no sign and has a colour of its own.
    const std::tuple<float, const char*, Color> cases[] = {
        {1.5f, "+1.50", Color::black}, {0.0f, "0.00", Color::white}, {-2.25f, "-2.25", Color::red}};
    for (const auto& [value, shown, color] : cases) {
        view->SetValue(value);
        EXPECT_EQ(view->m_Value->text, shown);
        EXPECT_EQ(view->m_Value->color, color);
    }
}

TEST_F(HudWidgetsTest, TheBubbleSitsTowardTheScreensCentreAndHidesInRealTime) {
    GameObject* canvas = content::ui_kit::MakeCanvas();
    GameObject* button = content::ui_kit::Element("Button", canvas->transform(), Vector2(0, 0), Vector2(200, 100),
                                                  Vector2(100, 50));
    GameObject* bubble = content::ui_kit::Element("Bubble", canvas->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0),
                                                  Vector2(300, 80));
    auto* descriptor = bubble->AddComponent<UIDescriptor>();
    GameObject* container = content::ui_kit::Panel("Container", bubble->transform());
    descriptor->Container = container->GetComponent<RectTransform>();
    Frame();
    // The offset expected below is half the bubble plus half the button in both directions, 150 +
    // 50 = 200 and 40 + 25 = 65, so the two meet at a corner. The button's own position of (200,
    // 100) does not enter these numbers.
    descriptor->ShowInfo(button->GetComponent<RectTransform>(), "Power-up", 1.0f);
    EXPECT_TRUE(container->activeSelf());
    // Lower left quarter: above and to the right.
    EXPECT_EQ(bubble->transform()->localPosition(), Vector3(150 + 50, 40 + 25, 0));
    Time::timeScale = 0.0f;   // the timer runs during a pause
    // 60 frames are 1.2 s, longer than the 1 s the bubble was asked to stay; a timer counting
    // scaled time would stand still here.
    Frames(60);
    EXPECT_FALSE(container->activeSelf());
    Time::timeScale = 1.0f;
}

TEST_F(HudWidgetsTest, TheLevelUpButtonShowsWhileThereArePointsToSpend) {
    GameObject::Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
    GameObject* button = GameObject::Create("LevelUpButton");
    // The component wakes as soon as it is added and, with no points to spend yet, hides its own
    // object without waiting for a frame.
    button->AddComponent<LevelUpedButton>();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(log.ContainsSubstring("HUD: the upgrade points are spent"));   // hidden at wake is not news
    PlayerInfoManager::Instance()->SetInfoValue(PlayerInfoType::UpgradePoints, 1);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(log.ContainsSubstring("HUD: level up, 1 upgrade points"));
    PlayerInfoManager::Instance()->SetInfoValue(PlayerInfoType::UpgradePoints, 0);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(log.Contains("HUD: the upgrade points are spent"));
}


TEST_F(HudWidgetsTest, TheVipBadgeShowsTheIconOfTheVipBonusItemOfItsLevel) {
    GameObject::Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
    // The catalogue: a VIP bonus of level 2 and, of another kind, a money bonus of value 2.
    GameObject* items = GameObject::Create("Items");
    auto* catalogue = items->AddComponent<ItemsManager>();
    auto sprite = [](const char* name) {
        auto made = std::make_shared<Sprite>();
        made->name = name;
        return made;
    };
    auto vipIcon = sprite("vip_2");
    auto moneyIcon = sprite("money");
    // Created first and with the same value of 2, so a search by value alone would come upon this
    // item before the VIP one.
    auto* money = GameObject::Create("MoneyBag", items->transform())->AddComponent<GameItemBonus>();
    money->ID = 1;
    money->BonusType = BonusTypes::Money;
    money->BonusValue = 2;
    money->ShopVariables.ItemIcon = moneyIcon;
    auto* vip = GameObject::Create("Vip2", items->transform())->AddComponent<GameItemBonus>();
    vip->ID = 2;
    vip->BonusType = BonusTypes::VIP;
    vip->BonusValue = 2;
    vip->ShopVariables.ItemIcon = vipIcon;
    // Runs after both items hang under the catalogue, so that it can take them in.
    catalogue->Init();

    auto authored = sprite("vip");
    GameObject* badge = GameObject::Create("VipBadge");
    badge->SetActive(false);
    auto* image = badge->AddComponent<Image>();
    image->sprite = authored;
    badge->AddComponent<PlayerVipLevelDisplay>()->ImageLink = image;
    badge->SetActive(true);
    // Level 0 keeps the authored badge; a level of its own takes its item's icon; a level no
    // item stands for keeps what it shows, with a warning.
    const std::tuple<int, std::shared_ptr<Sprite>, bool> cases[] = {
        {0, authored, false}, {2, vipIcon, false}, {3, vipIcon, true}};
    // The order of the cases matters: level 3 has no item, and the icon it is expected to keep is
    // the one level 2 put there. Clearing the log for each case ties a warning to its own level.
    for (const auto& [level, shown, warned] : cases) {
        log.Clear();
        PlayerInfoManager::Instance()->SetInfoValue(PlayerInfoType::VipLvL, level);
        EXPECT_EQ(image->sprite, shown) << level;
        EXPECT_EQ(log.ContainsSubstring("no VIP bonus item of level " + std::to_string(level)), warned) << level;
    }
}

} // namespace
} // namespace game
