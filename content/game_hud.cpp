#include "content/game_hud.h"

#include <string>

#include "combat/combos/combo_manager.h"
#include "combat/weapons/weapon_controller.h"
#include "content/ui_kit.h"
#include "ui/hud/choose_weapon_panel.h"
#include "ui/hud/danger_indicator.h"
#include "ui/hud/ui_game.h"
#include "ui/hud/ui_weapon_helper.h"
#include "ui/language/language_manager.h"
#include "ui/menus/menu_panel_manager.h"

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

namespace {

// A full panel of the HUD, inactive until the panel manager opens it; its first text is its
// title, swapped to Chinese in a Chinese build.
GameObject* HudPanel(const std::string& name, Transform* canvas, const std::string& title, const std::string& chinese) {
    GameObject* panel = ui_kit::Panel(name, canvas);
    panel->AddComponent<Animator>()->set_runtimeAnimatorController(ui_kit::PanelController());
    Text* text = ui_kit::Label("Title", panel->transform(), title, Vector2(0.5f, 0.9f), Vector2(0, 0), Vector2(800, 100), 64);
    text->gameObject()->AddComponent<ItemTransalte>()->transstr = chinese;
    panel->SetActive(false);
    return panel;
}

Button* HudButton(const std::string& name, Transform* parent, const std::string& label, const std::string& chinese,
                  Vector2 anchor, Vector2 offset) {
    Button* button = ui_kit::MakeButton(name, parent, label, anchor, offset);
    if (Text* text = button->GetComponentInChildren<Text>(true))
        text->gameObject()->AddComponent<ItemTransalte>()->transstr = chinese;
    return button;
}

} // namespace

void BuildHudPanels(Scene& scene) {
    GameObject* canvas = ui_kit::FindCanvas(scene);
    auto* hud = canvas ? canvas->GetComponent<UIGame>() : nullptr;
    auto* panels = canvas ? canvas->GetComponent<MenuPanelManager>() : nullptr;
    Transform* gameRoot = canvas ? canvas->transform()->Find("Game") : nullptr;
    if (!hud || !panels || !gameRoot) {
        Debug::LogError("BuildHudPanels: the canvas lacks its HUD root, panel manager or \"Game\" panel");
        return;
    }
    Transform* c = canvas->transform();
    Animator* gamePanel = gameRoot->GetComponent<Animator>();
    hud->PanelManager = panels;

    // Pause: resume, leave for the menu, and the map page.
    GameObject* pause = HudPanel("Pause", c, "PAUSE", "暂停");
    hud->PausePanel = pause->GetComponent<Animator>();
    Button* resume = HudButton("Resume", pause->transform(), "RESUME", "继续", Vector2(0.5f, 0.2f), Vector2(-300, 0));
    resume->onClick.AddPersistentListener(hud, "Resume");
    resume->onClick.AddPersistentListener(panels, "OpenPanel", std::any(gamePanel));
    Button* exit = HudButton("Exit", pause->transform(), "MENU", "菜单", Vector2(0.5f, 0.2f), Vector2(300, 0));
    exit->onClick.AddPersistentListener(hud, "ExitInMenu");
    GameObject* map = ui_kit::Element("Map", pause->transform(), Vector2(0.5f, 0.55f), Vector2(0, 0), Vector2(1200, 600));
    ui_kit::Panel("MiniMap", map->transform());
    if (Transform* pauseButton = gameRoot->Find("Pause"))
        if (auto* button = pauseButton->GetComponent<Button>())
            button->onClick.AddPersistentListener(panels, "OpenPanel", std::any(hud->PausePanel.get()));

    // The end of a level: the win panel with its stars, the lose panel; each plays its sound.
    GameObject* win = HudPanel("Win", c, "YOU WIN", "胜利");
    auto* stars = win->AddComponent<WinnerStarsController>();
    for (int i = 0; i < 3; ++i) {
        GameObject* star = ui_kit::Element("Star" + std::to_string(i), win->transform(), Vector2(0.5f, 0.6f),
                                           Vector2(-200.0f + 200.0f * static_cast<float>(i), 0), Vector2(150, 150));
        star->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Common/Checkmark");
        stars->Stars.push_back(star);
    }
    win->AddComponent<AudioSource>()->playOnAwake = false;
    hud->WinPanel = win->GetComponent<Animator>();
    GameObject* loose = HudPanel("Loose", c, "YOU LOSE", "失败");
    loose->AddComponent<AudioSource>()->playOnAwake = false;
    hud->LoosePanel = loose->GetComponent<Animator>();
    for (GameObject* end : {win, loose})
        HudButton("Menu", end->transform(), "MENU", "菜单", Vector2(0.5f, 0.2f), Vector2(0, 0))
            ->onClick.AddPersistentListener(hud, "ExitInMenu");

    // The whole canvas takes the build's language when the scene starts.
    canvas->AddComponent<TranslateObject>();
}

} // namespace content
