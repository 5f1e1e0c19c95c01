// The demo city's on-screen controls: the panel manager at "UI/Canvas/Game/Controls" shows
// the hero's panel first, switches to the panel of every vehicle kind the game asks for and
// back, the hero's flight switches the hero's sub-panel, each axis and button the game reads
// has one writer at a time, and the hero's rope, sprint, fly and kick buttons are his.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "camera_input/controls/controls.h"
#include "camera_input/controls/controls_panel_manager.h"
#include "camera_input/widgets/joy_pad.h"
#include "character/abilities/super_kick.h"
#include "character/flight/hero_flight.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/hero/player_setuper.h"
#include "character/rope/rope_shooter.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "vehicles_traffic/vehicles/vehicle_type.h"

using namespace game;

namespace {

class DemoCityControls : public fixtures::GameSceneTest {
protected:
    static Transform* Controls() {
        GameObject* root = GameObject::Find(ControlsPanelManager::ControlsPath);
        return root ? root->transform() : nullptr;
    }
    static bool Shown(const std::string& path) {
        Transform* t = Controls() ? Controls()->Find(path) : nullptr;
        return t && t->gameObject()->activeInHierarchy();
    }
    // The shown panels among the registered ones, by object name.
    static std::set<std::string> ShownPanels() {
        std::set<std::string> names;
        for (const auto& [kind, panel] : ControlsPanelManager::Instance()->panels)
            if (panel && panel->gameObject()->activeInHierarchy()) names.insert(panel->gameObject()->name);
        return names;
    }
    // Which enabled widget writes each of the names the game reads, by its path under the
    // controls root; a name written by two widgets at once is listed as "two writers".
    static std::map<std::string, std::string> Writers() {
        std::map<std::string, std::string> writers;
        auto add = [&](const std::string& name, Component* widget) {
            std::string path = widget->gameObject()->name;
            for (Transform* t = widget->transform()->parent(); t && t != Controls(); t = t->parent())
                path = t->gameObject()->name + "/" + path;
            writers[name] = writers.count(name) ? "two writers" : path;
        };
        for (Joystick* stick : Controls()->GetComponentsInChildren<Joystick>())
            if (stick->isActiveAndEnabled()) {
                add(stick->horizontalAxisName, stick);
                add(stick->verticalAxisName, stick);
            }
        for (TouchPad* pad : Controls()->GetComponentsInChildren<TouchPad>())
            if (pad->isActiveAndEnabled()) {
                add(pad->horizontalAxisName, pad);
                add(pad->verticalAxisName, pad);
            }
        for (JoyPad* aim : Controls()->GetComponentsInChildren<JoyPad>())
            if (aim->isActiveAndEnabled()) {
                add(aim->HorizontalAxisName, aim);
                add(aim->VerticalAxisName, aim);
            }
        return writers;
    }
};

} // namespace

TEST_F(DemoCityControls, ThePanelManagerShowsTheHerosPanelAndSwitchesToEveryVehicleKindAndBack) {
    ControlsPanelManager* manager = ControlsPanelManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject(), Controls()->gameObject());
    Frames(2);   // the panel switchers open their first panels when they start
    ASSERT_NE(manager->activePanel.get(), nullptr);
    EXPECT_EQ(manager->activePanel->GetPanelType(), ControlsType::Character);
    EXPECT_EQ(ShownPanels(), (std::set<std::string>{"Character"}));
    EXPECT_TRUE(Shown("Character/OnGroundControls"));
    EXPECT_FALSE(Shown("Character/FlyControls"));
    // On foot the stick moves the hero and the touch pad turns the view; the aim stick waits
    // for a finger on the fire area.
    EXPECT_EQ(Writers(), (std::map<std::string, std::string>{
                             {"Horizontal", "Character/OnGroundControls/MoveJoystick/Knob"},
                             {"Vertical", "Character/OnGroundControls/MoveJoystick/Knob"},
                             {"Horizontal_R", "Character/OnGroundControls/RotatePad"},
                             {"Vertical_R", "Character/OnGroundControls/RotatePad"}}));

    // Every vehicle kind the game drives has its panel; each shown alone writes the sticks.
    struct Case {
        VehicleType vehicle;
        const char* panel;
    };
    const Case cases[] = {{VehicleType::Car, "Car"},        {VehicleType::Motorbike, "Moto"},
                          {VehicleType::Bicycle, "Bike"},   {VehicleType::Tank, "Tank"},
                          {VehicleType::Copter, "Copter"},  {VehicleType::Mech, "Mech"}};
    for (const Case& c : cases) {
        log.Clear();
        Controls::SetControlsByVehicle(c.vehicle);
        Frames(2);
        EXPECT_EQ(ShownPanels(), (std::set<std::string>{c.panel})) << c.panel;
        const auto writers = Writers();
        ASSERT_TRUE(writers.count("Vertical")) << c.panel;
        EXPECT_EQ(writers.at("Vertical").rfind(std::string(c.panel) + "/", 0), 0u) << writers.at("Vertical");
        for (const auto& [name, writer] : writers) EXPECT_NE(writer, "two writers") << name << " in " << c.panel;
        EXPECT_EQ(log.Count(LogType::Error), 0) << c.panel;
        EXPECT_EQ(log.Count(LogType::Exception), 0) << c.panel;

        // Back on foot: the hero's panel with the sub-panel it had.
        Controls::SetControlsSubPanel(ControlsType::Character, 0);
        Frames(2);
        EXPECT_EQ(ShownPanels(), (std::set<std::string>{"Character"})) << c.panel;
        EXPECT_EQ(Writers().at("Vertical"), "Character/OnGroundControls/MoveJoystick/Knob") << c.panel;
    }

    // A flying hero gets his flying sub-panel, in the hero's panel shown again after a car.
    Controls::SetControlsByVehicle(VehicleType::Car);
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    Frames(2);
    EXPECT_EQ(ShownPanels(), (std::set<std::string>{"Character"}));
    EXPECT_TRUE(Shown("Character/FlyControls"));
    EXPECT_FALSE(Shown("Character/OnGroundControls"));
    EXPECT_EQ(Writers().at("Horizontal_R"), "Character/FlyControls/RotatePad");

    // The hero's set-up looks up every panel kind it offers a transformation on.
    for (ControlsType kind : PlayerSetuper::allControlsPanels) EXPECT_NE(manager->GetControlPanel(kind), nullptr);
    EXPECT_FALSE(log.ContainsSubstring("No ControlsPanelManager"));
}

