#pragma once
// A weapon of the catalogue: the template that equipping puts into a slot. Building the
// catalogue records the largest damage (capped) and the smallest attack delay of its weapons,
// by which the shop scales its weapon bars.
#include "progression/items/game_item.h"

namespace game {

class Weapon;

class GameItemWeapon : public GameItem {
    COMPONENT(GameItemWeapon)
public:
    GameItemWeapon() { Type = ItemsTypes::Weapon; }

    Ref<game::Weapon> Weapon;

    static constexpr float DamageLimit = 300.0f;
    // Over the run of the application: they only grow (maxDamage) or shrink (minAttackDelay).
    static inline float maxDamage = 0.0f;
    static inline float minAttackDelay = 0.0f;

    void Init() override;
    // parametrs[0] is this item's weapon (a Weapon*).
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override;
};

} // namespace game
