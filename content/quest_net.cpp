#include "content/quest_net.h"

#include <utility>
#include <vector>

#include "progression/events/game_event_manager.h"
#include "progression/quests/qwest_list.h"
#include "progression/quests/qwest_nodes.h"

namespace content {

using namespace game;

namespace {

// A start point is moved 30 m east and 10 m south each time its quest is placed: the nodes
// stand that much back from where the point first appears.
Vector3 Authored(const Vector3& firstPlace) { return firstPlace + Vector3(-30.0f, 0.0f, 10.0f); }

Transform* Point(const std::string& name, Transform* parent, const Vector3& at) {
    GameObject* point = GameObject::Create(name, parent);
    point->transform()->set_position(at);
    return point->transform();
}

QwestNode* Quest(const std::string& name, Transform* parent, const std::string& title, const Vector3& start) {
    GameObject* object = GameObject::Create(name, parent);
    auto* node = object->AddComponent<QwestNode>();
    node->QwestTitle = title;
    node->StartPosition = Point("Start", object->transform(), Authored(start));
    node->AdditionalPointRadius = 0.5f;
    return node;
}

template <class Node>
Node* Task(const std::string& name, QwestNode* quest, const std::string& text) {
    GameObject* object = GameObject::Create(name, quest->transform());
    auto* node = object->AddComponent<Node>();
    node->TaskText = text;
    return node;
}

std::string Dialog(const std::string& name, const std::string& actor, const std::string& line) {
    return "{\"DialogName\":\"" + name + "\",\"SaveDialog\":false,\"Replics\":[{\"Actor\":\"" + actor + "\",\"Replica\":\"" + line + "\"}]}";
}

// A dialogue of several lines, each a speaker and what he says.
std::string Dialog(const std::string& name, const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string text = "{\"DialogName\":\"" + name + "\",\"SaveDialog\":false,\"Replics\":[";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += std::string(i ? "," : "") + "{\"Actor\":\"" + lines[i].first + "\",\"Replica\":\"" + lines[i].second + "\"}";
    return text + "]}";
}

} // namespace

GameObject* BuildQuestNet() {
    using namespace quest_places;
    // The maker looks for its game-event manager above it; it stays asleep.
    GameObject* root = GameObject::Create("QuestAuthoring");
    root->SetActive(false);
    root->AddComponent<GameEventManager>();
    GameObject* maker = GameObject::Create("QwestMaker", root->transform());
    maker->AddComponent<QwestMaker>();
    Transform* container = GameObject::Create("QwestContainer", maker->transform())->transform();

    // A walk along the sidewalk: the first quest, which opens the others.
    QwestNode* run = Quest("Morning run", container, "Morning run", MorningRunStart);
    run->Rewards.MoneyReward = 500;
    run->Rewards.ExperienceReward = 150;
    run->StartDialog = Dialog("MorningRunStart", "Coach", "Run to the next lamp post!");
    auto* reach = Task<ReachPointTaskNode>("RunToTheLampPost", run, "Run to the next lamp post");
    reach->PointPosition = Point("Point", reach->transform(), MorningRunPoint);
    reach->AdditionalPointRadius = 1.0f;

    // A timed run far across the city: 10 s is not enough.
    QwestNode* clock = Quest("Against the clock", run->transform(), "Against the clock", AgainstTheClockStart);
    clock->TimerValue = 10.0f;
    clock->Rewards.MoneyReward = 1000;
    auto* far = Task<ReachPointTaskNode>("RunAcrossTheCity", clock, "Reach the north-west corner in time");
    far->PointPosition = Point("Point", far->transform(), AgainstTheClockPoint);
    far->AdditionalPointRadius = 2.0f;

    // Take the taxi parked at the kerb and drive it on along the avenue.
    QwestNode* ride = Quest("Joy ride", run->transform(), "Joy ride", JoyRideStart);
    ride->Rewards.MoneyReward = 800;
    ride->Rewards.ExperienceReward = 300;
    ride->Rewards.RelationRewards.push_back({Faction::Civilian, 1.0f});
    auto* steal = Task<StealAVehicleTaskNode>("TakeTheTaxi", ride, "Take the taxi");
    steal->VehicleName = VehicleList::Taxi;
    steal->MarksCount = 1;
    steal->MarksType = "Car";
    auto* drive = Task<DriveToPointTaskNode>("DriveOn", ride, "Drive the taxi on along the avenue");
    drive->PointPosition = Point("Point", drive->transform(), JoyRidePoint);
    drive->VehicleName = VehicleList::Taxi;
    drive->PointRadius = 4.0f;
    // Each node names the task after it; on foot again the drive starts over from the taxi.
    steal->NextTask = drive;
    drive->PrevTask = steal;

    // Gang members carry documents: three of them.
    QwestNode* errand = Quest("Errand", run->transform(), "Errand", ErrandStart);
    errand->Rewards.MoneyReward = 5;
    errand->Rewards.RewardInGems = true;
    auto* collect = Task<CollectItemTaskNode>("TakeTheDocuments", errand, "Take the documents from the gang");
    collect->ItemCount = 3;
    collect->QwestPickupType = QwestPickupType::DocumentsFolder;
    collect->TagetFaction = Faction::Gang;

    // After the ride: ten of the gang, then back across the avenue.
    QwestNode* sweep = Quest("Clean sweep", ride->transform(), "Clean sweep", CleanSweepStart);
    sweep->Rewards.ExperienceReward = 1000;
    sweep->Rewards.RelationRewards.push_back({Faction::Gang, -5.0f});
    sweep->ShowQwestCompletePanel = true;
    auto* massacre = Task<MassacreTaskNode>("SweepTheGang", sweep, "Take down the gang");
    massacre->RequiredVictimsCount = 10;
    auto* back = Task<ReachPointTaskNode>("BackAcross", sweep, "Back across the avenue");
    back->PointPosition = Point("Point", back->transform(), CleanSweepPoint);
    massacre->NextTask = back;

    // After the run: a parcel to a door, which opens for the hero once it is delivered.
    QwestNode* delivery = Quest("Special delivery", run->transform(), "Special delivery", DeliveryStart);
    delivery->Rewards.MoneyReward = 650;
    auto* deliver = Task<ReachPointTaskNode>("BringTheParcel", delivery, "Bring the parcel to the door");
    deliver->PointPosition = Point("Point", deliver->transform(), DeliveryPoint);
    deliver->AdditionalPointRadius = 1.0f;

    // After the delivery: the skull shows in the street while the quest runs.
    QwestNode* skull = Quest("Find the skull", delivery->transform(), "Find the skull", SkullStart);
    skull->Rewards.ExperienceReward = 400;
    skull->StartDialog = Dialog("FindTheSkull", {{"Stranger", "Someone left a skull on the sidewalk down the street."},
                                                 {"Hero", "A skull? I will have a look."}});
    skull->EndDialog = Dialog("SkullFound", "Hero", "Only a plastic one: somebody is joking.");
    auto* find = Task<ReachPointTaskNode>("GoToTheSkull", skull, "Find the skull on the sidewalk");
    find->PointPosition = Point("Point", find->transform(), SkullPoint);

    // After the errand: the boss comes out when the collect task starts; his death ends it.
    QwestNode* boss = Quest("Kill the boss", errand->transform(), "Kill the boss", BossStart);
    boss->Rewards.MoneyReward = 3000;
    boss->Rewards.ExperienceReward = 800;
    boss->Rewards.RelationRewards.push_back({Faction::Boss, -10.0f});
    boss->ShowQwestCompletePanel = true;
    auto* hideout = Task<ReachPointTaskNode>("FindTheHideout", boss, "Find the boss's hideout in the north-east");
    hideout->PointPosition = Point("Point", hideout->transform(), BossHideout);
    hideout->AdditionalPointRadius = 2.0f;
    auto* fight = Task<CollectItemTaskNode>("TakeDownTheBoss", boss, "Take the case from the boss");
    fight->ItemCount = 1;
    fight->QwestPickupType = QwestPickupType::Case;
    fight->TagetFaction = Faction::Boss;
    fight->MarksCount = 1;
    auto* getAway = Task<ReachPointTaskNode>("GetAway", boss, "Get away to the avenue");
    getAway->PointPosition = Point("Point", getAway->transform(), BossGetAway);
    getAway->AdditionalPointRadius = 1.0f;
    hideout->NextTask = fight;
    fight->PrevTask = hideout;
    fight->NextTask = getAway;
    getAway->PrevTask = fight;

    // After the boss: the boat ride out to the smugglers' jetty.
    QwestNode* smugglers = Quest("Eliminate contrabandists", boss->transform(), "Eliminate contrabandists", SmugglersStart);
    smugglers->Rewards.MoneyReward = 20;
    smugglers->Rewards.RewardInGems = true;
    smugglers->Rewards.ExperienceReward = 1200;
    auto* board = Task<ReachPointTaskNode>("Board", smugglers, "Board the boat at the end of the pier");
    board->PointPosition = Point("Point", board->transform(), Boarding);
    auto* sail = Task<ReachPointTaskNode>("SailToTheJetty", smugglers, "Clear the smugglers' jetty");
    sail->PointPosition = Point("Point", sail->transform(), ShipPoints[ShipPointCount - 1]);
    sail->AdditionalPointRadius = 3.0f;
    board->NextTask = sail;
    sail->PrevTask = board;
    return maker;
}

std::vector<std::shared_ptr<Qwest>> QuestNetQwests() {
    GameObject* maker = BuildQuestNet();
    std::vector<std::shared_ptr<Qwest>> quests = maker->GetComponent<QwestMaker>()->Rebuild();
    Object::DestroyImmediate(maker->transform()->root()->gameObject());
    return quests;
}

std::string WriteQuestList() { return QwestList::Write(QuestNetQwests()); }

} // namespace content
