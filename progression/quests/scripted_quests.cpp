/*
 * Ties scene objects to quests that are looked up by name. The boss and the skull react to task
 * starts through a subscription made in Start and undone in OnDestroy, while the boat and the door
 * react to their triggers. The boss needs two behaviours: BossQuest switches his object on at the
 * collect task, and BossNpcSwithcOff decides at the end of the frame whether he stays, then moves
 * the quest on when he falls. The boat ride advances in FixedUpdate, and each of its endings goes
 * through StopRide.
 */
#include "progression/quests/scripted_quests.h"

#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/base_status_npc.h"
#include "core/sound/point_sound_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/quests/quest_tasks.h"
#include "progression/quests/qwest.h"
#include "progression/quests/qwest_profile.h"
#include "progression/respawners/object_respawner.h"

namespace game {

METHODS(DoorOpener, {"TurnSoundOn", &DoorOpener::TurnSoundOn});

namespace {

Player* Hero() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->Player.get() : nullptr;
}

// The active quest of that name when its current task is a collect task.
Qwest* AtCollectTask(const std::string& name) {
    GameEventManager* events = GameEventManager::TryInstance();
    Qwest* quest = events ? events->IsCurrentQuestActive(name) : nullptr;
    if (!quest) return nullptr;
    // The cast also gives null when the quest has no current task, so that counts as not being at
    // a collect task.
    return dynamic_cast<CollectItemsTask*>(quest->GetCurrentTask()) ? quest : nullptr;
}

bool IsHero(const Collider& other) { return other.gameObject()->CompareTag("Player"); }

} // namespace

// ---- BoatPirateQuest ----

void BoatPirateQuest::Start() {
    manager = GameEventManager::TryInstance();
    // Kept for ResetShip, which takes the ship's position from the first point but its rotation
    // from here.
    if (GameObject* ship = HeroShip.get()) startRotation = ship->transform()->eulerAngles();
}

void BoatPirateQuest::OnTriggerEnter(Collider& other) {
    if (IsQuestActive || !IsHero(other)) return;
    Debug::Log("---------testText2------BoatPirateQuest----");
    GameEventManager* events = manager.get();
    if (!events || !events->IsCurrentQuestActive(QuestName)) return;
    GameObject* ship = HeroShip.get();
    if (!ship || Points.empty()) {
        Debug::LogWarning("BoatPirateQuest: no ship or no points to sail to; the ride does not start");
        return;
    }
    // The name is kept after the ride stops, because the death branch of FixedUpdate looks the
    // quest up by it after StopRide.
    quest = QuestName;
    IsQuestActive = true;
    if (GameObject* obstacles = Obstacles.get()) obstacles->SetActive(true);
    if (PlayerManager* players = PlayerManager::Instance())
        if (AnimationController* moves = players->AnimationController.get()) moves->LockJumpPower(BoardedJumpPower);
    // As a child of the ship the hero moves along with it; true keeps his world position at the
    // moment of boarding.
    if (Player* hero = Hero()) hero->transform()->SetParent(ship->transform(), true);
}

