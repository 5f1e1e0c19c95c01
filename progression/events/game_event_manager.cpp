/*
 * Passes game events on to quests, achievements and outside subscribers, and moves quests through
 * their life. Awake reads the quests, places those whose turn has come and loads the achievements.
 * A quest goes from availableQwests to ActiveQwests in StartQwest and leaves it in QwestResolved
 * or QwestFailed, which put follow-up quests, or the quest itself, back on the map through
 * PlaceQuestOnMap. MarkedQwest is the one the target mark follows, and while CurrentTimeQwest is
 * set no other quest receives events. Tasks may complete a quest in the middle of an event or of
 * its own start, so lists are copied before loops and changed before calls into a quest.
 */
#include "progression/events/game_event_manager.h"

#include <algorithm>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/pool/pool_or_none.h"
#include "core/sound/background_music.h"
#include "core/sound/point_sound_manager.h"
#include "progression/achievements/achievement.h"
#include "progression/collections/collection_pick_ups_manager.h"
#include "progression/quests/qwest.h"
#include "progression/quests/qwest_list.h"
#include "progression/quests/qwest_profile.h"
#include "progression/quests/qwest_timer_manager.h"
#include "progression/quests/qwest_world_objects.h"
#include "ui/hud/in_game_log_manager.h"
#include "ui/hud/ui_game.h"

namespace game {

const char* DethTypeName(DethType type) {
    switch (type) {
        case DethType::None: return "None";
        case DethType::Drowing: return "Drowing";
        case DethType::Falling: return "Falling";
        case DethType::Explosion: return "Explosion";
        case DethType::CarAccident: return "CarAccident";
        case DethType::Shooting: return "Shooting";
    }
    // Reached only by a value outside the enumeration, such as one cast from a bad number.
    return "None";
}

namespace {

// Falls back to the world origin when there is no hero, so callers need no null check.
Vector3 HeroPosition() {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    return hero ? hero->transform()->position() : Vector3::zero;
}

void PlaySound(const Vector3& at, TypeOfSound type) {
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint(at, type, 0.0f);
}

} // namespace

// ---- the fan-out ----

template <class Call>
void GameEventManager::GameEvent::ToQuests(Call&& call) {
    // The loop runs over a copy because a call can complete its quest, and QwestResolved then
    // erases from ActiveQwests. The copied pointers also keep each quest alive until the loop
    // ends.
    const std::vector<std::shared_ptr<Qwest>> quests = manager_->ActiveQwests;
    for (const std::shared_ptr<Qwest>& quest : quests) {
        // Read anew for each quest, so a timed quest that ends during the loop lets the quests
        // after it receive the event.
        if (manager_->CurrentTimeQwest && manager_->CurrentTimeQwest != quest) continue;
        if (BaseTask* task = quest->GetCurrentTask()) call(*task);
    }
}

template <class Call>
void GameEventManager::GameEvent::ToAchievements(Call&& call) {
    // A copy again, so that a call may change activeAchievements without upsetting the loop.
    const std::vector<Ref<Achievement>> achievements = manager_->activeAchievements;
    for (const Ref<Achievement>& achievement : achievements)
        if (Achievement* live = achievement.get()) call(*live);   // one destroyed meanwhile is skipped
}

void GameEventManager::GameEvent::PlayerDeadEvent(DethType type) {
    ToQuests([](IEvent& l) { l.PlayerDeadEvent(DethType::None); });
    ToAchievements([type](IEvent& l) { l.PlayerDeadEvent(type); });
    manager_->PlayerDead.Invoke(type);
}

// The order is quests, then achievements, then outside subscribers, so a subscriber sees quest
// state that the event has already changed.
void GameEventManager::GameEvent::NpcKilledEvent(const Vector3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) {
    ToQuests([&](IEvent& l) { l.NpcKilledEvent(position, npcFaction, victim, killer); });
    ToAchievements([&](IEvent& l) { l.NpcKilledEvent(position, npcFaction, victim, killer); });
    manager_->NpcKilled.Invoke(position, npcFaction, victim, killer);
}

// Goes to tasks and achievements only; unlike a kill, it has no delegate that outside code can
// subscribe to.
void GameEventManager::GameEvent::PickedQwestItemEvent(const Vector3& position, QwestPickupType pickupType, BaseTask* relatedTask) {
    ToQuests([&](IEvent& l) { l.PickedQwestItemEvent(position, pickupType, relatedTask); });
    ToAchievements([&](IEvent& l) { l.PickedQwestItemEvent(position, pickupType, relatedTask); });
}

void GameEventManager::GameEvent::PointReachedEvent(const Vector3& position, BaseTask* task) {
    ToQuests([&](IEvent& l) { l.PointReachedEvent(position, task); });
    ToAchievements([&](IEvent& l) { l.PointReachedEvent(position, task); });
}

void GameEventManager::GameEvent::PointReachedByVehicleEvent(const Vector3& position, BaseTask* task, DrivableVehicle* vehicle) {
    ToQuests([&](IEvent& l) { l.PointReachedByVehicleEvent(position, task, vehicle); });
    ToAchievements([&](IEvent& l) { l.PointReachedByVehicleEvent(position, task, vehicle); });
}

void GameEventManager::GameEvent::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    ToQuests([&](IEvent& l) { l.GetIntoVehicleEvent(vehicle); });
    ToAchievements([&](IEvent& l) { l.GetIntoVehicleEvent(vehicle); });
    manager_->GetIntoVehicle.Invoke(vehicle);
}

