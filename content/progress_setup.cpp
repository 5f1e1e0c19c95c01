/*
 * Creates the managers of the player's values and then the widgets that show and spend them. The
 * display step finds or makes the canvas, puts a health bar and a stamina counter under its "Game"
 * object and hands both to the hero, who must already be in the scene. It then turns a static
 * table of pages into the upgrade screen: each page becomes a tab, a panel and a column of stat
 * buttons, registered with a single UpgradeManager.
 */
#include "content/progress_setup.h"

#include <string>
#include <vector>

#include "character/hero/player.h"
#include "content/ui_kit.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/stats/level_manager.h"
#include "progression/stats/stat_bar.h"
#include "progression/stats/stat_text.h"
#include "progression/stats/stats_list.h"
#include "progression/stats/upgrade_element.h"
#include "progression/stats/upgrade_manager.h"
#include "ui/shop/shop_manager.h"

namespace content {

using namespace game;

namespace {

// The bars' blink: the trigger "Blink" fades a white flash in and out over the bar.
std::shared_ptr<AnimatorController> BlinkController() {
    // Built on the first call and shared by the bars. The trigger cuts to the flash at once
    // (duration 0), and the exit time of 1.0 lets the 0.3 s flash play to its end before the
    // return to idle.
    static std::shared_ptr<AnimatorController> controller = AnimatorControllerBuilder("StatBarBlink")
                                                                 .Trigger("Blink")
                                                                 .State("Idle")
                                                                 .Clip("BlinkIdle", 0.25f, true)
                                                                 .Transition("Blink")
                                                                 .If("Blink")
                                                                 .Duration(0.0f)
                                                                 .State("Blink")
                                                                 .Clip("BlinkFlash", 0.3f, false)
                                                                 .Transition("Idle")
                                                                 .ExitTime(1.0f)
                                                                 .Duration(0.0f)
                                                                 .Build();
    return controller;
}

// Gives the enum member's name, or its number as text when the member is not in the list, so the
// result is never empty for an unlisted stat.
std::string StatName(StatsList stat) {
    for (const auto& member : StatsListMembers)
        if (member.first == stat) return std::string(member.second);
    return std::to_string(static_cast<int>(stat));
}

// Looks at root objects only: a hero parented under something else is not found. A root named
// "Hero" without a Player is passed over and the search goes on.
Player* SceneHero(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name == "Hero")
            if (auto* hero = root->GetComponent<Player>()) return hero;
    return nullptr;
}

StatBar* MeterBar(const char* name, Transform* parent, Vector2 offset, const Color& color) {
    Slider* slider = ui_kit::MakeSlider(name, parent, Vector2(0, 1), offset, 0.0f, 1.0f);
    slider->GetComponent<RectTransform>()->set_sizeDelta(Vector2(320, 40));
    slider->set_value(1.0f);
    GameObject* blink = ui_kit::Panel("Blink", slider->transform());
    // White with zero alpha: the overlay covers the bar unseen until the flash raises the alpha.
    // Image and animator share one object so that the clip can drive the colour.
    blink->AddComponent<Image>()->color = Color(1, 1, 1, 0);
    blink->AddComponent<Animator>()->set_runtimeAnimatorController(BlinkController());
    auto* bar = slider->gameObject()->AddComponent<StatBar>();
    bar->slider = slider;
    bar->DoSetColor = true;
    bar->BarColor = color;
    return bar;
}

struct StatButton {
    StatsList stat;
    const char* label;   // the text before the colon is swapped for its Chinese label
};

// The type links the parts built from a page: its tab, its stat buttons and its UpgradePanel all
// carry it, so each page needs a type of its own.
struct Page {
    PanelsList type;
    const char* name;
    std::vector<StatButton> stats;
};

// The order of the rows is the order of the tabs from left to right, and the first row is the page
// shown when the screen opens.
const std::vector<Page>& UpgradePages() {
    static const std::vector<Page> pages = {
        {PanelsList::Personage,
         "Personage",
         {{StatsList::Health, "Health"},
          {StatsList::HealthRegeneration, "Health Regen"},
          {StatsList::Stamina, "Stamina"},
          {StatsList::StaminaRegeneration, "Stamina Regen"},
          {StatsList::RunSpeed, "Run Speed"},
          {StatsList::JumpHeight, "Jump Height"}}},
        {PanelsList::Defence,
         "Defence",
         {{StatsList::BulletsDefence, "Bullets"},
          {StatsList::EnergyDefence, "Energy"},
          {StatsList::ExplosionsDefence, "Explosions"},
          {StatsList::MeleeHitDefence, "Melee"}}},
        {PanelsList::MeleeWeapon,
         "MeleeWeapon",
         {{StatsList::MeleeWeaponDamage, "Damage"}, {StatsList::MeleeWeaponAttackSpeed, "Attack Speed"}}},
        {PanelsList::RangeWeapon,
         "RangeWeapon",
         {{StatsList::RangedWeaponDamage, "Damage"}, {StatsList::ScatterBullets, "Scatter Bullets"}}},
        {PanelsList::Fly,
         "Fly",
         {{StatsList::SuperFlySpeedMult, "Fly Speed"}, {StatsList::SuperFlySprintStaminaCost, "Fly Sprint Cost"}}},
        {PanelsList::Car,
         "Car",
         {{StatsList::DrivingMaxSpeed, "Max speed"}, {StatsList::CarAcceleration, "Acceleration"}}},
        {PanelsList::Special,
         "Special",
         {{StatsList::ExplosionDamageMult, "Explosion Damage"}, {StatsList::ExplosionForceMult, "Explosion Force"}}},
    };
    return pages;
}

void BuildUpgradeScreen(Transform* canvas) {
    GameObject* screen = ui_kit::Panel("Upgrades", canvas);
    // The manager sits on its own root object, not under the screen, so hiding the screen does not
    // switch it off.
    auto* manager = GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
    // The level each stat's next point needs, by the points spent on it (0 to 4; the fifth
    // point is the last, and from level 15 on every point is open).
    manager->LevelPerStatLevel = {1, 3, 6, 10, 15};

    // Seven tabs, 200 apart, run from -600 to 600 and are centred; an eighth would land at 800 and
    // needs a new start value.
    float tabX = -600.0f;
    for (const Page& page : UpgradePages()) {
        // The tab: a click shows its page; its "Off" image marks the tabs not shown.
        Button* tab = ui_kit::MakeButton("Tab" + std::string(page.name), screen->transform(), page.name,
                                         Vector2(0.5f, 0.9f), Vector2(tabX, 0));
        tabX += 200.0f;
        GameObject* off = ui_kit::Panel("Off", tab->transform());
        off->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
        // Tabs and stat buttons use the same component. A tab sets only the panel and calls
        // "SwitchButton"; a stat button also sets its stat, image and bar and calls "Upgrade".
        auto* tabElement = tab->gameObject()->AddComponent<UpgradeElement>();
        tabElement->panel = page.type;
        tab->onClick.AddPersistentListener(tabElement, "SwitchButton");

        GameObject* pageRoot = ui_kit::Panel(page.name, screen->transform());
        // Starts again for each page: the six stats of the first one stand at 200, 100, 0, -100,
        // -200 and -300.
        float y = 200.0f;
        for (const StatButton& s : page.stats) {
            Button* button = ui_kit::MakeButton(StatName(s.stat), pageRoot->transform(),
                                                std::string(s.label) + ": +", Vector2(0.5f, 0.5f), Vector2(-200, y));
            // The range of 0 to 5 matches the five entries of LevelPerStatLevel; change the two
            // together, or a full stat no longer fills its bar.
            Slider* progress =
                ui_kit::MakeSlider("Progress", button->transform(), Vector2(1, 0.5f), Vector2(340, 0), 0.0f, 5.0f);
            auto* element = button->gameObject()->AddComponent<UpgradeElement>();
            element->panel = page.type;
            element->stat = s.stat;
            element->ButtonImage = button->GetComponent<Image>();
            element->progressBar = progress;
            button->onClick.AddPersistentListener(element, "Upgrade");
            y -= 100.0f;
        }
        UpgradePanel panel;
        panel.name = page.name;
        panel.type = page.type;
        panel.OnState = pageRoot;
        panel.OffState = off;
        manager->Panels.push_back(panel);
        // Exactly one page starts visible, and its "Off" image is the one hidden. The test is by
        // type, so a second page with the first one's type would show as well.
        const bool first = page.type == UpgradePages().front().type;
        pageRoot->SetActive(first);
        off->SetActive(!first);
    }
    ui_kit::Label("Level", screen->transform(), "Level:", Vector2(0, 1), Vector2(160, -60), Vector2(300, 60), 36);
    ui_kit::Label("SkillPoints", screen->transform(), "Skill Points:", Vector2(0, 1), Vector2(160, -120),
                  Vector2(300, 60), 36);
    // Hides only the parent; the pages keep the states set above, so opening the screen brings up
    // the first page.
    screen->SetActive(false);
}

} // namespace

