#pragma once
// Kill combos: every kill the hero makes within the window of the one before grows the
// overall combo (any weapon) and the weapon combo (kills in a row with one weapon); the HUD's
// meter shows the multiplier and the time left, and an event is raised for each combo.
#include <string>

#include "character/abilities/base_buff.h"
#include "core/game.h"
#include "ui/shop/weapon_name_list.h"

namespace game {

class HitEntity;
class Player;
class WeaponController;

class ComboManager : public Behaviour {
    COMPONENT(ComboManager)
public:
    class ComboInfo {
    public:
        WeaponNameList WeaponNameInList = WeaponNameList::None;
        int ComboMultiplier = 0;
        Ref<HitEntity> LastVictim;
    };
    using ComboDelegate = Event<ComboInfo&>;

    // A timed combo effect: a buff started by a combo step.
    class BaseComboEffect : public BaseBuff {
        COMPONENT(BaseComboEffect)
    public:
        BaseComboEffect() {
            MaxStacks = 1;
            EffectDuration = 5.0f;
        }
        bool MultAsStackCount = false;
        bool IsFinisher = false;

        using BaseBuff::StartEffect;
        using BaseBuff::StopEffect;
        virtual void StartEffect(ComboInfo& combo);
        virtual void StopEffect(ComboInfo& combo);
    };

    // editor values
    bool DebugLog = false;
    float MaxTimeBetweenKills = 3.0f;
    bool AutoСalculateMaxTime = true;
    float AutoCalculateMult = 1.0f;
    Ref<Transform> ComboPanel;
    Ref<Text> ComboMeterText;
    Ref<Slider> ComboMeterSlider;
    float ComboMeterUpdateCooldown = 0.01f;
    ComboDelegate OverallComboEvent;
    ComboDelegate WeaponComboEvent;

    // run-time state
    Ref<game::Player> player;
    Ref<game::WeaponController> weaponController;
    WeaponNameList previousWeapon = WeaponNameList::None;
    WeaponNameList neededWeapon = WeaponNameList::None;
    float maxTimeBetweenKills = 3.0f;
    float previousKillTime = 0.0f;
    float previousComboMeterUpdateTime = 0.0f;
    int overallComboMultiplier = 0;

    ComboManager() = default;
    ComboManager(const ComboManager& other);

    // The scene's manager (stored), or none.
    static ComboManager* Instance();
    ComboInfo& WeaponComboInfo() { return weaponComboInfo; }
    ComboInfo& OverallComboInfo() { return overallComboInfo; }

    // lifecycle
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The handler of the hero's kills.
    void ComboCount(HitEntity* enemy);
    void UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff);
    void ResetWeaponCombo();
    void ResetOverallCombo();
    void ResetAllCombos();
    void OnPlayerDie(float deathTime);
    void ManageComboMeter();
    float KillingDellay() const;   // seconds since the last kill
    float TimeLeft() const;        // seconds left in the window, not below 0
    bool MeterReady() const { return ComboPanel && ComboMeterText && ComboMeterSlider; }

private:
    void ShowMeter(bool on);

    ComboInfo weaponComboInfo;
    ComboInfo overallComboInfo;
    bool subscribed_ = false;
    static inline Ref<ComboManager> instance_;
};

using BaseComboEffect = ComboManager::BaseComboEffect;
using ComboInfo = ComboManager::ComboInfo;

} // namespace game