TEST_F(DemoCityControls, TheHerosRopeSprintFlyAndKickButtonsAreHisAndTakingOffSwitchesHisSubPanel) {
    Player* hero = PlayerManager::Instance()->Player.get();
    ASSERT_NE(hero, nullptr);
    auto* rope = hero->GetComponent<RopeShooter>();
    auto* flight = hero->GetComponent<HeroFlight>();
    auto* kick = hero->GetComponentInChildren<SuperKick>();
    ASSERT_TRUE(rope && flight && kick);
    Transform* onFoot = Controls()->Find("Character/OnGroundControls");
    Transform* flying = Controls()->Find("Character/FlyControls");
    ASSERT_TRUE(onFoot && flying);
    EXPECT_EQ(rope->SprintButton.get(), onFoot->Find("Sprint")->gameObject());
    ASSERT_EQ(rope->ShootRopeButtons.size(), 2u);
    EXPECT_EQ(rope->ShootRopeButtons[0].get(), onFoot->Find("ShootRope")->gameObject());
    EXPECT_EQ(rope->ShootRopeButtons[1].get(), flying->Find("ShootRope")->gameObject());
    ASSERT_EQ(flight->FlyInputs.size(), 2u);
    EXPECT_EQ(flight->FlyInputs[0].get(), onFoot->Find("Fly")->gameObject());
    EXPECT_EQ(flight->FlyInputs[1].get(), flying->Find("Fly")->gameObject());
    EXPECT_EQ(kick->SuperKickButton.get(), onFoot->Find("SuperKick")->gameObject());
    // Each button presses the name the hero reads.
    const std::map<std::string, std::string> names = {{"Sprint", "Sprint"}, {"ShootRope", "ShootRope"},
                                                      {"Fly", "Fly"},       {"SuperKick", "SuperKick"},
                                                      {"Jump", "Jump"},     {"Crouch", "Crouch"}};
    for (const auto& [object, name] : names) {
        auto* presser = onFoot->Find(object)->GetComponent<ButtonHandler>();
        ASSERT_NE(presser, nullptr) << object;
        EXPECT_EQ(presser->Name, name);
    }

    // The hero takes off with the fly button: the flying sub-panel shows, and landing brings
    // back the one on foot.
    Frames(60);
    CrossPlatformInputManager::SetButtonDown("Fly");
    Frames(3);
    CrossPlatformInputManager::SetButtonUp("Fly");
    Frames(10);
    ASSERT_TRUE(hero->IsFlying());
    EXPECT_TRUE(Shown("Character/FlyControls"));
    EXPECT_FALSE(Shown("Character/OnGroundControls"));
    Frames(70);   // the fly buttons' pause after a toggle
    CrossPlatformInputManager::SetButtonDown("Fly");
    Frames(3);
    CrossPlatformInputManager::SetButtonUp("Fly");
    for (int i = 0; i < 300 && (hero->IsFlying() || !Shown("Character/OnGroundControls")); ++i) Frame();
    EXPECT_FALSE(hero->IsFlying());
    EXPECT_TRUE(Shown("Character/OnGroundControls"));
    EXPECT_FALSE(Shown("Character/FlyControls"));
    EXPECT_FALSE(log.ContainsSubstring("No ControlsPanelManager"));
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}
