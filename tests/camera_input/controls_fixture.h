#pragma once
#include <map>
#include <string>
#include <vector>

#include "camera_input/controls/control_panel.h"
#include "camera_input/controls/controls.h"
#include "camera_input/controls/controls_panel_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/menus/menu_panel_manager.h"

namespace game::testing {

// A panel that records the calls it receives, in one journal shared by all spies.
class SpyPanel : public ControlPanel {
    COMPONENT(SpyPanel)
public:
    std::vector<std::string>* journal = nullptr;
    void OnOpen() override {
        if (journal) journal->push_back("open " + gameObject()->name);
    }
    void OnClose() override {
        if (journal) journal->push_back("close " + gameObject()->name);
    }
};

class SpySubPanel : public SubPanel {
    COMPONENT(SpySubPanel)
public:
    std::vector<std::string>* journal = nullptr;
    void OnOpen() override {
        if (journal) journal->push_back("open " + gameObject()->name);
    }
    void OnClose() override {
        if (journal) journal->push_back("close " + gameObject()->name);
    }
};

// The game scene's controls root "UI/Canvas/Game/Controls": the panel manager beside the
// menu switcher, the panels below it. Built inactive; Wake() switches it on.
class ControlsFixture : public fixtures::EngineTest {
protected:
    GameObject* ui = nullptr;
    GameObject* controls = nullptr;
    MenuPanelManager* switcher = nullptr;
    ControlsPanelManager* manager = nullptr;
    std::vector<std::string> journal;

    void SetUp() override {
        EngineTest::SetUp();
        ui = GameObject::Create("UI");
        ui->SetActive(false);
        GameObject* canvas = GameObject::Create("Canvas", ui->transform());
        GameObject* gameRoot = GameObject::Create("Game", canvas->transform());
        controls = GameObject::Create("Controls", gameRoot->transform());
        switcher = controls->AddComponent<MenuPanelManager>();
        manager = controls->AddComponent<ControlsPanelManager>();
    }

    // A panel object under the controls root with an animator and a panel component.
    template <class P = SpyPanel>
    P* AddPanel(const std::string& name, ControlsType kind, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : controls->transform());
        go->AddComponent<Animator>();
        P* panel = go->AddComponent<P>();
        panel->ControlsType = kind;
        if constexpr (requires { panel->journal; }) panel->journal = &journal;
        return panel;
    }

    void Wake(ControlPanel* first) {
        switcher->FirstOpen = first->GetComponent<Animator>();
        ui->SetActive(true);
        Frame();   // the switcher opens its first panel when it starts
    }
};

} // namespace game::testing
