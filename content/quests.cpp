/*
 * Builds the game scene's quest and achievement objects, and the menu's achievement page, out of
 * live objects and templates. BuildQuests makes the event manager first and fills it with the
 * serialized quest list, the trigger templates and the pick-ups; the panels, the taxi and the
 * scripted quests come after it. The panel step finds that manager again by its object name to
 * hand it the pop-up, so the name and the order belong together. Buttons reach their components
 * through method names given as strings, which the METHODS tables here register. The achievement
 * set and its line template are shared by the game and the menu, so both show the same entries.
 */
#include "content/quests.h"

#include "character/hero/character_source.h"
#include "content/quest_net.h"
#include "content/scripted_quests.h"
#include "content/templates/car.h"
#include "content/ui_kit.h"
#include "core/layers.h"
#include "progression/achievements/achievement_kinds.h"
#include "progression/achievements/suicide_achievment.h"
#include "progression/dialogs/dialog_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/pickups/quest_pick_up.h"
#include "progression/quests/qwest_complete_panel.h"
#include "progression/quests/qwest_panels.h"
#include "progression/quests/qwest_timer_manager.h"
#include "progression/quests/qwest_world_objects.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"
#include "vehicles_traffic/vehicles/car_details.h"
#include "vehicles_traffic/vehicles/drivable_car.h"
#include "progression/respawners/object_respawner.h"
#include "core/world/stash_manager.h"
#include "ui/achievements/achievement_panels.h"

