/*
 * Carries a ride from the entrance to the chosen station. GetInMetro starts the current station's
 * descent, whose normal end reaches DescentEnded and opens the panel. TapStation then picks a
 * terminus on the first tap and travels on a second tap of the same station, while ExitMetro
 * travels to the current station itself. InMetro stays true from GetInMetro until a station's
 * ExitMetroCallback, blocking a second descent meanwhile. Separately, a slow update hides the
 * get-in button once the hero is too far from the current station.
 */
#include "progression/metro/metro_manager.h"

#include <cmath>

#include "ads_bridge/ads/ads_manager.h"
#include "character/factions/factions_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "progression/metro/metro.h"
#include "progression/metro/metro_panel.h"
#include "ui/hud/ui_game.h"
#include "ui/map/mini_map.h"

namespace game {

METHODS(MetroManager, {"GetInMetro", &MetroManager::GetInMetro}, {"TakeTheSubway", &MetroManager::TakeTheSubway},
        {"ExitMetro", &MetroManager::ExitMetro}, {"CheckDistance", &MetroManager::CheckDistance});

MetroManager& MetroManager::Instance() {
    if (!instance_) throw Failure("Metro Manager not found");
    return *instance_;
}

void MetroManager::Awake() { instance_ = this; }

void MetroManager::Start() {
    PlayerManager* players = PlayerManager::Instance();
    if (players && players->Player) player = players->Player->transform();
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        getInButton = interactions->GetInMetroButton;
    slowUpdate = SlowUpdateProc([this] { CheckDistance(); }, SlowUpdateProcTime);
}

void MetroManager::FixedUpdate() { slowUpdate.ProceedOnFixedUpdate(); }

void MetroManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void MetroManager::RegisterMetro(Metro* m) {
    if (!m) return;
    // A station registering twice is kept once; the stations take themselves out again in their
    // OnDestroy.
    for (const Ref<Metro>& known : Metros)
        if (known.get() == m) return;
    Metros.emplace_back(m);
}

void MetroManager::CheckDistance() {
    Metro* current = CurrentMetro.get();
    Transform* hero = player.get();
    GameObject* button = getInButton.get();
    // An already hidden button ends the check before the distance is measured; this method only
    // hides the button and never shows it.
    if (!current || !hero || !button || !button->activeSelf()) return;
    if (Vector3::Distance(hero->position(), current->transform()->position()) > DistanceToDisableButton)
        button->SetActive(false);
}

void MetroManager::GetInMetro() {
    Metro* current = CurrentMetro.get();
    if (InMetro || !current) return;
    Ref<MetroManager> self = this;
    current->EnterInMetro([self] {
        if (self) self->DescentEnded();
    });
    InMetro = true;
}

void MetroManager::DescentEnded() {
    // One or two police stars are forgotten down in the metro; more are not.
    if (FactionsManager* factions = FactionsManager::TryInstance()) {
        // Half the relation's size, rounded down, is the star count: -5 gives 2.5 and so 2 stars,
        // while -1.5 gives 0.75 and so none.
        const int stars = static_cast<int>(std::fabs(factions->GetPlayerRelationsValue(Faction::Police)) * 0.5f);
        if (stars >= 1 && stars <= MaxCopStarsToLostAttention) {
            factions->ChangePlayerRelations(Faction::Police, 2.0f);
            factions->ChangePlayerRelations(Faction::Police, 2.0f);
            Debug::Log("Metro: the police lose track of the hero");
        }
    }
    if (MiniMap* map = MiniMap::Instance()) map->ChangeMapSize(true);
    AdsManager::ShowFullscreenAd();
    if (game::MetroPanel* panel = MetroPanel.get()) panel->Open();
    else Debug::LogWarning("MetroManager: no metro panel to choose a destination on");
}

void MetroManager::SetTerminus(Metro* metro) {
    TerminusMetro = metro;
    if (metro) Debug::Log("Metro: destination " + metro->gameObject()->name);
}

void MetroManager::TakeTheSubway() {
    Metro* terminus = TerminusMetro.get();
    if (!CurrentMetro || !terminus) return;
    if (UIGame* hud = UIGame::Instance()) hud->Resume();
    // Logged before the exit, because ExitFromMetro makes the terminus the current station and
    // both names would then be the same.
    Debug::Log("Metro: the train leaves " + CurrentMetro->gameObject()->name + " for " + terminus->gameObject()->name);
    terminus->ExitFromMetro();
}

void MetroManager::ExitMetro() {
    if (Metro* current = CurrentMetro.get()) {
        // Leaving without travelling is a ride to the same station, so the hero comes up through
        // the usual ascent.
        SetTerminus(current);
        TakeTheSubway();
    }
}

bool MetroManager::TapStation(Metro* station) {
    if (!InMetro || !station) return false;
    bool travelled = false;
    if (TerminusMetro.get() == station) {
        TakeTheSubway();
        travelled = true;
    } else {
        SetTerminus(station);
    }
    // Runs after either branch, so the panel sees the new choice, or no terminus at all once
    // ExitFromMetro has cleared it.
    if (game::MetroPanel* panel = MetroPanel.get()) panel->CheckSelected();
    return travelled;
}

} // namespace game
