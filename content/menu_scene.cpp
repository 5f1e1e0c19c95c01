// The menu scene: the main-thread queue that outlives it, the quality settings and their
// widgets, the menu's panels with the panel switcher, the manager that sends a first run to
// the benchmark, the loaders of a new game and of a chosen level, and the loading screen.
#include "content/ads_setup.h"
#include "content/scene_builders.h"
#include "content/ui_kit.h"
#include "core/scenes/async_scene_loader.h"
#include "core/scenes/load_scene_controller.h"
#include "core/updates/main_thread_executer.h"
#include "core/benchmark/performance_detecting_manager.h"
#include "core/quality/quality_button.h"
#include "core/quality/quality_manager.h"
#include "core/quality/quality_slider.h"
#include "core/quality/waiting_panel_controller.h"
#include "core/sound/background_music.h"
#include "core/sound/menu_music_controller.h"
#include <tuple>

#include "content/game_hud.h"
#include "content/quests.h"
#include "content/yes_no_dialog.h"
#include "ui/menus/back_button.h"
#include "ui/menus/credits_manager.h"
#include "ui/menus/follow_us.h"
#include "ui/language/language_manager.h"
#include "ui/menus/level_select_manager.h"
#include "ui/menus/menu_panel_manager.h"
#include "ui/menus/ui_menu.h"

namespace content {

using namespace game;

namespace {

LoadSceneController* Loader(const std::string& name, Transform* parent, Constants::Scenes scene, float delay,
                            AsyncSceneLoader* loadingScreen) {
    auto* loader = GameObject::Create(name, parent)->AddComponent<LoadSceneController>();
    loader->SceneToLoad = scene;
    loader->MenuState = Constants::MenuState::None;
    loader->Delay = delay;
    loader->Loader = loadingScreen;
    return loader;
}

// A menu panel: inactive until the panel switcher opens it, driven by its animator's "Open".
GameObject* MenuPanel(const std::string& name, Transform* parent) {
    GameObject* panel = ui_kit::Panel(name, parent);
    panel->AddComponent<Animator>()->set_runtimeAnimatorController(ui_kit::PanelController());
    panel->SetActive(false);
    return panel;
}

void QualitySettingsWidgets(Transform* settings) {
    using namespace ui_kit;
    GameObject* farClip = Element("FarClip", settings, Vector2(0.5f, 0.7f), Vector2(0, 0), Vector2(600, 80));
    Label("Label", farClip->transform(), "View distance", Vector2(0, 1), Vector2(100, 20), Vector2(300, 40));
    Slider* slider = MakeSlider("Slider", farClip->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), 0.0f, 1.0f);
    auto* quality = farClip->AddComponent<QualitySlider>();
    quality->ApplyNow = false;
    slider->onValueChanged.AddPersistentListener(quality, "ChangeValue");

    const std::pair<const char*, QualityLvls> levels[] = {
        {"Low", QualityLvls::Low}, {"Mid", QualityLvls::Mid}, {"High", QualityLvls::High}, {"Ultra", QualityLvls::Ultra}};
    float x = -540.0f;
    for (const auto& [name, lvl] : levels) {
        Button* button = MakeButton(name, settings, name, Vector2(0.5f, 0.4f), Vector2(x, 0));
        GameObject* on = Panel("On", button->transform());
        on->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Common/Checkmark");
        GameObject* off = Panel("Off", button->transform());
        auto* quality = button->gameObject()->AddComponent<QualityButton>();
        quality->ApplyNow = false;
        quality->QualityLvl = lvl;
        quality->OnStateObject = on;
        quality->OffStateObject = off;
        button->onClick.AddPersistentListener(quality, "SetQualityLvl");
        x += 360.0f;
    }
}

// The menu's music: the background music (kept for the whole run, so the game scene's radio
// and timed quests play through it too) with the menu clips in random order once the
// first-run benchmark is done, the credits' own clip while the credits panel is open, and
// the shop's clip while the shop panel is open. The menu shows one panel at a time, so no
// panel music plays beside the shop's and the shop has no menu music to silence.
void MenuMusic(Transform* credits, Transform* shop) {
    GameObject* musicObject = GameObject::Create("BackgroundMusic");
    musicObject->AddComponent<platform::AudioSource>()->playOnAwake = false;
    auto* music = musicObject->AddComponent<BackgroundMusic>();
    music->Clips = {Resources::Load<AudioClip>(std::string(MenuMusicController::MenuFolder) + "MainTheme"),
                    Resources::Load<AudioClip>(std::string(MenuMusicController::MenuFolder) + "MenuLoop")};
    music->TimeQuestClip = Resources::Load<AudioClip>("NewMusic/TimeQuest");
    music->MusicVolumeFactor = 0.5f;

    auto* creditsSource = credits->gameObject()->AddComponent<platform::AudioSource>();
    creditsSource->playOnAwake = false;
    creditsSource->loop = true;
    auto* creditsMusic = credits->gameObject()->AddComponent<MenuMusicController>();
    creditsMusic->audioClipName = "Credits";
    creditsMusic->_thisAudio = creditsSource;

    auto* shopSource = shop->gameObject()->AddComponent<platform::AudioSource>();
    shopSource->playOnAwake = false;
    shopSource->loop = true;
    shop->gameObject()->AddComponent<SHopMusicController>()->ShopClip =
        Resources::Load<AudioClip>(std::string(MenuMusicController::MenuFolder) + "ShopTheme");
}

} // namespace