namespace content {

using namespace game;

namespace {

// The reward panel's close button: the panel's fade (here at once) brings its alpha down, and
// the panel then goes; it is opaque again each time it shows.
class RewardPanelFade : public Behaviour {
    // Sits on the reward window itself, not on the outer panel, so its OnEnable runs each time the
    // window is switched on.
    COMPONENT(RewardPanelFade)
public:
    Ref<QwestCompletePanel> Panel;
    // The same CanvasGroup that the panel holds in its own CanvasGroup field, so a change of alpha
    // here is seen by the panel too.
    Ref<CanvasGroup> Group;
    void OnEnable() override {
        // Group is assigned only after the component has been added to the window; an enable
        // before that finds null and leaves the alpha alone. Without this reset a window closed
        // once would come back with alpha 0.
        if (CanvasGroup* group = Group.get()) group->alpha = 1.0f;
    }
    void Close() {
        // The alpha goes down before HideQwestInfo is called, so whatever that call reads from the
        // group already shows a finished fade.
        if (CanvasGroup* group = Group.get()) group->alpha = 0.0f;
        if (QwestCompletePanel* panel = Panel.get()) panel->HideQwestInfo();
    }
};

// Makes Close reachable by its name as a string, which is how the "OK" button refers to it. A
// rename has to change this entry and the MakeButton call together, as the compiler doesn't
// connect them.
METHODS(RewardPanelFade, {"Close", &RewardPanelFade::Close});

// A page of a panel opened and closed by its buttons.
class PageSwitch : public Behaviour {
    // Put on an object other than the page, so that closing the page doesn't switch off the
    // component that has to open it again. With no page set, both calls do nothing.
    COMPONENT(PageSwitch)
public:
    Ref<GameObject> Page;
    void Open() {
        if (GameObject* page = Page.get()) page->SetActive(true);
    }
    void Close() {
        if (GameObject* page = Page.get()) page->SetActive(false);
    }
};

// The pause panel's "ACHIEVEMENTS" button asks for "Open" and the page's "X" button for "Close",
// both through these entries.
METHODS(PageSwitch, {"Open", &PageSwitch::Open}, {"Close", &PageSwitch::Close});

// A sphere trigger the hero's sensor walks into, on "Ignore Raycast" so that casts pass.
GameObject* TriggerTemplate(Scene& scene, const std::string& name, float radius) {
    // The template carries only the shape and the layer; the caller adds the component that gives
    // the trigger its meaning, such as QwestStart or QuestPickUp.
    GameObject* point = scene.CreateTemplate(name);
    point->layer = layers::IgnoreRaycast;
    auto* trigger = point->AddComponent<SphereCollider>();
    trigger->set_radius(radius);
    trigger->set_isTrigger(true);
    return point;
}

// Makes a child of the parent with one achievement component on it. The title serves both as the
// object's name and as the achievement's name. Returning the concrete type lets the caller chain a
// reward or set fields that only that kind has. Titles are not checked for duplicates.
template <class Kind>
Kind* AddAchievement(Transform* parent, const std::string& title, const std::string& description) {
    GameObject* object = GameObject::Create(title, parent);
    auto* achievement = object->AddComponent<Kind>();
    achievement->achievementName = title;
    achievement->achievementDiscription = description;
    return achievement;
}

} // namespace

void BuildAchievements(Transform* manager) {
    // Each entry sets one kind of reward, money or experience, and leaves the other at its
    // default.
    AddAchievement<KillAchievement>(manager, "Kill Machine", "Kill 50 people")->Rewards.MoneyReward = 2000;
    AddAchievement<DieAchievment>(manager, "Ferno Style", "Die 20 times")->Rewards.ExperienceReward = 500;
    auto* suicide = AddAchievement<SuicideAchievment>(manager, "Suicide", "Die by drowning, explosion and car accident");
    // The three causes match the description's drowning, explosion and car accident; text and list
    // are separate, so a change to one needs the other changed too.
    suicide->deathYouNeed = {DethType::Drowing, DethType::Explosion, DethType::CarAccident};
    suicide->Rewards.ExperienceReward = 500;
    // The city's cars are all of one model; the quest's taxi is the one to steal.
    auto* thief = AddAchievement<CarThiefAchievement>(manager, "Where is my car, Dude?", "Steal the taxi");
    // The list holds VehicleList::Taxi, the same value ParkTaxi passes when it builds the taxi's
    // template.
    thief->carsYouNeed = {VehicleList::Taxi};
    thief->Rewards.MoneyReward = 300;
    AddAchievement<GetLevellAchievement>(manager, "GodLike", "Get Level 20")->Rewards.MoneyReward = 5000;
    AddAchievement<GetStoreAchievement>(manager, "The customer is always right", "Buy 10 things")->Rewards.MoneyReward = 1000;
    AddAchievement<DrownTankAchievement>(manager, "Submarine", "Drow a tank")->Rewards.ExperienceReward = 1000;
    AddAchievement<TaxiDriverAchievement>(manager, "TaxiDriver", "Drive taxi for 10 minuts")->Rewards.MoneyReward = 3000;
    // The city's collection items, a kind each.
    const struct {
        const char* title;
        const char* description;
        CollectionTypes kind;
        int money;
    } collections[] = {
        {"We all float down here", "Get all of It's balloons", CollectionTypes::Balloon, 500},
        {"Living Without a Mask", "Find every mask", CollectionTypes::Mask, 1000},
        {"Art Gallery", "Get all the pictures", CollectionTypes::Pictures, 1500},
    };
    // One component class serves all three rows and only collectionType tells them apart: the
    // second row, for example, becomes "Living Without a Mask" with kind Mask and a money reward
    // of 1000. A further collection needs just another row.
    for (const auto& c : collections) {
        auto* collection = AddAchievement<CollectionAchievement>(manager, c.title, c.description);
        collection->collectionType = c.kind;
        collection->Rewards.MoneyReward = c.money;
    }
}

// Builds one line, 900 by 90, and stores each part in the AchievementPanelItem, so the lists can
// fill a copy without searching for its children. The texts start empty.
GameObject* BuildAchievementLineTemplate(Scene& scene) {
    GameObject* line = scene.CreateTemplate("AchievementLine");
    line->AddComponent<RectTransform>()->set_sizeDelta(Vector2(900, 90));
    auto* item = line->AddComponent<AchievementPanelItem>();
    Transform* t = line->transform();
    item->AchievIcon = ui_kit::Element("Icon", t, Vector2(0, 0.5f), Vector2(50, 0), Vector2(80, 80))->AddComponent<Image>();
    // Name and description share the same left anchor and are 40 units apart in height, at 18 and
    // -22, so the name stands above the description.
    item->AchievName = ui_kit::Label("Name", t, "", Vector2(0, 0.5f), Vector2(260, 18), Vector2(320, 40), 30);
    item->AchievDescription = ui_kit::Label("Description", t, "", Vector2(0, 0.5f), Vector2(260, -22), Vector2(320, 36), 22);
    Slider* slider = ui_kit::MakeSlider("Status", t, Vector2(1, 0.5f), Vector2(-260, 0), 0.0f, 1.0f);
    item->StatusSlider = slider;
    item->StatusText = ui_kit::Label("StatusText", slider->transform(), "", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(200, 40), 24);
    // The done and not-done marks have the same anchor, offset and size and so cover each other;
    // the item holds them separately to be able to switch between them.
    GameObject* done = ui_kit::Element("Done", t, Vector2(1, 0.5f), Vector2(-60, 0), Vector2(60, 60));
    done->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Common/Checkmark");
    item->DoneContrainer = done->GetComponent<RectTransform>();
    item->NotDoneContainer = ui_kit::Element("NotDone", t, Vector2(1, 0.5f), Vector2(-60, 0), Vector2(60, 60))->GetComponent<RectTransform>();
    return line;
}

namespace {

// Builds each panel completely and leaves it closed. It works on the scene's canvas if there is
// one and makes one otherwise, and it adds to the existing "Game" and "Pause" children instead of
// replacing them.
void BuildPanels(Scene& scene) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    Transform* gameRoot = canvas->transform()->Find("Game");
    // A canvas without a "Game" child gets a new panel of that name, so the timer and the pop-up
    // have a parent either way.
    Transform* hud = gameRoot ? gameRoot : ui_kit::Panel("Game", canvas->transform())->transform();

