/*
 * Runs the metro map for as long as the panel is enabled. OnEnable stores the manager, pauses the
 * HUD and gives the stations' marks their metro sprite; OnDisable undoes this, and the stored
 * manager tells it that there is something to undo. In between, Update eases the destination
 * mark's size and colour, while CheckSelected repaints the marks from the manager's current and
 * destination stations.
 */
#include "progression/metro/metro_panel.h"

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/metro/metro.h"
#include "progression/metro/metro_manager.h"
#include "ui/hud/ui_game.h"
#include "ui/map/mark_for_mini_map.h"
#include "ui/map/mini_map.h"
#include "ui/menus/menu_panel_manager.h"

namespace game {

METHODS(MetroPanel, {"Open", &MetroPanel::Open}, {"CheckSelected", &MetroPanel::CheckSelected});

namespace {

// Gives null for an empty station reference as well as for a station without a mark, so callers
// need a single check.
MetroMarkForMiniMap* MarkOf(const Ref<Metro>& metro) { return metro ? metro->MetroMark.get() : nullptr; }

} // namespace

void MetroPanel::Awake() { instance_ = this; }

void MetroPanel::OnDestroy() {
    // A panel that woke later has already replaced the stored one and must stay registered.
    if (instance_.get() == this) instance_ = nullptr;
}

void MetroPanel::Open() {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    if (!hero || hero->IsDead()) return;
    player = hero->transform();
    // Without a menu manager or an animator the object is activated directly, so the map can still
    // be shown.
    if (MenuPanelManager* menu = MenuManager.get(); menu && MetroPaneleAnimator) menu->OpenPanel(MetroPaneleAnimator.get());
    else gameObject()->SetActive(true);
}

void MetroPanel::OnEnable() {
    MetroManager* metros = MetroManager::TryInstance();
    if (!metros) return;   // the scene's first wake of an inactive panel does nothing
    // From here on OnDisable will act; a panel enabled without a manager therefore never resumes a
    // HUD it did not pause.
    manager = metros;
    if (UIGame* hud = UIGame::Instance()) hud->Pause();
    for (const Ref<Metro>& metro : metros->Metros)
        if (MetroMarkForMiniMap* mark = MarkOf(metro)) mark->SetMetroSprite(MetroMapSprite);
    // Forgetting the animated station makes Pulse begin a fresh cycle for whichever destination it
    // finds next.
    animatedMetro = nullptr;
    timer = 0.0f;
    CheckSelected();
    Debug::Log("Metro: choose a station on the map");
}

void MetroPanel::OnDisable() {
    MetroManager* metros = manager.get();
    if (!metros) return;
    if (UIGame* hud = UIGame::Instance()) hud->Resume();
    for (const Ref<Metro>& metro : metros->Metros)
        if (MetroMarkForMiniMap* mark = MarkOf(metro)) mark->SetNormalSprite(MenuMapSprite);
    if (MiniMap* map = MiniMap::Instance()) map->ChangeMapSize(false);
    manager = nullptr;
    animatedMetro = nullptr;
}

void MetroPanel::CheckSelected() {
    // The fallback lets the marks be refreshed while the panel holds no manager, for example
    // before it is enabled.
    MetroManager* metros = manager ? manager.get() : MetroManager::TryInstance();
    if (!metros) return;
    for (const Ref<Metro>& metro : metros->Metros) {
        MetroMarkForMiniMap* mark = MarkOf(metro);
        if (!mark) continue;
        // The current station is tested first, so it shows as current even if it is also the
        // destination.
        if (metro.get() == metros->CurrentMetro.get()) mark->SetCurrent();
        else if (metro.get() == metros->TerminusMetro.get()) mark->Select();
        else mark->DisableSelected();
    }
}

void MetroPanel::Update() { Pulse(); }

void MetroPanel::Pulse() {
    MetroManager* metros = manager.get();
    Metro* terminus = metros ? metros->TerminusMetro.get() : nullptr;
    if (!terminus) return;
    // A new destination first puts the previous mark back to NormalScale, since the switch can
    // come in mid-pulse; the new mark starts moving on the next frame.
    if (terminus != animatedMetro.get()) {
        if (MetroMarkForMiniMap* previous = MarkOf(animatedMetro); previous && previous->Icon())
            previous->Icon()->transform()->set_localScale(Vector3::one * NormalScale);
        animatedMetro = terminus;
        timer = 0.0f;
        return;
    }
    MetroMarkForMiniMap* mark = terminus->MetroMark.get();
    GameObject* icon = mark ? mark->Icon() : nullptr;
    if (!icon) return;
    // The game is paused here: the pulse counts the fixed step's length every frame.
    const float step = Time::fixedDeltaTime;
    timer += step;
    const float period = AnimationSettings.timePerFrame;
    // With the default timePerFrame of 2, the mark heads for double size and StartColor while the
    // timer is under 1, then for NormalScale and EndColor until it reaches 2.
    const bool firstHalf = timer < period * 0.5f;
    if (auto* sprite = icon->GetComponent<SpriteRenderer>())
        sprite->color = Color::Lerp(sprite->color, firstHalf ? AnimationSettings.StartColor : AnimationSettings.EndColor, step * 8.0f);
    const Vector3 scale = icon->transform()->localScale();
    const Vector3 goal = Vector3::one * (NormalScale * (firstHalf ? AnimationSettings.Scale : 1.0f));
    // Each step covers a fraction of the remaining distance, so the size eases towards its goal: a
    // step of 0.02 closes 4% of the gap here and 16% for the colour.
    icon->transform()->set_localScale(Vector3::Lerp(scale, goal, step * 2.0f));
    if (timer >= period) timer = 0.0f;
}

} // namespace game
