/*
 * Keeps an achievement's done flag, counter and target as one saved record under its name, and
 * carries out completion. The kinds advance the counter from game events and call AchievComplite,
 * which marks and saves the state before it shows the pop-up, plays the sound and gives the
 * reward. A missing pop-up, sound manager or reward panel is skipped, so the reward is still given
 * without them.
 */
#include "progression/achievements/achievement.h"

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/saved_data/base_profile.h"
#include "core/sound/point_sound_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/quests/qwest_complete_panel.h"

namespace game {

void Achievement::RegisterTypes() {
    // The function-local static runs its initialiser once, so the repeated calls from start-up,
    // saving and loading register the type a single time.
    static const bool registered = [] {
        Reflect::Struct<SaveLoadAchievmentStruct>("Achievement+SaveLoadAchievmentStruct")
            .Field("isDone", &SaveLoadAchievmentStruct::isDone)
            .Field("achiveCounter", &SaveLoadAchievmentStruct::achiveCounter)
            .Field("achiveTarget", &SaveLoadAchievmentStruct::achiveTarget);
        return true;
    }();
    (void)registered;
}

[[maybe_unused]] static const bool kAchievementTypesAtStart = (Achievement::RegisterTypes(), true);

void Achievement::SaveAchiev() {
    RegisterTypes();
    BaseProfile::StoreValue<SaveLoadAchievmentStruct>(achiveParams, achievementName);
}

void Achievement::LoadAchiev() {
    RegisterTypes();
    // The current state is the fallback for a missing record, so Init has to run first for a new
    // profile to keep its target.
    achiveParams = BaseProfile::ResolveValue<SaveLoadAchievmentStruct>(achievementName, achiveParams);
}

void Achievement::AchievComplite() {
    // This guard keeps a repeated call from giving the reward twice.
    if (achiveParams.isDone) return;
    achiveParams.isDone = true;
    GameEventManager* events = GameEventManager::TryInstance();
    if (events) std::erase_if(events->activeAchievements, [this](const Ref<Achievement>& a) { return a.get() == this; });
    // Saved after the flag is set, so the record says done; the call is virtual, so a kind's own
    // list is stored too.
    SaveAchiev();
    Debug::Log("Achievement \"" + achievementName + "\" completed");
    if (GameObject* popup = events ? events->achievmentUI.get() : nullptr) {
        popup->SetActive(true);
        if (Transform* picture = popup->transform()->Find("Picture")) {
            picture->gameObject()->SetActive(static_cast<bool>(achievementPicture));
            if (Image* image = picture->GetComponent<Image>()) image->sprite = achievementPicture;
        }
        if (Transform* name = popup->transform()->Find("AchevmentNameText"))
            if (Text* text = name->GetComponent<Text>()) text->text = achievementName;
    }
    PlayerManager* players = PlayerManager::Instance();
    // Without a hero the sound plays at the world origin.
    Player* hero = players ? players->Player.get() : nullptr;
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(hero ? hero->transform()->position() : Vector3::zero, TypeOfSound::GetAchievment, 0.0f);
    Rewards.GiveReward();
    if (QwestCompletePanel* panel = QwestCompletePanel::TryInstance()) panel->ShowCompletedQwestInfo("成就解锁", Rewards);
}

} // namespace game
