/*
 * Shows the privacy dialog and holds the music muted until the player accepts. Awake hides the
 * panel, Start either shows it or switches the object off, and Confirm stores the acceptance and
 * hands over to BehaviorOnAccept, which ends the dialog. The mute lives in the shared
 * SoundManager, so mutedMusic_ records whether this dialog still has to undo it.
 */
#include "ads_bridge/privacy/privacy_view_controller.h"

#include <map>

#include "ads_bridge/privacy/page_links.h"
#include "core/saved_data/base_profile.h"
#include "core/sound/sound_manager.h"

namespace game {

METHODS(PrivacyViewController, {"Confirm", &PrivacyViewController::Confirm},
        {"OpenLink", &PrivacyViewController::OpenLink}, {"testtext", &PrivacyViewController::testtext});

// Hidden first, so the panel is not seen before Start has read the profile.
void PrivacyViewController::Awake() { ShowPanel(false); }

void PrivacyViewController::Start() {
    const bool confirmed = BaseProfile::ResolveValue<bool>(ConfirmedKey, false);
    const bool benchmarked = BaseProfile::ResolveValue<bool>("PerformanceDetected", false);
    // Without the benchmark flag the dialog is put off, not skipped: nothing is stored, so a later
    // load of the menu checks again.
    if (!confirmed && benchmarked) {
        MuteMusic();
        ShowPanel(true);
        Debug::Log("PrivacyViewController: the privacy dialog is shown");
    } else {
        gameObject()->SetActive(false);
    }
}

void PrivacyViewController::OnDestroy() {
    StopAllCoroutines();
    // Covers a dialog destroyed before it finished, which would otherwise leave the music muted. A
    // dialog that muted nothing leaves the setting alone.
    if (mutedMusic_) UnmuteMusic();
}

void PrivacyViewController::ShowPanel(bool value) {
    if (!m_CanvasGroup) return;
    m_CanvasGroup->alpha = value ? 1.0f : 0.0f;
    m_CanvasGroup->interactable = value;
}

void PrivacyViewController::Confirm() {
    // Stored before the sound plays, so leaving during the sound does not lose the acceptance.
    BaseProfile::StoreValue<bool>(true, ConfirmedKey);
    // Hides the panel and blocks further input while the object itself stays active for the
    // coroutine.
    ShowPanel(false);
    Debug::Log("PrivacyViewController: the privacy terms were accepted");
    StartCoroutine(BehaviorOnAccept());
}

Routine PrivacyViewController::BehaviorOnAccept() {
    SoundManager::PlaySoundAtPosition(m_AcceptSound, transform()->position(), SoundManager::SoundType::Sound);
    // Waits in real time, so a paused time scale does not hold it up; without a sound the wait is
    // 0. The music returns after the sound has ended.
    co_await WaitForSecondsRealtime(m_AcceptSound ? m_AcceptSound->length() : 0.0f);
    UnmuteMusic();
    gameObject()->SetActive(false);
}

void PrivacyViewController::OpenLink() { page_links::Open("PrivacyViewController", m_Link); }

void PrivacyViewController::MuteMusic() {
    SoundManager::instance().set_MusicMuted(true);
    mutedMusic_ = true;
}

void PrivacyViewController::UnmuteMusic() {
    SoundManager::instance().set_MusicMuted(false);
    mutedMusic_ = false;
}

void PrivacyViewController::testtext() {
    static const std::map<std::string, std::string> chinese = {
        {"Sound", "音效"},         {"QUALITY", "画质"},     {"VIEW DISTENCE", "距离"},
        {"TRAFFIC DENSITY", "交通密度"}, {"QUESTS", "任务"},   {"YOU DON'T HAVE QUESTS", "你没有任务"},
        {"LEVEL", "等级"},         {"SKILL POINTS:", "技能点数"}, {"HEALTH", "生命值"},
        {"HEALTH REGEN", "生命恢复"}, {"STAMINA", "耐力"},    {"Achiev Ments", "成就"},
        {"Crowbar", "撬棍"},       {"DAMAGE", "伤害"}};
    GameObject* root = GameObject::Find("UI/Canvas");
    if (!root) return;
    // true takes in inactive children too. Texts are matched whole and by case: "HEALTH" is
    // replaced, "Health" stays.
    auto texts = root->GetComponentsInChildren<Text>(true);
    Debug::Log("PrivacyViewController: " + std::to_string(root->transform()->childCount()) + " objects under the canvas");
    for (Text* text : texts) {
        auto it = chinese.find(text->text);
        if (it != chinese.end()) text->text = it->second;
    }
}

} // namespace game
