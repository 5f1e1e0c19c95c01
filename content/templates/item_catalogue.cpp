/*
 * Fills the item catalogue and places the things through which the player meets it. Catalogue
 * entries are objects under one shared "Items" root, each made by a common helper that sets
 * identity and price before the caller adds what its kind needs. Some entries point at scene
 * templates and the pack points at earlier entries, so the scene's bodies and vehicles must be
 * built first and the pack's contents before the pack. HUD offers refer to items by ID only. A
 * separate function gives a character model the skin renderers and attachment points on which worn
 * equipment is shown.
 */
#include "content/templates/item_catalogue.h"

#include <string>

#include "progression/items/game_item_accessory.h"
#include "progression/items/game_item_ability.h"
#include "progression/items/game_item_bonus.h"
#include "progression/items/game_item_clothes.h"
#include "progression/items/game_item_pack.h"
#include "progression/items/game_item_vehicle.h"
#include "content/templates/cash_pickup.h"
#include "content/ui_kit.h"
#include "core/world/stash_manager.h"
#include "progression/respawners/object_respawner.h"
#include "progression/items/item_offer.h"
#include "progression/items/items_manager.h"
#include "progression/powerups/power_up_time_status_item.h"
#include "progression/powerups/power_up_time_status_panel.h"
#include "progression/items/stuff_helper.h"
#include "progression/powerups/game_item_player_changer.h"
#include "progression/powerups/game_item_power_up.h"

