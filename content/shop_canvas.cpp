/*
 * Builds the shop in code: its window on the game's canvas, the manager that runs it, and the
 * ammunition counter out in the street. BuildShop is the way in; it finds the canvas and the item
 * catalogue, prices the items, then lets one helper after another build a part of the window and
 * store its objects in the ShopManager's links. The order matters: prices and hidden flags are set
 * before the views read them, and the manager stays inactive until the links are complete. Buttons
 * reach their handlers by method name, so those strings must match the scripts.
 */
#include "content/shop_canvas.h"

#include <string>
#include <vector>

#include "camera_input/modes/shop_camera_mode.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "content/templates/item_catalogue.h"
#include "content/templates/weapons.h"
#include "content/ui_kit.h"
#include "progression/items/game_item.h"
#include "progression/items/game_item_ammo.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/game_item_bonus.h"
#include "progression/items/items_manager.h"
#include "progression/stats/stat_icon.h"
#include "ui/hud/ui_game.h"
#include "ui/hud/world_stat_bar.h"
#include "ui/shop/ammo_shop.h"
#include "ui/menus/menu_panel_manager.h"
#include "ui/shop/sales_manager.h"
#include "ui/shop/shop_elements.h"
#include "ui/shop/shop_info_panels.h"
#include "ui/shop/shop_manager.h"
#include "ui/shop/ui_highlights_manager.h"
#include "ui/shop/weapon_dialog_panel.h"
#include "ui/shop_room/preview_hand_target.h"

