/*
 * Runs the pause menu's free-gems button, stamina doubling, upgrade points and luck draw on
 * counters kept in PlayerPrefs. Start creates the missing counters at once, reapplies an owned
 * stamina doubling, and schedules the button's set-up one second later. Host messages and button
 * handlers then raise a counter and pay through reward_values. The free-gems counter is shared
 * with FreeMoneyManager, and its offer mode decides whether the button is shown.
 */
#include "ads_bridge/rewards/pause_menu_offers.h"

#include "ads_bridge/ads/ads_controller.h"
#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/host/host_input.h"
#include "ads_bridge/rewards/free_money_manager.h"
#include "ads_bridge/rewards/reward_values.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/utils/local_date.h"

namespace game {

METHODS(PauseMenuOffers, {"testname2", &PauseMenuOffers::testname2},
        {"luckCreateButton", &PauseMenuOffers::luckCreateButton},
        {"sendEveryDayCount", &PauseMenuOffers::sendEveryDayCount},
        {"luckDrawHandler", &PauseMenuOffers::luckDrawHandler}, {"luckDrawMoreone", &PauseMenuOffers::luckDrawMoreone},
        {"addGems", &PauseMenuOffers::addGems}, {"addSpHandler", &PauseMenuOffers::addSpHandler},
        {"addStaminaHandler", &PauseMenuOffers::addStaminaHandlerByName},
        {"freeOnclick", &PauseMenuOffers::freeOnclick}, {"getPauseRoot", &PauseMenuOffers::getPauseRoot});

namespace {

// An existing value is left alone, so progress from earlier sessions survives each Start.
void CreateMissing(const std::string& key, int value) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}

void LegacyToast(const std::string& text) {
    if (AdsController* controller = AdsController::Instance()) controller->Toast(text);
}

// Replaces the first "{0}" only; a pattern without one comes back unchanged.
std::string Format(std::string pattern, const std::string& value) {
    const size_t at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

} // namespace

int PauseMenuOffers::PrizeGems(int id) {
    switch (id) {
        case 0: return 10;
        case 1: return 50;
        case 2: return 300;
        case 3: return 1000;
        case 4: return 100;
        case 5: return 20;
        default: return 0;
    }
}

std::string PauseMenuOffers::TodayKey(const std::string& what) {
    const std::string date = LocalDateKeyText();
    // With "freeGems" this gives the same key as FreeMoneyManager::TodayKey, so both classes count
    // the same claims; the two must be changed together.
    return date.substr(0, date.find(' ')) + what;
}

void PauseMenuOffers::Start() {
    Invoke("testname2", 1.0f);
    Invoke("luckCreateButton", 1.0f);
    initLuckDraw();
}

void PauseMenuOffers::DoubleStamina() {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    if (!hero) {
        Debug::LogWarning("PauseMenuOffers: no hero whose stamina to double");
        return;
    }
    const float doubled = hero->stats.stamina.Max * 2.0f;
    // Raises the maximum and fills it: 100 becomes 200 of 200. A second call on the same hero
    // would double again, so callers test "FreeStamina0" first.
    hero->stats.stamina.Setup(doubled, doubled);
}

void PauseMenuOffers::initLuckDraw() {
    CreateMissing("luckdrawcount", 0);
    CreateMissing("GiftPackage1", 0);
    CreateMissing(TodayKey("luckCount"), 0);
    CreateMissing(TodayKey("skillPointss"), 0);
    // Holds the number of videos still to watch. It starts at 1, and zero or less means the
    // doubling is owned.
    CreateMissing("FreeStamina0", 1);
    // The preference records only the ownership, so the doubling is applied to the hero again at
    // each Start.
    if (PlayerPrefs::GetInt("FreeStamina0", 1) <= 0) DoubleStamina();
}

void PauseMenuOffers::testname2() {
    // A running pulse is stopped first; otherwise a repeated call would leave two coroutines
    // changing one scale.
    if (anim_) StopCoroutine(anim_);
    anim_ = Coroutine();
    if (!button) {
        GameObject* root = GameObject::Find("UI/Canvas");
        // The parent is the canvas's first child, then the canvas itself, then none, depending on
        // what exists.
        GameObject* created = GameObject::Create("freeGemsButton", root && root->transform()->childCount() > 0
                                                                       ? root->transform()->GetChild(0)
                                                                       : (root ? root->transform() : nullptr));
        auto* rect = created->AddComponent<RectTransform>();
        // Centred, at 95% of the height: a 1920 by 1080 screen gives (960, 1026).
        rect->set_position(Vector3(0.5f * static_cast<float>(Screen::width), 0.95f * static_cast<float>(Screen::height), 0));
        created->AddComponent<Image>();
        auto* click = created->AddComponent<Button>();
        // The listener may outlive this component, so it holds a reference and tests it.
        Ref<PauseMenuOffers> self(this);
        click->onClick.AddListener([self] {
            if (self) self->freeOnclick();
        });
        created->transform()->set_localScale(Vector3(0.6f, 0.6f, 0.6f));
        button = created;
    }
    button->SetActive(true);
    if (AdsController* controller = AdsController::Find())
        if (auto* image = button->GetComponent<Image>()) image->sprite = controller->freeGemsSprite;
    const bool offered = FreeMoneyManager::OffersShown();
    // Ten claims made today through either class hide the button.
    if (PlayerPrefs::GetInt(TodayKey("freeGems"), 0) >= 10 && offered) button->SetActive(false);
    if (offered)
        anim_ = StartCoroutine(buttonAnim());
    else
        button->SetActive(false);
}

// Pulses the scale between about 0.5 and 0.6 for as long as the button exists. From 0.6 the first
// step reaches 0.605 and turns round; at 0.005 a frame, one sweep takes about twenty frames, so
// its speed follows the frame rate.
Routine PauseMenuOffers::buttonAnim() {
    float direction = 1.0f;
    for (;;) {
        if (!button) co_return;
        Transform* t = button->transform();
        const Vector3 s = t->localScale() + Vector3(1, 1, 1) * (ButtonPulseStep * direction);
        t->set_localScale(s);
        if (direction > 0.0f && s.x >= 0.6f) direction = -1.0f;
        if (direction < 0.0f && s.x <= 0.5f) direction = 1.0f;
        // Yields once per pass; without it the endless loop would never give control back.
        co_await NextFrame();
    }
}

void PauseMenuOffers::luckDrawHandler(std::string ID) {
    auto id = host_input::ParseAmount("PauseMenuOffers: luckDrawHandler", ID);
    if (!id) return;
    // An unknown ID pays 0 but still counts as a draw; ID 2 pays 300.
    const int prize = PrizeGems(*id);
    PlayerPrefs::SetInt("luckdrawcount", PlayerPrefs::GetInt("luckdrawcount", 0) + 1);
    reward_values::Add(PlayerInfoType::Gems, prize);
    const std::string today = TodayKey("luckCount");
    PlayerPrefs::SetInt(today, PlayerPrefs::GetInt(today, 0) + 1);
    // Must follow the write of "luckdrawcount", which it reads: the tenth draw then brings its
    // bonus immediately.
    sendLuckCount();
    // Kept for luckDrawMoreone, which shows the amount in a separate call.
    moneys = prize;
    Debug::Log("luck draw " + std::to_string(PlayerPrefs::GetInt("luckdrawcount", 0)) + ": prize " +
               std::to_string(*id) + " pays " + std::to_string(prize) + " gems");
}

void PauseMenuOffers::sendLuckCount() {
    // Uses the lifetime count, not the daily one. The test is "at least ten" and "GiftPackage1" is
    // set after paying, so the bonus comes once.
    if (PlayerPrefs::GetInt("luckdrawcount", 0) >= 10 && PlayerPrefs::GetInt("GiftPackage1", 0) == 0) {
        reward_values::Add(PlayerInfoType::Gems, 100);
        PlayerPrefs::SetInt("GiftPackage1", 1);
        Debug::Log("luck draw: the bonus of 100 gems for ten draws");
    }
}

void PauseMenuOffers::luckDrawMoreone() { LegacyToast(Format("恭喜你,抽奖获得{0}钻石!!!", std::to_string(moneys))); }

void PauseMenuOffers::addGems() {
    const std::string key = TodayKey("freeGems");
    CreateMissing(key, 0);
    const int count = PlayerPrefs::GetInt(key, 0) + 1;
    PlayerPrefs::SetInt(key, count);
    // The pay follows the shared count: after three claims in FreeMoneyManager, a claim here is
    // the fourth and pays 10 × 4 + 10 = 50.
    reward_values::Add(PlayerInfoType::Gems, 10LL * count + 10);
    if (count >= 10 && FreeMoneyManager::OffersShown() && button) button->SetActive(false);
}

void PauseMenuOffers::addSpHandler() {
    // The spelling of this key must match the one in initLuckDraw, or two separate counters would
    // arise.
    const std::string key = TodayKey("skillPointss");
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
    reward_values::Add(PlayerInfoType::UpgradePoints, 5);
    LegacyToast("已成功领取属性点！");
}

void PauseMenuOffers::addStaminaHandler(GameObject* btn) {
    ADManager* bridge = ADManager::instance();
    if (!bridge) {
        Debug::LogWarning("PauseMenuOffers: no host bridge to play the stamina video");
        return;
    }
    // An owned doubling ends here without a video, so the stamina is not doubled twice; the button
    // is null when the call comes by name.
    if (PlayerPrefs::GetInt("FreeStamina0", 1) <= 0) {
        Debug::Log("PauseMenuOffers: the stamina doubling is already owned");
        if (btn) btn->SetActive(false);
        return;
    }
    // Counted down and doubled only for a watched video, once per video.
    Ref<GameObject> pressed(btn);
    bridge->showVideo(
        [pressed] {
            // Read when the video ends, not when the button was pressed. A stored 3 becomes 2 and
            // only shows the remaining count; a stored 1 becomes 0 and goes on to the doubling.
            const int left = PlayerPrefs::GetInt("FreeStamina0", 1) - 1;
            // Saved before the doubling, so if no hero is present now, the next Start still
            // applies it.
            PlayerPrefs::SetInt("FreeStamina0", left);
            if (left > 0) {
                LegacyToast(Format("再观看{0}个视频，即可获得奖励!", std::to_string(left)));
                return;
            }
            LegacyToast("成功获得双倍体力奖励!");
            Debug::Log("PauseMenuOffers: the hero's stamina is doubled");
            if (ADManager* host = ADManager::instance()) host->androidToast("成功获得双倍体力奖励!");
            DoubleStamina();
            if (pressed) pressed->SetActive(false);
        },
        nullptr);
}

// A diagnostic: the log line repeats the name once for each match, inactive objects included, so
// it shows how many there are.
void PauseMenuOffers::getPauseRoot() {
    std::string names;
    for (RectTransform* rect : FindObjectsOfType<RectTransform>(true))
        if (rect->gameObject()->name == "Pause") names += " " + rect->gameObject()->name;
    Debug::Log("------getPauseRoot----------" + names);
}

} // namespace game
