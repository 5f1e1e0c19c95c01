/*
 * Counts the hero's kills into an overall and a weapon combo and reports each step to listeners.
 * The entity manager's kill event feeds ComboCount, which updates both tallies and raises their
 * events; Update clears them when the window has run out and moves the slider. Both tallies hang
 * on one timer, previousKillTime with maxTimeBetweenKills. Listeners receive the manager's own
 * ComboInfo by reference, so what they write into it stays in the tally.
 */
#include "combat/combos/combo_manager.h"

#include <algorithm>

#include "character/death/player_die_manager.h"
#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/registry/entity_manager.h"
#include "combat/weapons/weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "core/quality/quality_manager.h"
#include "vehicles_traffic/status/vehicle_status.h"

namespace game {

// ---- the effects' combo entry points ----

void ComboManager::BaseComboEffect::StartEffect(ComboInfo&) { BaseBuff::StartEffect(); }

void ComboManager::BaseComboEffect::StopEffect(ComboInfo&) { BaseBuff::StopEffect(); }

// ---- the manager ----

ComboManager::ComboManager(const ComboManager& other)
    : Behaviour(other),
      DebugLog(other.DebugLog),
      MaxTimeBetweenKills(other.MaxTimeBetweenKills),
      AutoСalculateMaxTime(other.AutoСalculateMaxTime),
      AutoCalculateMult(other.AutoCalculateMult),
      ComboPanel(other.ComboPanel),
      ComboMeterText(other.ComboMeterText),
      ComboMeterSlider(other.ComboMeterSlider),
      ComboMeterUpdateCooldown(other.ComboMeterUpdateCooldown) {}

ComboManager* ComboManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<ComboManager>();
    return instance_.get();
}

void ComboManager::Start() {
    if (!instance_) instance_ = this;
    if (DebugLog) Debug::Log("Combo manager started");
    EntityManager::Instance().PlayerKillEvent.Add(EntityManager::PlayerKill::Handler(this, &ComboManager::ComboCount));
    if (PlayerDieManager* deaths = PlayerDieManager::Instance())
        deaths->PlayerDiedEvent.Add(Event<float>::Handler(this, &ComboManager::OnPlayerDie));
    // Tells OnDestroy that the handlers were added; a manager destroyed before Start has none to
    // remove.
    subscribed_ = true;
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        player = interactions->Player();
        weaponController = player ? player->WeaponController() : nullptr;
    }
    if (AutoСalculateMaxTime) {
        const int pedestrians = QualityManager::CountPedestrians();
        // Integer division: 20 pedestrians give 90 / 20 = 4, so a multiplier of 1 makes a window
        // of 4 seconds, and a denser crowd makes it shorter. A count of 0 gives 0 instead of
        // dividing by zero.
        maxTimeBetweenKills = AutoCalculateMult * static_cast<float>(pedestrians > 0 ? 90 / pedestrians : 0);
        MaxTimeBetweenKills = maxTimeBetweenKills;
    } else {
        maxTimeBetweenKills = MaxTimeBetweenKills;
    }
    // ShowMeter uses all the HUD parts unchecked, so it may run only when MeterReady holds.
    if (MeterReady()) ShowMeter(false);
    else Debug::Log("Some components of ComboManager was NOT be seted. It's may cause some problems.");
}

void ComboManager::OnDestroy() {
    if (subscribed_) {
        EntityManager::Instance().PlayerKillEvent.Remove(EntityManager::PlayerKill::Handler(this, &ComboManager::ComboCount));
        if (PlayerDieManager* deaths = PlayerDieManager::Instance())
            deaths->PlayerDiedEvent.Remove(Event<float>::Handler(this, &ComboManager::OnPlayerDie));
    }
    // Only the stored manager empties the slot; destroying a second one leaves the stored one
    // reachable.
    if (instance_.get() == this) instance_ = nullptr;
}