namespace content {

using namespace game;

namespace {

// The shop's prices of the weapons and their ammunition (the other items carry theirs).
void PriceWeaponsAndAmmo(ItemsManager& catalogue) {
    // Rows are matched to catalogue items by ID, so their order has no meaning. A weapon or
    // ammunition missing here keeps the price it came with.
    const struct {
        int id;
        int price;
    } prices[] = {
        {weapon_ids::Bat, 300},          {weapon_ids::Pistol, 600},      {weapon_ids::Shotgun, 1500},
        {weapon_ids::Rifle, 2500},       {weapon_ids::Minigun, 6000},    {weapon_ids::Rpg, 4500},
        {weapon_ids::GrenadeLauncher, 4000}, {weapon_ids::Ammo9mm, 100}, {weapon_ids::Ammo12, 150},
        {weapon_ids::Ammo556, 200},      {weapon_ids::Ammo762, 400},     {weapon_ids::AmmoRocket, 500},
        {weapon_ids::AmmoGrenade, 400},
    };
    // Only the direct children of the catalogue object are visited. This pass has to run before
    // the other builders: the preview models and the category lists skip what is hidden here, and
    // the ammunition counter copies the prices set here.
    Transform* root = catalogue.transform();
    for (int i = 0; i < root->childCount(); ++i) {
        auto* item = root->GetChild(i)->GetComponent<GameItem>();
        if (!item) continue;
        if (item->ID == weapon_ids::Fists) item->ShopVariables.HideInShop = true;   // never sold: always at hand
        // Only a price of 0 is filled in, so a price set on the item itself wins: a pistol at 0
        // becomes 600, one already at 750 stays at 750. Running the pass twice therefore changes
        // nothing.
        for (const auto& p : prices)
            if (p.id == item->ID && item->ShopVariables.price == 0) item->ShopVariables.price = p.price;
        // Ammunition is bought again and again, a stack at a time, and goes into the reserve
        // at once (the reserve re-reads its count when the bought stack is equipped).
        if (item->Type == ItemsTypes::PatronContainer) {
            item->ShopVariables.MaxAmount = 0;
            item->ShopVariables.InstantEquip = true;
        }
    }
}

// The weapons' models in the preview room: a model each, held at its handle in the dummy's
// right hand, with the grip the left hand takes (and the point the elbow bends toward) along
// its fore-end; the melee weapons are held in the right hand only.
void BuildWeaponPreviewModels(Scene& scene, ItemsManager& catalogue) {
    Transform* root = catalogue.transform();
    for (int i = 0; i < root->childCount(); ++i) {
        auto* item = root->GetChild(i)->GetComponent<GameItemWeapon>();
        // Passed over are items that are no weapon, have no weapon object, are hidden from the
        // shop (the fists, once priced) or already have a model. The last test keeps a model set
        // elsewhere and makes a second run harmless.
        if (!item || !item->Weapon || item->ShopVariables.HideInShop || item->PreviewVariables.PreviewModel) continue;
        GameObject* model = scene.CreateTemplate(item->ShopVariables.Name + "PreviewModel");
        GameObject* body = GameObject::Create("Body", model->transform());
        // The origin of the model is the handle. The cube is 0.6 long and centred 0.25 ahead of
        // it, so it reaches from -0.05 behind the hand to 0.55 in front.
        body->transform()->set_localPosition(Vector3(0, 0, 0.25f));
        body->transform()->set_localScale(Vector3(0.08f, 0.12f, 0.6f));
        body->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
        body->AddComponent<MeshRenderer>();
        // The grip and the elbow hint hang from the model and not from the body, whose scale of
        // 0.08, 0.12 and 0.6 would shrink their offsets. At 0.4 ahead the grip still lies along
        // the body.
        if (dynamic_cast<RangedWeapon*>(item->Weapon.get())) {
            GameObject* grip = GameObject::Create("LeftHandGrip", model->transform());
            grip->transform()->set_localPosition(Vector3(0, -0.05f, 0.4f));
            GameObject* hint = GameObject::Create("LeftElbowHint", model->transform());
            hint->transform()->set_localPosition(Vector3(-0.4f, -0.2f, 0.1f));
            grip->AddComponent<IKanimations::PreviewHandTarget>()->LeftHandHintOnWeapon = hint->transform();
        }
        item->PreviewVariables.PreviewModel = model;
    }
}

// `name` goes into the names of the scene objects, `label` is what the player reads on the
// category's button.
struct Kind {
    ItemsTypes type;
    const char* name;
    const char* label;
};

// The order of the rows is the order of the category buttons from left to right. An item whose
// type has no row here gets no button in the shop at all.
const Kind kKinds[] = {
    {ItemsTypes::Weapon, "Weapons", "WEAPONS"},       {ItemsTypes::PatronContainer, "Ammo", "AMMO"},
    {ItemsTypes::Clothes, "Clothes", "CLOTHES"},      {ItemsTypes::Accessory, "Accessories", "ACCESSORIES"},
    {ItemsTypes::Ability, "Abilities", "ABILITIES"},  {ItemsTypes::PowerUp, "PowerUps", "POWER-UPS"},
    {ItemsTypes::Vehicle, "Vehicles", "VEHICLES"},    {ItemsTypes::Bonus, "Bonuses", "BONUSES"},
    {ItemsTypes::Pack, "Packs", "PACKS"},
};

// The text hangs from the top centre of its parent, so a more negative `y` puts it further down.
// It starts empty, for the panel's script to fill.
Text* InfoText(const std::string& name, Transform* parent, float y, int size = 28) {
    return ui_kit::Label(name, parent, "", Vector2(0.5f, 1), Vector2(0, y), Vector2(560, 50), size);
}

// A kind's info panel (the default one without a kind): the common texts and `T`'s own parts.
template <class T>
T* InfoPanel(const std::string& name, Transform* parent, ItemsTypes type) {
    // The shared lines take the heights from -40 to -210, which is why the callers place their own
    // parts from -280 down. `T` must offer the fields set here. The panel is returned switched
    // off, with its type-specific links still to be set by the caller.
    GameObject* object = ui_kit::Panel(name, parent);
    auto* panel = object->AddComponent<T>();
    panel->Type = type;
    panel->ItemName = InfoText("ItemName", object->transform(), -40, 40);
    panel->Description = InfoText("Description", object->transform(), -100);
    ui_kit::Label("LvlLabel", object->transform(), "LEVEL", Vector2(0.5f, 1), Vector2(-150, -160), Vector2(200, 50), 28);
    panel->LvlRequirement = InfoText("LvlRequirement", object->transform(), -160);
    ui_kit::Label("VipLabel", object->transform(), "VIP", Vector2(0.5f, 1), Vector2(-150, -210), Vector2(200, 50), 28);
    panel->VipRequirement = InfoText("VipRequirement", object->transform(), -210);
    object->SetActive(false);
    return panel;
}

Slider* InfoSlider(const std::string& name, Transform* parent, const std::string& caption, float y) {
    ui_kit::Label(name + "Label", parent, caption, Vector2(0.5f, 1), Vector2(-200, y), Vector2(200, 40), 26);
    // The range is 0 to 1, so whoever sets a value has to scale it to that first. The slider is
    // only a gauge: with interaction off the player cannot drag it.
    Slider* slider = ui_kit::MakeSlider(name, parent, Vector2(0.5f, 1), Vector2(80, y), 0.0f, 1.0f);
    slider->set_interactable(false);
    return slider;
}

ShopInfoPanelManager* BuildInfoPanels(Transform* window) {
    GameObject* root = ui_kit::Element("InfoPanels", window, Vector2(0.78f, 0.5f), Vector2(0, 0), Vector2(600, 600));
    auto* manager = root->AddComponent<ShopInfoPanelManager>();
    Transform* t = root->transform();
    // The default panel is linked apart from the typed list at the end. Abilities, vehicles,
    // bonuses and packs have no panel in that list.
    manager->DefaultInfoPanelPrefab = InfoPanel<ShopInfoPanel>("Default", t, ItemsTypes::None);

    auto* weapons = InfoPanel<ShopInfoPanelWeapons>("Weapons", t, ItemsTypes::Weapon);
    Transform* w = weapons->transform();
    weapons->DamageSlider = InfoSlider("DamageSlider", w, "Damage", -280);
    weapons->AttackSpeedSlider = InfoSlider("AttackSpeedSlider", w, "Attack Speed", -340);
    weapons->DefenceIgnorenceText = InfoText("DefenceIgnorence", w, -400);
    weapons->DamageTypeText = InfoText("DamageType", w, -450);
    // The ammunition's text, picture and button share one row object, so the panel's script can
    // show or hide them together through AmmoTypeContainer.
    GameObject* ammoRow = ui_kit::Element("AmmoType", w, Vector2(0.5f, 1), Vector2(0, -520), Vector2(560, 60));
    weapons->AmmoTypeContainer = ammoRow;
    weapons->AmmoTypeText = ui_kit::Label("Text", ammoRow->transform(), "", Vector2(0, 0.5f), Vector2(150, 0), Vector2(300, 50), 28);
    weapons->AmmoTypeImage =
        ui_kit::Element("Image", ammoRow->transform(), Vector2(1, 0.5f), Vector2(-160, 0), Vector2(60, 60))->AddComponent<Image>();
    // The button calls the weapon panel and not the shop, so `weapons` must exist before it is
    // made.
    ui_kit::MakeButton("BuyAmmo", ammoRow->transform(), "AMMO", Vector2(1, 0.5f), Vector2(-60, 0), weapons, "JumpToAmmoBuying")
        ->GetComponent<RectTransform>()
        ->set_sizeDelta(Vector2(110, 60));

    auto* ammo = InfoPanel<ShopInfoPanelAmmo>("Ammo", t, ItemsTypes::PatronContainer);
    ammo->AmmoTypeText = InfoText("AmmoType", ammo->transform(), -280);
    ammo->CurrAmmoAmountText = InfoText("CurrAmmoAmount", ammo->transform(), -330);

    auto* powerUp = InfoPanel<ShopInfoPanelPowerUp>("PowerUp", t, ItemsTypes::PowerUp);
    powerUp->RemainingTimeSlider = InfoSlider("RemainingTime", powerUp->transform(), "TIME", -280);
    powerUp->RemainingCooldownSlider = InfoSlider("RemainingCooldown", powerUp->transform(), "COOLDOWN", -340);

    // The stat line template of the costume and accessory panels.
    GameObject* statTemplate = ui_kit::Element("StatView", t, Vector2(0.5f, 1), Vector2(0, 0), Vector2(560, 44));
    auto* statView = statTemplate->AddComponent<StatView>();
    statView->m_Icon = ui_kit::Element("Icon", statTemplate->transform(), Vector2(0, 0.5f), Vector2(22, 0), Vector2(40, 40))
                           ->AddComponent<Image>();
    statView->m_NameStat =
        ui_kit::Label("Name", statTemplate->transform(), "", Vector2(0, 0.5f), Vector2(200, 0), Vector2(300, 44), 26);
    statView->m_Value = ui_kit::Label("Value", statTemplate->transform(), "", Vector2(1, 0.5f), Vector2(-80, 0), Vector2(150, 44), 26);
    // The row is only a pattern for the stat lines, so it is switched off to keep it from showing
    // among the panels.
    statTemplate->SetActive(false);
    // One list of stat captions is made and held by shared pointer, so the clothes and the
    // accessory panel read the same definitions. A stat left out here has no caption in either.
    auto definitions = std::make_shared<StatIconList>();
    for (const auto& [stat, label] : std::vector<std::pair<StatsList, const char*>>{
             {StatsList::Health, "HEALTH"}, {StatsList::BulletsDefence, "BULLET DEFENCE"}, {StatsList::RunSpeed, "RUN SPEED"},
             {StatsList::JumpHeight, "JUMP HEIGHT"}, {StatsList::MeleeHitDefence, "MELEE DEFENCE"},
             {StatsList::ExplosionsDefence, "EXPLOTION DEFENCE"}, {StatsList::SuperFlySpeedMult, "FLYING"}}) {
        StatIcon icon;
        icon.statType = stat;
        icon.statShowName = label;
        definitions->Add(icon);
    }
    // The lambda is generic because the two panels are different types that only need the same
    // field names. The holder starts at -400, below the common lines.
    const auto statsPanel = [&](auto* panel) {
        panel->m_StatViewPrefab = statView;
        panel->m_StatViewHolder =
            ui_kit::Element("Stats", panel->transform(), Vector2(0.5f, 1), Vector2(0, -400), Vector2(560, 300))
                ->template GetComponent<RectTransform>();
        panel->m_StatDefenitions = definitions;
    };
    auto* cloth = InfoPanel<ShopInfoPanelCloth>("Clothes", t, ItemsTypes::Clothes);
    statsPanel(cloth);
    auto* skin = InfoPanel<ShopInfoPanelSkin>("Accessories", t, ItemsTypes::Accessory);
    statsPanel(skin);
    manager->InfoPanelsPrefabs = {weapons, ammo, powerUp, cloth, skin};

    // The overlay over an item out of reach: the level it needs, the VIP item that lifts it.
    GameObject* blocked = ui_kit::Element("Blocked", t, Vector2(0.5f, 0), Vector2(0, 80), Vector2(560, 120));
    blocked->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    ui_kit::Label("Caption", blocked->transform(), "LEVEL NEEDED", Vector2(0.5f, 1), Vector2(-100, -30), Vector2(300, 50), 28);
    manager->LvlText = ui_kit::Label("Level", blocked->transform(), "", Vector2(0.5f, 1), Vector2(120, -30), Vector2(100, 50), 32);
    GameObject* vip = ui_kit::Element("VIP", blocked->transform(), Vector2(0.5f, 0), Vector2(0, 40), Vector2(80, 80));
    manager->VIPImage = vip->AddComponent<Image>();
    // The VIP picture is a button as well: a tap on it goes to the panel manager's JumpToVIP.
    vip->AddComponent<Button>()->onClick.AddPersistentListener(manager, "JumpToVIP");
    manager->BlockedItemPanel = blocked;
    blocked->SetActive(false);
    return manager;
}

// A slot dialog: a panel of slot buttons under the dialogs' placeholder, with its close button.
template <class Panel>
Panel* Dialog(const std::string& name, Transform* placeholder, ShopManager* shop, std::vector<ItemsTypes> kinds) {
    // The dialog is left switched off under a placeholder that BuildDialogs switches off too, so
    // both must be on before it can be seen. `kinds` are the item types it serves; the skin and
    // gem dialogs are given none.
    GameObject* object = ui_kit::Element(name, placeholder, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(1400, 400));
    object->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.15f, 0.95f);
    auto* panel = object->AddComponent<Panel>();
    panel->DialogPanelTypes = std::move(kinds);
    ui_kit::MakeButton("Close", object->transform(), "X", Vector2(1, 1), Vector2(-60, -50), shop, "CloseDialogPanel")
        ->GetComponent<RectTransform>()
        ->set_sizeDelta(Vector2(80, 80));
    object->SetActive(false);
    return panel;
}

template <class Helper>
Helper* SlotButton(ShopDialogPanel* panel, const std::string& name, int index, float x, float y) {
    // The button is made without a target because its helper does not exist yet; the listener is
    // added once the helper has its panel, index and pictures. The helper is also entered in the
    // panel's DialogHelpers, in the order of the calls.
    Button* button = ui_kit::MakeButton(name, panel->transform(), "", Vector2(0.5f, 0.5f), Vector2(x, y), nullptr);
    button->GetComponent<RectTransform>()->set_sizeDelta(Vector2(180, 120));
    auto* helper = button->gameObject()->template AddComponent<Helper>();
    helper->DialogPanel = panel;
    helper->SlotIndex = index;
    helper->ItemIcon =
        ui_kit::Element("Icon", button->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(120, 80))->AddComponent<Image>();
    helper->WaterMark = ui_kit::Element("WaterMark", button->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(120, 80));
    button->onClick.AddPersistentListener(helper, "OnClick");
    panel->DialogHelpers.emplace_back(helper);
    return helper;
}

void BuildDialogs(ShopManager* shop, Transform* window) {
    GameObject* placeholder = ui_kit::Panel("Dialogs", window);
    Transform* p = placeholder->transform();
    shop->Links.DialogPanelPlaceholder = p;

    auto* weapons = Dialog<WeaponDialogPanel>("WeaponSlots", p, shop, {ItemsTypes::Weapon});
    // One button per slot of the hero's weapon set (the scene's hero has six).
    int slots = 6;
    // The count of 6 stands when there is no hero or he has no weapon controller; inactive objects
    // are searched too. Slot i sits at x = -500 + 200 * (i - 1), so six slots give five buttons,
    // at -500, -300, -100, 100 and 300. The 1400 wide dialog has room for six of these 180 wide
    // buttons; a larger weapon set needs a wider dialog or a second row.
    if (GameObject* hero = GameObject::Find("Hero", true))
        if (auto* holder = hero->GetComponentInChildren<WeaponController>(true)) slots = holder->WeaponSet.Count();
    // The fists' slot (0) takes no weapon from the shop.
    for (int i = 1; i < slots; ++i)
        SlotButton<DialogWeaponSlotHelper>(weapons, "Slot" + std::to_string(i), i, -500.0f + 200.0f * static_cast<float>(i - 1), -40);

    // Three active slots stand in the upper row and five passive ones in the lower. Each row
    // counts from 0, so an index alone does not name a slot: active 1 and passive 1 differ only by
    // the Active flag.
    auto* abilities = Dialog<SuperPowerDialogPanel>("AbilitySlots", p, shop, {ItemsTypes::Ability});
    for (int i = 0; i < 3; ++i)
        SlotButton<DialogSuperpowerSlotHelper>(abilities, "Active" + std::to_string(i), i, -400.0f + 200.0f * static_cast<float>(i), 60)
            ->Active = true;
    for (int i = 0; i < 5; ++i)
        SlotButton<DialogSuperpowerSlotHelper>(abilities, "Passive" + std::to_string(i), i, -400.0f + 200.0f * static_cast<float>(i), -100)
            ->Active = false;

    auto* skins = Dialog<SkinDialogPanel>("SkinSlots", p, shop, {});
    // The place in this array gives both the button's index and its position, from -400 for the
    // head to 400 for the back. The body slot itself is carried by SlotType, so both must be kept
    // in step when the order changes.
    const SkinSlot skinSlots[] = {SkinSlot::Head, SkinSlot::Body, SkinSlot::Foots, SkinSlot::Mask, SkinSlot::Back};
    for (size_t i = 0; i < std::size(skinSlots); ++i)
        SlotButton<DialogSkinSlotHelper>(skins, std::string("Skin") + ToString(skinSlots[i]), static_cast<int>(i),
                                         -400.0f + 200.0f * static_cast<float>(i), -40)
            ->SlotType = skinSlots[i];
    // Only the three slot dialogs go into this list. The gem dialog is built the same way but is
    // linked through BuyGemsPanel instead, and has its own closing call.
    shop->Links.DialogPanelPrefabs = {weapons, abilities, skins};

    // The gem dialog: more gems come from the host's offers; here it only says so.
    auto* gems = Dialog<ShopDialogPanel>("Gems", p, shop, {});
    ui_kit::Label("Text", gems->transform(), "NOT ENOUGH GEMS", Vector2(0.5f, 0.5f), Vector2(0, 40), Vector2(900, 80), 40);
    ui_kit::MakeButton("Back", gems->transform(), "OK", Vector2(0.5f, 0), Vector2(0, 80), shop, "CloseGemsPanel");
    shop->BuyGemsPanel = gems->gameObject();
    placeholder->SetActive(false);
}

// The item stands for a whole category, not for goods. The isDivision flag marks it so, and the
// filter in BuildCatalogueView leaves out items that carry it.
GameItem* CategoryItem(Transform* holder, const Kind& kind) {
    auto* item = GameObject::Create(std::string(kind.name) + "Division", holder)->AddComponent<GameItem>();
    item->Type = kind.type;
    item->ShopVariables.isDivision = true;
    item->ShopVariables.Name = kind.label;
    return item;
}

void BuildCatalogueView(ShopManager* shop, Transform* window, ItemsManager& catalogue) {
    GameObject* categories = ui_kit::Element("Categories", window, Vector2(0.5f, 1), Vector2(0, -160), Vector2(1800, 90));
    GameObject* elements = ui_kit::Element("Elements", window, Vector2(0.3f, 0.5f), Vector2(0, -40), Vector2(1000, 700));
    shop->Links.Categories = categories;
    shop->Links.Elements = elements;
    // The categories' own items (their kind): outside the catalogue, the shop's alone.
    GameObject* divisions = GameObject::Create("Divisions", window);
    divisions->SetActive(false);
    // The catalogue's items by kind, in the catalogue object's order.
    std::vector<GameItem*> items;
    // Items switched off in the catalogue are left out. A child without a GameItem comes into the
    // list as null, which is why the filter below tests the pointer first.
    Transform* root = catalogue.transform();
    for (int i = 0; i < root->childCount(); ++i)
        if (root->GetChild(i)->gameObject()->activeSelf()) items.push_back(root->GetChild(i)->GetComponent<GameItem>());
    // Buttons are 190 wide at a step of 200. All nine kinds run from x = -800 to 800, with the
    // last edge at 895, just inside the bar's half width of 900, so a tenth kind would need a
    // wider bar or smaller buttons.
    float x = -800.0f;
    for (const Kind& kind : kKinds) {
        std::vector<GameItem*> ofKind;
        for (GameItem* item : items)
            if (item && item->Type == kind.type && !item->ShopVariables.isDivision && !item->ShopVariables.HideInShop)
                ofKind.push_back(item);
        // A kind with nothing to sell gets neither button nor container. As `x` moves on only
        // after this test, it leaves no gap in the row either.
        if (ofKind.empty()) continue;
        Button* button = ui_kit::MakeButton(kind.name, categories->transform(), kind.label, Vector2(0.5f, 0.5f), Vector2(x, 0));
        button->GetComponent<RectTransform>()->set_sizeDelta(Vector2(190, 80));
        x += 200.0f;
        // The category ties together what a tap needs: its own division item, the picture behind
        // the button and the container of its goods. The listener is added afterwards because the
        // component lives on the button itself.
        auto* category = button->gameObject()->AddComponent<ShopCategory>();
        category->GameItem = CategoryItem(divisions->transform(), kind);
        category->Back = button->GetComponent<Image>();
        button->onClick.AddPersistentListener(category, "OnClick");

        GameObject* container = ui_kit::Panel(kind.name, elements->transform());
        GameObject* viewport = ui_kit::Panel("Viewport", container->transform());
        GameObject* content = ui_kit::Panel("Content", viewport->transform());
        category->Container = container;
        int n = 0;
        for (GameItem* item : ofKind) {
            // Four items fill a row. The sixth has n = 5, so column 1 and row 1, which puts it at
            // x = 370 and y = -220. The division for the row is done on integers, before the cast,
            // so that it rounds down.
            const float col = static_cast<float>(n % 4), row = static_cast<float>(n / 4);
            Button* itemButton = ui_kit::MakeButton(item->ShopVariables.Name, content->transform(), item->ShopVariables.Name,
                                                    Vector2(0, 1), Vector2(130.0f + 240.0f * col, -70.0f - 150.0f * row));
            itemButton->GetComponent<RectTransform>()->set_sizeDelta(Vector2(220, 130));
            auto* shopItem = itemButton->gameObject()->AddComponent<ShopItem>();
            shopItem->GameItem = item;
            shopItem->Back = itemButton->GetComponent<Image>();
            shopItem->Icon = ui_kit::Element("Icon", itemButton->transform(), Vector2(0.5f, 0.5f), Vector2(0, 10), Vector2(100, 70))
                                 ->AddComponent<Image>();
            GameObject* sale = ui_kit::Element("Sale", itemButton->transform(), Vector2(1, 1), Vector2(-30, -30), Vector2(50, 50));
            shopItem->SaleImage = sale->AddComponent<Image>();
            // SetUP comes after the item and all three pictures are linked, so that it finds the
            // button complete.
            shopItem->SetUP();
            itemButton->onClick.AddPersistentListener(shopItem, "OnClick");
            ++n;
        }
        // The category is set up last, when its container holds all its item buttons.
        category->SetUP();
    }
}

void BuildBuyPanel(ShopManager* shop, Transform* window) {
    GameObject* buy = ui_kit::Element("BuyPanel", window, Vector2(0.78f, 0), Vector2(-120, 110), Vector2(420, 120));
    shop->Links.BuyPanel = buy;
    shop->Links.Price = ui_kit::Label("Price", buy->transform(), "", Vector2(0, 0.5f), Vector2(90, 0), Vector2(160, 60), 36);
    shop->Links.PriceIcon =
        ui_kit::Element("PriceIcon", buy->transform(), Vector2(0, 0.5f), Vector2(200, 0), Vector2(50, 50))->AddComponent<Image>();
    Button* buyButton = ui_kit::MakeButton("Buy", buy->transform(), "BUY", Vector2(1, 0.5f), Vector2(-90, 0), shop, "Buy");
    buyButton->GetComponent<RectTransform>()->set_sizeDelta(Vector2(160, 80));
    shop->Links.BuyButton = buyButton->gameObject();
    // This button has the same place and size as the buy button, so only one of the two should
    // show at a time. The shop holds a link to each and can switch them separately.
    Button* exchange =
        ui_kit::MakeButton("Exchange", buy->transform(), "EXCHANGE", Vector2(1, 0.5f), Vector2(-90, 0), shop, "OpenExchangePanel");
    exchange->GetComponent<RectTransform>()->set_sizeDelta(Vector2(160, 80));
    shop->Links.OpenExchangePanelButton = exchange->gameObject();
    // The equip button hangs from the window and not from the buy panel, so hiding the buy panel
    // does not hide it.
    shop->Links.EquipButton =
        ui_kit::MakeButton("Equip", window, "EQUIP", Vector2(0.78f, 0), Vector2(0, 250), shop, "Equip")->gameObject();

    // The exchange: the gems the missing money costs.
    GameObject* panel = ui_kit::Element("ExchangePanel", window, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(1000, 500));
    panel->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.15f, 0.95f);
    ui_kit::Label("Caption", panel->transform(), "You can convert gems into the required amount of money", Vector2(0.5f, 1),
                  Vector2(0, -60), Vector2(940, 60), 30);
    // The three texts start empty; the amounts depend on the item being bought, so the shop has to
    // fill them before the panel is shown.
    shop->NeedMoneyText = ui_kit::Label("NeedMoney", panel->transform(), "", Vector2(0.5f, 1), Vector2(0, -140), Vector2(900, 60), 32);
    shop->MoneyText = ui_kit::Label("Money", panel->transform(), "", Vector2(0.5f, 0.5f), Vector2(-200, 0), Vector2(300, 60), 40);
    shop->GemText = ui_kit::Label("Gems", panel->transform(), "", Vector2(0.5f, 0.5f), Vector2(200, 0), Vector2(300, 60), 40);
    ui_kit::MakeButton("Exchange", panel->transform(), "EXCHANGE", Vector2(0.5f, 0), Vector2(-200, 80), shop, "Exchange");
    ui_kit::MakeButton("Cancel", panel->transform(), "CANCEL", Vector2(0.5f, 0), Vector2(200, 80), shop, "CloseExchangePanel");
    shop->Links.ExchangePanel = panel;
    panel->SetActive(false);
}