void BoatPirateQuest::FixedUpdate() {
    if (!IsQuestActive) return;
    GameObject* ship = HeroShip.get();
    if (!ship || Points.empty()) {
        StopRide();
        return;
    }
    // The index is kept inside the list whatever was set from outside.
    if (i < 0 || i >= static_cast<int>(Points.size())) i = 0;
    NextPoint = Points[static_cast<std::size_t>(i)];
    Transform* point = NextPoint.get();
    if (!point) {
        Debug::LogWarning("BoatPirateQuest: point " + std::to_string(i) + " is gone; the ride stops");
        StopRide();
        return;
    }
    Transform* shipTransform = ship->transform();
    const Vector3 target = point->position();
    // MoveTowards stops at the target and does not overshoot, so the ship can rest on a point
    // while it waits.
    shipTransform->set_position(Vector3::MoveTowards(shipTransform->position(), target, ShipStep));
    const Vector3 heading = target - shipTransform->position();
    // On the point itself the heading is zero and gives no direction to look in. The blend covers
    // a share of the remaining turn, so a 90 degree turn begins with little more than one degree a
    // step and slows down as it closes.
    if (heading.sqrMagnitude() > 0.0f)
        shipTransform->set_rotation(Quaternion::Lerp(shipTransform->rotation(), Quaternion::LookRotation(heading), ShipTurnBlend));

    Player* hero = Hero();
    if (hero && hero->IsDead()) {
        // The hero is detached before the ship jumps back; otherwise he would be carried to the
        // first point with it.
        StopRide();
        ResetShip();
        GameEventManager* events = manager.get();
        if (Qwest* running = events ? events->IsCurrentQuestActive(quest) : nullptr) events->QwestFailed(running);
        return;
    }
    if (Vector3::Distance(shipTransform->position(), target) < ShipStep) {
        // Returning without raising the index repeats this check at each fixed step until the
        // pirates are gone.
        if (i == WaitPoint && AnyPirateLeft()) return;
        // With six points, arrival at index 5 gives 6 >= 6 and ends the ride. The index is then 6,
        // which the range check above would turn back to 0 in another ride.
        const bool last = i + 1 >= static_cast<int>(Points.size());
        ++i;
        if (last) {
            StopRide();
            // With its box off, the trigger does not board the hero again after a finished ride. A
            // ride ended by his death leaves the box on, so he can try again.
            if (BoxCollider* box = GetComponent<BoxCollider>()) box->set_enabled(false);
        }
    }
}

bool BoatPirateQuest::AnyPirateLeft() const {
    // An empty list, or respawners that are gone, count as no pirates, and the ship sails on.
    for (const Ref<ObjectRespawner>& pirate : PiratesRespawners)
        if (ObjectRespawner* respawner = pirate.get(); respawner && respawner->IsObjectSpawned()) return true;
    return false;
}

void BoatPirateQuest::StopRide() {
    IsQuestActive = false;
    if (GameObject* obstacles = Obstacles.get()) obstacles->SetActive(false);
    if (PlayerManager* players = PlayerManager::Instance())
        if (AnimationController* moves = players->AnimationController.get()) moves->LockJumpPower(0.0f);
    // The hero is released only while the ship is still his parent, so a parent set by other code
    // in the meantime is left alone.
    if (Player* hero = Hero(); hero && HeroShip && hero->transform()->parent() == HeroShip->transform())
        hero->transform()->SetParent(nullptr, true);
}

void BoatPirateQuest::ResetShip() {
    i = 0;
    GameObject* ship = HeroShip.get();
    if (!ship) return;
    // The next ride starts on point 0, so its first step counts as an arrival and the ship heads
    // for point 1.
    if (!Points.empty() && Points.front()) ship->transform()->set_position(Points.front()->position());
    ship->transform()->set_eulerAngles(startRotation);
}

// ---- BossQuest ----

void BossQuest::Start() {
    GameEventManager* events = GameEventManager::TryInstance();
    if (!events) {
        Debug::LogWarning("BossQuest: no game-event manager; the boss of \"" + questName + "\" never shows");
        return;
    }
    // Remembered so that OnDestroy gives the token back to the manager that issued it, even if
    // another one is the current instance by then.
    subscribedTo = events;
    taskToken = events->onNewTaskTrigger.Subscribe(this, &BossQuest::IfQuestIsActive);
}

void BossQuest::OnDestroy() {
    // The manager may outlive this object (a scene object removed while the game runs).
    if (GameEventManager* events = subscribedTo.get()) events->onNewTaskTrigger.Unsubscribe(taskToken);
    taskToken = 0;
}