    // The timer component has an object of its own, apart from its label under the HUD, so hiding
    // the label doesn't switch off the component.
    auto* timer = GameObject::Create("QwestTimerManager")->AddComponent<QwestTimerManager>();
    Text* timerText = ui_kit::Label("QuestTimer", hud, "", Vector2(0.5f, 1), Vector2(0, -60), Vector2(240, 80), 48);
    timerText->gameObject()->SetActive(false);
    timer->TimerText = timerText;

    GameObject* panel = ui_kit::Panel("QwestCompletePanel", canvas->transform());
    // The component is on the outer panel, while only the inner window is shown and hidden.
    auto* complete = panel->AddComponent<QwestCompletePanel>();
    GameObject* window = ui_kit::Element("MissionComplete", panel->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(700, 500));
    complete->MissionCompletePanel = window;
    complete->CanvasGroup = window->AddComponent<CanvasGroup>();
    complete->HeaderText = ui_kit::Label("Header", window->transform(), "", Vector2(0.5f, 1), Vector2(0, -50), Vector2(600, 80), 40);
    complete->ContentContainer = ui_kit::Element("Content", window->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(600, 300))->transform();
    // Added after the window's CanvasGroup, because the fade takes its reference from the panel's
    // field, which has to be filled by then.
    auto* fade = window->AddComponent<RewardPanelFade>();
    fade->Panel = complete;
    fade->Group = complete->CanvasGroup;
    ui_kit::MakeButton("Close", window->transform(), "OK", Vector2(0.5f, 0), Vector2(0, 60), fade, "Close");

    // Two line templates with the same content component: this one sets only TextSample, the next
    // only ImageSample. The panel keeps them in separate fields for text and picture rewards.
    GameObject* textLine = scene.CreateTemplate("RewardTextLine");
    textLine->AddComponent<RectTransform>();
    auto* textContent = textLine->AddComponent<QwestCompleteLineContent>();
    textContent->TextSample = ui_kit::Label("Text", textLine->transform(), "", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(600, 50), 32);
    complete->LineWithTextSample = textLine;
    GameObject* imageLine = scene.CreateTemplate("RewardImageLine");
    imageLine->AddComponent<RectTransform>();
    auto* imageContent = imageLine->AddComponent<QwestCompleteLineContent>();
    GameObject* picture = ui_kit::Element("Image", imageLine->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(80, 80));
    imageContent->ImageSample = picture->AddComponent<Image>();
    complete->LineWithImageSample = imageLine;
    // Only the window goes off; the outer panel stays active, so the component that has to show
    // the window again is not disabled with it.
    window->SetActive(false);

    // The quest list: the no-quests line and four lines for active quests, each with a cancel
    // button; closed until a menu opens it.
    GameObject* list = ui_kit::Element("QuestPanel", canvas->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(800, 600));
    // Switched off before the manager component is added, so that component doesn't wake until the
    // panel is first opened, when the loop below has long filled Records.
    list->SetActive(false);
    auto* records = list->AddComponent<QwestPanelManager>();
    ui_kit::Label("Title", list->transform(), "Quests", Vector2(0.5f, 1), Vector2(0, -40), Vector2(600, 60), 40);
    for (int k = 0; k < 5; ++k) {
        GameObject* line = ui_kit::Element("Record" + std::to_string(k), list->transform(), Vector2(0.5f, 1),
                                           Vector2(0, -120.0f - 90.0f * static_cast<float>(k)), Vector2(700, 80));
        line->AddComponent<Image>();
        ui_kit::Label("Text", line->transform(), k == 0 ? "You don't have quests" : "", Vector2(0.5f, 0.5f), Vector2(-60, 0),
                      Vector2(560, 80), 28);
        auto* record = line->AddComponent<QwestUIRecord>();
        if (k > 0) ui_kit::MakeButton("Cancel", line->transform(), "X", Vector2(1, 0.5f), Vector2(-40, 0), record, "CancelQwest");
        // The order counts: index 0 is the no-quests line and 1 to 4 are the quest lines. More
        // quest lines need a higher loop limit and room in the panel.
        records->Records.emplace_back(record);
    }