// The ammunition counter in the shop's front, on the south sidewalk of the avenue z = 0: a
// model of each firearm of the catalogue with its bullets, in a row along the front, and its
// panel "UI/Canvas/AmmoShop" ("Buy", "Close"), opened by the HUD weapon panel's "Ammo" button
// for the weapon in hand. The counter's local -x points out to the street: a shown model is
// pushed 1 m out and the shop camera looks at it from 2 m out.
void BuildAmmoShop(Scene& scene, GameObject* canvas, ItemsManager& catalogue) {
    GameObject* counter = GameObject::Create("AmmoCounter");
    counter->transform()->set_position(Vector3(50.0f, 1.2f, -14.0f));
    counter->transform()->set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    auto* ammoShop = counter->AddComponent<AmmoShop>();
    // The sign gives the direction: with the counter turned by 90 degrees, local -x is world +z,
    // so a model pushed by 1 moves from z = -14 to -13, toward the avenue.
    ammoShop->PushStrength = -1;
    ammoShop->PushSpeed = 0.1f;
    ammoShop->textColor = Color(1.0f, 0.9f, 0.6f, 1.0f);
    // Each root is searched with its inactive children. The loop does not stop at a match, so if
    // several roots hold a shop camera mode the last one is used; with none, the link is left as
    // it was.
    for (GameObject* root : scene.GetRootGameObjects())
        if (auto* mode = root->GetComponentInChildren<ShopCameraMode>(true)) ammoShop->cameraMode = mode;

    const auto model = [&](const std::string& name, Transform* parent, const Vector3& at, const Vector3& size) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform()->set_localPosition(at);
        object->transform()->set_localScale(size);
        object->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
        object->AddComponent<MeshRenderer>();
        return object;
    };
    // The catalogue's firearms in its order, each priced with its ammunition's price.
    Transform* items = catalogue.transform();
    // Models stand 1 m apart along the counter's local z, which is world x here: the first at 47,
    // the second at 48. Seven of them would lie evenly around the counter's centre at 50.
    float z = -3.0f;
    for (int i = 0; i < items->childCount(); ++i) {
        auto* weaponItem = items->GetChild(i)->GetComponent<GameItemWeapon>();
        auto* weapon = weaponItem ? dynamic_cast<RangedWeapon*>(weaponItem->Weapon.get()) : nullptr;
        // Left out are melee weapons, for which the cast gives null, and those without an
        // ammunition type or fed by energy, as the counter has no rounds to sell for them. A
        // weapon passed over leaves no gap, since `z` moves on only at the end.
        if (!weapon || weapon->AmmoType == AmmoTypes::None || weapon->EnergyCost > 0.0f) continue;
        AmmoShop::WeaponInSale entry;
        entry.WeaponName = weapon->WeaponNameInList;
        entry.WeaponArchetype = weapon->Archetype;
        entry.WeaponObject = model(weaponItem->ShopVariables.Name, counter->transform(), Vector3(0, 0, z), Vector3(0.2f, 0.2f, 0.8f));
        // The bullets lie 0.4 along local +x, behind the weapon as seen from the street, and a
        // little lower.
        entry.BulletsObject = model(weaponItem->ShopVariables.Name + "Bullets", counter->transform(), Vector3(0.4f, -0.1f, z),
                                    Vector3(0.2f, 0.1f, 0.2f));
        entry.Damage = weapon->Damage;
        // The delay between shots is turned into shots per second: 0.2 s gives 5. A delay of 0
        // gives 0 rather than a division by zero.
        entry.AttackSpeed = weapon->AttackDelay > 0.0f ? 1.0f / weapon->AttackDelay : 0.0f;
        entry.Price = weaponItem->ShopVariables.price;
        // The round's price comes from the ammunition item of the same type. If several match, the
        // last one in the catalogue counts; if none does, BulletPrice keeps its initial value.
        // Prices are copied, so a later change to the catalogue does not reach the counter.
        for (int j = 0; j < items->childCount(); ++j)
            if (auto* ammo = items->GetChild(j)->GetComponent<GameItemAmmo>(); ammo && ammo->AmmoType == weapon->AmmoType)
                entry.BulletPrice = ammo->ShopVariables.price;
        ammoShop->Weapons.push_back(entry);
        z += 1.0f;
    }

    GameObject* panel = ui_kit::Panel("AmmoShop", canvas->transform());
    panel->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.1f, 0.6f);
    Transform* p = panel->transform();
    ui_kit::Label("Title", p, "AMMO", Vector2(0.5f, 1), Vector2(0, -60), Vector2(600, 90), 56);
    ammoShop->WeaponText = ui_kit::Label("Weapon", p, "", Vector2(0.75f, 0.7f), Vector2(0, 0), Vector2(700, 60), 36);
    ammoShop->RoundsText = ui_kit::Label("Rounds", p, "", Vector2(0.75f, 0.6f), Vector2(0, 0), Vector2(500, 60), 40);
    ammoShop->PriceText = ui_kit::Label("Price", p, "", Vector2(0.75f, 0.5f), Vector2(0, 0), Vector2(500, 60), 36);
    ammoShop->MoneyText = ui_kit::Label("Money", p, "", Vector2(1, 1), Vector2(-200, -60), Vector2(300, 60), 36);
    ui_kit::MakeButton("Buy", p, "BUY", Vector2(0.75f, 0.35f), Vector2(0, 0), ammoShop, "Buy");
    ui_kit::MakeButton("Close", p, "X", Vector2(1, 1), Vector2(-80, -140), ammoShop, "Close");
    // The counter itself stays active in the street; only its panel is switched off until it is
    // opened.
    ammoShop->Panel = panel;
    panel->SetActive(false);
    // The weapon panel's way in: the weapon in hand is the one the counter serves.
    if (Transform* weaponPanel = canvas->transform()->Find("WeaponPanel"))
        ui_kit::MakeButton("Ammo", weaponPanel, "AMMO", Vector2(0.5f, 0.2f), Vector2(0, 0), ammoShop, "Open");
    else
        Debug::LogError("BuildAmmoShop: the canvas has no weapon panel; the ammunition counter cannot be opened");
}

} // namespace