void GameEventManager::GameEvent::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    ToQuests([&](IEvent& l) { l.GetOutVehicleEvent(vehicle); });
    ToAchievements([&](IEvent& l) { l.GetOutVehicleEvent(vehicle); });
    manager_->GetOutVehicle.Invoke(vehicle);
}

// Quests are not told of this event; the same holds for the level, shop and vehicle drawing events
// below.
void GameEventManager::GameEvent::PickUpCollectionEvent(const std::string& collectionName) {
    ToAchievements([&](IEvent& l) { l.PickUpCollectionEvent(collectionName); });
}

void GameEventManager::GameEvent::GetLevelEvent(int level) {
    ToAchievements([&](IEvent& l) { l.GetLevelEvent(level); });
    manager_->LevelReached.Invoke(level);
}

void GameEventManager::GameEvent::GetShopEvent() {
    ToAchievements([](IEvent& l) { l.GetShopEvent(); });
}

void GameEventManager::GameEvent::VehicleDrawingEvent(DrivableVehicle* vehicle) {
    ToAchievements([&](IEvent& l) { l.VehicleDrawingEvent(vehicle); });
    manager_->VehicleDrawing.Invoke(vehicle);
}

// ---- the component ----

GameEventManager::GameEventManager() : Event(std::make_unique<GameEvent>(*this)) {}

// Only the set-up values are copied. The new manager gets an event hub of its own, because the hub
// sends everything to the manager it was built with. Quest lists, achievements, start points and
// HUD tokens are left out; a copy fills them in its own Awake.
GameEventManager::GameEventManager(const GameEventManager& other)
    : Behaviour(other),
      Event(std::make_unique<GameEvent>(*this)),
      QwestArrow(other.QwestArrow),
      SerializedQwests(other.SerializedQwests),
      MMMark(other.MMMark),
      MapMarksListTransform(other.MapMarksListTransform),
      questPickUps(other.questPickUps),
      QwestStartPrefab(other.QwestStartPrefab),
      QwestPointPrefab(other.QwestPointPrefab),
      QwestVehiclePointPrefab(other.QwestVehiclePointPrefab),
      AchievmentsReset(other.AchievmentsReset),
      achievmentUI(other.achievmentUI) {}

