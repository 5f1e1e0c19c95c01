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
#include "content/hud_map.h"
#include "platform/ui/toggle.h"
#include "ui/hud/player_info_displays.h"
#include "ui/hud/ui_descriptor.h"
#include "ui/map/mini_map.h"
#include "ui/menus/back_button.h"
#include "ui/settings/sound_settings.h"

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

// A sound switch and its slider on a settings page: the switch shows whether the volume is
// above 0, the slider sets it.
void SoundRow(Transform* page, const std::string& name, const std::string& label, const std::string& chinese,
              SoundManager::SoundType type, float y) {
    Text* caption = ui_kit::Label(name + "Label", page, label, Vector2(0.5f, 0.5f), Vector2(-190, y), Vector2(160, 60), 36);
    if (!chinese.empty()) caption->gameObject()->AddComponent<ItemTransalte>()->transstr = chinese;
    Slider* slider = ui_kit::MakeSlider(name + "Slider", page, Vector2(0.5f, 0.5f), Vector2(120, y), 0.0f, 1.0f);
    slider->GetComponent<RectTransform>()->set_sizeDelta(Vector2(260, 40));
    auto* volume = slider->gameObject()->AddComponent<SoundSliderController>();
    volume->SoundType = type;
    slider->onValueChanged.AddPersistentListener(volume, "ChangeValue");
    GameObject* box = ui_kit::Element(name + "Toggle", page, Vector2(0.5f, 0.5f), Vector2(-60, y), Vector2(80, 80));
    box->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Menu/toggle_off");
    auto* check = ui_kit::Panel("Checkmark", box->transform())->AddComponent<Image>();
    check->sprite = Resources::Load<Sprite>("UI/Menu/toggle_on");
    check->raycastTarget = false;
    auto* toggle = box->AddComponent<Toggle>();
    toggle->graphic = check;
    toggle->toggleTransition = Toggle::ToggleTransition::None;
    auto* sound = box->AddComponent<SoundButtonToggle>();
    sound->Type = type;
    sound->ValueSlider = slider;
    toggle->onValueChanged.AddPersistentListener(sound, "ToggleAction");
}

} // namespace

