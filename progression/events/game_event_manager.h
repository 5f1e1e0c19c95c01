#pragma once
// The game-event router of the game scene. Other parts of the game raise the eleven game events
// on `Event`; the router hands the first seven to the current task of every active quest (only
// the timed quest's task while a timed quest runs) and then all eleven to every active
// achievement, each side over a copy of its list, so a handler may start, fail or complete
// quests and achievements while an event is being delivered. The same component runs the quest
// lifecycle: placing quests by the tree, starting, failing and completing them, and their marks.
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "progression/achievements/suicide_achievment.h"
#include "progression/events/i_event.h"

namespace game {

class Achievement;
class DirectionArrow;
class QuestPickUp;
class Qwest;

class GameEventManager : public Behaviour {
    COMPONENT(GameEventManager)
public:
    // The router behind `Event`: it has no state of its own.
    class GameEvent : public IEvent {
    public:
        explicit GameEvent(GameEventManager& manager) : manager_(&manager) {}
        void PlayerDeadEvent(DethType type) override;
        void NpcKilledEvent(const Vector3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) override;
        void PickedQwestItemEvent(const Vector3& position, QwestPickupType pickupType, BaseTask* relatedTask) override;
        void PointReachedEvent(const Vector3& position, BaseTask* task) override;
        void PointReachedByVehicleEvent(const Vector3& position, BaseTask* task, DrivableVehicle* vehicle) override;
        void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
        void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
        void PickUpCollectionEvent(const std::string& collectionName) override;
        void GetLevelEvent(int level) override;
        void GetShopEvent() override;
        void VehicleDrawingEvent(DrivableVehicle* vehicle) override;

    private:
        template <class Call>
        void ToQuests(Call&& call);
        template <class Call>
        void ToAchievements(Call&& call);
        GameEventManager* manager_;
    };
    using StartQuest = platform::Event<>;

    static constexpr float failAlarmCD = 1.5f;

    GameEventManager();
    GameEventManager(const GameEventManager& other);

    // The manager that woke first while none was alive; fails with "GameEventManager is not
    // initialized" without one.
    static GameEventManager& Instance();
    // The live manager or none, for callers that report only where there is one.
    static GameEventManager* TryInstance() { return instance_.get(); }

    // ---- the router ----
    std::unique_ptr<IEvent> Event;

    // editor values
    Ref<DirectionArrow> QwestArrow;
    std::string SerializedQwests;                 // the quest list's JSON text
    Ref<GameObject> MMMark;                       // the mini-map mark of the marked quest's target
    Ref<Transform> MapMarksListTransform;
    std::vector<Ref<QuestPickUp>> questPickUps;   // one template per quest item kind
    Ref<GameObject> QwestStartPrefab;
    Ref<GameObject> QwestPointPrefab;
    Ref<GameObject> QwestVehiclePointPrefab;
    bool AchievmentsReset = false;
    Ref<GameObject> achievmentUI;

    // run-time state
    std::shared_ptr<Qwest> MarkedQwest;
    std::shared_ptr<Qwest> CurrentTimeQwest;
    bool MassacreTaskActive = false;
    std::vector<Ref<Achievement>> activeAchievements;  // components of this object's hierarchy
    std::vector<Ref<Achievement>> allAchievements;
    std::vector<std::shared_ptr<Qwest>> ActiveQwests;
    std::vector<std::shared_ptr<Qwest>> availableQwests;
    std::vector<std::shared_ptr<Qwest>> allQwests;
    std::vector<std::shared_ptr<Qwest>> nextQuests;
    float lastFailAlarmTime = -1000.0f;
    StartQuest onNewTaskTrigger;

    // Observers of single events besides the quests and achievements (displays, tests).
    platform::Event<DethType> PlayerDead;
    platform::Event<DrivableVehicle*> GetIntoVehicle;
    platform::Event<DrivableVehicle*> GetOutVehicle;
    platform::Event<DrivableVehicle*> VehicleDrawing;
    platform::Event<int> LevelReached;
    platform::Event<Vector3, Faction, HitEntity*, HitEntity*> NpcKilled;

