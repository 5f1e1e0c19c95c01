/*
 * Carries an attack from request to result for one weapon in hand. The Attack overloads only
 * record what was asked for; AttackWithWeapon later hands that record to the weapon, whose events
 * come back to the handlers here for sound, flash, kick, ammunition text and damage. Those events
 * are bound when InitWeapon puts a weapon in hand, and DeInitWeapon must run on the old weapon
 * before another takes its place. Slots hold a template and a copy made from it, so equipping
 * replaces the copy as well as the loadout entry. Initialization has to run first, because it
 * creates the copies and finds the owner.
 */
#include "combat/weapons/weapon_controller.h"

#include <algorithm>

#include "camera_input/effects/effect_manager.h"
#include "camera_input/effects/fire_kick.h"
#include "character/damage/hit_entity.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/shot_effects/weapon_manager.h"
#include "combat/weapons/melee_weapon.h"
#include "combat/weapons/ranged_weapon.h"
#include "core/pool/pool_or_none.h"
#include "core/sound/base_sound_controller.h"
#include "progression/items/game_item_weapon.h"
#include "progression/stats/stats_manager.h"
#include "ui/hud/ui_game.h"
#include "ui/shop/player_store_profile.h"

namespace game {

// ---- initialization and teardown ----

void WeaponController::Initialization() {
    playerProfile = GetComponent<PlayerStoreProfile>();
    player = GetComponent<Player>();
    // Slots laid out with a template but no copy yet (the template's start weapons) get theirs.
    for (int i = 0; i < WeaponSet.Count(); ++i) {
        const WeaponSlot& slot = WeaponSet.Slots[static_cast<size_t>(i)];
        // A slot that already has its copy, or has no template, is left alone.
        if (slot.WeaponPrefab && !slot.WeaponInstance) UpdateWeaponSlotPlaceholder(i);
    }
    // Comes after the loop because the fists are taken from a slot's copy, which the loop may just
    // have created.
    ActivateFists();
    Owner = GetComponent<HitEntity>();
    if (!Owner) Debug::LogError("Can't find owner!");
    else if (OwnerIsHero() && !AmmoText) Debug::LogError("AmmoText is not set");
    if (auto* sound = GetComponent<BaseSoundController>()) sound->IsInGameSound = true;
    // With None recorded, AttackWithWeapon logs an error instead of attacking, so an attack must
    // be recorded first.
    attackTargetParameters.AttackMethod = AttackMethod::None;
    SubscribeExitToMenu();
}

void WeaponController::Start() {
    // The scene's hero is initialised while the scene wakes, possibly before its HUD: by the
    // first frame the HUD is there to be listened to.
    if (!exitToMenu_.hud) SubscribeExitToMenu();
}

// May be called repeatedly: the HUD already listened to is skipped, and a different HUD replaces
// the earlier one after unsubscribing from it, so one exit never runs the handler twice.
void WeaponController::SubscribeExitToMenu() {
    UIGame* hud = UIGame::Instance();
    if (!hud || hud == exitToMenu_.hud.get()) return;
    if (UIGame* previous = exitToMenu_.hud.get()) previous->OnExitInMenu.Unsubscribe(exitToMenu_.token);
    exitToMenu_.hud = hud;
    exitToMenu_.token = hud->OnExitInMenu.Subscribe(this, &WeaponController::OnExitToMenu);
}

void WeaponController::OnDestroy() {
    // The HUD may outlive the hero's body.
    if (UIGame* hud = exitToMenu_.hud.get()) hud->OnExitInMenu.Unsubscribe(exitToMenu_.token);
    exitToMenu_.hud = nullptr;
    exitToMenu_.token = 0;
}

// Runs only the weapon's own DeInit. Unlike DeInitWeapon, it leaves the object active and the
// attack and damage events bound.
void WeaponController::Deinitialization() {
    if (Weapon* weapon = CurrentWeapon()) weapon->DeInit();
}

// Only the holder that the player manager names as its default reacts; other holders listening to
// the same HUD ignore the exit.
void WeaponController::OnExitToMenu() {
    PlayerManager* players = PlayerManager::Instance();
    if (players && players->DefaultWeaponController.get() == this) Deinitialization();
}

bool WeaponController::OwnerIsHero() const { return dynamic_cast<Player*>(Owner.get()) != nullptr; }

// ---- the weapon in hand ----

void WeaponController::InitWeapon() {
    Weapon* weapon = CurrentWeapon();
    if (!weapon) return;
    if (WeaponImage) WeaponImage->sprite = weapon->image;
    // The copy in a slot is kept inactive until this point; DeInitWeapon switches it off again.
    weapon->gameObject()->SetActive(true);
    weapon->Init();
    // Assigned, not added: a weapon reports to one holder only.
    weapon->PerformAttackEvent.Clear();
    weapon->PerformAttackEvent.Subscribe(this, &WeaponController::PerformAttackEvent);
    weapon->InflictDamageEvent.Clear();
    weapon->InflictDamageEvent.Subscribe(this, &WeaponController::InflictDamageEvent);
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    // Only a ranged weapon without an energy cost reports rounds. Melee weapons and energy weapons
    // take the other branch, which hides the ammunition text.
    if (ranged && ranged->EnergyCost == 0.0f) {
        ranged->AmmoChangedEvent.Clear();
        ranged->AmmoChangedEvent.Subscribe(this, &WeaponController::AmmoChanged);
        ranged->RechargeStartedEvent.Clear();
        ranged->RechargeStartedEvent.Subscribe(this, &WeaponController::RechargeStarted);
        if (AmmoText) AmmoText->set_enabled(true);
        UpdateAmmoText(ranged);
    } else if (AmmoText) {
        AmmoText->set_enabled(false);
    }
}

void WeaponController::DeInitWeapon(Weapon* weapon) {
    if (!weapon) return;
    // The events are cleared before DeInit, so an attack or hit raised while the weapon is being
    // put away no longer reaches this holder.
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();
    if (AmmoText) AmmoText->set_enabled(false);
    weapon->gameObject()->SetActive(false);
}

void WeaponController::ActivateFists() {
    // A locked set keeps the weapon in hand. It is initialised again only when the HUD picture
    // differs from the weapon's own, which brings the picture, events and text back in line.
    if (WeaponSet.Locked) {
        Weapon* weapon = CurrentWeapon();
        if (weapon && WeaponImage && WeaponImage->sprite != weapon->image) InitWeapon();
        return;
    }
    DeInitWeapon(CurrentWeapon());
    WeaponSlot* fists = WeaponSet.GetFirstSlotOfType(WeaponSlotTypes::None);
    // Without a fists slot the hand is left empty, and InitWeapon then returns at once.
    currentWeapon_ = fists ? fists->WeaponInstance : Ref<Weapon>();
    InitWeapon();
}

// Puts the slot's copy in hand. A valid slot with no copy still becomes the current slot, but
// leaves nothing in hand; a locked set or an index outside the set changes nothing.
void WeaponController::ChooseSlot(int slotIndex) {
    if (WeaponSet.Locked) return;
    if (!WeaponSet.Contains(slotIndex)) {
        Debug::LogWarning("WeaponController: there is no weapon slot " + std::to_string(slotIndex));
        return;
    }
    DeInitWeapon(CurrentWeapon());
    currentWeapon_ = WeaponSet.Slot(slotIndex)->WeaponInstance;
    InitWeapon();
    currentSlotIndex = slotIndex;
    if (OwnerIsHero() && CurrentWeapon()) {
        // A gun that counts rounds says what it holds: the cartridge and the reserve.
        auto* ranged = dynamic_cast<RangedWeapon*>(CurrentWeapon());
        const bool counted = ranged && ranged->EnergyCost == 0.0f && ranged->IsFiniteAmmo;
        Debug::Log("Hero takes the " + CurrentWeapon()->Name + (counted ? " (" + ranged->AmmoCountText() + ")" : ""));
    }
}

// Switches only the renderers, including those on inactive children. The weapon object stays
// active and its events stay bound, so a hidden weapon can still attack.
void WeaponController::SetWeaponVisible(bool visible) {
    if (Weapon* weapon = CurrentWeapon())
        for (Renderer* renderer : weapon->GetComponentsInChildren<Renderer>(true)) renderer->set_enabled(visible);
}

void WeaponController::HideWeapon() { SetWeaponVisible(false); }

void WeaponController::ShowWeapon() { SetWeaponVisible(true); }

bool WeaponController::CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const {
    // The null test matters with an empty hand: without it, null would match null and count as the
    // weapon in hand.
    return weapon && weapon == CurrentWeapon();
}

bool WeaponController::WeaponSlotIsEmpty(int slotIndex) const { return WeaponSet.SlotIsEmpty(slotIndex); }

void WeaponController::CheckReloadOnWakeUp() {
    auto* ranged = dynamic_cast<RangedWeapon*>(CurrentWeapon());
    if (ranged && ranged->IsCartridgeEmpty()) ranged->RechargeFinish();
}

// ---- the switchable list ----

void WeaponController::InitWeapon(int index) {
    DeInitWeapon(CurrentWeapon());
    // When the list gives no weapon, currentWeapon_ is kept, so the weapon just put away is taken
    // back in hand.
    if (Weapon* weapon = GetWeapon(index)) currentWeapon_ = weapon;
    InitWeapon();
}

// Wraps any index into the list and stores it as currentWeaponIndex, so even a plain lookup moves
// the position from which SwitchWeapon steps.
Weapon* WeaponController::GetWeapon(int index) {
    if (Weapons.empty()) return nullptr;
    const int count = static_cast<int>(Weapons.size());
    // The second modulo handles negative indices, whose remainder is negative in C++: with 3
    // weapons, -1 gives (-1 + 3) % 3 = 2, and 3 gives 0.
    currentWeaponIndex = ((index % count) + count) % count;
    return Weapons[static_cast<size_t>(currentWeaponIndex)].get();
}

// Compares the name of the game object, not the weapon's Name field. An unknown name yields the
// first entry, and an empty list yields null.
Weapon* WeaponController::GetWeapon(const std::string& weaponName) {
    for (const Ref<Weapon>& weapon : Weapons)
        if (weapon && weapon->gameObject()->name == weaponName) return weapon.get();
    return Weapons.empty() ? nullptr : Weapons.front().get();
}

void WeaponController::SwitchWeapon(bool right) {
    if (Weapons.size() <= 1) return;
    int index = currentWeaponIndex + (right ? 1 : -1);
    const int count = static_cast<int>(Weapons.size());
    while (index < 0) index += count;
    InitWeapon(index);
}

// Takes the first usable match in list order. A list of one or none is refused, and a false result
// leaves the weapon in hand untouched.
bool WeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    if (Weapons.size() <= 1) return false;
    for (size_t i = 0; i < Weapons.size(); ++i) {
        Weapon* weapon = Weapons[i].get();
        if (!weapon || weapon->Archetype != archetype) continue;
        if (archetype == WeaponArchetype::Ranged) {
            auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
            // Counts cartridge and reserve together: 0 loaded with 30 in reserve still qualifies,
            // while 0 and 0 moves on to the next match.
            if (!ranged || ranged->AmmoCount() <= 0) continue;
        }
        InitWeapon(static_cast<int>(i));
        return true;
    }
    return false;
}

