/*
 * Runs a counter that sells rounds for the weapon in hand. HeroFirearm is asked again at each
 * opening, purchase and refresh, so the sale follows a change of weapon, while the model and
 * camera stay with the entry picked at Open until Close. Open saves the camera and starts a push
 * routine; Close starts the opposite move and restores the camera. BuyAmmo makes its own checks
 * before it touches the save, then saves the reserve, lets the shop charge and add, and reads the
 * reserve back.
 */
#include "ui/shop/ammo_shop.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/modes/camera_mode.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/ammo/joint_ammo_container.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "progression/items/game_item_ammo.h"
#include "progression/items/items_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "ui/shop/player_store_profile.h"
#include "ui/shop/shop_manager.h"

namespace game {

METHODS(AmmoShop, {"Open", &AmmoShop::Open}, {"Close", &AmmoShop::Close}, {"Buy", &AmmoShop::Buy});

namespace {

// The player's balance in the item's currency.
int Balance(const GameItem* item) {
    return item->ShopVariables.gemPrice ? PlayerInfoManager::Gems() : PlayerInfoManager::Money();
}

const char* Currency(const GameItem* item) { return item->ShopVariables.gemPrice ? "gems" : "money"; }

// Turns 12.34 into "12.3"; snprintf cuts at the buffer's size, so a huge float gives a shortened
// text and no overrun.
std::string OneDecimal(float value) {
    if (!std::isfinite(value)) return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

} // namespace

void AmmoShop::OnDestroy() {
    // A counter that goes while open gives the camera back to what it was following.
    if (open_) DeInitCamera();
}

// ---- what the hero holds ----

RangedWeapon* AmmoShop::HeroFirearm() {
    PlayerManager* players = PlayerManager::Instance();
    WeaponController* holder = players ? players->WeaponController.get() : nullptr;
    // The cast gives null both for an empty hand and for a weapon that is not a RangedWeapon, so
    // one test below covers both.
    auto* weapon = holder ? dynamic_cast<RangedWeapon*>(holder->CurrentWeapon()) : nullptr;
    // Energy weapons draw on the stamina meter, and endless ones on nothing: neither is sold.
    if (!weapon || !weapon->IsFiniteAmmo || weapon->EnergyCost > 0.0f || weapon->AmmoType == AmmoTypes::None) return nullptr;
    return weapon;
}

GameItemAmmo* AmmoShop::AmmoItemFor(AmmoTypes type) {
    ItemsManager* items = ItemsManager::Instance();
    if (!items || type == AmmoTypes::None) return nullptr;
    // If several items share the type, the first in iteration order is returned.
    for (const auto& [id, item] : items->Items)
        if (auto* ammo = dynamic_cast<GameItemAmmo*>(item.get()); ammo && ammo->AmmoType == type) return ammo;
    return nullptr;
}

std::string AmmoShop::WeaponLabel(const RangedWeapon* weapon) {
    if (!weapon) return "nothing";
    return weapon->Name.empty() ? weapon->gameObject()->name : weapon->Name;
}

int AmmoShop::IndexOf(WeaponNameList name) const {
    // Entries left at the default None must not match a weapon that has no list name. With
    // duplicate names the first entry wins.
    if (name == WeaponNameList::None) return -1;
    for (size_t i = 0; i < Weapons.size(); ++i)
        if (Weapons[i].WeaponName == name) return static_cast<int>(i);
    return -1;
}

// ---- opening and closing ----

void AmmoShop::Open() {
    RangedWeapon* weapon = HeroFirearm();
    if (!weapon) {
        Debug::LogWarning("AmmoShop: the hero holds no weapon that takes ammunition; the counter stays closed");
        return;
    }
    // A second Open only refreshes the texts. Running the rest again would save the counter's own
    // camera as the old one, and Close could no longer return to the real one.
    if (open_) {
        UpdatePanel();
        return;
    }
    open_ = true;
    if (PlayerManager* players = PlayerManager::Instance()) playerController = players->Player;
    if (!playerProfile) playerProfile = FindObjectOfType<PlayerStoreProfile>();
    // -1 means the weapon has no entry here: the camera and models are then left alone, but buying
    // still works, as BuyAmmo does not use the index.
    currentWeapIndex = IndexOf(weapon->WeaponNameInList);
    if (Panel) Panel->SetActive(true);
    if (currentWeapIndex >= 0) {
        InitCamera();
        if (GameObject* model = Weapons[static_cast<size_t>(currentWeapIndex)].WeaponObject.get()) {
            lastMovableObject = model;
            // A pull-back from the last Close may still be running and would drag the model the
            // other way.
            StopCoroutine(move_);
            move_ = StartCoroutine(MoveWeapon(Ref<GameObject>(model), true));
        }
    } else {
        Debug::LogWarning("AmmoShop: the counter shows no model of the " + WeaponLabel(weapon) + "; it sells its rounds all the same");
    }
    Debug::Log("AmmoShop: the counter opens for the " + WeaponLabel(weapon) + " (" + weapon->AmmoCountText() + "); money " +
               std::to_string(PlayerInfoManager::Money()));
    UpdatePanel();
}

void AmmoShop::Close() {
    if (!open_) return;
    open_ = false;
    // With no entry, Open moved neither model nor camera, so there is nothing to undo.
    if (currentWeapIndex >= 0) DeInitShop();
    if (Panel) Panel->SetActive(false);
    Debug::Log("AmmoShop: the counter closes; money " + std::to_string(PlayerInfoManager::Money()));
}

// ---- buying ----

bool AmmoShop::BuyAmmo() {
    RangedWeapon* weapon = HeroFirearm();
    if (!weapon) {
        Debug::LogWarning("AmmoShop: the hero holds no weapon that takes ammunition; nothing is bought");
        return false;
    }
    const std::string name = WeaponLabel(weapon);
    const std::string kind(game::ToString(weapon->AmmoType));
    // The rounds go where the weapon draws them from: its reserve, saved under its item.
    JointAmmoContainer* reserve = weapon->AmmoContainer.get();
    GameItemAmmo* item = reserve ? reserve->GameItemAmmo.get() : nullptr;
    if (!item) {
        Debug::LogWarning("AmmoShop: the shop sells no " + kind + " rounds for the " + name + "; nothing is bought");
        return false;
    }
    const GameItem::ShopVariablesData& shop = item->ShopVariables;
    const int stack = shop.PerStackAmount;
    // A stack of 0 would charge for no rounds, and a negative one would lower the count.
    if (stack <= 0) {
        Debug::LogWarning("AmmoShop: " + shop.Name + " sells " + std::to_string(stack) + " rounds a stack; nothing is bought");
        return false;
    }
    const int before = reserve->AmmoCount();
    // Added in 64 bits so the sum can be compared with the int limit before it overflows:
    // 2147483640 and a stack of 30 give 2147483670, which is refused below.
    const int64_t after = static_cast<int64_t>(before) + stack;
    // The shop's own limit: a stackable item is bought while what is owned and a stack stay
    // below its most.
    const bool overLimit = shop.MaxAmount >= 2 && after >= shop.MaxAmount;
    // With a MaxAmount of 100 and a stack of 30, 69 rounds give 99 and pass, while 70 give 100 and
    // are refused. A MaxAmount below 2 sets no limit.
    if (after > INT32_MAX || overLimit) {
        Debug::LogWarning("AmmoShop: the " + name + "'s reserve is full (" + std::to_string(before) + " rounds of " + kind +
                          "); nothing is bought");
        return false;
    }
    // Price and balance are read before the sale because the purchase changes the balance, and the
    // final log line shows both sides of it.
    const int price = ShopManager::ShownPrice(item);
    const int balanceBefore = Balance(item);
    if (!ShopManager::EnoughMoneyToBuyItem(item)) {
        Debug::LogWarning("AmmoShop: " + std::to_string(stack) + " rounds of " + kind + " cost " + std::to_string(price) +
                          " " + Currency(item) + " and the player has " + std::to_string(balanceBefore) +
                          "; nothing is bought");
        return false;
    }
    const std::string roundsBefore = weapon->AmmoCountText();
    // The shop adds the stack to the saved count: it is brought up to the rounds the weapon
    // has now, so the purchase adds to them.
    reserve->SaveAmmo();
    if (!ShopManager::Buy(item)) {
        Debug::LogWarning("AmmoShop: the shop did not sell " + shop.Name + " for the " + name + "; nothing is bought");
        return false;
    }
    // The shop raised the saved count, not the one in memory. Without this reload the weapon would
    // keep its old count, and a later SaveAmmo could write that over the bought rounds.
    reserve->UpdateAmmo();
    // A mismatch is only logged: the shop has already sold the item, so the method goes on and
    // returns true.
    if (reserve->AmmoCount() != after)
        Debug::LogError("AmmoShop: the " + name + "'s reserve holds " + std::to_string(reserve->AmmoCount()) +
                        " rounds after the purchase, " + std::to_string(after) + " expected");
    if (PlayerManager* players = PlayerManager::Instance())
        if (WeaponController* holder = players->WeaponController.get()) holder->UpdateAmmoText(weapon);
    Debug::Log("AmmoShop: bought " + std::to_string(stack) + " rounds of " + kind + " for the " + name + " for " +
               std::to_string(price) + " " + Currency(item) + "; rounds " + roundsBefore + " -> " + weapon->AmmoCountText() +
               ", " + Currency(item) + " " + std::to_string(balanceBefore) + " -> " + std::to_string(Balance(item)));
    UpdatePanel();
    return true;
}

// ---- the panel ----

void AmmoShop::UpdatePanel() {
    // With no suitable weapon the panel still refreshes: the name reads "nothing", rounds and
    // price go blank, and the money stays up to date.
    RangedWeapon* weapon = HeroFirearm();
    JointAmmoContainer* reserve = weapon ? weapon->AmmoContainer.get() : nullptr;
    GameItemAmmo* item = reserve ? reserve->GameItemAmmo.get() : nullptr;
    if (WeaponText) {
        std::string text = WeaponLabel(weapon);
        // The index dates from Open and Weapons is public, so the upper bound is checked again.
        // Damage and speed come from the counter's entry, not from the weapon itself.
        if (currentWeapIndex >= 0 && static_cast<size_t>(currentWeapIndex) < Weapons.size()) {
            const WeaponInSale& entry = Weapons[static_cast<size_t>(currentWeapIndex)];
            text += "  DAMAGE " + OneDecimal(entry.Damage) + "  SPEED " + OneDecimal(entry.AttackSpeed);
        }
        WeaponText->text = text;
        WeaponText->color = textColor;
    }
    if (RoundsText) {
        RoundsText->text = weapon ? weapon->AmmoCountText() : "";
        RoundsText->color = textColor;
    }
    if (PriceText) {
        if (item) {
            // A stack of 30 at a price of 150 reads "30 ROUNDS: 150", in red when the player
            // cannot pay.
            PriceText->text = std::to_string(item->ShopVariables.PerStackAmount) + " ROUNDS: " +
                              std::to_string(ShopManager::ShownPrice(item));
            PriceText->color = ShopManager::EnoughMoneyToBuyItem(item) ? textColor : Color::red;
        } else {
            PriceText->text = "";
        }
    }
    if (MoneyText) {
        MoneyText->text = "$ " + std::to_string(PlayerInfoManager::Money());
        MoneyText->color = textColor;
    }
}

// ---- the counter's camera and models ----

void AmmoShop::InitCamera() {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras || !cameraMode) {
        Debug::LogWarning("AmmoShop: no camera manager or counter camera; the camera stays as it is");
        return;
    }
    if (currentWeapIndex < 0 || static_cast<size_t>(currentWeapIndex) >= Weapons.size()) return;
    GameObject* model = Weapons[static_cast<size_t>(currentWeapIndex)].WeaponObject.get();
    if (!model) return;
    // Mode and target must be read before the two setters below replace them. The early returns
    // above leave both unset, which tells DeInitCamera that the camera was never taken.
    oldCameraMode = cameras->GetCurrentCameraMode();
    oldCameraTarget = cameras->CameraTarget;
    cameras->SetMode(cameraMode.get(), true);
    cameras->SetCameraTarget(model->transform());
}

void AmmoShop::DeInitCamera() {
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras || !oldCameraMode) return;
    cameras->SetCameraTarget(oldCameraTarget.get());
    cameras->SetMode(oldCameraMode.get(), true);
    // Clearing the saved mode makes a repeated call return early, so it cannot pull the camera
    // back to an outdated target.
    oldCameraMode = nullptr;
    oldCameraTarget = nullptr;
}

