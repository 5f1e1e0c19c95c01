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
    lastCreated.clear();
    if (!Prefab) return;
    for (const Ref<Transform>& holder : Holders) {
        if (!holder) continue;
        GameObject* copy = Instantiate(Prefab.get(), holder->position(), holder->rotation(), holder.get());
        copy->SetActive(true);
        lastCreated.emplace_back(copy);
    }
}

void PrefabsSetuper::DeleteLastCreated() {
    for (const Ref<GameObject>& copy : lastCreated) {
        if (copy) Object::DestroyImmediate(copy.get());
    }
    lastCreated.clear();
}

} // namespace game