    // The achievement pop-up, with its picture and name.
    GameObject* popup = ui_kit::Element("AchievementUnlocked", hud, Vector2(0.5f, 1), Vector2(0, -160), Vector2(600, 100));
    ui_kit::Element("Picture", popup->transform(), Vector2(0, 0.5f), Vector2(50, 0), Vector2(80, 80))->AddComponent<Image>();
    ui_kit::Label("AchevmentNameText", popup->transform(), "", Vector2(0.5f, 0.5f), Vector2(40, 0), Vector2(480, 80), 32);
    popup->SetActive(false);
    // Depends on BuildQuests having made the manager already. If none is found, the pop-up stays
    // built and closed with nothing holding it here.
    if (GameObject* manager = GameObject::Find("GameEventManager", true))
        if (auto* events = manager->GetComponent<GameEventManager>()) events->achievmentUI = popup;

    // The achievement list: a page of the pause panel, opened by its button and filled each
    // time it opens.
    if (Transform* pause = canvas->transform()->Find("Pause")) {
        GameObject* page = ui_kit::Element("AchievementsPage", pause, Vector2(0.5f, 0.55f), Vector2(0, 0), Vector2(1000, 900));
        page->AddComponent<Image>();
        ui_kit::Label("Title", page->transform(), "Achievments", Vector2(0.5f, 1), Vector2(0, -40), Vector2(600, 60), 40);
        GameObject* holder = ui_kit::Element("List", page->transform(), Vector2(0.5f, 0.5f), Vector2(0, -30), Vector2(920, 780));
        auto* layout = holder->AddComponent<VerticalLayoutGroup>();
        // With both flags off, each line keeps the 90 units of its template and the lines follow
        // one another, instead of being resized or spread over the holder's 780.
        layout->childControlHeight = false;
        layout->childForceExpandHeight = false;
        // This name hides the quest panel's variable of the same name from here to the end of the
        // block. The component is on the page, while the holder receives the lines.
        auto* list = page->AddComponent<AchievmentPanel>();
        list->achievHolder = holder->GetComponent<RectTransform>();
        list->AchievPanelItem = BuildAchievementLineTemplate(scene);
        page->SetActive(false);
        // The switch is on the pause panel, which stays active when the page closes.
        auto* pages = pause->gameObject()->AddComponent<PageSwitch>();
        pages->Page = page;
        ui_kit::MakeButton("Achievements", pause, "ACHIEVEMENTS", Vector2(0.5f, 0.1f), Vector2(-400, 110), pages, "Open");
        ui_kit::MakeButton("Close", page->transform(), "X", Vector2(1, 1), Vector2(-50, -50), pages, "Close");
    } else {
        Debug::LogWarning("quests: the canvas has no \"Pause\" panel; the achievement list has no place");
    }
}

// The taxi: the city's car as the model "Taxi", kept parked at its kerb by a respawner as the
// garage keeps the hero's car (a vehicle the pool does not hold is not kept away from the hero).
void ParkTaxi(Scene& scene) {
    // This is a template, so the changes below are made once and each taxi the respawner creates
    // from it has them.
    GameObject* taxi = BuildCarTemplate(scene, "Taxi", "TaxiInterior", VehicleList::Taxi);
    if (auto* car = taxi->GetComponent<DrivableCar>()) {
        car->HasEnterAnim = false;
        car->HasExitAnim = false;
        // Always yellow: no colour drawn from the game's random stream.
        car->BodyMaterials.clear();
        // The one-element list replaces all of a renderer's material slots, not just the first.
        // Empty entries in BodyRenderers are skipped.
        for (Renderer* body : car->BodyRenderers)
            if (body) body->set_sharedMaterials({Material::Create("Standard", "TaxiYellow")});
    }
    // The quests' vehicle points hear the taxi's body.
    for (Collider* collider : taxi->GetComponentsInChildren<Collider>(true))
        if (!collider->isTrigger() && !collider->GetComponent<CharacterSource>()) collider->gameObject()->AddComponent<CharacterSource>();
    GameObject* spot = GameObject::Create("TaxiRespawner");
    // Comes to (254, 0.5, 302.6): the kerb place, raised by half a unit.
    spot->transform()->set_position(quest_places::Taxi + Vector3(0, 0.5f, 0));
    // A yaw of 90 degrees turns the forward axis from +z to +x, which is east on this map.
    spot->transform()->set_rotation(Quaternion::Euler(0, 90.0f, 0));
    spot->SetActive(false);   // set up before it wakes and places the taxi
    auto* respawner = spot->AddComponent<ObjectRespawner>();
    respawner->ObjectPrefab = taxi;
    respawner->ObjectType = RespawnedObjectType::Entity;
    respawner->RespawnTime = 10.0f;
    respawner->DebugVal = true;   // the log says when the taxi is parked
    spot->SetActive(true);
    // The spot and not the taxi is put under the stash's management. A scene without a
    // StashManager just keeps the respawner as it is.
    if (GameObject* stashObject = GameObject::Find("StashManager", true))
        if (auto* stash = stashObject->GetComponent<StashManager>()) stash->ObjectsToManage.emplace_back(spot);
}

} // namespace