void BuildShop(Scene& scene) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    auto* panels = canvas ? canvas->GetComponent<MenuPanelManager>() : nullptr;
    auto* hud = canvas ? canvas->GetComponent<UIGame>() : nullptr;
    // The scene is being built: its objects are found among its roots, not by search.
    ItemsManager* catalogue = nullptr;
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name == "Items") catalogue = root->GetComponent<ItemsManager>();
    GameObject* managerObject = GameObject::Create("ShopManager");
    // All four are needed, since the helpers use them without further checks. If one is missing, a
    // ShopManager is still added, but with no window and no links, and nothing is priced.
    if (!canvas || !panels || !hud || !catalogue) {
        Debug::LogError("BuildShop: the scene lacks its canvas, panel manager, HUD or catalogue; the shop has no panel");
        managerObject->AddComponent<ShopManager>();
        return;
    }
    PriceWeaponsAndAmmo(*catalogue);
    BuildWeaponPreviewModels(scene, *catalogue);
    // The manager wakes with its links set: it starts inactive.
    managerObject->SetActive(false);
    // The sales wake first: the shop's start-up draws them.
    auto* sales = managerObject->AddComponent<SalesManager>();
    auto* shop = managerObject->AddComponent<ShopManager>();
    for (int i = 0; i < 3; ++i) sales->SalesSprites.push_back(Resources::Load<Sprite>("UI/Common/Checkmark"));
    sales->DebugLog = true;

    GameObject* window = ui_kit::Panel("Shop", canvas->transform());
    // The window is switched off before its scripts and children are added, so that they do not
    // wake while half built.
    window->SetActive(false);
    // Over the HUD, under the yes/no dialog, which the slot offers show over the shop.
    if (Transform* dialog = canvas->transform()->Find("YesNoPanel"))
        dialog->SetSiblingIndex(canvas->transform()->childCount() - 1);
    window->AddComponent<Animator>()->set_runtimeAnimatorController(ui_kit::PanelController());
    ui_kit::Label("Title", window->transform(), "SHOP", Vector2(0.5f, 1), Vector2(0, -60), Vector2(600, 90), 56);
    auto* background = window->AddComponent<Image>();
    background->color = Color(0.05f, 0.05f, 0.1f, 0.2f);
    shop->Links.Background = background;
    window->AddComponent<ShopPanelHooks>();

    // The first three of these parts are independent of each other, but BuildBuyPanel must have
    // run before the highlight further down, which hangs from the buy panel.
    BuildCatalogueView(shop, window->transform(), *catalogue);
    shop->Links.InfoPanelManager = BuildInfoPanels(window->transform());
    BuildBuyPanel(shop, window->transform());
    BuildDialogs(shop, window->transform());
    const auto icon = [](const char* path) { return Resources::Load<Sprite>(path); };
    shop->ShopIcons.Money = icon("UI/Common/Knob");
    shop->ShopIcons.Gems = icon("UI/Common/Checkmark");
    shop->ShopIcons.Equip = icon("UI/Common/UISprite");
    shop->ShopIcons.Unequip = icon("UI/Common/Background");
    shop->ShopIcons.LockedSlotSprite = icon("UI/Common/Background");
    shop->ShopIcons.ShopButtonOff = icon("UI/Common/UISprite");
    shop->ShopIcons.ShopItemOn = icon("UI/Common/Background");
    shop->ShopIcons.ShopCategoryOff = icon("UI/Common/UISprite");
    shop->ShopIcons.ShopCategoryOn = icon("UI/Common/Background");
    // What the exchange sells: money for gems, priced and sized at each exchange.
    auto* exchangeItem = GameObject::Create("ExchangeItem", managerObject->transform())->AddComponent<GameItemBonus>();
    exchangeItem->BonusType = BonusTypes::Money;
    exchangeItem->ShopVariables.gemPrice = true;
    exchangeItem->ShopVariables.InstantEquip = true;
    exchangeItem->ShopVariables.MaxAmount = 0;
    exchangeItem->ShopVariables.Name = "Exchange";
    shop->ExchangeItem = exchangeItem;

    // The guided tour's highlights: a frame over the buy button, one that moves to what to tap.
    auto* highlights = window->AddComponent<UIHighlightsManager>();
    // The frame is 440 by 140 over a panel of 420 by 120, so it stands out by 10 on each side.
    GameObject* buyHighlight = ui_kit::Element("BuyHighlight", shop->Links.BuyPanel->transform(), Vector2(0.5f, 0.5f),
                                               Vector2(0, 0), Vector2(440, 140));
    // The frame lies over the buttons, so it must not take taps itself; otherwise the buy button
    // under it could not be pressed. The moving highlight below follows the same rule.
    buyHighlight->AddComponent<Image>()->raycastTarget = false;
    buyHighlight->SetActive(false);
    highlights->m_BuyShopButton = buyHighlight;
    GameObject* moving = ui_kit::Element("Highlight", window->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(240, 140));
    moving->AddComponent<Image>()->raycastTarget = false;
    moving->SetActive(false);
    highlights->m_DinamicHighLights = moving;

    BuildAmmoShop(scene, canvas, *catalogue);
    // BuildAmmoShop has added its own panel to the canvas since the dialog was last moved to the
    // end, so it is moved there again to stay on top of both.
    if (Transform* dialog = canvas->transform()->Find("YesNoPanel"))
        dialog->SetSiblingIndex(canvas->transform()->childCount() - 1);

    // The pause panel opens the shop; its close button goes back to the pause panel.
    Animator* shopPanel = window->GetComponent<Animator>();
    // The window's animator travels to OpenPanel inside a std::any, which keeps the exact pointer
    // type: pass another type and the receiver's cast no longer matches. Without a pause panel
    // this way into the shop is simply not made.
    if (Transform* pause = canvas->transform()->Find("Pause"))
        ui_kit::MakeButton("Shop", pause, "SHOP", Vector2(0.5f, 0.1f), Vector2(0, 110))
            ->onClick.AddPersistentListener(panels, "OpenPanel", std::any(shopPanel));
    ui_kit::MakeButton("Close", window->transform(), "X", Vector2(1, 1), Vector2(-80, -60))
        ->onClick.AddPersistentListener(panels, "OpenPanel", std::any(hud->PausePanel.get()));

    // This must stay the last step: now the sales and then the shop wake, with every link, icon
    // and dialog in place. Anything linked after it would come too late for their start-up.
    managerObject->SetActive(true);
}

} // namespace content