void AmmoShop::DeInitShop() {
    // A move still under way would pull against this one.
    StopCoroutine(move_);
    // The pull-back is not waited for: the camera returns in this same call while the model is
    // still sliding.
    if (lastMovableObject) move_ = StartCoroutine(MoveWeapon(lastMovableObject, false));
    DeInitCamera();
}

Routine AmmoShop::MoveWeapon(Ref<GameObject> weapon, bool forward) {
    const float targetX = forward ? static_cast<float>(PushStrength) : 0.0f;
    // PushSpeed has to be above 0, or a model that starts further than 0.1 away never arrives and
    // the routine runs on.
    while (weapon) {
        co_await WaitForEndOfFrame();
        if (!weapon) co_return;   // the model went with its scene
        Transform* t = weapon->transform();
        const Vector3 local = t->localPosition();
        const Vector3 target(targetX, local.y, local.z);
        // The step is per frame, not per second: with the defaults of -1 and 0.1, a model at 0
        // needs about ten frames. Using the current y and z in the target keeps the move on x
        // alone.
        t->set_localPosition(Vector3::MoveTowards(local, target, PushSpeed));
        // The move may end just short of the target, by less than 0.1; the model is not snapped
        // onto it.
        if (std::fabs(t->localPosition().x - targetX) < 0.1f) co_return;
    }
}

void AmmoShop::MoveWeaponImmediatly(GameObject* weapon, bool forward) {
    // Moves are stopped even when weapon is null. A routine left running would shift the model
    // away from the place set below.
    StopAllCoroutines();
    move_ = Coroutine();
    if (!weapon) return;
    Transform* t = weapon->transform();
    const Vector3 local = t->localPosition();
    t->set_localPosition(Vector3(forward ? static_cast<float>(PushStrength) : 0.0f, local.y, local.z));
}

} // namespace game
