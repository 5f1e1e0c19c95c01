/*
 * Keeps the live values in InfoItems and mirrors them to the profile store under KeyOf. A change
 * goes through ItemOf and ChangeCurrentValue, which records the amount and clamps the result;
 * CallChangeEvents then stores it if its save step is reached and tells the listeners. Two of
 * those listeners feed the received totals from gem and money gains. Awake makes the first manager
 * the live one and loads the store, and scene, pause and quit callbacks flush it. The static
 * accessors fall back to the store when no manager is live.
 */
#include "progression/player_info/player_info_manager.h"

#include <algorithm>
#include <cmath>

#include "character/hero/player_manager.h"
#include "combat/weapons/weapon_controller.h"
#include "core/saved_data/base_profile.h"
#include "ui/hud/ui_game.h"

namespace game {

namespace {

// Clamps while the value is still 64 bits wide, so the cast to int cannot change it. minValue must
// not exceed maxValue, as std::clamp requires.
int ClampToRange(std::int64_t value, int minValue, int maxValue) {
    return static_cast<int>(std::clamp<std::int64_t>(value, minValue, maxValue));
}

// Loading or unloading a scene with another name leaves listeners and saved values alone.
bool IsPlayerScene(const Scene& scene) { return scene.name() == "Game" || scene.name() == "Menu"; }

} // namespace

// ---- InfoItem ----

PlayerInfoManager::InfoItem::InfoItem(int startValue, int minValue_, int maxValue_, float vipMultipler_,
                                      int changeToSave_)
    : minValue(minValue_), maxValue(maxValue_), vipMultipler(vipMultipler_), changeToSave(changeToSave_),
      currentValue(startValue), lastSavedValue(startValue) {}

// Construction resets the save mark and the last change, whereas the defaulted assignment carries
// both over from its source.
PlayerInfoManager::InfoItem::InfoItem(const InfoItem& other)
    : minValue(other.minValue), maxValue(other.maxValue), vipMultipler(other.vipMultipler),
      changeToSave(other.changeToSave), currentValue(other.currentValue), lastSavedValue(other.currentValue),
      lastValueChange(0) {}

// Adds amount and remembers it in lastValueChange as requested, before the bounds cut it: gems at
// 999990 plus 20 end at 1000000, yet the recorded change is 20.
void PlayerInfoManager::InfoItem::ChangeCurrentValue(std::int64_t amount, bool useVipMultipler) {
    if (useVipMultipler) {
        // In single precision, truncated toward zero, as the shop's prices and rewards were tuned.
        const float raw = static_cast<float>(amount);
        // The multiplier is percent per VIP level: 100 money at level 2 with multiplier 10 gives
        // 100 + 100 * 10 * 2 / 100 = 120.
        const float boosted = raw + raw * vipMultipler * static_cast<float>(PlayerInfoManager::VipLevel()) / 100.0f;
        // The 9.0e18 limit lies below the 64-bit maximum of about 9.22e18, so both the cast and
        // the later addition of currentValue stay in range. A result that is not finite counts as
        // no change.
        amount = std::isfinite(boosted) ? static_cast<std::int64_t>(std::clamp(boosted, -9.0e18f, 9.0e18f)) : 0;
    }
    lastValueChange = ClampToRange(amount, INT32_MIN, INT32_MAX);
    currentValue = ClampToRange(static_cast<std::int64_t>(currentValue) + amount, minValue, maxValue);
}

// ---- defaults ----

const std::map<PlayerInfoType, PlayerInfoManager::InfoItem>& PlayerInfoManager::ItemDefaultValues() {
    // Each row gives start value, minimum, maximum, VIP multiplier and save step. The level starts
    // at 1, its minimum, and TotalSpentMoney is the one row that may go negative.
    static const std::map<PlayerInfoType, InfoItem> defaults = {
        {PlayerInfoType::Money, InfoItem(0, 0, MoneyMaxValue, MoneyVipMultipler, 1000)},
        {PlayerInfoType::Gems, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
        {PlayerInfoType::Experience, InfoItem(0, 0, UniversalMaxValue, ExpVipMultipler, 1000)},
        {PlayerInfoType::LvL, InfoItem(1, 1, LevelMaxValue, 1, 1)},
        {PlayerInfoType::VipLvL, InfoItem(0, 0, VipLvLmaxValue, 1, 1)},
        {PlayerInfoType::UpgradePoints, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
        {PlayerInfoType::AllReceivedGems, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
        {PlayerInfoType::TotalReceivedMoney, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
        {PlayerInfoType::TotalSpentMoney, InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0, 1000)},
        {PlayerInfoType::TotalTimeInGame, InfoItem(0, 0, UniversalMaxValue, 1, 1)},
    };
    return defaults;
}

const std::vector<PlayerInfoType>& PlayerInfoManager::NotClearedInfo() {
    static const std::vector<PlayerInfoType> kept = {PlayerInfoType::AllReceivedGems, PlayerInfoType::TotalReceivedMoney,
                                                     PlayerInfoType::TotalSpentMoney, PlayerInfoType::TotalTimeInGame};
    return kept;
}

// Returns a copy, so callers cannot alter the shared table. A type without a row gets the InfoItem
// member defaults, 0 within 0..1000000.
PlayerInfoManager::InfoItem PlayerInfoManager::DefaultOf(PlayerInfoType type) {
    const auto& defaults = ItemDefaultValues();
    const auto it = defaults.find(type);
    return it == defaults.end() ? InfoItem() : it->second;
}

std::string PlayerInfoManager::KeyOf(PlayerInfoType type) { return std::string(game::ToString(type)) + SavedInfoSubstring; }

// ---- static access ----

int PlayerInfoManager::Get(PlayerInfoType type) {
    if (PlayerInfoManager* manager = Instance()) return manager->GetInfoValue(type);
    // No live manager (tools, the store's conversions): the stored value within its bounds.
    const InfoItem item = DefaultOf(type);
    const int stored = BaseProfile::ResolveValue<std::int32_t>(KeyOf(type), item.currentValue);
    return std::clamp(stored, item.minValue, item.maxValue);
}

void PlayerInfoManager::Set(PlayerInfoType type, int value) {
    if (PlayerInfoManager* manager = Instance()) {
        manager->SetInfoValue(type, value);
        return;
    }
    // Without a manager the clamped value goes to the store at once: there is no save step, no
    // recorded change and no listener call.
    const InfoItem item = DefaultOf(type);
    BaseProfile::StoreValue<std::int32_t>(std::clamp(value, item.minValue, item.maxValue), KeyOf(type));
}

// ---- instance operations ----

PlayerInfoManager::InfoItem& PlayerInfoManager::ItemOf(PlayerInfoType type) {
    // A missing entry is created from the defaults without reading the store. The returned
    // reference stays valid when other types are added, because std::map does not move its
    // elements.
    auto it = InfoItems.find(type);
    if (it == InfoItems.end()) it = InfoItems.emplace(type, InfoItem(DefaultOf(type))).first;
    return it->second;
}

// Being const, this and the getters below answer from the defaults for a missing type instead of
// creating an entry as ItemOf does.
int PlayerInfoManager::GetInfoValue(PlayerInfoType type) const {
    const auto it = InfoItems.find(type);
    return it == InfoItems.end() ? DefaultOf(type).currentValue : it->second.currentValue;
}

int PlayerInfoManager::GetMaxValue(PlayerInfoType type) const {
    const auto it = InfoItems.find(type);
    return it == InfoItems.end() ? DefaultOf(type).maxValue : it->second.maxValue;
}

float PlayerInfoManager::GetVipMult(PlayerInfoType type) const {
    const auto it = InfoItems.find(type);
    const float multiplier = it == InfoItems.end() ? DefaultOf(type).vipMultipler : it->second.vipMultipler;
    // VIP level 3 with the money multiplier 10 gives 30 percent, the same bonus ChangeCurrentValue
    // applies.
    return static_cast<float>(GetInfoValue(PlayerInfoType::VipLvL)) * multiplier;
}

int PlayerInfoManager::GetLastValueChange(PlayerInfoType type) const {
    const auto it = InfoItems.find(type);
    return it == InfoItems.end() ? 0 : it->second.lastValueChange;
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType type, int value) {
    InfoItem& item = ItemOf(type);
    // Setting is done as a difference so that lastValueChange is kept up to date: going from 100
    // to 40 records -60. Setting the same value records 0 and still calls the listeners.
    item.ChangeCurrentValue(static_cast<std::int64_t>(value) - item.currentValue, false);
    CallChangeEvents(type);
}

// With the VIP bonus, the recorded change is the boosted amount, so the received totals include
// the bonus.
void PlayerInfoManager::ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler) {
    ItemOf(type).ChangeCurrentValue(amount, useVipMultipler);
    CallChangeEvents(type);
}

// Listeners last until a Game or Menu scene unloads and must then be added again. Adding the same
// one twice makes it run twice.
void PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType type, OnInfoValueChanged listener) {
    infoEvents[type].push_back(std::move(listener));
}

void PlayerInfoManager::AddSpendMoney(int money) {
    // The sum is only narrowed to int here; ChangeCurrentValue then applies the type's own bounds
    // of -1000000..1000000.
    SetInfoValue(PlayerInfoType::TotalSpentMoney,
                 ClampToRange(static_cast<std::int64_t>(GetInfoValue(PlayerInfoType::TotalSpentMoney)) + money, INT32_MIN,
                              INT32_MAX));
}

// Runs after the item has changed, since listeners read both the new value and GetLastValueChange.
void PlayerInfoManager::CallChangeEvents(PlayerInfoType type) {
    SaveItemInfoValue(type);
    const auto it = infoEvents.find(type);
    if (it == infoEvents.end()) return;
    const std::vector<OnInfoValueChanged> listeners = it->second;  // a listener may add listeners
    // Read once, so later listeners get this same number even if an earlier one changes the type
    // again.
    const int value = GetInfoValue(type);
    for (const OnInfoValueChanged& listener : listeners)
        if (listener) listener(value);
}

void PlayerInfoManager::SaveItemInfoValue(PlayerInfoType type) {
    InfoItem& item = ItemOf(type);
    // With a money step of 1000 and 5000 last saved, 5999 waits and 6000 is written. A drop to
    // 4000 also waits for the next full save.
    if (!item.AvaibleToSave()) return;
    BaseProfile::StoreValue<std::int32_t>(item.currentValue, KeyOf(type));
    item.OnValueSave();
}

void PlayerInfoManager::SaveAllInfoValues() {
    // A duplicate manager that Awake is discarding must not write over the live one's values.
    if (Instance() != this) return;
    for (const auto& [type, item] : InfoItems) BaseProfile::StoreValue<std::int32_t>(item.currentValue, KeyOf(type));
}

void PlayerInfoManager::InitInfoDictionary() {
    for (const auto& member : PlayerInfoTypeMembers) {
        const PlayerInfoType type = member.first;
        // The copy counts as saved at the start value; the stored value is then applied in place
        // (storing the item again would copy it and count the stored value as saved).
        InfoItems.insert_or_assign(type, InfoItem(DefaultOf(type)));
        InfoItem& item = InfoItems.at(type);
        const int stored = BaseProfile::ResolveValue<std::int32_t>(KeyOf(type), item.currentValue);
        if (stored < item.minValue || stored > item.maxValue)
            Debug::LogWarning("PlayerInfoManager: the stored " + KeyOf(type) + " " + std::to_string(stored) +
                              " is out of its range; kept within " + std::to_string(item.minValue) + ".." +
                              std::to_string(item.maxValue));
        // With 5000 money stored, currentValue becomes 5000 while lastSavedValue stays 0, so the
        // next change that leaves at least 1000 is written at once. No listener is called, so
        // loaded gems are not counted as received again.
        item.ChangeCurrentValue(static_cast<std::int64_t>(stored) - item.currentValue, false);
    }
}

// The argument is the new balance, not the gain, so the recorded change is used: going from 5 to 8
// gems adds 3, while spending 2 records -2 and is ignored. The VIP bonus stays off because the
// change already contains it.
void PlayerInfoManager::SaveRecievedGems(int) {
    const int change = GetLastValueChange(PlayerInfoType::Gems);
    if (change >= 1) ChangeInfoValue(PlayerInfoType::AllReceivedGems, change, false);
}

// Works like SaveRecievedGems, but lets a zero change through, which leaves the total as it was.
void PlayerInfoManager::AddReceivedMoney(int) {
    const int change = GetLastValueChange(PlayerInfoType::Money);
    if (change >= 0) ChangeInfoValue(PlayerInfoType::TotalReceivedMoney, change, false);
}

void PlayerInfoManager::ClearPlayerInfo() {
    PlayerInfoManager* manager = Instance();
    // The totals are saved first, so that a change below their save step is not lost.
    if (manager)
        for (PlayerInfoType type : NotClearedInfo())
            BaseProfile::StoreValue<std::int32_t>(manager->GetInfoValue(type), KeyOf(type));
    const auto& kept = NotClearedInfo();
    for (const auto& member : PlayerInfoTypeMembers)
        if (std::find(kept.begin(), kept.end(), member.first) == kept.end()) BaseProfile::ClearValue(KeyOf(member.first));
    // Read from the store, which is why the live totals had to be written there first. With 120
    // gems ever received, the new game starts with 120.
    const int received = BaseProfile::ResolveValue<std::int32_t>(KeyOf(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue<std::int32_t>(received, KeyOf(PlayerInfoType::Gems));
    // Reloading comes last: otherwise the live items would keep the old game's values and the next
    // full save would write them back.
    if (manager) manager->InitInfoDictionary();
}

// ---- lifecycle ----

void PlayerInfoManager::Awake() {
    // A second manager is destroyed before it subscribes or loads anything, so the first one keeps
    // its values and listeners across scenes.
    if (instance_ && instance_.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    sceneLoadedToken_ = SceneManager::sceneLoaded().Subscribe(this, &PlayerInfoManager::OnSceneLoaded);
    sceneUnloadedToken_ = SceneManager::sceneUnloaded().Subscribe(this, &PlayerInfoManager::OnSceneUnloaded);
    InitInfoDictionary();
    Object::DontDestroyOnLoad(gameObject());
}

void PlayerInfoManager::OnDestroy() {
    // A discarded duplicate stops here, leaving instance_ and the live manager's subscriptions
    // alone.
    if (instance_.get() != this) return;
    SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
    SceneManager::sceneUnloaded().Unsubscribe(sceneUnloadedToken_);
    // The HUD may outlive this manager for the rest of its frame.
    if (UIGame* hud = pausePanelHud_.get()) hud->OnPausePanelOpen.Unsubscribe(pausePanelToken_);
    instance_ = nullptr;
}

void PlayerInfoManager::OnSceneLoaded(Scene& scene, LoadSceneMode) {
    if (!IsPlayerScene(scene)) return;
    // OnSceneUnloaded empties the lists, so these two are added again on each load. A leftover
    // copy would count every gain twice.
    AddOnValueChangedEvent(PlayerInfoType::Gems, [this](int value) { SaveRecievedGems(value); });
    AddOnValueChangedEvent(PlayerInfoType::Money, [this](int value) { AddReceivedMoney(value); });
    // In play, opening the pause panel saves every value.
    if (scene.name() != "Game") return;
    UIGame* hud = UIGame::Instance();
    if (!hud) return;
    // pausePanelToken_ holds one subscription, so the old HUD is released before the token is
    // overwritten.
    if (UIGame* previous = pausePanelHud_.get()) previous->OnPausePanelOpen.Unsubscribe(pausePanelToken_);
    pausePanelHud_ = hud;
    pausePanelToken_ = hud->OnPausePanelOpen.Subscribe(this, &PlayerInfoManager::SaveAllInfoValues);
}

void PlayerInfoManager::OnSceneUnloaded(Scene& scene) {
    if (!IsPlayerScene(scene)) return;
    // Listeners may capture objects of the scene that is going away, so none is kept. The save
    // that follows calls no listeners.
    for (auto& [type, listeners] : infoEvents) listeners.clear();
    SaveAllInfoValues();
}

void PlayerInfoManager::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) SaveAllInfoValues();
}

void PlayerInfoManager::OnApplicationQuit() {
    // The weapon in the hero's hand is put away first, so its cartridge goes back to the saved
    // reserve instead of being lost with the process.
    if (Instance() == this)
        if (PlayerManager* players = PlayerManager::Instance())
            if (WeaponController* holder = players->DefaultWeaponController.get()) holder->Deinitialization();
    SaveAllInfoValues();
}

} // namespace game