void BossQuest::IfQuestIsActive() {
    // Outside the collect task nothing is switched off here; hiding the boss is left to
    // BossNpcSwithcOff.
    if (!AtCollectTask(questName)) return;
    if (ObjectRespawner* respawner = BossRespawner.get()) respawner->SetControlledObjectActive(true);
}

// ---- BossNpcSwithcOff ----

void BossNpcSwithcOff::OnEnable() { checkPending = true; }

void BossNpcSwithcOff::LateUpdate() {
    if (!checkPending) return;
    // Cleared before the decision, so the check runs once per enabling.
    checkPending = false;
    if (AtCollectTask(questName)) cameOut = true;
    else gameObject()->SetActive(false);
}

void BossNpcSwithcOff::OnDisable() {
    // The pool switches its fresh copies off before their health is set up, and he switches
    // himself off at once outside the collect task: only a boss who came out and fell moves
    // the quest on.
    const bool wasOut = cameOut;
    cameOut = false;
    checkPending = false;
    if (!wasOut) return;
    BaseNPC* npc = GetComponent<BaseNPC>();
    BaseStatusNPC* status = npc ? npc->StatusNpc.get() : nullptr;
    // A boss switched off with health left has not fallen, and the quest stays where it is.
    if (!status || status->Health.Current > 0.0f) return;
    GameEventManager* events = GameEventManager::TryInstance();
    Qwest* quest = events ? events->IsCurrentQuestActive(questName) : nullptr;
    if (!quest) return;
    BaseTask* task = quest->GetCurrentTask();
    quest->MoveToTask(task ? task->NextTask : nullptr);
}

// ---- DoorOpener ----

void DoorOpener::Start() { animator = GetComponent<Animator>(); }

// The profile is read at each call, so a quest completed while the scene runs opens the door at
// the next entry. The name's presence is enough; the stored bool is not looked at.
bool DoorOpener::Opens() const { return IsDoorOpened || QwestProfile::QwestStatus().contains(questName); }

void DoorOpener::Set(bool open, Collider& other) {
    if (!IsHero(other) || !Opens()) return;
    Animator* door = animator.get();
    if (!door) return;
    // Both flags are written together as opposites, so the animator is not left with open and
    // close requested at once.
    door->SetBool("NeedToOpen", open);
    door->SetBool("NeedToClose", !open);
    Debug::Log(std::string("Door \"") + gameObject()->name + (open ? "\" opens" : "\" closes"));
}

void DoorOpener::OnTriggerEnter(Collider& other) { Set(true, other); }
void DoorOpener::OnTriggerExit(Collider& other) { Set(false, other); }

void DoorOpener::TurnSoundOn(float t) {
    PointSoundManager* sounds = PointSoundManager::Instance();
    Player* hero = Hero();
    if (!sounds || !hero) return;
    // Played where the hero stands, not at the door.
    sounds->PlaySoundAtPoint(hero->transform()->position(), TypeOfSound::OpenDoorSound, t);
}

// ---- SkullQuest ----

void SkullQuest::Start() {
    if (GameEventManager* events = GameEventManager::TryInstance()) {
        subscribedTo = events;
        taskToken = events->onNewTaskTrigger.Subscribe(this, &SkullQuest::IfQuestIsActive);
    } else {
        Debug::LogWarning("SkullQuest: no game-event manager; the skull of \"" + questName + "\" never shows");
    }
    // Hidden until a task start finds the quest active.
    if (GameObject* skull = Skull.get()) skull->SetActive(false);
}

void SkullQuest::OnDestroy() {
    if (GameEventManager* events = subscribedTo.get()) events->onNewTaskTrigger.Unsubscribe(taskToken);
    taskToken = 0;
}

void SkullQuest::IfQuestIsActive() {
    GameObject* skull = Skull.get();
    if (!skull) return;
    GameEventManager* events = GameEventManager::TryInstance();
    // The same call hides the skull again at the first task start after the quest has ended.
    skull->SetActive(events && events->IsCurrentQuestActive(questName));
}

} // namespace game