void WeaponController::AddWeaponInList(Weapon* weapon) {
    if (!weapon || std::find(Weapons.begin(), Weapons.end(), Ref<Weapon>(weapon)) != Weapons.end()) return;
    Weapons.emplace_back(weapon);
}

void WeaponController::RemoveWeaponFromList(Weapon* weapon) {
    auto it = std::find(Weapons.begin(), Weapons.end(), Ref<Weapon>(weapon));
    if (!weapon || it == Weapons.end()) return;
    // Must precede the erase: with two weapons listed, erasing first would leave one, and
    // ActivateWeaponByType refuses a list that short.
    ActivateWeaponByType(WeaponArchetype::Melee);
    // Searched afresh because the switch runs weapon code and handlers in between; an iterator
    // from before would be invalid if the list had changed.
    it = std::find(Weapons.begin(), Weapons.end(), Ref<Weapon>(weapon));
    if (it != Weapons.end()) Weapons.erase(it);
}

// ---- attacks ----

void WeaponController::Attack() {
    // Nothing is recorded with an empty hand. A new request replaces the previous one, so only the
    // latest is performed.
    if (CurrentWeapon()) attackTargetParameters.AttackMethod = AttackMethod::Attack;
}

void WeaponController::Attack(HitEntity* entity) {
    if (!CurrentWeapon()) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    attackTargetParameters.Victim = entity;
}