void BuildPlayerValues(Scene&) {
    GameObject::Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
    // Each level needs 10 % more experience than the one before, from 1000.
    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    levels->ExpForFirstLevel = 1000;
    // A fraction, not a percentage: 0.1 takes 1000 to 1100 and then 1210, while 10 would multiply
    // each step by eleven.
    levels->PercenOfExpForNextLevel = 0.1f;
}

void BuildProgressDisplays(Scene& scene) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    Transform* hudRoot = canvas->transform()->Find("Game");
    // With no "Game" object on the canvas a new panel of that name takes its place, so the meters
    // have a parent either way.
    Transform* game = hudRoot ? hudRoot : ui_kit::Panel("Game", canvas->transform())->transform();

    // Top left, right of the pause button and clear of the police heat (top centre).
    StatBar* health = MeterBar("HealthBar", game, Vector2(480, -50), Color(0.85f, 0.1f, 0.1f, 1));
    Text* staminaText =
        ui_kit::Label("StaminaText", game, "100", Vector2(0, 1), Vector2(480, -100), Vector2(200, 40), 30);
    auto* stamina = staminaText->gameObject()->AddComponent<StatText>();
    stamina->text = staminaText;
    // The hero only receives pointers to the displays, so both must be built before this. Without
    // a hero they stay on screen unconnected, the error is logged, and the upgrade screen is still
    // built.
    if (Player* hero = SceneHero(scene)) {
        hero->Health.StatDisplay = health;
        hero->stats.stamina.StatDisplay = stamina;
    } else {
        Debug::LogError("BuildProgressDisplays: no hero in the scene; the meters show nothing");
    }

    BuildUpgradeScreen(canvas->transform());
}

} // namespace content