void GameEventManager::Awake() {
    // The first manager to wake stays the instance, and only that one subscribes to the HUD, so a
    // second one does not save a second time on each menu event.
    if (!instance_) {
        instance_ = this;
        if (UIGame* hud = UIGame::Instance()) {
            exitToken_ = hud->OnExitInMenu.Subscribe([this] { OnExitInMenu(); });
            pauseToken_ = hud->OnPausePanelOpen.Subscribe([this] { OnPausePanelOpen(); });
            subscribedToHud_ = true;
        }
    }
    // All map marks start hidden; ReadQwests, called next, shows the marks of the quests it
    // places, so the order matters.
    if (Transform* marks = MapMarksListTransform.get())
        for (int i = 0; i < marks->childCount(); ++i) marks->GetChild(i)->gameObject()->SetActive(false);
    ReadQwests();
    if (DirectionArrow* arrow = QwestArrow.get()) arrow->gameObject()->SetActive(false);

    allAchievements.clear();
    activeAchievements.clear();
    // This object's and its active children's, in hierarchy order (while the scene wakes, the
    // hierarchy does not count as active yet).
    std::vector<Achievement*> found;
    // A depth-first walk with a stack. Children are pushed last to first so that the first is
    // popped first: with children A and B, and A1 under A, the visits go A, A1, B. An inactive
    // child is not pushed, which leaves out its whole subtree.
    std::vector<GameObject*> walk{gameObject()};
    while (!walk.empty()) {
        GameObject* object = walk.back();
        walk.pop_back();
        for (Achievement* achievement : object->GetComponents<Achievement>()) found.push_back(achievement);
        Transform* t = object->transform();
        for (int i = t->childCount() - 1; i >= 0; --i)
            if (GameObject* child = t->GetChild(i)->gameObject(); child->activeSelf()) walk.push_back(child);
    }
    // Init runs on every achievement before the first save or load touches any of them.
    for (Achievement* achievement : found) {
        achievement->Init();
        allAchievements.emplace_back(achievement);
    }
    // A reset writes the state Init has just left over the stored one; the load that follows then
    // reads that back.
    if (AchievmentsReset) SaveAchievements();
    LoadAchievements();
    // Has to follow the load, which can set isDone. Finished achievements stay in allAchievements
    // and are still saved, but receive no events.
    for (const Ref<Achievement>& achievement : allAchievements)
        if (achievement && !achievement->achiveParams.isDone) activeAchievements.push_back(achievement);
    if (!allAchievements.empty())
        Debug::Log("Achievements: " + std::to_string(allAchievements.size()) + ", " + std::to_string(activeAchievements.size()) +
                   " to do");
}

void GameEventManager::ReadQwests() {
    // A manager without a list (a test's, an authoring one) has no quests.
    if (SerializedQwests.empty()) return;
    for (std::shared_ptr<Qwest>& quest : QwestList::Read(SerializedQwests)) allQwests.push_back(std::move(quest));
    const QwestProfile::Status status = QwestProfile::QwestStatus();
    int done = 0;
    // The presence of the name in the status is what counts as completed; the stored value is not
    // looked at.
    for (const std::shared_ptr<Qwest>& quest : allQwests) done += status.contains(quest->Name) ? 1 : 0;
    const std::vector<std::shared_ptr<Qwest>> quests = allQwests;
    for (const std::shared_ptr<Qwest>& quest : quests) {
        if (status.contains(quest->Name)) continue;
        // A quest is offered when it has no parent or its parent is completed. In a chain A, B, C
        // with only A completed, B is placed and C waits, because B is not in the status yet.
        std::shared_ptr<Qwest> parent = quest->ParentQwest.lock();
        if (!parent || status.contains(parent->Name)) PlaceQuestOnMap(quest);
    }
    Debug::Log("Quests: " + std::to_string(allQwests.size()) + " read, " + std::to_string(done) + " completed, " +
               std::to_string(availableQwests.size()) + " available");
}

void GameEventManager::OnDestroy() {
    // The HUD holds callbacks that capture this manager, so they must be removed before it goes.
    // The HUD may be gone already, in which case there is nothing to remove.
    if (subscribedToHud_)
        if (UIGame* hud = UIGame::Instance()) {
            hud->OnExitInMenu.Unsubscribe(exitToken_);
            hud->OnPausePanelOpen.Unsubscribe(pauseToken_);
        }
    subscribedToHud_ = false;
    if (instance_.get() == this) instance_ = nullptr;
}

void GameEventManager::OnApplicationPause(bool paused) {
    // Saves on the way into the pause only; coming back changes nothing that needs saving.
    if (paused) SaveAchievements();
}

void GameEventManager::OnApplicationQuit() { SaveAchievements(); }

