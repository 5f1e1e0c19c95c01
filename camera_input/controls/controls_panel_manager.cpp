/*
 * Keeps a map from kind to panel and moves the single active panel between its entries. Awake
 * fills the map and then opens the panel the menu switcher starts with; later switches look the
 * kind up, close the old panel and open the new one. Lookups throw for an unknown kind, whereas a
 * registered panel that has since been destroyed comes back as null.
 */
#include "camera_input/controls/controls_panel_manager.h"

#include <set>

#include "ui/menus/menu_panel_manager.h"

namespace game {

namespace {

constexpr const char* kNoPanelText = "Can't find ControlPanel component or MenuPanelManager";
constexpr const char* kCheckObjectText =
    "Check this GameObject for having 'ControlPanel' or 'MenuPanelManager' component.";

} // namespace

ControlsPanelManager* ControlsPanelManager::Instance() {
    if (ControlsPanelManager* stored = instance_.get()) return stored;
    GameObject* holder = GameObject::Find(ControlsPath);
    // A failed search stores null, so the next call searches again and can find a manager that
    // appears later.
    instance_ = holder ? holder->GetComponent<ControlsPanelManager>() : nullptr;
    return instance_.get();
}

void ControlsPanelManager::Awake() {
    instance_ = this;
    // The map must be filled before any switch by kind. The first panel is found through the menu
    // switcher instead, and a missing switcher or panel makes Awake throw.
    SetUpPanels();
    activePanel = GetControlPanel(GetComponent<MenuPanelManager>());
    if (ControlPanel* panel = activePanel.get()) panel->OnOpen();
}

void ControlsPanelManager::SetUpPanels() {
    panels.clear();
    for (ControlPanel* panel : GetComponentsInChildren<ControlPanel>(true)) {
        // Sub-panels derive from ControlPanel and so turn up in this search; without the skip they
        // could clash with a real panel's kind.
        if (dynamic_cast<SubPanel*>(panel)) continue;
        const ControlsType kind = panel->GetPanelType();
        // Checked before storing, so the first panel is not silently replaced: a second Car panel
        // throws with "Key: Car".
        if (panels.count(kind))
            throw Failure(std::string("An item with the same key has already been added. Key: ") +
                          ControlsTypeName(kind));
        panels[kind] = panel;
    }
}

ControlPanel* ControlsPanelManager::Registered(ControlsType controlsType) const {
    auto it = panels.find(controlsType);
    if (it == panels.end())
        throw Failure(std::string("The given key '") + ControlsTypeName(controlsType) +
                      "' was not present in the dictionary.");
    return it->second.get();
}

void ControlsPanelManager::SwitchPanel(ControlsType controlsType) {
    ControlPanel* panel = Registered(controlsType);
    if (!panel || panel == activePanel.get()) return;
    // The old panel closes before the new one opens, because both may write the same named axes;
    // the reverse order would let the close undo a shared widget's enabling.
    if (ControlPanel* current = activePanel.get()) current->OnClose();
    if (!panelManager) panelManager = GetComponent<MenuPanelManager>();
    if (MenuPanelManager* switcher = panelManager.get()) switcher->OpenPanel(panel->GetPanelAnimator());
    panel->OnOpen();
    activePanel = panel;
}

void ControlsPanelManager::SwitchSubPanel(ControlsType controlsType, int subPanelIndex) {
    SwitchPanel(controlsType);
    // Read after the switch, so it is the newly opened panel. If the panel was already active,
    // SwitchPanel returns early and the sub-panel index is still applied.
    if (auto* controller = dynamic_cast<SubPanelsController*>(activePanel.get())) controller->OnOpen(subPanelIndex);
}

ControlPanel* ControlsPanelManager::GetControlPanel(MenuPanelManager* MPM) {
    // A chain of switchers that leads back to one it has passed would never end.
    std::set<const Object*> visited;
    while (MPM) {
        Animator* first = MPM->FirstOpen.get();
        if (!first) break;
        GameObject* target = first->gameObject();
        // Insertion fails for an object already passed: a chain A to B to A stops on its second
        // visit to A and ends in the failure below.
        if (!visited.insert(target).second) break;
        if (auto* panel = target->GetComponent<ControlPanel>()) return panel;
        MPM = target->GetComponent<MenuPanelManager>();
    }
    platform::Debug::Log(kCheckObjectText);
    throw Failure(kNoPanelText);
}

Transform* ControlsPanelManager::GetControlPanel(ControlsType controlsType) {
    // Rebuilding the map first picks up panels added since Awake, and drops entries for destroyed
    // ones.
    SetUpPanels();
    ControlPanel* panel = Registered(controlsType);
    return panel ? panel->transform() : nullptr;
}

} // namespace game
