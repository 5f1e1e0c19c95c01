#pragma once
// An ability item: what the hero's ability slots hold. Subclasses switch their power on the
// current hero in Enable and off in Disable (both empty here); the slots call them when the
// ability is put in or taken out.
#include <vector>

#include "progression/items/game_item.h"
#include "progression/items/game_item_skin.h"

namespace game {

class AnimationController;
class Player;

class GameItemAbility : public GameItem {
    COMPONENT(GameItemAbility)
public:
    GameItemAbility() { Type = ItemsTypes::Ability; }

    std::vector<Ref<GameItemSkin>> RelatedSkins;   // clothes worn with the ability
    bool IsActive = false;                         // goes into an active slot rather than a passive one

    // Only while the hero is in his own body, not changed by a power-up.
    bool CanBeEquiped() const override;
    // Any ability matches.
    bool SameParametrWithOther(const std::vector<std::any>&) const override { return true; }

    virtual void Enable() {}
    virtual void Disable() {}

protected:
    // The current hero's controller and body; none without a hero (a warning is logged).
    static AnimationController* HeroController();
    static game::Player* Hero();
    // Back on foot after flight: the controller reset, the default move state, the body's
    // drag as the controller keeps it.
    static void ResetFlight();
};

// Super flight, or (with a flag) invulnerability to explosions or collisions while flying;
// with both flags it acts as the explosion kind only.
class GameItemFly : public GameItemAbility {
    COMPONENT(GameItemFly)
public:
    Ref<GameObject> FlyButton;
    bool ExplosionInvulnerInFly = false;
    bool CollisionInvulnerInFly = false;

    void Enable() override;
    void Disable() override;
};

// The rope, or (with UseInFly) the rope while flying.
class GameItemRope : public GameItemAbility {
    COMPONENT(GameItemRope)
public:
    Ref<GameObject> ShotRopeButton;
    bool UseInFly = false;

    void Enable() override;
    void Disable() override;
};

// The super kick: the hero's SuperKick component and its button.
class GameItemSuperKick : public GameItemAbility {
    COMPONENT(GameItemSuperKick)
public:
    Ref<GameObject> KickButton;

    void Enable() override;
    void Disable() override;
};

// Superhero landings, or (with SuperLandingExplosion) the landing's blast.
class GameItemSuperLanding : public GameItemAbility {
    COMPONENT(GameItemSuperLanding)
public:
    bool SuperLandingExplosion = false;

    void Enable() override;
    void Disable() override;
};

// Climbing walls.
class GameItemWallClimb : public GameItemAbility {
    COMPONENT(GameItemWallClimb)
public:
    void Enable() override;
    void Disable() override;
};

} // namespace game