void GameEventManager::OnExitInMenu() { SaveAchievements(); }

void GameEventManager::OnPausePanelOpen() { SaveAchievements(); }

void GameEventManager::OnStartTaskEvent() {
    if (!onNewTaskTrigger.Empty()) onNewTaskTrigger.Invoke();
}

// The returned pointer is borrowed from ActiveQwests; it is null when the named quest is not
// active.
Qwest* GameEventManager::IsCurrentQuestActive(const std::string& QustName) const {
    for (const std::shared_ptr<Qwest>& quest : ActiveQwests)
        if (quest->Name == QustName) return quest.get();
    return nullptr;
}

void GameEventManager::SaveAchievements() {
    // Goes through all achievements, not just the active ones, so one finished since the last save
    // is stored as well.
    for (const Ref<Achievement>& achievement : allAchievements)
        if (Achievement* live = achievement.get()) live->SaveAchiev();
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance()) collections->SaveCollections();
}

void GameEventManager::LoadAchievements() {
    for (const Ref<Achievement>& achievement : allAchievements)
        if (Achievement* live = achievement.get()) live->LoadAchiev();
}

// Finds the owning pointer for a bare one, so that a caller can keep the quest alive. ActiveQwests
// is searched too, for a quest that is active without being in allQwests; null means neither list
// holds it.
std::shared_ptr<Qwest> GameEventManager::Shared(const Qwest* qwest) const {
    if (!qwest) return nullptr;
    for (const std::shared_ptr<Qwest>& quest : allQwests)
        if (quest.get() == qwest) return quest;
    for (const std::shared_ptr<Qwest>& quest : ActiveQwests)
        if (quest.get() == qwest) return quest;
    return nullptr;
}

std::shared_ptr<Qwest> GameEventManager::FindQwest(const std::string& name) const {
    for (const std::shared_ptr<Qwest>& quest : allQwests)
        if (quest->Name == name) return quest;
    return nullptr;
}

GameObject* GameEventManager::StartPointOf(const Qwest* qwest) const {
    for (const auto& [quest, point] : startPoints_)
        if (quest == qwest)
            if (GameObject* object = point.get()) return object;
    return nullptr;
}

// ---- placing and marks ----

void GameEventManager::PlaceQuestOnMap(const std::shared_ptr<Qwest>& quest) {
    if (!quest) return;
    // A quest is listed once however often it is placed, but each call asks for a new start point.
    // If no point can be made, the quest still stays available, and StartQwest would accept it.
    if (std::find(availableQwests.begin(), availableQwests.end(), quest) == availableQwests.end()) availableQwests.push_back(quest);
    GenerateQwestStartPoint(quest);
}

void GameEventManager::GenerateQwestStartPoint(const std::shared_ptr<Qwest>& qwest) {
    if (!qwest) return;
    PoolManager* pools = PoolOrNone();
    GameObject* prefab = QwestStartPrefab.get();
    if (!pools || !prefab) {
        Debug::LogWarning("GameEventManager: no pool or start-point template; \"" + qwest->Name + "\" has no start point");
        return;
    }
    GameObject* point = pools->GetFromPool(prefab);
    if (!point) return;
    // Leaves at most one entry for each quest and sweeps out entries whose object has been
    // destroyed.
    std::erase_if(startPoints_, [&](const auto& entry) { return entry.first == qwest.get() || !entry.second; });
    startPoints_.emplace_back(qwest.get(), Ref<GameObject>(point));
    const Qwest* key = qwest.get();
    // Runs before the point goes back to the pool: it drops the quest, so that the next user of
    // the object does not inherit it. Matching the object as well as the quest spares the entry of
    // a newer point for the same quest. The key is only compared and never dereferenced, so it may
    // outlive the quest.
    pools->AddBeforeReturnEvent(point, PoolEventProcessor::PoolEvent([this, key](GameObject* object) {
        if (QwestStart* start = object->GetComponent<QwestStart>()) start->Qwest = nullptr;
        std::erase_if(startPoints_, [&](const auto& entry) { return entry.first == key && entry.second.get() == object; });
    }));
    qwest->StartPosition = qwest->StartPosition + Vector3(30.0f, 0.0f, -10.0f);
    Debug::Log("GameEventManager: \"" + qwest->Name + "\" starts at (" + std::to_string(qwest->StartPosition.x) + ", " +
               std::to_string(qwest->StartPosition.y) + ", " + std::to_string(qwest->StartPosition.z) + ")");
    if (QwestStart* start = point->GetComponent<QwestStart>()) start->Qwest = qwest;
    point->transform()->SetParent(transform(), true);
    point->transform()->set_position(qwest->StartPosition);
    // A radius of 0 keeps the template at scale 1, and a radius of 2 makes it 3.
    const float scale = qwest->AdditionalStartPointRadius + 1.0f;
    point->transform()->set_localScale(Vector3(scale, scale, scale));
    // Comes last because the mark is put at StartPosition, which has to be final by then.
    ToggleQwestMark(qwest.get(), true);
}

