#pragma once
// Once per calendar day the game scene opens a panel with the ordered list of daily bonuses:
// the next bonus of the cycle is highlighted with its contents (gems, money, an item) and a
// button takes it. Taking it pays the bonus, moves the cycle on by one (back to the first after
// the last) and records the local midnight that began today, so the panel does not open again
// before tomorrow. The panel pauses the game while it is open; the take button is the only way
// to close it.
//
// The panel opens when the component starts on a new day, and also when a new day begins while
// the game runs (the clock passes midnight, or is set forward), at the first moment the game is
// not paused.
//
// Bad saved state never pays twice in one day: a stored cycle position outside the list is
// taken modulo its length; a stored date later than today (the clock was moved back) keeps the
// panel closed until that day has passed, with a warning; an empty list shows no panel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"

namespace platform {
class Sprite;
class Image;
class Text;
class Button;
class ScrollRect;
}

namespace game {

class GameItem;
class PauseGame;

// One bonus of the authored cycle.
struct DailyBonus {
    std::shared_ptr<Sprite> Icon;           // a bonus not yet received in this cycle
    std::shared_ptr<Sprite> ReceivedIcon;   // one already received
    int Money = 0;
    int Gems = 0;
    Ref<GameItem> Item;
};

// A bonus's button in the list; a press selects it.
class DailyBonusUIButton : public Behaviour {
    COMPONENT(DailyBonusUIButton)
public:
    int BonusID = 0;   // its index in the manager's Bonuses
    Ref<::platform::Image> Image;

    void OnClick();
};

// One reward line of the selected bonus.
class BonusInfoPrimitive : public Behaviour {
    COMPONENT(BonusInfoPrimitive)
public:
    Ref<Image> IconImage;
    Ref<Text> InfoText;
};

// A reward line to show: its text and icon.
struct BonusInfoLine {
    std::string text;
    std::shared_ptr<Sprite> icon;
};

// An older panel of the same kind: showing clears its container and shows nothing else.
class BonusInfoPanelManager : public Behaviour {
    COMPONENT(BonusInfoPanelManager)
public:
    Ref<GameObject> InfoPrimitivePrefab;
    Ref<Button> GetBonusButton;
    Ref<Transform> ContentContainer;

    static BonusInfoPanelManager* instance();   // stored, else found in the scene
    void Awake() override;
    void OnDestroy() override;
    void ShowInfo(const std::vector<BonusInfoLine>& output, bool isAvailable);

private:
    static inline Ref<BonusInfoPanelManager> instance_;
};

class DailyBonusesManager : public Behaviour {
    COMPONENT(DailyBonusesManager)
public:
    static constexpr const char* currentBonusIndexKey = "BonusIndex";
    static constexpr const char* bonusReceivingTimeKey = "BonusReceiving";
    static constexpr float NewDayCheckPeriod = 1.0f;   // seconds of unscaled time between checks in play

    DailyBonusesManager() = default;
    // A copy has the authored values; it reads the saved state when it wakes.
    DailyBonusesManager(const DailyBonusesManager& other)
        : Behaviour(other), Bonuses(other.Bonuses), BonusListRect(other.BonusListRect), EmptyBonus(other.EmptyBonus),
          InfoPrimitivePrefab(other.InfoPrimitivePrefab), GetBonusButton(other.GetBonusButton),
          ContentContainer(other.ContentContainer) {}

    // editor values
    std::vector<DailyBonus> Bonuses;     // in cycle order
    Ref<ScrollRect> BonusListRect;       // its content holds one button per bonus; its parent is the panel
    Ref<GameObject> EmptyBonus;          // template of a bonus button
    Ref<GameObject> InfoPrimitivePrefab; // pooled template of a reward line
    Ref<Button> GetBonusButton;
    Ref<Transform> ContentContainer;     // parent of the reward lines

    // The stored instance, else the one found in the scene; none without one.
    static DailyBonusesManager* Instance();

    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Reads the cycle position and the date of the last taking; works once (the component's
    // waking and the shop's start-up both call it).
    void Init();
    // A new calendar day has begun since the last taking.
    bool SomeBonusAvailable() const;
    // Shows the panel with the list and pauses the game (nothing with an empty list).
    void ShowBonusesPanel();
    // Hides the panel and resumes the game.
    void HideBonusesPanel();
    // The take button: pays today's bonus, moves the cycle on, stores it and today's date,
    // closes the panel. Refused (the panel closes, nothing is paid) when today's bonus was taken.
    void ProceedCurrentBonus();
    void SelectBonusUIButton(DailyBonusUIButton* button);
    // Today's bonus (none with an empty list).
    const DailyBonus* GetTodayBonus() const;
    // Money, gems and the item of a bonus to the player.
    void ProceedBonus(const DailyBonus& bonus);
    void GenerateBonusList();
    DailyBonusUIButton* BonusButtonByIndex(int index) const;
    void ShowBonusInfo(int bonusID);
    void ShowBonusReward(const std::vector<BonusInfoLine>& output, bool isAvailable);
    void ClearRewardContainer();

    // ---- state (read by tests and tools) ----
    bool inited() const { return inited_; }
    bool PanelShown() const;
    int currentBonusIndex() const { return currentBonusIndex_; }
    int todayBonusIndex() const { return todayBonusIndex_; }
    int64_t bonusReceivingTime() const { return bonusReceivingTime_; }
    DailyBonusUIButton* currentSelected() const { return currentSelected_.get(); }
    const std::vector<Ref<BonusInfoPrimitive>>& RewardLines() const { return rewardLines_; }

private:
    // The list's index of a stored cycle position: modulo the list's length.
    int WrapIndex(int index) const;
    GameObject* Panel() const;

    int currentBonusIndex_ = 0;
    int todayBonusIndex_ = 0;
    int64_t bonusReceivingTime_ = 0;
    Ref<DailyBonusUIButton> currentSelected_;
    Ref<PauseGame> pauseGame_;
    std::vector<Ref<DailyBonusUIButton>> buttons_;
    std::vector<Ref<BonusInfoPrimitive>> rewardLines_;
    float newDayCheckIn_ = NewDayCheckPeriod;
    bool inited_ = false;
    static inline Ref<DailyBonusesManager> instance_;
};

} // namespace game
