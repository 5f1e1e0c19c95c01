#pragma once
// The player's ten integer values (money, gems, experience, level, VIP level, upgrade points and
// four lifetime totals) for the whole run. Every value stays within its bounds, additions may
// carry a VIP bonus, and a value is written at once only when it has grown by its save step
// since it was last written; everything is written on scene unload, pause, quit and when the
// pause panel opens.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/game.h"
#include "progression/player_info/player_info_type.h"

namespace game {

class UIGame;

class PlayerInfoManager : public Behaviour {
    COMPONENT(PlayerInfoManager)
public:
    // A listener told the new value of one type after every change.
    using OnInfoValueChanged = std::function<void(int newValue)>;

    // One value with its bounds, VIP bonus and save step.
    class InfoItem {
    public:
        int minValue = 0;
        int maxValue = 1000000;
        float vipMultipler = 1.0f;
        int changeToSave = 1;
        int currentValue = 0;
        int lastSavedValue = 0;
        int lastValueChange = 0;

        InfoItem() = default;
        InfoItem(int startValue, int minValue, int maxValue, float vipMultipler, int changeToSave);
        // Copies the value and its rules; the copy counts as just saved.
        InfoItem(const InfoItem& other);
        InfoItem& operator=(const InfoItem& other) = default;

        int Value() const { return currentValue; }
        void set_Value(int value) { ChangeCurrentValue(static_cast<std::int64_t>(value) - currentValue, false); }
        float GetVipMult() const { return vipMultipler; }
        int GetMaxValue() const { return maxValue; }
        int GetLastValueChange() const { return lastValueChange; }
        bool AvaibleToSave() const { return static_cast<std::int64_t>(currentValue) - lastSavedValue >= changeToSave; }
        void OnValueSave() { lastSavedValue = currentValue; }

        // amount (with the VIP bonus when asked) is added and the value clamped into its bounds;
        // the sum is taken in 64 bits so that it never overflows.
        void ChangeCurrentValue(std::int64_t amount, bool useVipMultipler);
    };

    static constexpr int UniversalMaxValue = 1000000;
    static constexpr int MoneyMaxValue = 2147000000;
    static constexpr int VipLvLmaxValue = 10;
    static constexpr int LevelMaxValue = 50;
    static constexpr int MoneyVipMultipler = 10;
    static constexpr int ExpVipMultipler = 20;
    static constexpr const char* SavedInfoSubstring = "PlayerInfo";

    // The rules and start value of every type.
    static const std::map<PlayerInfoType, InfoItem>& ItemDefaultValues();
    // The types a new game keeps.
    static const std::vector<PlayerInfoType>& NotClearedInfo();

    PlayerInfoManager() = default;
    // A copy has no values or listeners of its own until it wakes.
    PlayerInfoManager(const PlayerInfoManager& other) : Behaviour(other) {}

    std::map<PlayerInfoType, InfoItem> InfoItems;
    std::map<PlayerInfoType, std::vector<OnInfoValueChanged>> infoEvents;

    // The live manager; none before the first one wakes.
    static PlayerInfoManager* Instance() { return instance_.get(); }

    // The values. Without a live manager they read and write the store directly (clamped).
    static int Money() { return Get(PlayerInfoType::Money); }
    static void set_Money(int value) { Set(PlayerInfoType::Money, value); }
    static int Gems() { return Get(PlayerInfoType::Gems); }
    static void set_Gems(int value) { Set(PlayerInfoType::Gems, value); }
    static int Experience() { return Get(PlayerInfoType::Experience); }
    static void set_Experience(int value) { Set(PlayerInfoType::Experience, value); }
    static int Level() { return Get(PlayerInfoType::LvL); }
    static void set_Level(int value) { Set(PlayerInfoType::LvL, value); }
    static int VipLevel() { return Get(PlayerInfoType::VipLvL); }
    static void set_VipLevel(int value) { Set(PlayerInfoType::VipLvL, value); }
    static int UpgradePoints() { return Get(PlayerInfoType::UpgradePoints); }
    static void set_UpgradePoints(int value) { Set(PlayerInfoType::UpgradePoints, value); }
    static int AllRecievedGems() { return Get(PlayerInfoType::AllReceivedGems); }
    static int TotalReceivedMoney() { return Get(PlayerInfoType::TotalReceivedMoney); }
    static int TotalSpentMoney() { return Get(PlayerInfoType::TotalSpentMoney); }
    static int TotalTimeInGame() { return Get(PlayerInfoType::TotalTimeInGame); }
    static void set_TotalTimeInGame(int value) { Set(PlayerInfoType::TotalTimeInGame, value); }

    // The profile key of a value: its type's name followed by "PlayerInfo".
    static std::string KeyOf(PlayerInfoType type);

    int GetInfoValue(PlayerInfoType type) const;
    int GetMaxValue(PlayerInfoType type) const;
    // The bonus in percent that an addition with VIP bonus gets now.
    float GetVipMult(PlayerInfoType type) const;
    void SetInfoValue(PlayerInfoType type, int value);
    void ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler);
    void AddOnValueChangedEvent(PlayerInfoType type, OnInfoValueChanged listener);
    void AddSpendMoney(int money);
    // The recorded amount of the last change of a type.
    int GetLastValueChange(PlayerInfoType type) const;

    // A new game: removes every saved value except the lifetime totals, starts the gems at the
    // total of gems ever received and reloads the live values.
    static void ClearPlayerInfo();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;

private:
    static int Get(PlayerInfoType type);
    static void Set(PlayerInfoType type, int value);
    static InfoItem DefaultOf(PlayerInfoType type);

    InfoItem& ItemOf(PlayerInfoType type);
    void CallChangeEvents(PlayerInfoType type);
    void SaveItemInfoValue(PlayerInfoType type);
    void SaveAllInfoValues();
    void InitInfoDictionary();
    void SaveRecievedGems(int newGemsValue);
    void AddReceivedMoney(int money);
    void OnSceneLoaded(Scene& scene, LoadSceneMode mode);
    void OnSceneUnloaded(Scene& scene);

    EventToken sceneLoadedToken_ = 0;
    EventToken sceneUnloadedToken_ = 0;
    EventToken pausePanelToken_ = 0;
    Ref<UIGame> pausePanelHud_;   // the HUD whose pause panel saves everything

    static inline Ref<PlayerInfoManager> instance_;
};

} // namespace game
