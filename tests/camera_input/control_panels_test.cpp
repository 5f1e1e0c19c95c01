/*
 * These tests follow a request for controls from the static Controls functions through the panel
 * manager to the panels that get opened and closed. Spy panels write their open and close calls to
 * one shared journal, which makes the order across panels checkable. Panels have to exist before
 * the UI root is switched on, because the manager registers them when it wakes. Most tests call
 * Build, which does this in the right order and empties the journal, then switch and compare the
 * journal, the active panel and the objects' active flags.
 */
#include <gtest/gtest.h>

#include "tests/camera_input/controls_fixture.h"

namespace game {
namespace {

using testing::SpyPanel;
using testing::SpySubPanel;

class ControlPanelsTest : public testing::ControlsFixture {
protected:
    // A real sub-panel controller rather than a spy, so its own opening and closing leave no
    // journal entry; just those of its sub-panels do.
    SubPanelsController* character = nullptr;
    GameObject* onFoot = nullptr;
    GameObject* flying = nullptr;
    std::map<ControlsType, SpyPanel*> vehicles;

    void Build() {
        character = AddPanel<SubPanelsController>("Character", ControlsType::Character);
        onFoot = AddPanel<SpySubPanel>("OnGroundControls", ControlsType::OnFoot, character->transform())->gameObject();
        flying = AddPanel<SpySubPanel>("FlyControls", ControlsType::OnFly, character->transform())->gameObject();
        // Sub-panel 0 is the one shown first, so the other one starts hidden.
        flying->SetActive(false);
        // The position in this list is the sub-panel index: 0 is on foot, 1 is flying.
        character->ControlPanels = {onFoot, flying};
        for (ControlsType kind : {ControlsType::Car, ControlsType::Tank, ControlsType::Moto, ControlsType::Bike,
                                  ControlsType::Copter, ControlsType::Mech}) {
            // The object is named after its kind, which is why journal entries read like "open
            // Car".
            SpyPanel* panel = AddPanel(ControlsTypeName(kind), kind);
            // Vehicle panels start hidden and must still be registered when the manager wakes.
            panel->gameObject()->SetActive(false);
            vehicles[kind] = panel;
        }
        // Comes after the panels are built, since waking the UI is what registers them and opens
        // the first one.
        Wake(character);
        // Drops what start-up may have recorded, so a test sees the calls of its own switches.
        journal.clear();
    }
};

TEST_F(ControlPanelsTest, WakingRegistersThePanelsAndOpensTheFirst) {
    Build();
    EXPECT_EQ(ControlsPanelManager::Instance(), manager);
    EXPECT_EQ(manager->activePanel.get(), character);
    // Sub-panels are never registered.
    EXPECT_EQ(manager->panels.size(), 7u);
    // The seven registered panels are "Character" and the six vehicles; counting the two
    // sub-panels would give nine.
    EXPECT_EQ(manager->panels.count(ControlsType::OnFoot), 0u);
    EXPECT_TRUE(character->gameObject()->activeSelf());
    // The menu switcher knows a panel by the Animator on its object, so manager and switcher must
    // agree on the same object.
    EXPECT_EQ(switcher->GetCurrentPanel(), character->GetComponent<Animator>());
    EXPECT_EQ(manager->GetControlPanel(ControlsType::Tank), vehicles[ControlsType::Tank]->transform());
}

TEST_F(ControlPanelsTest, EachVehicleKindShowsItsPanel) {
    Build();
    const std::pair<VehicleType, ControlsType> table[] = {
        {VehicleType::Car, ControlsType::Car},       {VehicleType::Motorbike, ControlsType::Moto},
        {VehicleType::Bicycle, ControlsType::Bike},  {VehicleType::Tank, ControlsType::Tank},
        {VehicleType::Copter, ControlsType::Copter}, {VehicleType::Mech, ControlsType::Mech},
    };
    for (const auto& [vehicle, kind] : table) {
        SCOPED_TRACE(ControlsTypeName(kind));
        // Going back to "Character" first makes each row a real switch; a request for the panel
        // already active would do nothing.
        Controls::SetControlsByType(ControlsType::Character);
        journal.clear();
        Controls::SetControlsByVehicle(vehicle);
        EXPECT_EQ(manager->activePanel.get(), vehicles[kind]);
        EXPECT_TRUE(vehicles[kind]->gameObject()->activeSelf());
        EXPECT_FALSE(character->gameObject()->activeSelf());
        // A single entry is expected because closing "Character" is not recorded.
        EXPECT_EQ(journal, std::vector<std::string>{std::string("open ") + ControlsTypeName(kind)});
    }
    // Kinds without a panel leave the shown panel as it was.
    Controls::SetControlsByVehicle(VehicleType::Car);
    journal.clear();
    // Includes a value outside the named kinds, which must be ignored like the kinds that have no
    // panel.
    for (VehicleType none : {VehicleType::None, VehicleType::Any, VehicleType::Boat, VehicleType::Plane,
                             static_cast<VehicleType>(42)}) {
        Controls::SetControlsByVehicle(none);
        EXPECT_EQ(manager->activePanel.get(), vehicles[ControlsType::Car]);
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(ControlPanelsTest, SwitchingClosesTheOldPanelFirstAndSkipsTheActiveOne) {
    Build();
    Controls::SetControlsByType(ControlsType::Car);
    Controls::SetControlsByType(ControlsType::Tank);
    // The old panel closes before the new one opens, so two panels are not open together. "open
    // Car" has no close before it because the panel it replaces is not a spy.
    EXPECT_EQ(journal, (std::vector<std::string>{"open Car", "close Car", "open Tank"}));
    journal.clear();
    // Asking for the active kind again must not close and reopen it.
    Controls::SetControlsByType(ControlsType::Tank);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(vehicles[ControlsType::Tank]->gameObject()->activeSelf());
    EXPECT_FALSE(vehicles[ControlsType::Car]->gameObject()->activeSelf());
}

TEST_F(ControlPanelsTest, SubPanelsSwitchAfterTheirPanelAndKeepTheirIndex) {
    Build();
    Controls::SetControlsByType(ControlsType::Car);
    journal.clear();
    // One call does two things in order: it switches to the "Character" panel, then moves that
    // panel from sub-panel 0 to 1.
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_EQ(manager->activePanel.get(), character);
    EXPECT_EQ(journal, (std::vector<std::string>{"close Car", "close OnGroundControls", "open FlyControls"}));
    EXPECT_FALSE(onFoot->activeSelf());
    EXPECT_TRUE(flying->activeSelf());
    EXPECT_EQ(character->currentPanelIndex, 1);

    // The current index and one past the sub-panels change nothing.
    journal.clear();
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    Controls::SetControlsSubPanel(ControlsType::Character, 2);
    // With two sub-panels the valid indexes are 0 and 1, so both 2 and -1 are turned away.
    Controls::SetControlsSubPanel(ControlsType::Character, -1);
    EXPECT_TRUE(journal.empty());

    // Closing and reopening the panel shows the sub-panel that was current.
    Controls::SetControlsByVehicle(VehicleType::Bicycle);
    Controls::SetControlsByType(ControlsType::Character);
    // The index lives in the panel and survives its closing, so a player who was flying gets the
    // flying controls back.
    EXPECT_EQ(character->currentPanelIndex, 1);
    EXPECT_TRUE(flying->activeSelf());
    EXPECT_FALSE(onFoot->activeSelf());
}

TEST_F(ControlPanelsTest, UnregisteredKindsFailAndDestroyedPanelsAreIgnored) {
    Build();
    // Asking the manager directly for a kind without a panel is a caller error, whereas the
    // vehicle function above ignores such kinds.
    EXPECT_THROW(manager->SwitchPanel(ControlsType::Boat), Failure);
    Object::DestroyImmediate(vehicles[ControlsType::Mech]->gameObject());
    // The kind was registered at wake but its object is gone. The request leaves "Character"
    // active and closes nothing.
    Controls::SetControlsByType(ControlsType::Mech);
    EXPECT_EQ(manager->activePanel.get(), character);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ControlPanelsTest, TwoPanelsOfOneKindAreAConfigurationError) {
    SpyPanel* first = AddPanel("CarA", ControlsType::Car);
    AddPanel("CarB", ControlsType::Car);
    // Panels are keyed by kind, so different names don't help. The clash appears when the UI
    // wakes, and it is logged rather than thrown into the test.
    Wake(first);
    EXPECT_TRUE(log.ContainsSubstring("An item with the same key has already been added. Key: Car"));
}

TEST_F(ControlPanelsTest, TheFirstPanelIsFoundThroughNestedSwitchers) {
    GameObject* group = GameObject::Create("Group", controls->transform());
    group->AddComponent<Animator>();
    auto* inner = group->AddComponent<MenuPanelManager>();
    SpyPanel* car = AddPanel("Car", ControlsType::Car, group->transform());
    // Builds a chain of two switchers: the outer one opens the group, whose own switcher opens the
    // car panel. The search has to follow both steps.
    inner->FirstOpen = car->GetComponent<Animator>();
    switcher->FirstOpen = group->GetComponent<Animator>();
    // Activated directly instead of through Wake, which would overwrite FirstOpen. No frame is
    // run, so the manager must find its panel during activation.
    ui->SetActive(true);
    EXPECT_EQ(manager->activePanel.get(), car);
    EXPECT_EQ(journal, std::vector<std::string>{"open Car"});
}

TEST_F(ControlPanelsTest, AChainWithoutAPanelLogsAndFails) {
    // A switcher whose first panel is a switcher that points back: the search stops.
    GameObject* a = GameObject::Create("A", controls->transform());
    GameObject* b = GameObject::Create("B", controls->transform());
    a->AddComponent<Animator>();
    b->AddComponent<Animator>();
    // A opens B and B opens A, with no control panel on either, so a search without a stop would
    // go round forever.
    a->AddComponent<MenuPanelManager>()->FirstOpen = b->GetComponent<Animator>();
    b->AddComponent<MenuPanelManager>()->FirstOpen = a->GetComponent<Animator>();
    switcher->FirstOpen = a->GetComponent<Animator>();
    ui->SetActive(true);
    const auto texts = log.Texts(LogType::Log);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Check this GameObject for having 'ControlPanel' or 'MenuPanelManager' component.");
    // During activation the failure ends up in the log as an exception; the direct calls below
    // throw it to the caller.
    EXPECT_TRUE(log.Contains(LogType::Exception, "Can't find ControlPanel component or MenuPanelManager"));
    EXPECT_EQ(manager->activePanel.get(), nullptr);
    EXPECT_THROW(manager->GetControlPanel(switcher), Failure);
    // The cast picks the overload that takes a switcher, which also fails for null.
    EXPECT_THROW(manager->GetControlPanel(static_cast<MenuPanelManager*>(nullptr)), Failure);
}

TEST_F(ControlPanelsTest, WithoutAPanelManagerSwitchingWarnsAndDoesNothing) {
    // The UI was never switched on, so the manager component exists but has not woken. The call
    // warns and returns without throwing.
    Controls::SetControlsByType(ControlsType::Car);
    EXPECT_TRUE(log.ContainsSubstring("No ControlsPanelManager at UI/Canvas/Game/Controls"));
}

} // namespace
} // namespace game
