/*
 * Gives a developer instant experience, health, money, gems and stamina, skips the marked quest's
 * task and moves the hero to the map mark. The methods are reached through the name table below,
 * and each works alone on what Start looked up or on a global manager. A missing hero, manager,
 * quest or mark ends the action without a change, with a log line in most cases.
 */
#include "character/debug/cheat_manager.h"

#if CITY_DEV_BUILD
#include <algorithm>
#include <cstdint>

#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"
#include "core/scenes/game_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/quests/qwest.h"
#include "progression/stats/level_manager.h"
#include "ui/map/mini_map.h"

namespace game {

// The panel's buttons find these methods by their strings, so renaming a method means keeping its
// string or changing the buttons too.
METHODS(CheatManager, {"AddExperience", &CheatManager::AddExperience}, {"AddHealth", &CheatManager::AddHealth},
        {"ResetStamina", &CheatManager::ResetStamina}, {"AddMoney", &CheatManager::AddMoney},
        {"AddGems", &CheatManager::AddGems}, {"GetWeapon", &CheatManager::GetWeapon},
        {"CompleteTask", &CheatManager::CompleteTask}, {"Teleport", &CheatManager::Teleport});

namespace {

// value + amount in 64 bits, clamped to what a stored 32-bit value holds.
int AddClamped(int value, int amount) {
    // For example 2,147,000,000 + 1,000,000 is 2,148,000,000, above the 32-bit limit, so
    // 2,147,483,647 is stored; plain int addition would overflow, which is undefined.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

} // namespace

void CheatManager::Awake() {
    if (GameObject* panel = cheatPanel.get()) panel->SetActive(Debug::isDebugBuild);
}

void CheatManager::Start() {
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        player = interactions->Player();
    miniMap = MiniMap::Instance();
}

// Returns the hero found by Start, or null after a warning that names the action, so callers only
// need to test the result.
game::Player* CheatManager::Hero(const char* action) {
    if (game::Player* hero = player.get()) return hero;
    Debug::LogWarning(std::string("CheatManager: no hero for ") + action);
    return nullptr;
}

void CheatManager::AddExperience() {
    if (LevelManager* levels = LevelManager::Instance()) levels->AddExperience(expForAdd, false);
    else Debug::LogWarning("CheatManager: no level manager for AddExperience");
}

void CheatManager::AddHealth() {
    if (game::Player* hero = Hero("AddHealth"))
        hero->Health.Setup(static_cast<float>(healthForAdd), static_cast<float>(healthForAdd));
}

void CheatManager::ResetStamina() {
    if (game::Player* hero = Hero("ResetStamina")) hero->stats.stamina.Setup();
}

void CheatManager::AddMoney() { PlayerInfoManager::set_Money(AddClamped(PlayerInfoManager::Money(), moneyForAdd)); }

void CheatManager::AddGems() { PlayerInfoManager::set_Gems(AddClamped(PlayerInfoManager::Gems(), GemsForAdd)); }

void CheatManager::GetWeapon() { AddMoney(); }

void CheatManager::CompleteTask() {
    GameEventManager* events = GameEventManager::TryInstance();
    Qwest* marked = events ? events->MarkedQwest.get() : nullptr;
    if (!marked) {
        if (GameManager::ShowDebugs) Debug::Log("no marked qwest");
        return;
    }
    BaseTask* current = marked->GetCurrentTask();
    // The next task is read before the quest moves on. When there is no current task, or it has no
    // successor, the quest is moved to null.
    marked->MoveToTask(current ? current->NextTask : nullptr);
}

void CheatManager::Teleport() {
    MiniMap* map = miniMap.get();
    GameObject* mark = map ? map->UserMark.get() : nullptr;
    if (!mark) {
        Debug::LogWarning("CheatManager: no map mark to teleport to");
        return;
    }
    game::Player* hero = Hero("Teleport");
    if (!hero) return;
    RaycastHit hit;
    // The ray starts 1000 above the mark and goes straight down, so the hero lands on the first
    // collider it meets, which can be a roof. When it meets nothing the hero stays in place.
    if (Physics::Raycast(mark->transform()->position() + Vector3::up * 1000.0f, Vector3::down, hit))
        hero->transform()->set_position(hit.point);
    else
        Debug::LogWarning("CheatManager: nothing under the map mark to stand on");
}

} // namespace game
#endif
