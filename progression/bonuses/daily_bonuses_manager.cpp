/*
 * Offers one bonus per day from a repeating list, shows the list in a panel that pauses the game,
 * and pays the bonus when it is taken. Init restores the next index and the day of the last taking
 * from the profile; Start and a periodic check in Update open the panel when another day has come.
 * Selecting a button fills the reward lines, while ProceedCurrentBonus pays, moves the cycle on,
 * stores both values and closes the panel. todayBonusIndex_ is the bonus on offer and
 * currentBonusIndex_ the next one due, so they differ after a taking until a new day is noticed.
 */
#include "progression/bonuses/daily_bonuses_manager.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "ads_bridge/ads/ads_controller.h"
#include "ads_bridge/rewards/free_money_manager.h"
#include "core/pool/pool_or_none.h"
#include "core/saved_data/base_profile.h"
#include "core/updates/gameplay_utils.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progression/items/game_item.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/powerups/time_manager.h"
#include "ui/hud/ui_game.h"
#include "ui/shop/shop_manager.h"

namespace game {

METHODS(DailyBonusUIButton, {"OnClick", &DailyBonusUIButton::OnClick});
METHODS(DailyBonusesManager, {"ProceedCurrentBonus", &DailyBonusesManager::ProceedCurrentBonus},
        {"ShowBonusesPanel", &DailyBonusesManager::ShowBonusesPanel},
        {"HideBonusesPanel", &DailyBonusesManager::HideBonusesPanel});

namespace {

// a + b, clamped to the range of a stored value.
int AddClamped(int a, int b) {
    // The sum is made in 64 bits, where two ints cannot overflow, and then cut back: INT_MAX + 1
    // stays INT_MAX instead of wrapping to a negative balance.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

std::string DateText(int64_t fileTime) {
    const std::optional<DateTime> date = Clock::FromFileTime(fileTime);
    // A time that cannot be converted to a date is printed as its raw number, so the log line
    // still says something.
    return date ? date->ToString("yyyy-MM-dd") : std::to_string(fileTime);
}

// What a bonus holds, for the log.
std::string Contents(const DailyBonus& bonus) {
    std::string text = std::to_string(bonus.Gems) + " gems, " + std::to_string(bonus.Money) + " money";
    if (const GameItem* item = bonus.Item.get()) text += ", " + item->ShopVariables.Name;
    return text;
}

} // namespace

// ---------------------------------------------------------------- buttons and older panel

void DailyBonusUIButton::OnClick() {
    // The button hands itself over and keeps no selection state; the manager enlarges it and shows
    // its contents.
    if (DailyBonusesManager* manager = DailyBonusesManager::Instance()) manager->SelectBonusUIButton(this);
}

BonusInfoPanelManager* BonusInfoPanelManager::instance() {
    // Covers a call made before Awake has set the instance, or after an earlier instance was
    // destroyed.
    if (!instance_) instance_ = FindObjectOfType<BonusInfoPanelManager>();
    return instance_.get();
}

void BonusInfoPanelManager::Awake() { instance_ = this; }

void BonusInfoPanelManager::OnDestroy() {
    // The reference is cleared just when it still points here, so destroying an old panel does not
    // drop a newer one.
    if (instance_.get() == this) instance_ = nullptr;
}

void BonusInfoPanelManager::ShowInfo(const std::vector<BonusInfoLine>&, bool) {
    Transform* container = ContentContainer.get();
    if (!container) return;
    // Going from the last child to the first keeps the remaining indices valid even if a destroyed
    // child leaves the list.
    for (int i = container->childCount() - 1; i >= 0; --i) Object::Destroy(container->GetChild(i)->gameObject());
}

// ---------------------------------------------------------------- the manager

DailyBonusesManager* DailyBonusesManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<DailyBonusesManager>();
    return instance_.get();
}

void DailyBonusesManager::Awake() {
    instance_ = this;
    // The state is restored in Awake because Start already asks whether a bonus is due.
    Init();
}

void DailyBonusesManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void DailyBonusesManager::Init() {
    // Init is also called from ProceedCurrentBonus, so a repeat must not reload the stored values
    // over the current ones.
    if (inited_) return;
    inited_ = true;
    const int stored = BaseProfile::ResolveValue<int>(currentBonusIndexKey, 0);
    // The stored index may come from a longer list, so it is wrapped into the present one. Both
    // indices start equal: the next bonus due is the one on offer.
    currentBonusIndex_ = todayBonusIndex_ = WrapIndex(stored);
    if (!Bonuses.empty() && currentBonusIndex_ != stored)
        Debug::LogWarning("DailyBonusesManager: the stored bonus index " + std::to_string(stored) + " is outside the " +
                          std::to_string(Bonuses.size()) + " bonuses; bonus " + std::to_string(currentBonusIndex_) +
                          " is next");
    // Without a stored time the value is 0, which stands for no bonus taken yet.
    bonusReceivingTime_ = BaseProfile::ResolveValue<int64_t>(bonusReceivingTimeKey, 0);
    const std::optional<DateTime> taken = Clock::FromFileTime(bonusReceivingTime_);
    // Whole dates are compared, so a time later on the same day raises no warning.
    if (taken && taken->Date() > Clock::Now().Date())
        Debug::LogWarning("DailyBonusesManager: the last bonus was taken on " + DateText(bonusReceivingTime_) +
                          ", after today (was the clock moved back?); the next one waits until that day has passed");
    pauseGame_ = GetComponent<PauseGame>();
}

int DailyBonusesManager::WrapIndex(int index) const {
    const int count = static_cast<int>(Bonuses.size());
    // An empty list returns 0 here, since the remainder below would divide by zero.
    if (count == 0) return 0;
    const int wrapped = index % count;
    // The remainder keeps the sign of the index in C++, so negatives need the count added. With 7
    // bonuses, 7 gives 0, 9 gives 2 and -1 gives 6.
    return wrapped < 0 ? wrapped + count : wrapped;
}

void DailyBonusesManager::Start() {
    if (inited_ && SomeBonusAvailable()) ShowBonusesPanel();
}

void DailyBonusesManager::Update() {
    // A day that begins while the game runs is greeted too, once the game is not paused.
    newDayCheckIn_ -= Time::unscaledDeltaTime;
    // The countdown uses unscaled time and so goes on during a pause, and the day check runs once
    // per period instead of once per frame.
    if (newDayCheckIn_ > 0.0f) return;
    newDayCheckIn_ = NewDayCheckPeriod;
    // If a condition fails, the next try comes a full period later. A panel closed without taking
    // the bonus opens again through this check, because the bonus is still due.
    if (!inited_ || Bonuses.empty() || PanelShown() || GameplayUtils::OnPause() || !SomeBonusAvailable()) return;
    // The cycle has moved on since the scene started.
    todayBonusIndex_ = currentBonusIndex_;
    Debug::Log("DailyBonusesManager: a new day has begun (" + Clock::Now().ToString("yyyy-MM-dd") + ")");
    ShowBonusesPanel();
}

bool DailyBonusesManager::SomeBonusAvailable() const { return TimeManager::AnotherDay(bonusReceivingTime_); }

GameObject* DailyBonusesManager::Panel() const {
    // The panel is the parent of the scroll list, not a field of its own, so moving the list in
    // the hierarchy changes what is shown and hidden.
    const ScrollRect* list = BonusListRect.get();
    Transform* parent = list ? list->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

bool DailyBonusesManager::PanelShown() const {
    const GameObject* panel = Panel();
    return panel && panel->activeSelf();
}

const DailyBonus* DailyBonusesManager::GetTodayBonus() const {
    // Callers must be ready for null when there are no bonuses. Otherwise the pointer goes into
    // Bonuses and holds until that list changes.
    if (Bonuses.empty()) return nullptr;
    return &Bonuses[static_cast<std::size_t>(WrapIndex(todayBonusIndex_))];
}

// ---------------------------------------------------------------- the panel

void DailyBonusesManager::ShowBonusesPanel() {
    // Nothing to offer: no panel, and the game is not paused.
    if (Bonuses.empty()) return;
    if (GameObject* panel = Panel()) panel->SetActive(true);
    else Debug::LogWarning("DailyBonusesManager: no panel (the bonus list has no parent)");
    GenerateBonusList();
    // The PauseGame component is preferred when the object has one. The direct pause is skipped if
    // the game is already paused.
    if (PauseGame* pause = pauseGame_.get()) pause->SetGamePause();
    else if (!GameplayUtils::OnPause()) GameplayUtils::PauseGame();
    if (FreeMoneyManager::gemsgems == 3 || FreeMoneyManager::gemsgems == 4) {
        if (AdsController* ads = AdsController::Instance()) ads->InterstitialPlay(0);
    }
    // GetTodayBonus may be dereferenced because the empty list has returned above. The log counts
    // from one, so index 0 reads as bonus 1.
    Debug::Log("DailyBonusesManager: daily bonus " + std::to_string(todayBonusIndex_ + 1) + " of " +
               std::to_string(Bonuses.size()) + " waits: " + Contents(*GetTodayBonus()));
}

void DailyBonusesManager::HideBonusesPanel() {
    if (GameObject* panel = Panel()) panel->SetActive(false);
    // Mirrors the choice made when the panel was shown, so the pause is lifted by the same means
    // that set it.
    if (PauseGame* pause = pauseGame_.get()) pause->SetGameUnPause();
    else if (GameplayUtils::OnPause()) GameplayUtils::ResumeGame();
}

void DailyBonusesManager::GenerateBonusList() {
    ScrollRect* list = BonusListRect.get();
    // A missing list or content becomes null here and is handled once, after the old buttons have
    // been removed.
    Transform* content = list && list->content ? static_cast<Transform*>(list->content.get()) : nullptr;
    // The buttons of an earlier showing in this scene go first.
    for (const Ref<DailyBonusUIButton>& old : buttons_)
        if (DailyBonusUIButton* button = old.get()) Object::Destroy(button->gameObject());
    buttons_.clear();
    // The selection pointed at one of the buttons just destroyed, so it is dropped before new ones
    // are made.
    currentSelected_ = nullptr;
    if (!content || !EmptyBonus) {
        Debug::LogWarning("DailyBonusesManager: no bonus list or button template; the bonuses are not listed");
        return;
    }
    for (std::size_t i = 0; i < Bonuses.size(); ++i) {
        GameObject* copy = Instantiate(EmptyBonus.get(), content, false);
        copy->transform()->set_localScale(Vector3::one);
        auto* button = copy->GetComponent<DailyBonusUIButton>();
        // A template without the button component gets one, since BonusID is needed to link a
        // click to its bonus.
        if (!button) button = copy->AddComponent<DailyBonusUIButton>();
        button->BonusID = static_cast<int>(i);
        // Bonuses before the next one due count as received in this cycle: with index 3, entries 0
        // to 2 show the received icon and entry 3 its normal one.
        if (Image* image = button->Image.get())
            image->sprite = static_cast<int>(i) < currentBonusIndex_ ? Bonuses[i].ReceivedIcon : Bonuses[i].Icon;
        buttons_.emplace_back(button);
    }
    // Selecting the due bonus enlarges its button and fills the reward lines as well, so the panel
    // opens with details shown.
    if (DailyBonusUIButton* current = BonusButtonByIndex(currentBonusIndex_)) SelectBonusUIButton(current);
}

DailyBonusUIButton* DailyBonusesManager::BonusButtonByIndex(int index) const {
    // The match is by BonusID and not by position, and entries whose button is gone are skipped.
    for (const Ref<DailyBonusUIButton>& button : buttons_)
        if (button && button->BonusID == index) return button.get();
    return nullptr;
}

void DailyBonusesManager::SelectBonusUIButton(DailyBonusUIButton* button) {
    if (!button) return;
    // The old button shrinks before the new one grows; in the other order, pressing the selected
    // button again would leave it at normal size.
    if (DailyBonusUIButton* previous = currentSelected_.get()) previous->transform()->set_localScale(Vector3::one);
    button->transform()->set_localScale(Vector3(1.3f, 1.3f, 1.0f));
    currentSelected_ = button;
    ShowBonusInfo(button->BonusID);
}

void DailyBonusesManager::ShowBonusInfo(int bonusID) {
    // An ID outside the list leaves the lines already shown untouched.
    if (bonusID < 0 || bonusID >= static_cast<int>(Bonuses.size())) return;
    const DailyBonus& bonus = Bonuses[static_cast<std::size_t>(bonusID)];
    std::vector<BonusInfoLine> lines;
    // The shop's icons of its two currencies.
    if (bonus.Gems != 0) lines.push_back({"宝石: " + std::to_string(bonus.Gems), Resources::Load<Sprite>("UI/Icons/gems")});
    if (bonus.Money != 0)
        lines.push_back({"金钱: " + std::to_string(bonus.Money), Resources::Load<Sprite>("UI/Icons/money")});
    if (const GameItem* item = bonus.Item.get()) lines.push_back({item->ShopVariables.Name, item->ShopVariables.ItemIcon});
    ShowBonusReward(lines, false);
}

void DailyBonusesManager::ClearRewardContainer() {
    PoolManager* pool = PoolOrNone();
    for (const Ref<BonusInfoPrimitive>& line : rewardLines_) {
        BonusInfoPrimitive* live = line.get();
        if (!live) continue;
        // The pool is tried first so that the line can be used again; without a pool, or when it
        // refuses the object, the line is destroyed.
        if (!pool || !pool->ReturnToPool(live->gameObject())) Object::Destroy(live->gameObject());
    }
    rewardLines_.clear();
}

void DailyBonusesManager::ShowBonusReward(const std::vector<BonusInfoLine>& output, bool) {
    // Old lines go before the empty check, so a bonus with nothing in it leaves an empty container
    // and not the previous bonus's rewards.
    ClearRewardContainer();
    if (output.empty()) return;
    PoolManager* pool = PoolOrNone();
    if (!pool || !InfoPrimitivePrefab || !ContentContainer) {
        Debug::LogWarning("DailyBonusesManager: no pool, reward line template or container; the rewards are not shown");
        return;
    }
    for (const BonusInfoLine& line : output) {
        GameObject* copy = pool->GetFromPool(InfoPrimitivePrefab.get());
        if (!copy) continue;
        // Parenting without keeping the world position lets the container place the line, and the
        // scale is then reset because a pooled copy may carry an old one.
        copy->transform()->SetParent(ContentContainer.get(), false);
        copy->transform()->set_localScale(Vector3::one);
        auto* primitive = copy->GetComponent<BonusInfoPrimitive>();
        if (!primitive) continue;
        if (Text* text = primitive->InfoText.get()) text->text = line.text;
        if (Image* icon = primitive->IconImage.get()) icon->sprite = line.icon;
        // Kept so that ClearRewardContainer can find the line again at the next selection.
        rewardLines_.emplace_back(primitive);
    }
}

// ---------------------------------------------------------------- taking

void DailyBonusesManager::ProceedBonus(const DailyBonus& bonus) {
    // Both balances are clamped on the way in, so a large bonus stops at the limit; an item, if
    // there is one, goes through the shop.
    PlayerInfoManager::set_Money(AddClamped(PlayerInfoManager::Money(), bonus.Money));
    PlayerInfoManager::set_Gems(AddClamped(PlayerInfoManager::Gems(), bonus.Gems));
    if (GameItem* item = bonus.Item.get()) ShopManager::Give(item, false);
}

void DailyBonusesManager::ProceedCurrentBonus() {
    // Makes sure the stored day and index are loaded before they are judged, even if the call
    // comes before Awake.
    Init();
    if (Bonuses.empty()) {
        HideBonusesPanel();
        return;
    }
    if (!SomeBonusAvailable()) {
        // Two takings in one day (a second press, a clock moved back): the first one stands.
        Debug::LogWarning("DailyBonusesManager: today's bonus was taken already; nothing more is paid before tomorrow");
        HideBonusesPanel();
        return;
    }
    // The bonus on offer is paid, which is the one the panel logged when it opened.
    const int today = WrapIndex(todayBonusIndex_);
    const DailyBonus& bonus = Bonuses[static_cast<std::size_t>(today)];
    ProceedBonus(bonus);
    // After the last bonus the cycle starts over: with 7 bonuses, taking index 6 gives 7, which
    // becomes 0.
    currentBonusIndex_ = today + 1;
    if (currentBonusIndex_ >= static_cast<int>(Bonuses.size())) currentBonusIndex_ = 0;
    // Today's midnight is kept instead of the exact moment, so availability depends on the
    // calendar day and not on 24 hours having passed.
    bonusReceivingTime_ = TimeManager::TodayMidnight();
    // Both values are stored together: the index says which bonus comes next, the time says when.
    // Losing the time would let the same day pay again after a restart.
    BaseProfile::StoreValue<int>(currentBonusIndex_, currentBonusIndexKey);
    BaseProfile::StoreValue<int64_t>(bonusReceivingTime_, bonusReceivingTimeKey);
    Debug::Log("DailyBonusesManager: daily bonus " + std::to_string(today + 1) + " of " + std::to_string(Bonuses.size()) +
               " taken: " + Contents(bonus) + "; the next is bonus " + std::to_string(currentBonusIndex_ + 1));
    // Hiding comes last and also resumes the game, as on the two early exits above.
    HideBonusesPanel();
}

} // namespace game