void ComboManager::ComboCount(HitEntity* enemy) {
    // Destroyed vehicles are no combo kills: they neither grow a tally nor extend the window.
    if (!enemy || dynamic_cast<VehicleStatus*>(enemy)) return;
    // The hero of now: kills after a switch of heroes count for the new one.
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        if (game::Player* hero = interactions->Player(); hero && hero != player.get()) {
            player = hero;
            weaponController = hero->WeaponController();
        }
    }
    WeaponNameList weapon = WeaponNameList::None;
    const float now = Time::time;
    // After a reset previousWeapon is None, which lets the next kill open a combo however long ago
    // the last one was.
    if (now - previousKillTime <= maxTimeBetweenKills || previousWeapon == WeaponNameList::None) {
        // An ability noted on the victim takes precedence; the weapon in hand is credited only
        // when there is none.
        weapon = enemy->KilledByAbillity;
        if (weapon == WeaponNameList::None && weaponController)
            if (Weapon* inHand = weaponController->CurrentWeapon()) weapon = inHand->WeaponNameInList;
        ++overallComboInfo.ComboMultiplier;
        overallComboInfo.WeaponNameInList = weapon;
        overallComboInfo.LastVictim = enemy;
        // Must be compared before previousWeapon is overwritten below. Kills with A, A, B give
        // weapon multipliers 1, 2, 1, while the overall one goes 1, 2, 3.
        weaponComboInfo.ComboMultiplier = weapon == previousWeapon ? weaponComboInfo.ComboMultiplier + 1 : 1;
        weaponComboInfo.WeaponNameInList = weapon;
        weaponComboInfo.LastVictim = enemy;
    }
    previousKillTime = now;
    previousWeapon = weapon;
    OverallComboEvent.Invoke(overallComboInfo);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Kills from a vehicle still grow the weapon tally, but its listeners are not told.
    if (!interactions || !interactions->inVehicle) WeaponComboEvent.Invoke(weaponComboInfo);
    if (DebugLog) {
        const std::string victim = enemy->gameObject()->name;
        Debug::Log(victim + " killed. X" + std::to_string(overallComboInfo.ComboMultiplier) + " overallCOMBO by " +
                   WeaponNameOf(overallComboInfo.WeaponNameInList));
        Debug::Log(victim + " killed. X" + std::to_string(weaponComboInfo.ComboMultiplier) + " weaponCOMBO by " +
                   WeaponNameOf(weaponComboInfo.WeaponNameInList));
    }
}

void ComboManager::Update() {
    // Strictly greater here and "at most" in ComboCount, so a kill exactly at the end of the
    // window still counts. The reset repeats every frame while no combo runs and changes nothing
    // further in the tallies.
    if (Time::time - previousKillTime > maxTimeBetweenKills) ResetAllCombos();
    ManageComboMeter();
}

// The caller must have checked MeterReady, as the parts are used without a test.
void ComboManager::ShowMeter(bool on) {
    ComboPanel->gameObject()->SetActive(on);
    ComboMeterText->gameObject()->SetActive(on);
    ComboMeterSlider->gameObject()->SetActive(on);
}

void ComboManager::UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff) {
    if (!MeterReady()) return;
    if (DebugLog) Debug::Log("Обновляю стату на экране.");
    // Hiding takes effect at once; only showing new text is held back by the cooldown.
    if (turnOff) {
        ShowMeter(false);
        ComboMeterText->text.clear();
    } else if (Time::time - previousComboMeterUpdateTime >= ComboMeterUpdateCooldown) {
        ShowMeter(true);
        ComboMeterText->text = "X" + std::to_string(comboMult) + " COMBO with " + weaponName;
    }
    previousComboMeterUpdateTime = Time::time;
}

void ComboManager::ResetWeaponCombo() {
    weaponComboInfo.ComboMultiplier = 0;
    weaponComboInfo.WeaponNameInList = WeaponNameList::None;
    // Clearing previousWeapon also makes ComboCount accept the next kill without looking at the
    // window.
    previousWeapon = WeaponNameList::None;
}

void ComboManager::ResetOverallCombo() {
    overallComboInfo.WeaponNameInList = WeaponNameList::None;
    overallComboInfo.ComboMultiplier = 0;
    overallComboMultiplier = 0;
}

void ComboManager::ResetAllCombos() {
    UpdateComboMeter(0, "", true);
    ResetWeaponCombo();
    ResetOverallCombo();
}

void ComboManager::OnPlayerDie(float) { ResetAllCombos(); }

void ComboManager::ManageComboMeter() {
    const float left = TimeLeft();
    // A previousKillTime of 0 stands for no kill pending, so this branch runs once per expired
    // window and not every frame.
    if (left <= 0.001f && previousKillTime != 0.0f) {
        UpdateComboMeter(0, "", true);
        previousKillTime = 0.0f;
    }
    // The slider gets the share of the window that is left: 1 second of 4 gives 0.25. A window of
    // 0 gives 0 instead of dividing by zero.
    if (ComboMeterSlider && ComboMeterSlider->gameObject()->activeSelf())
        ComboMeterSlider->set_value(maxTimeBetweenKills > 0.0f ? left / maxTimeBetweenKills : 0.0f);
}

float ComboManager::KillingDellay() const { return Time::time - previousKillTime; }

// With a kill at second 10 and a window of 4, this gives 1 at second 13 and 0 from second 14 on.
float ComboManager::TimeLeft() const { return std::max(previousKillTime + maxTimeBetweenKills - Time::time, 0.0f); }

} // namespace game