// The menu runs no quests, so its achievements hang under a template that has the manager's name
// but is given no GameEventManager component here. The view controller gets that template as its
// prefab and reads the entries from it.
void BuildMenuAchievementList(Scene& scene, Transform* page) {
    GameObject* manager = scene.CreateTemplate("GameEventManager");
    BuildAchievements(manager->transform());
    ui_kit::Label("Title", page, "Achievments", Vector2(0.5f, 0.85f), Vector2(0, 0), Vector2(600, 100), 48);
    GameObject* holder = ui_kit::Element("List", page, Vector2(0.5f, 0.45f), Vector2(0, 0), Vector2(920, 780));
    auto* layout = holder->AddComponent<VerticalLayoutGroup>();
    layout->childControlHeight = false;
    layout->childForceExpandHeight = false;
    auto* list = page->gameObject()->AddComponent<AchievmentsViewController>();
    list->achievHolder = holder->GetComponent<RectTransform>();
    list->AchievPanelItem = BuildAchievementLineTemplate(scene);
    list->GameEventManagerPrefab = manager;
}

// Expects to find the hero, the canvas and the stash manager by name if the scene has them, so it
// belongs after the steps that create those.
void BuildQuests(Scene& scene) {
    GameObject* object = GameObject::Create("GameEventManager");
    auto* events = object->AddComponent<GameEventManager>();
    // A missing list is logged and the build goes on with SerializedQwests unset, so the scene
    // still opens with its panels and achievements.
    if (auto list = Resources::Load<TextAsset>(QwestListAsset)) events->SerializedQwests = list->text;
    else Debug::LogError("quests: the quest list " + std::string(QwestListAsset) + " is missing");

    // At radius 1.5, places 6 units apart such as x = 226 and x = 232 on the sidewalk keep 3 units
    // free between their spheres, so the hero isn't in two at once.
    auto* start = TriggerTemplate(scene, "QwestStart", 1.5f);
    start->AddComponent<QwestStart>();
    events->QwestStartPrefab = start;
    auto* point = TriggerTemplate(scene, "QwestPoint", 1.5f);
    point->AddComponent<QwestPoint>();
    events->QwestPointPrefab = point;
    // Wider than the points for walking. The "Joy ride" point at x = 274 is 20 units from the
    // parked taxi at x = 254, so the taxi doesn't start inside it.
    auto* vehiclePoint = TriggerTemplate(scene, "QwestVehiclePoint", 2.0f);
    vehiclePoint->AddComponent<QwestVehiclePoint>();
    events->QwestVehiclePointPrefab = vehiclePoint;

    // Pick-ups are told apart by PickupType, not by name. Both go into the one questPickUps list,
    // so a new kind of quest item needs its own type and an entry there.
    auto* documents = TriggerTemplate(scene, "QuestItemDocuments", 0.5f)->AddComponent<QuestPickUp>();
    documents->PickupType = QwestPickupType::DocumentsFolder;
    events->questPickUps.emplace_back(documents);
    auto* bossCase = TriggerTemplate(scene, "QuestItemCase", 0.5f)->AddComponent<QuestPickUp>();
    bossCase->PickupType = QwestPickupType::Case;
    events->questPickUps.emplace_back(bossCase);

    // The achievements become children of the manager's object, as they do under the menu's
    // template.
    BuildAchievements(object->transform());
    GameObject::Create("DialogManager")->AddComponent<DialogManager>();
    // Needs the manager's object from above, since the pop-up is assigned to it there.
    BuildPanels(scene);
    ParkTaxi(scene);
    BuildScriptedQuests(scene);

    // The hero's reach marks him for the quests' vehicle points too.
    if (GameObject* hero = GameObject::Find("Hero", true))
        if (Transform* reach = hero->transform()->Find("CharacterSensor"))
            if (!reach->GetComponent<CharacterSource>()) reach->gameObject()->AddComponent<CharacterSource>();
}

} // namespace content
