/*
 * Builds the message panel in the HUD and gives its log manager the line to copy and the place
 * where lines start.
 */
#include "content/hud_message_log.h"

#include "content/ui_kit.h"
#include "ui/hud/in_game_log_manager.h"

namespace content {

using namespace game;

void BuildHudMessageLog(Scene& scene) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    Transform* gameRoot = canvas->transform()->Find("Game");
    // An existing "Game" root is shared with the rest of the HUD; a second one would split it.
    GameObject* game = gameRoot ? gameRoot->gameObject() : ui_kit::Panel("Game", canvas->transform());

    GameObject* panel = ui_kit::Element("MessageLog", game->transform(), Vector2(0.5f, 1), Vector2(0, -200), Vector2(800, 400));
    // Inactive while it is put together, so the manager wakes only at the last line, with its
    // fields already set.
    panel->SetActive(false);
    auto* log = panel->AddComponent<InGameLogManager>();
    // The line template: a pooled copy carries each message.
    Text* sample = ui_kit::Label("MessageLine", panel->transform(), "", Vector2(0.5f, 1), Vector2(0, -40), Vector2(800, 60), 32);
    sample->gameObject()->SetActive(false);
    log->TextSample = sample;
    log->InGameLogPanel = panel;
    log->StartTextPosition = ui_kit::Element("StartTextPosition", panel->transform(), Vector2(0.5f, 1), Vector2(0, -40),
                                             Vector2(10, 10))->GetComponent<RectTransform>();
    panel->SetActive(true);
}

} // namespace content
