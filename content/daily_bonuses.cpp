/*
 * Builds the daily bonus window on the canvas and fills its manager with a week of rewards. The
 * manager sits on a holder that stays inactive during the work, while the panel inside it carries
 * everything visible. Two templates, a bonus button and a reward line, are handed to the manager
 * as the prefabs for its lists. Rewards that are items are looked up by ID in the catalogue, which
 * must therefore exist already.
 */
#include "content/daily_bonuses.h"

#include "content/templates/item_catalogue.h"
#include "content/ui_kit.h"
#include "progression/bonuses/daily_bonuses_manager.h"
#include "progression/items/game_item.h"
#include "ui/hud/ui_game.h"

namespace content {

using namespace game;

namespace {

// Searches the components under Items and returns the first with a matching ID, so a duplicate ID
// further on is never reached. Null means that either the catalogue object or the item is absent.
GameItem* CatalogueItem(int id) {
    GameObject* items = GameObject::Find("Items", true);
    if (!items) return nullptr;
    for (GameItem* item : items->GetComponentsInChildren<GameItem>(true))
        if (item->ID == id) return item;
    return nullptr;
}

} // namespace

void BuildDailyBonuses(Scene& scene) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    GameObject* holder = ui_kit::Element("DailyBonus", canvas->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0),
                                         Vector2(1000, 700));
    // Switched off before the components are added, so the manager does not wake until its links
    // and its Bonuses list are filled; the holder is switched on at the very end.
    holder->SetActive(false);
    holder->AddComponent<PauseGame>();
    auto* manager = holder->AddComponent<DailyBonusesManager>();

    GameObject* panel = ui_kit::Panel("Panel", holder->transform());
    panel->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Menu/panel");
    ui_kit::Label("Title", panel->transform(), "DAILY BONUS", Vector2(0.5f, 1), Vector2(0, -50), Vector2(900, 80), 44);
    GameObject* list = ui_kit::Element("BonusList", panel->transform(), Vector2(0.5f, 1), Vector2(0, -200),
                                       Vector2(950, 180));
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* content = ui_kit::Element("Content", list->transform(), Vector2(0, 0.5f), Vector2(0, 0), Vector2(950, 160));
    scroll->content = content->GetComponent<RectTransform>();
    // The list moves sideways only. Seven buttons 120 wide take 840 of the content's 950 units,
    // before any spacing.
    scroll->vertical = false;
    manager->BonusListRect = scroll;

    // A bonus's button, copied once per bonus into the list.
    GameObject* button = scene.CreateTemplate("DailyBonusButton");
    button->AddComponent<RectTransform>()->set_sizeDelta(Vector2(120, 120));
    auto* uiButton = button->AddComponent<DailyBonusUIButton>();
    uiButton->Image = button->AddComponent<Image>();
    button->AddComponent<Button>()->onClick.AddPersistentListener(uiButton, "OnClick");
    manager->EmptyBonus = button;

    // A reward line, from the pool.
    GameObject* line = scene.CreateTemplate("DailyBonusRewardLine");
    line->AddComponent<RectTransform>()->set_sizeDelta(Vector2(600, 60));
    // The line carries direct references to its icon and text, so whoever fills it need not search
    // its children.
    auto* primitive = line->AddComponent<BonusInfoPrimitive>();
    GameObject* icon = GameObject::Create("Icon", line->transform());
    icon->AddComponent<RectTransform>()->set_sizeDelta(Vector2(50, 50));
    primitive->IconImage = icon->AddComponent<Image>();
    primitive->InfoText = ui_kit::Label("Text", line->transform(), "", Vector2(0.5f, 0.5f), Vector2(40, 0),
                                        Vector2(500, 60), 32);
    manager->InfoPrimitivePrefab = line;
    manager->ContentContainer =
        ui_kit::Element("Rewards", panel->transform(), Vector2(0.5f, 0.5f), Vector2(0, -60), Vector2(700, 200))->transform();
    // The handler is passed as a string, so the compiler cannot catch a renamed
    // ProceedCurrentBonus; this text has to change along with the method.
    manager->GetBonusButton = ui_kit::MakeButton("GetBonusButton", panel->transform(), "TAKE", Vector2(0.5f, 0),
                                                 Vector2(0, 80), manager, "ProceedCurrentBonus");

    const std::shared_ptr<Sprite> waiting = Resources::Load<Sprite>("UI/Icons/daily_bonus");
    const std::shared_ptr<Sprite> received = Resources::Load<Sprite>("UI/Common/Checkmark");
    const struct {
        int money;
        int gems;
        int item;
    } week[] = {{0, 5, 0}, {500, 0, 0}, {0, 10, 0}, {1000, 0, 0}, {0, 0, item_ids::StarterPack}, {0, 20, 0}, {2000, 30, 0}};
    // Rows become bonuses in the order written, so their position is the day of the cycle. The
    // fifth row has no money or gems and only the starter pack, while the seventh gives 2000 money
    // and 30 gems. An item of 0 means none and skips the catalogue search.
    for (const auto& day : week) {
        DailyBonus bonus;
        bonus.Icon = waiting;
        bonus.ReceivedIcon = received;
        bonus.Money = day.money;
        bonus.Gems = day.gems;
        if (day.item != 0) {
            bonus.Item = CatalogueItem(day.item);
            // A missing item is only logged: the bonus is still added with a null Item, which
            // keeps the later days in their places.
            if (!bonus.Item) Debug::LogError("BuildDailyBonuses: no catalogue item " + std::to_string(day.item));
        }
        manager->Bonuses.push_back(bonus);
    }
    // Hidden before the holder is switched on, so waking the manager does not bring the window up
    // with it.
    panel->SetActive(false);
    holder->SetActive(true);
}

} // namespace content