void WeaponController::Attack(const Vector3& direction) {
    if (!CurrentWeapon()) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
    attackTargetParameters.Direction = direction;
}

// Called by the shooting state once per loop. The record is not cleared afterwards, so the next
// cue repeats the same attack until another is recorded.
void WeaponController::AttackWithWeapon() {
    Weapon* weapon = CurrentWeapon();
    if (!weapon) return;
    switch (attackTargetParameters.AttackMethod) {
    case AttackMethod::Attack: weapon->Attack(Owner.get()); break;
    case AttackMethod::AttackByDirection: weapon->Attack(Owner.get(), attackTargetParameters.Direction); break;
    case AttackMethod::AttackEntity: weapon->Attack(Owner.get(), attackTargetParameters.Victim.get()); break;
    default: Debug::LogError("Unsupported attack method!"); break;
    }
}

void WeaponController::MeleeWeaponAttack(int attackState) {
    // Bypasses the recorded attack: the state number goes straight to the melee weapon, and any
    // other weapon ignores the call.
    if (auto* melee = dynamic_cast<MeleeWeapon*>(CurrentWeapon())) melee->MeleeAttack(attackState);
}

// ---- the handlers of the weapon in hand ----

void WeaponController::PerformAttackEvent(Weapon* weapon) {
    if (!weapon) return;
    if (OwnerIsHero())
        Debug::Log(std::string(dynamic_cast<RangedWeapon*>(weapon) ? "Hero shoots the " : "Hero strikes with the ") +
                   weapon->Name);
    weapon->PlayAttackSound(AudioSource.get());
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
        MakeShotFlash(ranged->Muzzle.get(), ranged->ShotSfx);
        MakeShotFireKick(ranged->FireKickPower);
    }
}