void GameEventManager::ToggleQwestMark(Qwest* qwest, bool toggle) {
    // An id of -1 means the quest has no minimap mark.
    if (!qwest || qwest->MMMarkId == -1) return;
    if (!qwest->MarkForMiniMap) {
        // The id is an index among the children of MapMarksListTransform. The object found is kept
        // in the quest, so this lookup runs only until it first succeeds; an id out of range
        // leaves the quest without a mark.
        Transform* marks = MapMarksListTransform.get();
        if (!marks || qwest->MMMarkId < 0 || qwest->MMMarkId >= marks->childCount()) return;
        qwest->MarkForMiniMap = marks->GetChild(qwest->MMMarkId)->gameObject();
    }
    GameObject* mark = qwest->MarkForMiniMap.get();
    if (!mark) return;
    if (toggle) mark->transform()->set_position(qwest->StartPosition);
    mark->SetActive(toggle);
}

void GameEventManager::RefreshQwestArrow() {
    ++qwestArrowRefreshes;
    Transform* target = MarkedQwest ? MarkedQwest->GetQwestTarget() : nullptr;
    // True only when the marked quest has a target and the profile has the arrow switched on.
    qwestMarkShown_ = target && QwestProfile::QwestArrow();
}

void GameEventManager::Update() {
    GameObject* mark = MMMark.get();
    if (!mark) return;
    Transform* target = MarkedQwest ? MarkedQwest->GetQwestTarget() : nullptr;
    if (target) {
        // Activated only when its state differs, so SetActive is not called every frame; the
        // position is written each frame because the target may move.
        if (!mark->activeSelf()) mark->SetActive(true);
        mark->transform()->set_position(target->position());
    } else if (mark->activeSelf()) {
        mark->SetActive(false);
    }
}

// ---- the lifecycle ----

void GameEventManager::PlayFailAlarm() {
    // Repeated refusals within the cooldown stay silent. The wait must be longer than failAlarmCD:
    // with a value of 3 and the last alarm at 10, a try at 13 is silent and one at 13.1 sounds.
    if (Time::time - lastFailAlarmTime <= failAlarmCD) return;
    PlaySound(HeroPosition(), TypeOfSound::Fail);
    lastFailAlarmTime = Time::time;
}

void GameEventManager::MarkFirstActive() {
    // New quests are added at the back, so the front is the active quest that was started first.
    MarkedQwest = ActiveQwests.empty() ? nullptr : ActiveQwests.front();
    RefreshQwestArrow();
}