void BuildMenuScene(Scene& scene) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    cameraObject->transform()->set_position(Vector3(0, 1, -10));

    // Survives the scene; a later menu's copy removes itself.
    GameObject::Create("MainThreadExecuter")->AddComponent<MainThreadExecuter>()->RunsPerFrame = 5;

    // The stored quality settings apply whenever the menu starts.
    GameObject::Create("QualityManager")->AddComponent<QualityManager>();

    using namespace ui_kit;
    GameObject* canvas = MakeCanvas();
    Transform* c = canvas->transform();
    GameObject* mainMenu = MenuPanel("MainMenu", c);
    Label("Title", mainMenu->transform(), "CITY", Vector2(0.5f, 0.85f), Vector2(0, 0), Vector2(600, 120), 72);
    GameObject* levels = MenuPanel("Levels", c);
    Label("Title", levels->transform(), "Levels", Vector2(0.5f, 0.85f), Vector2(0, 0), Vector2(600, 100), 48);
    GameObject* settings = MenuPanel("Settings", c);
    QualitySettingsWidgets(settings->transform());
    GameObject* credits = MenuPanel("Credits", c);
    Label("Title", credits->transform(), "Credits", Vector2(0.5f, 0.85f), Vector2(0, 0), Vector2(600, 100), 48);
    GameObject* shop = MenuPanel("Shop", c);
    Label("Title", shop->transform(), "Shop", Vector2(0.5f, 0.85f), Vector2(0, 0), Vector2(600, 100), 48);
    MenuMusic(credits->transform(), shop->transform());
    GameObject* achievements = MenuPanel("Achievements", c);
    BuildMenuAchievementList(scene, achievements->transform());

    auto* panels = canvas->AddComponent<MenuPanelManager>();
    panels->FirstOpen = mainMenu->GetComponent<Animator>();

    // The waiting panel that covers a change of quality.
    GameObject* waiting = Panel("PanelWaiting", c);
    Label("Text", waiting->transform(), "PLEASE WAIT", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(600, 100), 48);
    waiting->SetActive(false);
    canvas->transform()->parent()->gameObject()->AddComponent<WaitingPanelController>()->PanelWaiting = waiting;

    // Loading: the loading screen, the new game and the chosen level.
    GameObject* loaders = GameObject::Create("Loaders");
    GameObject* screen = GameObject::Create("AsyncSceneLoader", loaders->transform());
    auto* loadingScreen = screen->AddComponent<AsyncSceneLoader>();
    loadingScreen->Back = Resources::Load<Sprite>("Loading/loading_bar_back");
    loadingScreen->Bar = Resources::Load<Sprite>("Loading/loading_bar");
    Loader("NewGame", loaders->transform(), Constants::Scenes::Game, 0.0f, loadingScreen);
    LoadSceneController* level = Loader("Level", loaders->transform(), Constants::Scenes::Game, 0.5f, loadingScreen);
    // Play on with the saved progress.
    MakeButton("Continue", mainMenu->transform(), "CONTINUE", Vector2(0.5f, 0.5f), Vector2(0, 0), level, "Load");

    // A new game after a confirmation (the saved progress goes, the settings stay), and the
    // levels: one button per level, those not yet won locked.
    BuildYesNoDialog(scene);
    auto* menu = canvas->AddComponent<UIMenu>();
    menu->PanelManager = panels;
    menu->SceneController = GameObject::Find("Loaders/NewGame", true)->GetComponent<LoadSceneController>();
    GameObject* loadingPanel = MenuPanel("Loading", c);
    Label("Title", loadingPanel->transform(), "LOADING", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(600, 100), 48)
        ->gameObject()->AddComponent<ItemTransalte>()->transstr = "加载中";
    menu->LoadingPanel = loadingPanel->GetComponent<Animator>();
    menu->Background1 = Element("Background", c, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(1920, 1080));
    menu->Background1->transform()->SetAsFirstSibling();
    menu->Background1->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Menu/background_menu");
    MakeButton("NewGame", mainMenu->transform(), "NEW GAME", Vector2(0.5f, 0.5f), Vector2(0, -120), menu, "StartNewGame");
    MakeButton("LevelsButton", mainMenu->transform(), "LEVELS", Vector2(0.5f, 0.5f), Vector2(0, -240))
        ->onClick.AddPersistentListener(panels, "SwitchPanel", std::any(levels->GetComponent<Animator>()));
    GameObject* grid = Element("Grid", levels->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(1500, 600));
    Button* sample = MakeButton("LevelButton", grid->transform(), "", Vector2(0.5f, 0.5f), Vector2(0, 0));
    auto* levelButton = sample->gameObject()->AddComponent<LevelButtonController>();
    levelButton->Button = sample;
    levelButton->LevelText = sample->GetComponentInChildren<Text>(true);
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Element("Star" + std::to_string(i), sample->transform(), Vector2(0.5f, 0),
                                   Vector2(-40.0f + 40.0f * static_cast<float>(i), 20), Vector2(32, 32));
        star->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Common/Checkmark");
        star->SetActive(false);
        levelButton->Stars.push_back(star);
    }
    sample->onClick.AddPersistentListener(levelButton, "SelectLevel");
    sample->gameObject()->SetActive(false);
    auto* levelSelect = grid->AddComponent<LevelSelectManager>();
    levelSelect->MenuPanelManager = panels;
    levelSelect->LoadingPanel = menu->LoadingPanel;
    levelSelect->LevelButtonTemplate = levelButton;
    levelSelect->LevelsCount = 10;
    auto* presetter = canvas->AddComponent<MenuPreSetter>();
    presetter->PanelManager = panels;
    presetter->LevelsPanel = levels->GetComponent<Animator>();

    // The settings' sound switches and sliders, the scrolling credits, and the follow-us
    // bonus on the main menu.
    GameObject* sound = Element("Sound", settings->transform(), Vector2(0.5f, 0.2f), Vector2(0, 0), Vector2(600, 300));
    BuildSoundSettings(sound->transform());
    auto* scroll = credits->AddComponent<CreditsManager>();
    scroll->CreditsLines = {"CITY", "A superhero in an open city", " ", "Made by the city team"};
    scroll->ScrollSpeed = 2.0f;
    Text* creditsLine = Label("Line", credits->transform(), "", Vector2(0.5f, 0), Vector2(0, 0), Vector2(900, 50), 36);
    creditsLine->gameObject()->SetActive(false);
    scroll->TextSample = creditsLine;
    scroll->CreditsPanel = credits;
    scroll->StartTextPosition = Element("Start", credits->transform(), Vector2(0.5f, 0), Vector2(0, 100), Vector2(1, 1))
                                    ->GetComponent<RectTransform>();
    scroll->EndTextPosition = Element("End", credits->transform(), Vector2(0.5f, 0), Vector2(0, 800), Vector2(1, 1))
                                  ->GetComponent<RectTransform>();
    auto* follow = mainMenu->AddComponent<FollowUs>();
    follow->bonusText = Label("FollowUsText", mainMenu->transform(), "", Vector2(0.5f, 0.2f), Vector2(0, 60),
                              Vector2(800, 50), 32);
    MakeButton("FollowVk", mainMenu->transform(), "VK", Vector2(0.5f, 0.2f), Vector2(-180, -40), follow, "openVkPage");
    MakeButton("FollowFb", mainMenu->transform(), "FACEBOOK", Vector2(0.5f, 0.2f), Vector2(180, -40), follow, "openFBPage");
    // The settings and the credits open from the main menu and go back to it (the device's
    // back key too).
    const std::tuple<const char*, const char*, GameObject*, float> pages[] = {
        {"SettingsButton", "SETTINGS", settings, -360.0f}, {"CreditsButton", "CREDITS", credits, 360.0f},
        {"AchievementsButton", "ACHIEVEMENTS", achievements, 720.0f}};
    for (const auto& [name, label, page, x] : pages) {
        Animator* animator = page->GetComponent<Animator>();
        MakeButton(name, mainMenu->transform(), label, Vector2(0.5f, 0.5f), Vector2(x, -240))
            ->onClick.AddPersistentListener(panels, "SwitchPanel", std::any(animator));
        Button* back = MakeButton("Back", page->transform(), "BACK", Vector2(0, 1), Vector2(180, -80));
        back->onClick.AddPersistentListener(panels, "SwitchPanel", std::any(animator));
        back->gameObject()->AddComponent<BackButton>();
    }

    // The interface's language for the whole run (a later menu's copy removes itself); the
    // menu's canvas swaps when it starts.
    auto* language = GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    language->font = Resources::Load<Font>("Fonts/SourceHanSans");
    canvas->AddComponent<TranslateObject>();

    // A first run goes to the benchmark before the menu opens.
    GameObject* detecting = GameObject::Create("PerformanceDetectingManager");
    auto* toBenchmark = detecting->AddComponent<LoadSceneController>();
    toBenchmark->SceneToLoad = Constants::Scenes::PerformanceDetecting;
    toBenchmark->Delay = 0.0f;
    detecting->AddComponent<PerformanceDetectingManager>()->MenuPanelManager = panels;

    BuildAdBridge(scene);
    BuildMenuAds(scene);
}

} // namespace content