void WeaponController::MakeShotFlash(Transform* muzzle, ShotSFXType type) {
    WeaponManager* effects = WeaponManager::Instance();
    // A weapon without a muzzle makes no flash.
    if (effects && muzzle) effects->StartShootSFX(muzzle, type);
}

void WeaponController::MakeShotFireKick(float kickPower) {
    // The kick moves the camera, so it is limited to a holder whose owner is the hero.
    if (!OwnerIsHero()) return;
    EffectManager* effects = EffectManager::Instance();
    if (!effects) return;
    if (FireKick* kick = effects->Create<FireKick>()) {
        kick->KickAngle = kickPower;
        kick->Play();
    }
}

void WeaponController::RechargeStarted(Weapon* weapon) {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) ranged->PlayRechargeSound(AudioSource.get());
}

void WeaponController::AmmoChanged(Weapon* weapon) {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) UpdateAmmoText(ranged);
}

// Writes the text only for a hero's holder and does not show or hide it; InitWeapon and
// DeInitWeapon decide that.
void WeaponController::UpdateAmmoText(RangedWeapon* weapon) {
    if (weapon && OwnerIsHero() && AmmoText) AmmoText->text = weapon->AmmoCountText();
}

void WeaponController::UpdateAmmoText() {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(CurrentWeapon())) UpdateAmmoText(ranged);
}

void WeaponController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, Vector3 hitPos,
                                          Vector3 hitVector, float defenceReduction) {
    if (!weapon || !victim) return;
    // The melee stat scales only the hero's melee hits: Damage 20 with a multiplier of 1.5 deals
    // 30, while a ranged hit of 20 stays 20 here. The ranged stat is applied on the weapon through
    // SetPlayerStats.
    const float multiplier =
        OwnerIsHero() && weapon->Archetype == WeaponArchetype::Melee ? meleeWeaponDamageMultipler : 1.0f;
    if (OwnerIsHero()) Debug::Log("Hero hits " + victim->gameObject()->name + " with the " + weapon->Name);
    victim->OnHit(weapon->WeaponDamageType, owner, weapon->Damage * multiplier, hitPos, hitVector, defenceReduction);
}

// ---- equipping ----

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon* weapon) {
    return weapon ? GetTargetSlot(weapon->Type) : WeaponSlotTypes::None;
}

WeaponSlotTypes WeaponController::GetTargetSlot(WeaponTypes type) {
    switch (type) {
    case WeaponTypes::None: return WeaponSlotTypes::None;
    case WeaponTypes::Melee: return WeaponSlotTypes::Melee;
    case WeaponTypes::Pistol:
    case WeaponTypes::SMG: return WeaponSlotTypes::Additional;
    case WeaponTypes::Rifle:
    case WeaponTypes::Shotgun: return WeaponSlotTypes::Main;
    case WeaponTypes::Heavy: return WeaponSlotTypes::Heavy;
    }
    // Reached only by a value that matches no case above.
    return WeaponSlotTypes::Universal;
}

