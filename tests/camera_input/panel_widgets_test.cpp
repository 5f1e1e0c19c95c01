/*
 * Checks that switching control panels leaves one panel's widgets writing the virtual axes, and
 * when the buttons for getting out appear. The panels are built by hand and registered with the
 * fixture, then the static Controls calls show and hide them. Because several panels use the same
 * axis names, a closing panel has to give up its names before the next one claims them; the log
 * reveals a clash. The `owner` map records which panel each writing widget belongs to, and the
 * checks read it through Writers.
 */
#include <gtest/gtest.h>

#include <set>

#include "camera_input/controls/bike_control_panel.h"
#include "camera_input/controls/car_control_panel.h"
#include "camera_input/controls/character_control_panel.h"
#include "camera_input/controls/helicopter_control_panel.h"
#include "camera_input/controls/mech_control_panel.h"
#include "camera_input/controls/tank_control_panel.h"
#include "tests/camera_input/controls_fixture.h"

namespace game {
namespace {

// The game scene's control panels with their widgets, as the interface lays them out: each
// panel writes the axes its vehicle reads, several panels write the same names.
class PanelWidgetsTest : public testing::ControlsFixture {
protected:
    SubPanelsController* character = nullptr;
    SubCharacterPanel* onFoot = nullptr;
    SubCharacterPanel* flying = nullptr;
    CarControlPanel* car = nullptr;
    BikeControlPanel* bike = nullptr;
    TankControlPanel* tank = nullptr;
    MechControlPanel* mech = nullptr;
    HelicopterControlPanel* copter = nullptr;
    // Holds the sticks, pads and button managers that write axes, not the panels or their plain
    // buttons. Build uses it to choose what to switch off, and Writers to choose what to inspect.
    std::map<const Component*, std::string> owner;   // widget -> panel object name

    // JoyPad spells its name fields with a capital H and V, the other widgets in lower case. `if
    // constexpr` drops the branch that does not fit W, which would otherwise not compile.
    template <class W>
    W* Widget(ControlPanel* panel, const std::string& name, const std::string& h, const std::string& v) {
        GameObject* go = GameObject::Create(name, panel->transform());
        W* w = go->AddComponent<W>();
        if constexpr (std::is_same_v<W, JoyPad>) {
            w->HorizontalAxisName = h;
            w->VerticalAxisName = v;
        } else {
            w->horizontalAxisName = h;
            w->verticalAxisName = v;
        }
        owner[w] = panel->gameObject()->name;
        return w;
    }
    // A template because the character, mech and helicopter panels have these three fields in
    // common without being the same type. The aim stick and the rotate pad share both axis names,
    // so one of them has to be off.
    template <class P>
    void CharacterSticks(P* panel) {
        panel->AimJoystick = Widget<JoyPad>(panel, "AimStick", "Horizontal_R", "Vertical_R");
        panel->RotatePad = Widget<TouchPad>(panel, "RotatePad", "Horizontal_R", "Vertical_R");
        panel->MoveJoystick = Widget<Joystick>(panel, "MoveStick", "Horizontal", "Vertical");
        panel->AimJoystick->set_enabled(false);   // the fire area switches it on
    }
    ControlButtonManager* Buttons(ControlPanel* panel, const std::string& axis) {
        auto* buttons = GameObject::Create("Buttons", panel->transform())->AddComponent<ControlButtonManager>();
        buttons->AxisName = axis;
        owner[buttons] = panel->gameObject()->name;
        return buttons;
    }
    // Makes a plain hidden button. Build uses it for the mech's two rotation buttons as well, so
    // those start hidden too.
    GameObject* GetOut(ControlPanel* panel) {
        GameObject* button = GameObject::Create("GetOutButton", panel->transform());
        button->SetActive(false);
        return button;
    }

