/*
 * Passes a hero template to the PlayerManager or asks it to reset, and separately fills holder
 * objects with copies that it remembers for later deletion.
 */
#include "character/hero/player_switch_test.h"

#include "character/hero/player_manager.h"

namespace game {

METHODS(PlayerSwitchTest, {"StartTest", &PlayerSwitchTest::StartTest}, {"StopTest", &PlayerSwitchTest::StopTest});
METHODS(PrefabsSetuper, {"SetMeUp", &PrefabsSetuper::SetMeUp}, {"DeleteLastCreated", &PrefabsSetuper::DeleteLastCreated});

void PlayerSwitchTest::StartTest() {
    if (PlayerManager* manager = PlayerManager::Instance()) manager->SwitchPlayer(NewPlayerPref.get());
}

void PlayerSwitchTest::StopTest() {
    if (PlayerManager* manager = PlayerManager::Instance()) manager->ResetPlayer();
}

void PrefabsSetuper::SetMeUp() {
    // Only the list is emptied: copies from an earlier call stay in the scene, and
    // DeleteLastCreated reaches just those of the latest call.
    lastCreated.clear();
    for (const Ref<Transform>& holder : Holders) {
        if (!holder) continue;
        GameObject* source = Prefab.get();
        if (auto* own = holder->GetComponent<PrefabHolder>(); own && own->Prefab) source = own->Prefab.get();
        if (!source) {
            Debug::LogWarning("PrefabsSetuper: holder " + holder->gameObject()->name + " has no template to copy");
            continue;
        }
        GameObject* copy = Instantiate(source, holder->position(), holder->rotation(), holder.get());
        copy->SetActive(true);
        lastCreated.emplace_back(copy);
    }
}

void PrefabsSetuper::DeleteLastCreated() {
    for (const Ref<GameObject>& copy : lastCreated) {
        // A copy already destroyed elsewhere reads as null and is skipped.
        if (copy) Object::DestroyImmediate(copy.get());
    }
    lastCreated.clear();
}

} // namespace game