int WeaponController::EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool temporary) {
    if (WeaponSet.Locked) return -1;
    if (!WeaponSet.Contains(slotIndex)) {
        Debug::LogWarning("WeaponController: cannot equip into weapon slot " + std::to_string(slotIndex) + " of " +
                          std::to_string(WeaponSet.Count()));
        return -1;
    }
    if (!weaponItem || !weaponItem->Weapon) {
        Debug::LogWarning("WeaponController: an equip without a weapon item or template is refused");
        return -1;
    }
    // The weapon is put away properly before its copy is returned to the pool or destroyed below.
    if (slotIndex == currentSlotIndex) ActivateFists();
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    const std::string key = Loadout::KeyFromWeaponSlot(slotIndex);
    const auto it = loadout.Weapons.find(key);
    // Read before the entry is overwritten, and through find so that a temporary equip adds no
    // key. If the slot held 12 and 40 is equipped, the result is 12 and the loadout holds 40; a
    // temporary equip also returns 12 but leaves 12 in place.
    const int previous = it == loadout.Weapons.end() ? 0 : it->second;
    // A temporary weapon (a quest's) never reaches the loadout, in memory or saved.
    if (!temporary) loadout.Weapons[key] = weaponItem->ID;
    WeaponSlot& slot = *WeaponSet.Slot(slotIndex);
    slot.WeaponPrefab = weaponItem->Weapon;
    UpdateWeaponSlotPlaceholder(slotIndex);
    // Set on the new copy, so it must follow its creation. It is assigned in both cases because a
    // pooled copy may carry the value of its last use.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(slot.WeaponInstance.get())) ranged->IsFiniteAmmo = !temporary;
    UpdatePlayerStats();
    if (!temporary) SaveLoadout();
    return previous;
}

void WeaponController::UnEquipWeapon(int slotIndex) {
    if (WeaponSet.Locked || !WeaponSet.Contains(slotIndex)) return;
    if (slotIndex == currentSlotIndex) ActivateFists();
    // The key stays in the loadout with 0, the same value EquipWeapon reports for a slot that held
    // nothing.
    PlayerStoreProfile::CurrentLoadout().Weapons[Loadout::KeyFromWeaponSlot(slotIndex)] = 0;
    WeaponSlot& slot = *WeaponSet.Slot(slotIndex);
    slot.WeaponPrefab = nullptr;
    if (Weapon* instance = slot.WeaponInstance.get()) {
        PoolManager* pool = PoolOrNone();
        // A copy the pool does not take back is destroyed, so it is not left in the scene.
        if (!pool || !pool->ReturnToPool(instance)) Object::Destroy(instance->gameObject());
    }
    slot.WeaponInstance = nullptr;
    SaveLoadout();
}

// Replaces the slot's copy with a fresh one from its current template. The old copy goes first, so
// a slot without a template, or a missing pool, ends up empty.
void WeaponController::UpdateWeaponSlotPlaceholder(int slotIndex) {
    WeaponSlot* slot = WeaponSet.Slot(slotIndex);
    if (!slot) return;
    PoolManager* pool = PoolOrNone();
    if (Weapon* old = slot->WeaponInstance.get()) {
        if (old == CurrentWeapon()) DeInitWeapon(old);
        if (!pool || !pool->ReturnToPool(old)) Object::Destroy(old->gameObject());
    }
    slot->WeaponInstance = nullptr;
    Weapon* prefab = slot->WeaponPrefab.get();
    if (!prefab) return;
    if (!pool) {
        Debug::LogError("WeaponController: no PoolManager; the weapon of slot " + std::to_string(slotIndex) +
                        " is not created");
        return;
    }
    Weapon* instance = pool->GetFromPool<Weapon>(prefab);
    if (!instance) return;
    Transform* t = instance->transform();
    t->SetParent(slot->Placeholder ? slot->Placeholder->transform() : transform(), false);
    // A pooled copy may keep the pose of its last use, so it is reset to sit exactly on its new
    // parent.
    t->set_localRotation(Quaternion::identity);
    t->set_localPosition(Vector3::zero);
    t->set_localScale(Vector3::one);
    slot->WeaponInstance = instance;
    // Stays inactive until InitWeapon puts it in hand.
    instance->gameObject()->SetActive(false);
}

void WeaponController::UpdatePlayerStats() {
    Player* hero = player.get();
    if (!hero || hero->IsTransformer) return;
    StatsManager* stats = StatsManager::Instance();
    // Without a stats manager the last multiplier is kept, 1 at first.
    meleeWeaponDamageMultipler = stats ? stats->GetPlayerStat(StatsList::MeleeWeaponDamage) : meleeWeaponDamageMultipler;
    // Slot 1 is taken as the melee slot, and the cast skips it when it is empty or holds something
    // else. This updates the copy even when it is not in hand, whereas the ranged stat below
    // reaches only the weapon in hand.
    if (WeaponSlot* melee = WeaponSet.Slot(1))
        if (auto* weapon = dynamic_cast<MeleeWeapon*>(melee->WeaponInstance.get())) weapon->UpdateStats(hero);
    if (auto* ranged = dynamic_cast<RangedWeapon*>(CurrentWeapon())) ranged->SetPlayerStats(false);
}

void WeaponController::SaveLoadout() { PlayerStoreProfile::SaveLoadout(); }

} // namespace game
