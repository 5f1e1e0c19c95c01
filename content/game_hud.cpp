#include "content/game_hud.h"

#include <string>

#include "combat/combos/combo_manager.h"
#include "combat/weapons/weapon_controller.h"
#include "content/ui_kit.h"
#include "ui/hud/choose_weapon_panel.h"
#include "ui/hud/danger_indicator.h"
#include "ui/hud/ui_game.h"
#include "ui/hud/ui_weapon_helper.h"

namespace content {

using namespace game;

GameObject* BuildGameHud(Scene& scene, WeaponController& heroHolder) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    auto* hud = canvas->AddComponent<UIGame>();

    GameObject* game = canvas->transform()->Find("Game") ? canvas->transform()->Find("Game")->gameObject()
                                                          : ui_kit::Panel("Game", canvas->transform());
    heroHolder.AmmoText = ui_kit::Label("AmmoText", game->transform(), "", Vector2(1, 1), Vector2(-160, -60),
                                        Vector2(240, 60), 36);
    heroHolder.WeaponImage =
        ui_kit::Element("WeaponImage", game->transform(), Vector2(1, 1), Vector2(-160, -140), Vector2(160, 80))
            ->AddComponent<Image>();

    // The warning strip across the top of the screen (too high, drowning), hidden until a
    // warning comes; it pulses while shown.
    GameObject* dangerRoot = ui_kit::Element("DangerIndicator", game->transform(), Vector2(0.5f, 1), Vector2(0, -200),
                                             Vector2(900, 90));
    auto* danger = dangerRoot->AddComponent<DangerIndicator>();
    GameObject* dangerPanel = ui_kit::Panel("Panel", dangerRoot->transform());
    auto* dangerImage = dangerPanel->AddComponent<Image>();
    dangerImage->color = Color(0.8f, 0.1f, 0.1f, 0.6f);
    dangerImage->raycastTarget = false;   // taps go through to the controls
    danger->Panel = dangerPanel;
    danger->Text = ui_kit::Label("Text", dangerPanel->transform(), "", Vector2(0.5f, 0.5f), Vector2(0, 0),
                                 Vector2(880, 80), 40);
    danger->Text->raycastTarget = false;

    // The kill-combo meter under the ammunition: "X3 COMBO with RPG" and the time left, shown
    // while a combo runs; the scene's combo manager drives it.
    GameObject* comboPanel = ui_kit::Element("ComboPanel", game->transform(), Vector2(1, 1), Vector2(-200, -320),
                                             Vector2(360, 110));
    auto* combos = GameObject::Create("ComboManager")->AddComponent<ComboManager>();
    combos->ComboPanel = comboPanel->transform();
    combos->ComboMeterText = ui_kit::Label("ComboText", comboPanel->transform(), "", Vector2(0.5f, 1), Vector2(0, -30),
                                           Vector2(340, 50), 32);
    combos->ComboMeterText->raycastTarget = false;
    combos->ComboMeterSlider = ui_kit::MakeSlider("ComboTimer", comboPanel->transform(), Vector2(0.5f, 0),
                                                  Vector2(0, 25), 0.0f, 1.0f);
    combos->ComboMeterSlider->set_interactable(false);

    GameObject* panel = ui_kit::Panel("WeaponPanel", canvas->transform());
    auto* choice = game->AddComponent<ChooseWeaponPanel>();
    choice->Panel = panel;
    ui_kit::MakeButton("Weapon", game->transform(), "WEAPON", Vector2(1, 1), Vector2(-160, -220), choice, "OpenPanel");
    ui_kit::MakeButton("Pause", game->transform(), "II", Vector2(0, 1), Vector2(100, -60), hud, "Pause");

    const int slots = heroHolder.WeaponSet.Count();
    for (int i = 0; i < slots; ++i) {
        Button* button = ui_kit::MakeButton("Slot" + std::to_string(i), panel->transform(), "", Vector2(0.5f, 0.5f),
                                            Vector2(-500.0f + 200.0f * static_cast<float>(i), 0), nullptr);
        button->GetComponent<RectTransform>()->set_sizeDelta(Vector2(180, 80));
        auto* slot = button->gameObject()->AddComponent<UIWeaponHelper>();
        slot->RelatedSlotIndex = i;
        slot->WeaponIcon = ui_kit::Element("Icon", button->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0),
                                           Vector2(120, 60))->AddComponent<Image>();
        slot->WaterMark = ui_kit::Element("WaterMark", button->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0),
                                          Vector2(120, 60));
        button->onClick.AddPersistentListener(slot, "OnClick");
    }
    ui_kit::MakeButton("Close", panel->transform(), "X", Vector2(1, 1), Vector2(-80, -80), choice, "ClosePanel");
    panel->SetActive(false);
    return panel;
}

} // namespace content
