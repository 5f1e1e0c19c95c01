#pragma once
// The weapon case of an NPC model: a pooled object whose children are two hand placeholders
// holding the model's weapons. While an NPC fights, its placeholders hang under the NPC's
// hands and its weapons are the ones the NPC's holder may take in hand. The case's first use
// fixes its weapons and their starting reserves; every later use gives the weapons those
// reserves back, so every NPC that takes the case starts with the same ammunition.
#include <vector>

#include "core/game.h"
#include "core/pool/i_initable.h"

namespace game {

class BaseNPC;
class SmartHumanoidWeaponController;
class Weapon;

class WeaponForSmartHumanoidNPC : public Behaviour {
    COMPONENT(WeaponForSmartHumanoidNPC)
public:
    // editor values
    Ref<GameObject> RightHandWeaponPlaceholder;
    Ref<GameObject> LeftHandWeaponPlaceholder;

    // run-time state
    std::vector<Ref<Weapon>> weaponsInCase;
    std::vector<int> weaponsStartAmmo;   // parallel to weaponsInCase; 0 for a weapon that is not a gun
    Ref<SmartHumanoidWeaponController> currentWeaponController;

    // Hangs the placeholders under the NPC's hands and hands the case's weapons to `holder`.
    void Init(BaseNPC* controlledNPC, SmartHumanoidWeaponController* parentWeaponController);
    // Empties the holder's list and takes the placeholders back under the case.
    void DeInit();
    // First use: finds the weapons among the case's active children, records each gun's
    // reserve and puts every weapon away. Later uses: the recorded reserves come back.
    void WeaponsInitialize();
    // Re-parents the placeholder under `toTransform`, keeping its local pose.
    static void MovePlaceholder(GameObject* placeHolder, Transform* toTransform);

    bool WeaponsFound() const { return weaponsFound_; }

private:
    bool weaponsFound_ = false;
};

} // namespace game
