#include "content/dev_tools.h"

#include "content/ui_kit.h"

#if CITY_DEV_BUILD
#include "character/debug/cheat_manager.h"
#include "character/debug/player_killer.h"
#endif

namespace content {

using namespace game;

#if CITY_DEV_BUILD
void BuildDevTools(Scene& scene) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    GameObject* tools = GameObject::Create("DevTools");
    tools->SetActive(false);   // woken with its links in place

    // The cheats in a column at the left edge, between the movement stick and the kill and
    // pause buttons, clear of the weapon panel's slots.
    auto* cheats = tools->AddComponent<CheatManager>();
    GameObject* panel = ui_kit::Element("CheatPanel", canvas->transform(), Vector2(0, 0.5f), Vector2(180, 100),
                                        Vector2(320, 460));
    const char* actions[] = {"AddExperience", "AddHealth", "ResetStamina", "AddMoney", "AddGems", "CompleteTask", "Teleport"};
    float y = 192.0f;
    for (const char* action : actions) {
        Button* button = ui_kit::MakeButton(action, panel->transform(), action, Vector2(0.5f, 0.5f), Vector2(0, y), cheats,
                                            action);
        button->GetComponent<RectTransform>()->set_sizeDelta(Vector2(300, 56));
        y -= 64.0f;
    }
    cheats->cheatPanel = panel;

    auto* killer = tools->AddComponent<PlayerKiller>();
    killer->KillButton = ui_kit::MakeButton("KillButton", canvas->transform(), "KILL", Vector2(0, 1), Vector2(180, -160),
                                            killer, "KillPlayer")
                             ->gameObject();
    tools->SetActive(true);
}
#else
void BuildDevTools(Scene&) {}
#endif

} // namespace content