    // Leaves the on-foot controls as the sole writers. The vehicle panels are finished and hidden
    // before the character panel is woken at the end.
    void Build() {
        character = AddPanel<SubPanelsController>("Character", ControlsType::Character);
        onFoot = AddPanel<SubCharacterPanel>("OnGroundControls", ControlsType::OnFoot, character->transform());
        flying = AddPanel<SubCharacterPanel>("FlyControls", ControlsType::OnFly, character->transform());
        CharacterSticks(onFoot);
        CharacterSticks(flying);
        flying->gameObject()->SetActive(false);
        // The order matters: sub-panel index 0 means on foot and index 1 means flying in the calls
        // below.
        character->ControlPanels = {onFoot->gameObject(), flying->gameObject()};

        car = AddPanel<CarControlPanel>("Car", ControlsType::Car);
        Widget<Joystick>(car, "Steer", "Horizontal", "Vertical");
        Widget<JoyPad>(car, "Look", "Horizontal_R", "Vertical_R");

        bike = AddPanel<BikeControlPanel>("Bike", ControlsType::Bike);
        auto* pedal = Widget<Joystick>(bike, "Pedal", "Horizontal", "Vertical");
        // With this option the pedal registers no "Vertical" axis although it has a name for it;
        // the table in the first test lists that axis as absent for the bike.
        pedal->axesToUse = Joystick::AxisOption::OnlyHorizontal;
        bike->Joysticks = {pedal};
        bike->ButtonManager = Buttons(bike, "Lean");
        bike->GetOutButton = GetOut(bike);
        // The lengths set here differ between bike, tank and mech, so a panel using another's
        // delay would be caught. They come back as the expected seconds in the button test.
        bike->GetInAnimationLength = 1.5f;

        tank = AddPanel<TankControlPanel>("Tank", ControlsType::Tank);
        tank->Joysticks = {Widget<Joystick>(tank, "Drive", "Horizontal", "Vertical")};
        tank->ButtonManager = Buttons(tank, "Radio");
        tank->GetOutButton = GetOut(tank);
        tank->GetInAnimationLength = 2.0f;

        mech = AddPanel<MechControlPanel>("Mech", ControlsType::Mech);
        CharacterSticks(mech);
        mech->GetOutButton = GetOut(mech);
        mech->RotateLeft = GetOut(mech);
        mech->RotateRight = GetOut(mech);
        mech->GetInAnimationLength = 1.0f;

        copter = AddPanel<HelicopterControlPanel>("Copter", ControlsType::Copter);
        CharacterSticks(copter);
        copter->GetOutButton = GetOut(copter);
        // Unlike the others this button starts visible, so the test can see the panel hide it on
        // opening. No animation length is set for this panel.
        copter->GetOutButton->SetActive(true);

        // The vehicle panels start hidden with their widgets off, as a closed panel leaves them.
        for (ControlPanel* panel : std::initializer_list<ControlPanel*>{car, bike, tank, mech, copter}) {
            panel->gameObject()->SetActive(false);
            // The argument `true` includes inactive objects; the panel was hidden one line
            // earlier, so its widgets would not be found without it. The `owner` test leaves the
            // panel component itself enabled.
            for (auto* w : panel->GetComponentsInChildren<Behaviour>(true))
                if (owner.count(w)) w->set_enabled(false);
        }
        Wake(character);
    }

