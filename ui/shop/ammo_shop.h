#pragma once
// The ammunition counter: a 3D counter of weapon models with their bullets beside it, and its
// panel on the canvas. Opened for the weapon in the hero's hand (the HUD's weapon panel has
// its button), it pushes that weapon's model forward on the counter, points the camera at it,
// and sells one stack of the weapon's ammunition at a time, at the catalogue's price, through
// the shop: the money is charged and the rounds reach the reserve the weapon draws on, or
// neither happens. Closing it pulls the model back and gives the camera back.
#include <string>
#include <vector>

#include "combat/weapons/weapon_enums.h"
#include "core/game.h"
#include "ui/shop/weapon_name_list.h"

namespace game {

class CameraMode;
class GameItemAmmo;
class JointAmmoContainer;
class Player;
class PlayerStoreProfile;
class RangedWeapon;

class AmmoShop : public Behaviour {
    COMPONENT(AmmoShop)
public:
    // One weapon on the counter: its models and what its card shows.
    struct WeaponInSale {
        WeaponNameList WeaponName = WeaponNameList::None;
        game::WeaponArchetype WeaponArchetype = game::WeaponArchetype::Ranged;
        Ref<GameObject> WeaponObject;
        Ref<GameObject> BulletsObject;
        float Damage = 0.0f;
        float AttackSpeed = 0.0f;
        int Price = 0;
        int BulletPrice = 0;
    };

    // editor values
    std::vector<WeaponInSale> Weapons;
    int PushStrength = -1;      // the local x a weapon is pushed to when shown
    float PushSpeed = 0.1f;     // the most a weapon moves in one frame
    Ref<CameraMode> cameraMode; // the camera that looks at the shown weapon
    Color textColor = Color::white;
    // the panel under the canvas
    Ref<GameObject> Panel;
    Ref<Text> WeaponText, RoundsText, PriceText, MoneyText;

    // run-time state
    int currentWeapIndex = -1;          // the counter's entry of the weapon in hand; -1: none
    Ref<GameObject> lastMovableObject;  // the model pushed forward now
    Ref<CameraMode> oldCameraMode;
    Ref<Transform> oldCameraTarget;
    Ref<PlayerStoreProfile> playerProfile;
    Ref<Player> playerController;

    // lifecycle
    void OnDestroy() override;

    // The panel's button (the HUD's weapon panel): opens the counter for the weapon in the
    // hero's hand. Logs and stays closed when the hero holds no weapon that takes ammunition.
    void Open();
    // The panel's close button: pulls the weapon back, gives the camera back, hides the panel.
    void Close();
    bool IsOpen() const { return open_; }

    // The panel's buy button. Buys one stack of the ammunition of the weapon in the hero's
    // hand at the catalogue's price through the shop: the money is charged and the rounds
    // added to the reserve the weapon draws on, and true returned. Nothing is charged and
    // nothing given, with a log line saying why, when the hero holds no such weapon, the
    // catalogue sells no ammunition of its kind, the reserve is full (or would overflow), or
    // the player cannot pay.
    bool BuyAmmo();
    void Buy() { BuyAmmo(); }

    // The catalogue's ammunition item of a kind; none when the catalogue sells none.
    static GameItemAmmo* AmmoItemFor(AmmoTypes type);
    // The hero's weapon in hand when it is a firearm with finite ammunition of a kind; none
    // otherwise.
    static RangedWeapon* HeroFirearm();

    // Remembers the camera's mode and target, then shows the current weapon's model with the
    // counter's camera.
    void InitCamera();
    // Gives the camera back the remembered target and mode.
    void DeInitCamera();
    // Pulls the shown weapon back (a routine), then gives the camera back.
    void DeInitShop();
    // Moves a model's local x toward PushStrength (forward) or 0, at most PushSpeed a frame,
    // each frame after rendering, until it is within 0.1 of it.
    Routine MoveWeapon(Ref<GameObject> weapon, bool forward);
    // Stops this counter's moves and puts a model's local x at PushStrength or 0 at once.
    void MoveWeaponImmediatly(GameObject* weapon, bool forward);

    // Refreshes the panel's texts for the weapon in hand.
    void UpdatePanel();

private:
    static std::string WeaponLabel(const RangedWeapon* weapon);
    int IndexOf(WeaponNameList name) const;

    bool open_ = false;
    Coroutine move_;   // the model's move under way
};

} // namespace game
