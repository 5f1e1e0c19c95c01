/*
 * Switches the hero's powers on and off by setting flags, a landing callback or a component's
 * enabled state, and showing or hiding the matching button where there is one. Each call looks up
 * the current hero or controller through the player manager, so nothing is cached between Enable
 * and Disable. When the lookup fails, a warning is logged and the hero is left unchanged. The
 * item's own flags choose the branch in both directions, so they must hold the same values at
 * Disable as at Enable for the same power to be undone.
 */
#include "progression/items/game_item_ability.h"

#include "character/abilities/super_kick.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"

namespace game {

bool GameItemAbility::CanBeEquiped() const {
    // The middle test matters when no hero is set: without it two null pointers would compare
    // equal and the ability would count as equippable.
    PlayerManager* players = PlayerManager::Instance();
    return players && players->Player && players->Player.get() == players->DefaulPlayer.get();
}

AnimationController* GameItemAbility::HeroController() {
    PlayerManager* players = PlayerManager::Instance();
    AnimationController* controller = players ? players->AnimationController.get() : nullptr;
    if (!controller) Debug::LogWarning("GameItemAbility: no hero to switch the ability on");
    return controller;
}

game::Player* GameItemAbility::Hero() {
    PlayerManager* players = PlayerManager::Instance();
    game::Player* hero = players ? players->Player.get() : nullptr;
    if (!hero) Debug::LogWarning("GameItemAbility: no hero to switch the ability on");
    return hero;
}

void GameItemAbility::ResetFlight() {
    AnimationController* controller = HeroController();
    if (!controller) return;
    controller->Reset();
    // The controller is required, but a missing hero skips only the move state; the drag is still
    // restored.
    if (game::Player* hero = Hero()) hero->defMoveState = game::Player::MoveState::Default;
    if (controller->rbody) controller->rbody->drag = controller->defaultDrag;
}

// ---- flight ----

void GameItemFly::Enable() {
    AnimationController* controller = HeroController();
    if (!controller) return;
    // The explosion flag is tested first, so it wins when both are set. The fly button belongs to
    // plain super flight alone.
    if (ExplosionInvulnerInFly) {
        controller->RDExpInvulOnFly = true;
    } else if (CollisionInvulnerInFly) {
        controller->RDCollInvulOnFly = true;
    } else {
        controller->UseSuperFly = true;
        if (FlyButton) FlyButton->SetActive(true);
    }
}

void GameItemFly::Disable() {
    AnimationController* controller = HeroController();
    if (!controller) return;
    if (ExplosionInvulnerInFly) {
        controller->SetExplosionInvulStatus(false);
    } else if (CollisionInvulnerInFly) {
        controller->SetCollisionInvulStatus(false);
    } else {
        controller->UseSuperFly = false;
        if (FlyButton) FlyButton->SetActive(false);
    }
    // Runs for all three kinds, so taking out an invulnerability item also resets the controller
    // and the move state.
    ResetFlight();
}

// ---- rope ----

void GameItemRope::Enable() {
    AnimationController* controller = HeroController();
    if (!controller) return;
    // The in-flight variant leaves the rope button and the ordinary rope flag alone, so the two
    // kinds of rope item can be switched independently.
    if (UseInFly) {
        controller->UseRopeWhileFlying = true;
    } else {
        controller->useRope = true;
        if (ShotRopeButton) ShotRopeButton->SetActive(true);
    }
}

void GameItemRope::Disable() {
    AnimationController* controller = HeroController();
    if (!controller) return;
    if (UseInFly) {
        controller->UseRopeWhileFlying = false;
    } else {
        controller->useRope = false;
        if (ShotRopeButton) ShotRopeButton->SetActive(false);
    }
}

// ---- super kick ----

namespace {
void SwitchSuperKick(bool on) {
    PlayerManager* players = PlayerManager::Instance();
    game::Player* hero = players ? players->Player.get() : nullptr;
    // The search passes true to include inactive children, so a kick on a switched-off object is
    // found too.
    SuperKick* kick = hero ? hero->GetComponentInChildren<SuperKick>(true) : nullptr;
    if (kick) kick->set_enabled(on);
    else Debug::LogWarning("GameItemSuperKick: the hero has no super kick");
}
} // namespace

void GameItemSuperKick::Enable() {
    SwitchSuperKick(true);
    if (KickButton) KickButton->SetActive(true);
}

void GameItemSuperKick::Disable() {
    SwitchSuperKick(false);
    if (KickButton) KickButton->SetActive(false);
}

// ---- landing ----

void GameItemSuperLanding::Enable() {
    // The blast is a flag on the hero alone, so this variant returns before a controller is
    // needed.
    if (SuperLandingExplosion) {
        if (game::Player* hero = Hero()) hero->UseSuperLandingExplosion = true;
        return;
    }
    AnimationController* controller = HeroController();
    game::Player* hero = Hero();
    // Both are checked before anything is written, so the landing flag and its callback change
    // together or not at all.
    if (!controller || !hero) return;
    controller->useSuperheroLandings = true;
    controller->OnFallImpactCallback = AnimationController::OnFallImpact(hero, &game::Player::OnFallImpactSuperhero);
}

void GameItemSuperLanding::Disable() {
    if (SuperLandingExplosion) {
        if (game::Player* hero = Hero()) hero->UseSuperLandingExplosion = false;
        return;
    }
    AnimationController* controller = HeroController();
    game::Player* hero = Hero();
    if (!controller || !hero) return;
    controller->useSuperheroLandings = false;
    // Assignment replaces the superhero handler with the ordinary one, bound to the hero who is
    // current now.
    controller->OnFallImpactCallback = AnimationController::OnFallImpact(hero, &game::Player::OnFallImpact);
}

// ---- wall climbing ----

void GameItemWallClimb::Enable() {
    if (AnimationController* controller = HeroController()) controller->EnableClimbWalls = true;
}

void GameItemWallClimb::Disable() {
    AnimationController* controller = HeroController();
    if (!controller) return;
    // Cleared before the reset, so the controller resets with climbing already disallowed.
    controller->EnableClimbWalls = false;
    controller->Reset();
}

} // namespace game