bool GameEventManager::StartQwest(const std::shared_ptr<Qwest>& qwest) {
    PlayerManager* players = PlayerManager::Instance();
    // Without a player manager the hero counts as the default one, so quests can still start.
    const bool defaultHero = !players || players->PlayerIsDefault();
    // These refusals sound the alarm because the player can change the situation; a quest that is
    // not available is refused silently below.
    if (TimeQwestActive() || MassacreTaskActive || !defaultHero) {
        PlayFailAlarm();
        return false;
    }
    auto available = std::find(availableQwests.begin(), availableQwests.end(), qwest);
    if (!qwest || available == availableQwests.end()) return false;
    // The quest must change lists before Init: if it completes inside, QwestResolved has to find
    // it in ActiveQwests to remove it, and may put it back into availableQwests.
    availableQwests.erase(available);
    ActiveQwests.push_back(qwest);
    // A quest may complete inside its own start (a task that is done at once); its bookkeeping
    // then runs inside Init, and what follows must not mark it or make it the timed quest.
    starting_ = qwest.get();
    MarkedQwest = qwest;
    ToggleQwestMark(qwest.get(), false);
    qwest->Init();
    starting_ = nullptr;
    const bool stillActive = std::find(ActiveQwests.begin(), ActiveQwests.end(), qwest) != ActiveQwests.end();
    if (!stillActive) {
        if (MarkedQwest == qwest) MarkFirstActive();
        // It did start, even though it is already over, so the caller gets true.
        return true;
    }
    // Set again because Init can run code that moves the mark to another quest.
    MarkedQwest = qwest;
    RefreshQwestArrow();
    if (qwest->IsTimeQwest()) {
        // Set only after Init, so events raised during the start still reach the other active
        // quests.
        CurrentTimeQwest = qwest;
        if (BackgroundMusic* music = BackgroundMusic::instance()) music->PlayTimeQuestClip();
    }
    return true;
}

void GameEventManager::QwestResolved(Qwest* qwest) {
    // Taken before the erase below, which could otherwise drop the last owner while qwest is still
    // in use.
    std::shared_ptr<Qwest> quest = Shared(qwest);
    if (!qwest) return;
    if (CurrentTimeQwest && CurrentTimeQwest.get() == qwest) {
        CurrentTimeQwest = nullptr;
        if (BackgroundMusic* music = BackgroundMusic::instance()) music->StopTimeQuestClip();
    }
    nextQuests.clear();
    std::erase_if(ActiveQwests, [&](const std::shared_ptr<Qwest>& q) { return q.get() == qwest; });
    // Decides what comes next. A one-time quest A with children B and C is recorded as completed
    // and gives B and C; a repeatable A is not recorded and gives only A again, so its children
    // are not placed from here.
    if (!qwest->RepeatableQuest) {
        QwestProfile::Status status = QwestProfile::QwestStatus();
        if (!status.contains(qwest->Name)) {
            status.insert_or_assign(qwest->Name, true);
            QwestProfile::set_QwestStatus(status);
        }
        for (const std::shared_ptr<Qwest>& child : qwest->QwestTree) nextQuests.push_back(child);
    } else if (quest) {
        nextQuests.push_back(quest);
    }
    // Placed from a copy, so the loop stays valid if nextQuests is changed meanwhile.
    const std::vector<std::shared_ptr<Qwest>> toPlace = nextQuests;
    for (const std::shared_ptr<Qwest>& next : toPlace) PlaceQuestOnMap(next);
    // The quest has already left ActiveQwests, so it cannot be picked as the new marked one.
    if (MarkedQwest.get() == qwest) MarkFirstActive();
}

void GameEventManager::QwestFailed(Qwest* qwest) {
    auto active = std::find_if(ActiveQwests.begin(), ActiveQwests.end(), [&](const auto& q) { return q.get() == qwest; });
    // A null quest, or one that is not active, is ignored, so reporting the same failure twice has
    // no second effect.
    if (!qwest || active == ActiveQwests.end()) return;
    // Holds the quest through the erase, after which ActiveQwests no longer keeps it alive.
    std::shared_ptr<Qwest> quest = *active;
    ActiveQwests.erase(active);
    // Leaving the current task may raise events of its own; the quest is no longer active.
    quest->Abandon();
    if (MarkedQwest == quest) MarkFirstActive();
    else RefreshQwestArrow();
    // The quest becomes available again and can be retried; nothing is written to the profile, and
    // its children stay locked.
    PlaceQuestOnMap(quest);
    if (InGameLogManager::InstanceExist()) InGameLogManager::Instance().RegisterNewMessage(MessageType::QuestFailed, quest->QwestTitle);
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint(Vector3::zero, std::string("QwestFailed"));
    if (CurrentTimeQwest == quest) {
        // From here on ToQuests reaches every active quest again, not just the timed one.
        CurrentTimeQwest = nullptr;
        if (BackgroundMusic* music = BackgroundMusic::instance()) music->StopTimeQuestClip();
    }
}

} // namespace game