    // The widgets that write now, by panel object name.
    std::set<std::string> Writers() {
        // A set folds several widgets of one panel into one name, so this tells which panels
        // write, not how many widgets do. Two writers of one axis inside a panel show up in the
        // log check instead. A widget under a hidden parent does not count, even if it is enabled.
        std::set<std::string> names;
        for (const auto& [widget, panel] : owner)
            if (static_cast<const Behaviour*>(widget)->isActiveAndEnabled()) names.insert(panel);
        return names;
    }
};

TEST_F(PanelWidgetsTest, EachPanelShownAloneWritesItsAxesWithOneWriterPerName) {
    Build();
    struct Shown {
        VehicleType vehicle;
        const char* panel;
        std::vector<const char*> axes;   // registered while it is shown
        std::vector<const char*> absent;
    };
    const Shown table[] = {
        {VehicleType::Car, "Car", {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R"}, {"Lean", "Radio"}},
        {VehicleType::Bicycle, "Bike", {"Horizontal", "Lean"}, {"Vertical", "Horizontal_R", "Radio"}},
        {VehicleType::Tank, "Tank", {"Horizontal", "Vertical", "Radio"}, {"Lean", "Horizontal_R"}},
        {VehicleType::Mech, "Mech", {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R"}, {"Lean", "Radio"}},
        {VehicleType::Copter, "Copter", {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R"}, {"Lean"}},
    };
    // The state before the first switch: flying is hidden and the vehicles are closed.
    EXPECT_EQ(Writers(), std::set<std::string>{"OnGroundControls"});
    for (const Shown& s : table) {
        SCOPED_TRACE(s.panel);
        // Opening a vehicle has to silence the on-foot widgets as well as start its own. The
        // absent axes show that names from the panel before were given up and did not linger in
        // the registry.
        Controls::SetControlsByVehicle(s.vehicle);
        EXPECT_EQ(Writers(), std::set<std::string>{s.panel});
        for (const char* axis : s.axes) EXPECT_TRUE(CrossPlatformInputManager::AxisExists(axis)) << axis;
        for (const char* axis : s.absent) EXPECT_FALSE(CrossPlatformInputManager::AxisExists(axis)) << axis;
        // Going back on foot between rows means each vehicle is opened from the same state.
        Controls::SetControlsSubPanel(ControlsType::Character, 0);
        EXPECT_EQ(Writers(), std::set<std::string>{"OnGroundControls"});
    }
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_EQ(Writers(), std::set<std::string>{"FlyControls"});
    // The car is opened from the flying controls, and the return by type names no sub-panel, so
    // the character panel has to remember which one was in use.
    Controls::SetControlsByVehicle(VehicleType::Car);
    Controls::SetControlsByType(ControlsType::Character);   // back on the flying sub-panel
    EXPECT_EQ(Writers(), std::set<std::string>{"FlyControls"});
    // No name ever had two writers.
    EXPECT_FALSE(log.ContainsSubstring("There is already a virtual"));
}

TEST_F(PanelWidgetsTest, TheGetOutButtonComesAfterTheGettingInAnimation) {
    Build();
    // The first three delays repeat the lengths set in Build. The helicopter's 5 seconds are not
    // set there and come from the panel itself.
    struct Delayed { VehicleType vehicle; GameObject* button; float seconds; };
    const Delayed table[] = {
        {VehicleType::Bicycle, bike->GetOutButton, 1.5f},
        {VehicleType::Tank, tank->GetOutButton, 2.0f},
        {VehicleType::Mech, mech->GetOutButton, 1.0f},
        {VehicleType::Copter, copter->GetOutButton, 5.0f},
    };
    for (const Delayed& d : table) {
        SCOPED_TRACE(d.seconds);
        Controls::SetControlsByVehicle(d.vehicle);
        EXPECT_FALSE(d.button->activeSelf());   // the helicopter hides its button first
        // The two runs close in on the delay from both sides. For the bike the button is still
        // hidden after 1.4 s and has to be visible after 1.6 s.
        Engine::Instance().RunSeconds(d.seconds - 0.1f, 0.02f);
        EXPECT_FALSE(d.button->activeSelf());
        Engine::Instance().RunSeconds(0.2f, 0.02f);
        EXPECT_TRUE(d.button->activeSelf());
        Controls::SetControlsByType(ControlsType::Character);
        EXPECT_FALSE(d.button->activeSelf());   // closing hides it
    }
}

TEST_F(PanelWidgetsTest, ClosingDoesNotCancelAPendingGetOutButton) {
    Build();
    Controls::SetControlsByVehicle(VehicleType::Bicycle);
    Engine::Instance().RunSeconds(0.5f, 0.02f);
    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_FALSE(bike->GetOutButton->activeSelf());
    // Together with the 0.5 s before closing this makes 1.6 s, just past the bike's 1.5 s. The
    // delay goes on counting while the panel is closed.
    Engine::Instance().RunSeconds(1.1f, 0.02f);
    EXPECT_TRUE(bike->GetOutButton->activeSelf());   // the call still came, on the closed panel
}

TEST_F(PanelWidgetsTest, SingletonPanelsFailUntilTheyHaveWoken) {
    // Every accessor fails, each with its own text; one that returns is a failure of the test.
    struct Accessor {
        const char* name;
        void (*call)();
    };
    // The plus sign turns each lambda, which captures nothing, into the plain function pointer the
    // struct holds.
    const Accessor accessors[] = {
        {"TankControlPanel", +[] { TankControlPanel::Instance(); }},
        {"MechControlPanel", +[] { MechControlPanel::Instance(); }},
        {"HelicopterControlPanel", +[] { HelicopterControlPanel::Instance(); }},
        {"BikeControlPanel", +[] { BikeControlPanel::Instance(); }},
    };
    // Runs before Build, while this test has not made any panels yet. ADD_FAILURE does not throw,
    // so a wrong success is recorded and the loop goes on to the next accessor.
    for (const Accessor& accessor : accessors) {
        try {
            accessor.call();
            ADD_FAILURE() << accessor.name << ": no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(std::string(f.what()), std::string(accessor.name) + " is not initialized");
        }
    }
    Build();
    // A hidden panel has not woken yet.
    EXPECT_THROW(BikeControlPanel::Instance(), Failure);
    // Showing a panel once is enough to wake it. By the end the first three are hidden again, yet
    // their accessors still have to work.
    for (VehicleType shown : {VehicleType::Bicycle, VehicleType::Tank, VehicleType::Mech, VehicleType::Copter})
        Controls::SetControlsByVehicle(shown);
    // Instance returns a reference, so the addresses are compared to prove it is this very panel
    // and not a copy.
    EXPECT_EQ(&BikeControlPanel::Instance(), bike);
    EXPECT_EQ(&TankControlPanel::Instance(), tank);
    EXPECT_EQ(&MechControlPanel::Instance(), mech);
    EXPECT_EQ(&HelicopterControlPanel::Instance(), copter);
    mech->EnableToSideRotationButtons();
    EXPECT_TRUE(mech->RotateLeft->activeSelf());
    EXPECT_TRUE(mech->RotateRight->activeSelf());
}

} // namespace
} // namespace game
