/*
 * Four independent components that switch objects on and off, driven by enabling, by the hero's
 * vehicle state or by elapsed time.
 */
#include "ui/hud/show_hide_widgets.h"

#include "character/hero/player.h"
#include "character/hero/player_manager.h"

namespace game {

// Invoke finds Hide by name, so this entry and the string in Start must agree.
METHODS(loadingEnable, {"Hide", &loadingEnable::Hide});

void HintsHalper::OnEnable() {
    for (auto& tip : TipList)
        if (tip) tip->SetActive(false);
    if (TipList.empty()) return;
    // The upper bound is exclusive for integers: three tips give 0 to 2. Picking an empty entry
    // shows no hint.
    const int pick = Random::Range(0, static_cast<int>(TipList.size()));
    if (auto& tip = TipList[static_cast<std::size_t>(pick)]) tip->SetActive(true);
}

void HideMe::Update() {
    PlayerManager* players = PlayerManager::Instance();
    game::Player* hero = players ? players->Player.get() : nullptr;
    const bool driving = hero && hero->IsInVehicle();
    // Models are touched only when the driving state changes, not every frame.
    if (driving == isHiden) return;
    isHiden = driving;
    for (auto& model : Models)
        if (model) model->SetActive(!driving);
}

// Refills the countdown, so a panel hidden early starts with the full delay next time.
void TurnOffIn10sec::OnEnable() { left_ = timeDelay; }

void TurnOffIn10sec::Update() {
    left_ -= Time::deltaTime;
    if (left_ > 0.0f) return;
    left_ = timeDelay;
    gameObject()->SetActive(false);
}

void loadingEnable::Start() { Invoke("Hide", 2.0f); }
void loadingEnable::Hide() { gameObject()->SetActive(false); }

} // namespace game
