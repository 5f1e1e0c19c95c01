#pragma once
// Scene behaviour tied to particular quests of the quest list, found by the quests' names: the
// boat ride of the smugglers' quest, the boss who shows only while his quest runs, a door that
// opens once its quest is done and a skull shown while its quest runs. Each listens to the
// game-event manager (task starts) or to its own triggers; none of them is ever called by a
// quest or task directly.
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

class GameEventManager;
class ObjectRespawner;
class Qwest;

// The boat ride of "Eliminate contrabandists": the hero boards the ship through its trigger
// while the quest runs, and the ship carries him point by point; at the fifth point it waits
// until no pirate is left, and the hero's death on board fails the quest.
class BoatPirateQuest : public Behaviour {
    COMPONENT(BoatPirateQuest)
public:
    static constexpr const char* QuestName = "Eliminate contrabandists";
    static constexpr float ShipStep = 0.1f;         // units per fixed step
    static constexpr float ShipTurnBlend = 0.015f;  // of the way to the point's heading per fixed step
    static constexpr float BoardedJumpPower = 3.0f;
    static constexpr int WaitPoint = 4;             // the fifth point

    // editor values
    Ref<GameObject> Obstacles;
    std::vector<Ref<Transform>> Points;
    Ref<GameObject> HeroShip;
    std::vector<Ref<ObjectRespawner>> PiratesRespawners;

    // run-time state
    bool IsQuestActive = false;
    int i = 0;                // the index of the next point
    Ref<Transform> NextPoint;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void FixedUpdate() override;

private:
    void StopRide();
    void ResetShip();
    bool AnyPirateLeft() const;

    Vector3 startRotation;
    Ref<GameEventManager> manager;
    std::string quest;   // the name of the quest the ride runs for, while it runs
};

// Brings the boss out when the quest named `questName` reaches its collect task.
class BossQuest : public Behaviour {
    COMPONENT(BossQuest)
public:
    // editor values
    std::string questName;
    Ref<ObjectRespawner> BossRespawner;

    void Start() override;
    void OnDestroy() override;
    // At every task start: the boss's object is switched on while the quest's current task
    // is a collect task.
    void IfQuestIsActive();

private:
    Ref<GameEventManager> subscribedTo;
    EventToken taskToken = 0;
};

// On the boss NPC: he keeps out of the city unless "Kill the boss" is at its collect task, and
// his death moves the quest on past that task.
//
// He is enabled while the pool and his respawner are still setting him up (his controllers, his
// weapon case, whose weapons are found only in an active hierarchy), so the check that may switch
// him off waits for the end of the frame in which he was enabled: switched off at once he would
// come out later with an empty case and never shoot.
class BossNpcSwithcOff : public Behaviour {
    COMPONENT(BossNpcSwithcOff)
public:
    static constexpr const char* questName = "Kill the boss";

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool checkPending = false;
    bool cameOut = false;   // enabled at the collect task and kept out
};

// A door with an animator ("NeedToOpen", "NeedToClose") that opens for the hero once the quest
// named `questName` is completed, or always with `IsDoorOpened`.
class DoorOpener : public Behaviour {
    COMPONENT(DoorOpener)
public:
    // editor values
    bool IsDoorOpened = false;
    std::string questName = "Special delivery";

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // called by name (the opening animation's event): the door's sound for `t` seconds.
    void TurnSoundOn(float t);

    // Whether the door lets the hero through now.
    bool Opens() const;

private:
    void Set(bool open, Collider& other);
    Ref<Animator> animator;
};

// Shows `Skull` exactly while the quest named `questName` is active, checked at every task
// start.
class SkullQuest : public Behaviour {
    COMPONENT(SkullQuest)
public:
    // editor values
    std::string questName;
    Ref<GameObject> Skull;

    void Start() override;
    void OnDestroy() override;
    void IfQuestIsActive();

private:
    Ref<GameEventManager> subscribedTo;
    EventToken taskToken = 0;
};

} // namespace game
