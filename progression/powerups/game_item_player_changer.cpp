/*
 * Swaps the hero's model while the power-up is on, with the base class handling the activation
 * itself and PlayerManager the bodies. CanBeEquiped checks time, life and space beforehand;
 * Activate does not repeat those checks.
 */
#include "progression/powerups/game_item_player_changer.h"

#include <vector>

#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "progression/items/stuff_manager.h"
#include "progression/powerups/time_manager.h"

namespace game {

bool GameItemPlayerChanger::CanBeEquiped() const {
    if (RemainingDuration < 1 && TimeManager::OnCoolDown(cdStartTime, Cooldawn)) return false;
    // An active power-up passes before the life and space tests, which matter only for a change
    // still to come.
    if (isActive) return true;
    PlayerManager* players = PlayerManager::Instance();
    game::Player* hero = players ? players->Player.get() : nullptr;
    if (!hero || hero->IsDead()) return false;
    AnimationController* controller = players->DefaulAnimationController.get();
    const int mask = controller ? static_cast<int>(controller->ObstaclesLayerMask) : Physics::DefaultRaycastLayers;
    Transform* at = hero->transform();
    const Vector3 origin = at->position() + Vector3::up * 0.05f;
    const Vector3 right = at->right();
    const Vector3 forward = at->forward();
    if (Physics::Raycast(origin - right, right, ModelSizeVector.x, mask)) return false;
    // With the default size this ray covers 0.05 to 2.05 above the hero's position.
    if (Physics::Raycast(origin, Vector3::up, ModelSizeVector.y, mask)) return false;
    if (Physics::Raycast(origin - forward, forward, ModelSizeVector.z, mask)) return false;
    return true;
}

bool GameItemPlayerChanger::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    if (parametrs.empty()) return false;
    const auto* prefab = std::any_cast<GameObject*>(&parametrs[0]);
    // The pointer form of any_cast gives null for another type instead of throwing. A null
    // template never matches, even when NewPlayerPrefab is unset.
    return prefab && *prefab && *prefab == NewPlayerPrefab.get();
}

void GameItemPlayerChanger::Activate() {
    if (isActive) return;
    GameItemPowerUp::Activate();
    // Over a copy: switching one off takes it out of the list.
    const std::vector<Ref<GameItemPowerUp>> active = StuffManager::ActivePowerUps;
    for (const Ref<GameItemPowerUp>& other : active) {
        auto* changer = dynamic_cast<GameItemPlayerChanger*>(other.get());
        // The others go first because their Deactivate may call ResetPlayer, which would undo the
        // new model if it ran after SwitchPlayer.
        if (changer && changer != this) changer->Deactivate();
    }
    PlayerManager* players = PlayerManager::Instance();
    if (!players || !NewPlayerPrefab) {
        Debug::LogWarning("GameItemPlayerChanger: " + ShopVariables.Name + " has no hero or no model to change into");
        return;
    }
    players->SwitchPlayer(NewPlayerPrefab.get());
    Debug::Log("GameItemPlayerChanger: the hero is changed into " + NewPlayerPrefab->name);
}

void GameItemPlayerChanger::Deactivate() {
    if (!isActive) return;
    GameItemPowerUp::Deactivate();
    PlayerManager* players = PlayerManager::Instance();
    // If the hero already has his own body, for example because Activate found no model, there is
    // nothing to put back.
    if (!players || players->IsOriginalPlayer()) return;
    // Out of a vehicle and back to robot form, the ragdoll reset, the own model where the
    // changed one stood, the shot sounds reset, the changed model gone.
    players->ResetPlayer();
    Debug::Log("GameItemPlayerChanger: the hero is in his own body again");
}

} // namespace game