    bool QwestSelectionAvailable() const { return !MassacreTaskActive; }
    bool TimeQwestActive() const { return static_cast<bool>(CurrentTimeQwest); }

    // ---- raising events (shorthands for the same calls on `Event`) ----
    void PlayerDeadEvent(DethType type) { Event->PlayerDeadEvent(type); }
    void NpcKilledEvent(const Vector3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) {
        Event->NpcKilledEvent(position, npcFaction, victim, killer);
    }
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) { Event->GetIntoVehicleEvent(vehicle); }
    void GetOutVehicleEvent(DrivableVehicle* vehicle) { Event->GetOutVehicleEvent(vehicle); }
    void VehicleDrawingEvent(DrivableVehicle* vehicle) { Event->VehicleDrawingEvent(vehicle); }
    void GetLevelEvent(int level) { Event->GetLevelEvent(level); }

    // Raised at the start of every quest task; the scripted quests listen.
    void OnStartTaskEvent();
    // The first active quest of that name (ordinal comparison), or none.
    Qwest* IsCurrentQuestActive(const std::string& QustName) const;
    // Every achievement saves itself.
    void SaveAchievements();
    void LoadAchievements();

    // ---- the quest lifecycle ----
    // Makes a quest available: listed, with a start point and its start mark.
    void PlaceQuestOnMap(const std::shared_ptr<Qwest>& quest);
    // Takes a start point from the pool for the quest, 30 units along x and 10 back along z from
    // the quest's previous start position (the moved position is kept).
    void GenerateQwestStartPoint(const std::shared_ptr<Qwest>& qwest);
    // Starts an available quest. Refused (false, with a throttled "Fail" sound) while a timed
    // quest or a massacre runs or another body than the default hero is played; false, silently,
    // for a quest that is not available.
    bool StartQwest(const std::shared_ptr<Qwest>& qwest);
    bool StartQwest(Qwest* qwest) { return StartQwest(Shared(qwest)); }
    // The bookkeeping of a completed quest: saved as done (unless repeatable), its children
    // placed (a repeatable quest is placed again instead).
    void QwestResolved(Qwest* qwest);
    // Fails an active quest and places it again; nothing for a quest that is not active.
    void QwestFailed(Qwest* qwest);
    void ToggleQwestMark(Qwest* qwest, bool toggle);
    // Shows or hides the screen mark of the marked quest's target.
    void RefreshQwestArrow();
    int qwestArrowRefreshes = 0;   // how often the mark was refreshed
    // Whether the screen mark of the marked quest's target is up.
    bool QwestMarkShown() const { return qwestMarkShown_; }
    // The start point of an available quest, or none.
    GameObject* StartPointOf(const Qwest* qwest) const;
    // The list entry that holds this quest, or none.
    std::shared_ptr<Qwest> Shared(const Qwest* qwest) const;
    // The quest of this name read from the list, or none.
    std::shared_ptr<Qwest> FindQwest(const std::string& name) const;
    // The quest being completed inside its own start (handled after the start ends).
    bool IsStarting(const Qwest* qwest) const { return starting_ == qwest; }

    // lifecycle
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void ReadQwests();
    void OnExitInMenu();
    void OnPausePanelOpen();
    void PlayFailAlarm();
    void MarkFirstActive();

    const Qwest* starting_ = nullptr;
    std::vector<std::pair<const Qwest*, Ref<GameObject>>> startPoints_;
    EventToken exitToken_ = 0, pauseToken_ = 0;
    bool subscribedToHud_ = false;
    bool qwestMarkShown_ = false;
    static inline Ref<GameEventManager> instance_;
};

inline GameEventManager& GameEventManager::Instance() {
    if (GameEventManager* manager = instance_.get()) return *manager;
    throw Failure("GameEventManager is not initialized");
}

} // namespace game