namespace content {

using namespace game;

namespace {

// Every item creation and pack lookup comes through here, so the first call makes the root and
// later ones reuse it. The manager is checked separately from the object: a root that already
// stands in the scene without one still gets it, and none gets a second.
Transform* Root() {
    GameObject* root = GameObject::Find("Items", true);
    if (!root) root = GameObject::Create("Items");
    if (!root->GetComponent<ItemsManager>()) root->AddComponent<ItemsManager>();
    return root->transform();
}

// The name serves twice, as the shop name and as the object's name under the root, and the starter
// pack finds its contents by the latter. Nothing checks for an existing name or ID, so both must
// be unique. Fields not set here keep the defaults of T until the caller changes them through the
// returned pointer.
template <class T>
T* Item(const char* name, int id, int price, bool gems, const char* description) {
    auto* item = GameObject::Create(name, Root())->AddComponent<T>();
    item->ID = id;
    item->ShopVariables.Name = name;
    item->ShopVariables.price = price;
    item->ShopVariables.gemPrice = gems;
    item->ShopVariables.Description = description;
    return item;
}

// The mesh is identified by its name alone: "Helmet" gives a mesh called "HelmetMesh". Each call
// makes a new mesh object.
std::shared_ptr<Mesh> ClothesMesh(const char* name) { return std::make_shared<Mesh>(std::string(name) + "Mesh"); }

// The price is entered as a non-gem one; a caller who wants gems flips the flag on the returned
// item. The slots are the parts of the body the garment takes up, and the name also yields the
// mesh and material names, so renaming an item renames those too.
GameItemClothes* Clothes(const char* name, int id, int price, const char* description, std::vector<SkinSlot> slots,
                         std::vector<StatAttribute> stats, PreviewCameraPositions camera, PreviewAnimType pose) {
    auto* clothes = Item<GameItemClothes>(name, id, price, false, description);
    clothes->OccupiedSlots = std::move(slots);
    clothes->StatAttributes = std::move(stats);
    clothes->SkinMesh = ClothesMesh(name);
    clothes->SkinMaterials = {Material::Create("Standard", std::string(name) + "Material")};
    clothes->PreviewVariables.CameraPosition = camera;
    clothes->PreviewVariables.DummyPosition = PreviewDummyPositions::Wardrobe;
    clothes->PreviewVariables.PreviewAnimation = pose;
    return clothes;
}

// Takes one slot, and a caller whose accessory covers more appends the others to the returned
// item. The model is a scene template named after the item, such as "MaskModel", with a cube for
// its shape.
GameItemAccessory* Accessory(Scene& scene, const char* name, int id, int price, const char* description, SkinSlot slot,
                             std::vector<StatAttribute> stats) {
    auto* accessory = Item<GameItemAccessory>(name, id, price, false, description);
    accessory->OccupiedSlots = {slot};
    accessory->StatAttributes = std::move(stats);
    GameObject* model = scene.CreateTemplate(std::string(name) + "Model");
    model->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    model->AddComponent<MeshRenderer>();
    accessory->ModelPrefab = model;
    accessory->PreviewVariables.CameraPosition = PreviewCameraPositions::WardrobeHead;
    accessory->PreviewVariables.DummyPosition = PreviewDummyPositions::Wardrobe;
    return accessory;
}

// Two offers on the HUD beside the shop (its panels are still to come), and the panel of
// running power-ups under the top bars.
void BuildHudItems(Scene& scene) {
    // Reuses the scene's canvas and its "Game" child where they exist, so that the offers and the
    // power-up panel join the HUD already there; otherwise both are made here.
    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    Transform* hud = canvas->transform()->Find("Game");
    if (!hud) hud = ui_kit::Panel("Game", canvas->transform())->transform();

    GameObject* offers = ui_kit::Element("Offers", hud, Vector2(1, 1), Vector2(-150, -375), Vector2(260, 330));
    // The button carries just the item's ID, so the offer holds no pointer into the catalogue.
    // Offers are stacked 110 apart (-50, -160, -270), which fills the column's height of 330; a
    // further one needs a taller column.
    const auto offer = [&](const char* name, const char* label, int id, float y) {
        Button* button = ui_kit::MakeButton(name, offers->transform(), label, Vector2(0.5f, 1), Vector2(0, y));
        auto* item = button->gameObject()->AddComponent<ItemOffer>();
        item->ItemID = id;
        button->onClick.AddListener(item, &ItemOffer::Offer);
    };
    offer("Vest", "VEST", item_ids::KevlarVest, -50);
    offer("Double", "DOUBLE", item_ids::HeroDouble, -160);
    offer("Robot", "ROBOT", item_ids::RobotSuit, -270);

    GameObject* panelObject = ui_kit::Element("PowerUps", hud, Vector2(0, 1), Vector2(560, -160), Vector2(240, 80));
    panelObject->AddComponent<Image>();
    // The item template: a pooled copy shows each running power-up.
    GameObject* sample = ui_kit::Element("PowerUpStatusItem", panelObject->transform(), Vector2(0, 0.5f), Vector2(40, 0),
                                         Vector2(80, 80));
    // The picture, the filler and the timer text are all wired on the sample itself, because the
    // panel receives only this one component as its prefab.
    auto* status = sample->AddComponent<PowerUpTimeStatusItem>();
    status->ShowedImage = sample->AddComponent<Image>();
    status->Filler = ui_kit::Element("Filler", sample->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(80, 80))
                         ->AddComponent<Image>();
    status->TimerText = ui_kit::Label("Timer", sample->transform(), "", Vector2(0.5f, 0), Vector2(0, 12), Vector2(80, 30), 22);
    status->ShowDescriptionOnClick = true;
    // Switched off once complete: the sample is a pattern to copy and must not appear on the HUD
    // as a running power-up.
    sample->SetActive(false);

    auto* panel = panelObject->AddComponent<PowerUpTimeStatusPanel>();
    panel->ContentContainer = panelObject->GetComponent<RectTransform>();
    panel->StatusItemPrefab = status;
    panel->GridLayoutGroup = panelObject->AddComponent<GridLayoutGroup>();
    panel->RatioFitter = panelObject->AddComponent<AspectRatioFitter>();
    // Three entries of width 80 take exactly the panel's width of 240; raising the count means
    // widening the panel as well.
    panel->MaxShowedItemsCount = 3;
}

// A bundle of cash on the garage forecourt, enough for the vest and the double on the HUD's
// offers. A respawner filed with the stash keeps it there: a pick-up whose
// sector goes out of view goes back to the pool, and the respawner puts it back when the
// sector comes into view again.
void PlaceShopCash(Scene& scene) {
    // The vest at 1500 and the double at 400 come to 1900, so 2000 leaves 100 over. A change to
    // either price should be checked against this amount.
    GameObject* cash = BuildCashTemplate(scene, "ShopCash", 2000);

    GameObject* point = GameObject::Create("ShopCashPoint");
    point->transform()->set_position(ShopCashPoint);
    auto* respawner = point->AddComponent<ObjectRespawner>();
    respawner->ObjectPrefab = cash;
    respawner->ObjectType = RespawnedObjectType::Pickup;
    respawner->RespawnTime = 60.0f;
    // The stash is given the spawn point, not the cash, since the point stays while the pick-up
    // comes and goes. The stash manager has to be in the scene by now; without one the respawner
    // is still created but is filed nowhere.
    if (GameObject* stashObject = GameObject::Find("StashManager", true))
        if (auto* stash = stashObject->GetComponent<StashManager>()) stash->ObjectsToManage.emplace_back(point);
}

} // namespace

// The skin renderers hang under the model, while the attachment points hang under the display's
// own transform. The renderers are made afresh on each call and replace what the slots held, so
// this belongs in the one-time building of a display.
void BuildEquipmentDisplay(StuffHelper& display, Transform* model) {
    GameObject* skin = GameObject::Create("Skin", model);
    const auto renderer = [&](const char* name) {
        auto* r = GameObject::Create(name, skin->transform())->AddComponent<SkinnedMeshRenderer>();
        // Each slot starts with a named mesh of its own, "HeadMesh" for "Head" and so on, so no
        // renderer is left without one.
        r->sharedMesh = std::make_shared<Mesh>(std::string(name) + "Mesh");
        return r;
    };
    SlotRenderer& slots = display.SlotRenderers;
    slots.Head = renderer("Head");
    slots.Face = renderer("Face");
    slots.Body = renderer("Body");
    slots.Arms = renderer("Arms");
    slots.Forearms = renderer("Forearms");
    slots.Hands = renderer("Hands");
    slots.Thighs = renderer("Thighs");
    slots.Shins = renderer("Shins");
    slots.Foots = renderer("Foots");
    slots.ExternalBody = renderer("ExternalBody");
    slots.ExternalFoots = renderer("ExternalFoots");
    // A point that was already assigned is kept, so a body that brings its own, for instance on a
    // head bone, is not overridden. The offsets are in the display's local frame and put the mask
    // a centimetre in front of the glasses and two below them.
    const auto placeholder = [&](Ref<GameObject>& field, const char* name, const Vector3& at) {
        if (field) return;
        GameObject* p = GameObject::Create(name, display.transform());
        p->transform()->set_localPosition(at);
        field = p;
    };
    placeholder(display.GlassPlaceholder, "GlassPlaceholder", Vector3(0, 1.7f, 0.1f));
    placeholder(display.MaskPlaceholder, "MaskPlaceholder", Vector3(0, 1.68f, 0.11f));
    placeholder(display.ChestPlaceholder, "ChestPlaceholder", Vector3(0, 1.35f, 0.15f));
}

// Expects the "Hero" and "Car" templates to be built already, since the double and the sports car
// take them straight from the scene. "RobotHero" and "Van" are optional: without the template, the
// item is left out.
void BuildItemCatalogue(Scene& scene) {
    using S = SkinSlot;
    using L = StatsList;
    // Clothes and accessories: what they give while worn.
    Clothes("KevlarVest", item_ids::KevlarVest, 1500, "Stops bullets: +50 health, +10 % bullet defence", {S::Body, S::Arms},
            {{L::Health, 50.0f}, {L::BulletsDefence, 0.1f}}, PreviewCameraPositions::Wardrobe, PreviewAnimType::Body);
    Clothes("CombatBoots", item_ids::CombatBoots, 800, "Run faster and jump higher", {S::Foots},
            {{L::RunSpeed, 0.1f}, {L::JumpHeight, 0.1f}}, PreviewCameraPositions::WardrobeLegs, PreviewAnimType::Legs);
    // The helper enters 40 as an ordinary price, and the chained assignment at the end turns it
    // into 40 gems.
    Clothes("Helmet", item_ids::Helmet, 40, "Covers head and face: +25 % melee defence", {S::Head, S::Face},
            {{L::MeleeHitDefence, 0.25f}}, PreviewCameraPositions::WardrobeHead, PreviewAnimType::Idle)
        ->ShopVariables.gemPrice = true;
    // The mask covers the face as well: the face's skin is hidden under it.
    Accessory(scene, "Mask", item_ids::Mask, 300, "A hero's mask", S::Mask, {{L::ExplosionsDefence, 0.05f}})
        ->OccupiedSlots.push_back(S::Face);
    Accessory(scene, "Cape", item_ids::Cape, 1200, "Fly faster", S::Back, {{L::SuperFlySpeedMult, 0.2f}});
    // The empty list is deliberate in effect: the glasses change no stat and are worn for looks
    // alone.
    Accessory(scene, "Sunglasses", item_ids::Sunglasses, 200, "Looks cool", S::Glass, {});

    // Abilities: the hero's superpowers.
    auto* fly = Item<GameItemFly>("SuperFly", item_ids::FlyAbility, 20, true, "Fly over the city");
    fly->IsActive = true;
    fly->PreviewVariables.PreviewAnimation = PreviewAnimType::IronFly;
    auto* rope = Item<GameItemRope>("Rope", item_ids::RopeAbility, 10, true, "Pull yourself to any wall");
    rope->IsActive = true;
    rope->PreviewVariables.PreviewAnimation = PreviewAnimType::ShootRope;
    auto* kick = Item<GameItemSuperKick>("SuperKick", item_ids::SuperKickAbility, 15, true, "Kick cars away");
    kick->IsActive = true;
    kick->PreviewVariables.PreviewAnimation = PreviewAnimType::SuperKick;
    Item<GameItemSuperLanding>("SuperLanding", item_ids::SuperLandingAbility, 10, true, "Land like a hero")
        ->PreviewVariables.PreviewAnimation = PreviewAnimType::SuperLanding;
    Item<GameItemWallClimb>("ClimbWalls", item_ids::WallClimbAbility, 10, true, "Climb any wall")
        ->PreviewVariables.PreviewAnimation = PreviewAnimType::ClimbWalls;

    // Power-ups: bought time, then a cool-down.
    auto* adrenaline = Item<GameItemPowerUp>("AdrenalineShot", item_ids::AdrenalineShot, 500, false, "A burst of strength");
    adrenaline->Duration = 15;
    adrenaline->Cooldawn = 120;
    adrenaline->ShopVariables.MaxAmount = 0;   // bought again and again, each adding a unit
    auto* changer = Item<GameItemPlayerChanger>("HeroDouble", item_ids::HeroDouble, 400, false, "Become your own double");
    // The double uses the very template the default hero is built from, so a change to that
    // template shows in both.
    changer->NewPlayerPrefab = scene.FindTemplate("Hero");
    changer->Duration = 12;
    changer->Cooldawn = 300;
    changer->ShopVariables.MaxAmount = 0;
    // The robot suit: for its time the hero is a robot who turns into a car and back.
    if (GameObject* robot = scene.FindTemplate("RobotHero")) {
        auto* suit = Item<GameItemPlayerChanger>("RobotSuit", item_ids::RobotSuit, 600, false, "Become a robot that turns into a car");
        suit->NewPlayerPrefab = robot;
        suit->Duration = 15;
        suit->Cooldawn = 300;
        suit->ShopVariables.MaxAmount = 0;
    }

    // A vehicle for the garage.
    auto* car = Item<GameItemVehicle>("SportsCar", item_ids::SportsCar, 20000, false, "The garage's new car");
    car->VehiclePrefab = scene.FindTemplate("Car");
    car->PreviewVariables.CameraPosition = PreviewCameraPositions::Garage;
    // The vehicle itself is what the preview shows, standing at the garage position, so the dummy
    // gets no place.
    car->PreviewVariables.DummyPosition = PreviewDummyPositions::None;
    car->PreviewVariables.ItemPosition = PreviewItemPositions::Garage;
    // Another one the player can make his main vehicle instead: the traffic's van.
    if (GameObject* vanTemplate = scene.FindTemplate("Van")) {
        auto* van = Item<GameItemVehicle>("Van", item_ids::Van, 15000, false, "A roomy van for the garage");
        van->VehiclePrefab = vanTemplate;
        van->PreviewVariables.CameraPosition = PreviewCameraPositions::Garage;
        van->PreviewVariables.DummyPosition = PreviewDummyPositions::None;
        van->PreviewVariables.ItemPosition = PreviewItemPositions::Garage;
    }

    // Bonuses and a pack.
    auto* vip = Item<GameItemBonus>("Vip1", item_ids::VipBonus, 50, true, "VIP level 1");
    vip->BonusType = BonusTypes::VIP;
    // The value is the VIP level granted, and has to agree with the description, the item's name
    // and the badge icon loaded below.
    vip->BonusValue = 1;
    vip->ShopVariables.ItemIcon = Resources::Load<Sprite>("UI/Icons/vip_1");   // the HUD's VIP badge too
    auto* money = Item<GameItemBonus>("MoneyBag", item_ids::MoneyBonus, 5, true, "10000 coins");
    money->BonusType = BonusTypes::Money;
    // The amount paid out, repeated by hand in the description above; change the two together. The
    // zero maximum below lets the bag be bought repeatedly, as with the adrenaline shot.
    money->BonusValue = 10000;
    money->ShopVariables.MaxAmount = 0;
    auto* slot = Item<GameItemBonus>("WeaponSlot", item_ids::WeaponSlotBonus, 10, true, "Another weapon slot");
    slot->BonusType = BonusTypes::WeaponSlot;
    auto* pack = Item<GameItemPack>("StarterPack", item_ids::StarterPack, 30, true, "Boots, sunglasses and a money bag");
    // Looks the contents up by object name, so these three must be created earlier in this
    // function and a rename there must be repeated here: a name that is not found is skipped
    // without notice. The pack refers to the catalogue's own items and makes no new ones.
    for (Transform* child : {Root()->Find("CombatBoots"), Root()->Find("Sunglasses"), Root()->Find("MoneyBag")})
        if (child) pack->PackedItems->emplace_back(child->GetComponent<GameItem>());

    BuildHudItems(scene);
    PlaceShopCash(scene);
}

} // namespace content