void BuildSoundSettings(Transform* page) {
    SoundRow(page, "Music", "MUSIC", "音乐", SoundManager::SoundType::Music, 120.0f);
    // "SOUND" is one of the labels the sound switch itself puts in Chinese.
    SoundRow(page, "Sound", "SOUND", "", SoundManager::SoundType::Sound, 0.0f);
}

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
    Button* resume = HudButton("Resume", pause->transform(), "RESUME", "继续", Vector2(0.5f, 0.1f), Vector2(-400, 0));
    resume->onClick.AddPersistentListener(hud, "Resume");
    resume->onClick.AddPersistentListener(panels, "OpenPanel", std::any(gamePanel));
    Button* exit = HudButton("Exit", pause->transform(), "MENU", "菜单", Vector2(0.5f, 0.1f), Vector2(400, 0));
    exit->onClick.AddPersistentListener(hud, "ExitInMenu");
    // The map page on the left, the sound settings on the right, the buttons along the bottom.
    GameObject* map = ui_kit::Element("Map", pause->transform(), Vector2(0.38f, 0.55f), Vector2(0, 0), Vector2(1100, 620));
    ui_kit::Panel("MiniMap", map->transform());
    // The sound settings beside the map.
    GameObject* settings = ui_kit::Element("Settings", pause->transform(), Vector2(0.84f, 0.55f), Vector2(0, 0),
                                           Vector2(520, 300));
    BuildSoundSettings(settings->transform());
    resume->gameObject()->AddComponent<BackButton>();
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

    // The map and the screen marks; the full map opens from the pause panel and closes on resume.
    BuildHudMap(canvas);
    if (MiniMap* miniMap = FindObjectOfType<MiniMap>(true)) {
        HudButton("FullMap", pause->transform(), "MAP", "地图", Vector2(0.5f, 0.1f), Vector2(0, 0))
            ->onClick.AddPersistentListener(miniMap, "OpenFullMap");
        resume->onClick.AddPersistentListener(miniMap, "CloseFullMap");
    }

    // The player's money and experience, the level-up button while there are points to spend,
    // and the description bubble.
    Transform* g = gameRoot;
    auto* money = ui_kit::Label("Money", g, "", Vector2(1, 1), Vector2(-480, -50), Vector2(240, 50), 32)
                      ->gameObject()->AddComponent<PlayerIntInfoDisplay>();
    money->InfoType = PlayerInfoType::Money;
    money->TextLink = money->GetComponent<Text>();
    money->BeforeText = "$ ";
    auto* experience = ui_kit::MakeSlider("Experience", g, Vector2(0.5f, 1), Vector2(0, -30), 0.0f, 1.0f)
                           ->gameObject()->AddComponent<PlayerExperienceDisplay>();
    experience->SliderLink = experience->GetComponent<Slider>();
    experience->SliderLink->set_interactable(false);
    experience->TextLink = ui_kit::Label("Text", experience->transform(), "", Vector2(0.5f, 0.5f), Vector2(0, 0),
                                         Vector2(300, 40), 26);
    // The VIP badge beside the money: the authored badge until the player has a VIP level.
    GameObject* badge = ui_kit::Element("VipBadge", g, Vector2(1, 1), Vector2(-640, -50), Vector2(64, 64));
    auto* badgeImage = badge->AddComponent<Image>();
    badgeImage->sprite = Resources::Load<Sprite>("UI/Icons/vip");
    badgeImage->raycastTarget = false;
    badge->SetActive(false);   // wakes with its image in place
    badge->AddComponent<PlayerVipLevelDisplay>()->ImageLink = badgeImage;
    badge->SetActive(true);
    // Below the free-gems offer, which the ads put at the height of the stamina row.
    Button* levelUp = ui_kit::MakeButton("LevelUpButton", g, "LEVEL UP", Vector2(0, 1), Vector2(480, -250));
    levelUp->gameObject()->AddComponent<LevelUpedButton>();
    // The button opens the upgrade screen, where the points are spent while the game waits;
    // the screen's close button (the device's back key too) goes back to play.
    if (Transform* upgrades = c->Find("Upgrades")) {
        GameObject* screen = upgrades->gameObject();
        auto* animator = screen->AddComponent<Animator>();
        animator->set_runtimeAnimatorController(ui_kit::PanelController());
        auto* pause = screen->AddComponent<PauseGame>();
        levelUp->onClick.AddPersistentListener(pause, "SetGamePause");
        levelUp->onClick.AddPersistentListener(panels, "OpenPanel", std::any(animator));
        Button* close = ui_kit::MakeButton("Close", upgrades, "X", Vector2(1, 1), Vector2(-80, -80));
        close->onClick.AddPersistentListener(pause, "SetGameUnPause");
        close->onClick.AddPersistentListener(panels, "OpenPanel", std::any(gamePanel));
        close->gameObject()->AddComponent<BackButton>();
    }
    GameObject* bubble = ui_kit::Element("Descriptor", c, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(400, 120));
    auto* descriptor = bubble->AddComponent<UIDescriptor>();
    GameObject* container = ui_kit::Panel("Container", bubble->transform());
    container->AddComponent<Image>()->color = Color(0, 0, 0, 0.7f);
    descriptor->Container = container->GetComponent<RectTransform>();
    descriptor->DescriptionText = ui_kit::Label("Text", container->transform(), "", Vector2(0.5f, 0.5f), Vector2(0, 0),
                                                Vector2(380, 100), 26);
    container->SetActive(false);

    // The whole canvas takes the build's language when the scene starts.
    canvas->AddComponent<TranslateObject>();
}

} // namespace content
