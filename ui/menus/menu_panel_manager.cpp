/*
 * Keeps one current panel per manager: opening a panel deactivates the one before it. OpenPanel
 * and SwitchPanel both change currentPanel_ under the opening_ guard and then hand over to Opened,
 * which plays the sound and logs the title. The guard matters because activating or deactivating
 * an object can run code that asks for another panel midway.
 */
#include "ui/menus/menu_panel_manager.h"

#include "core/saved_data/base_profile.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"
#include "ui/settings/setting_on_enable.h"

namespace game {

METHODS(MenuPanelManager, {"OpenPanel", &MenuPanelManager::OpenPanel}, {"SwitchPanel", &MenuPanelManager::SwitchPanel},
        {"ResetSaves", &MenuPanelManager::ResetSaves},
        {"ExitApplication", &MenuPanelManager::ExitApplication});

// A panel opened before Start takes precedence over FirstOpen; the OpenPanel call for it returns
// at once, as it is already current.
void MenuPanelManager::Start() {
    if (Animator* first = FirstOpen.get(); first && !currentPanel_) OpenPanel(first);
    else if (Animator* current = currentPanel_.get()) OpenPanel(current);
}

// The animator flag is cleared before the object is deactivated, and only if the animator is
// initialised.
void MenuPanelManager::Close(Animator* panel) {
    if (!panel) return;
    if (panel->isInitialized()) panel->SetBool(AnimKey, false);
    panel->gameObject()->SetActive(false);
}

void MenuPanelManager::OpenPanel(Animator* panel) {
    if (!panel || panel == currentPanel_.get()) return;
    if (opening_) {
        Debug::LogWarning("MenuPanelManager: '" + panel->gameObject()->name + "' asked to open while '" +
                          (currentPanel_ ? currentPanel_->gameObject()->name : std::string("a panel")) +
                          "' opens; refused");
        return;
    }
    opening_ = true;
    Close(currentPanel_.get());
    // Set before activation, so a request refused meanwhile names the panel that is opening in its
    // warning.
    currentPanel_ = panel;
    panel->gameObject()->SetActive(true);
    if (panel->isInitialized()) panel->SetBool(AnimKey, true);
    // Released before Opened, so the follow-up steps run with the change complete and new requests
    // accepted.
    opening_ = false;
    Opened(panel);
}

// Works as a toggle: asking for the current panel closes it and returns to FirstOpen, or leaves no
// panel when that is unset. If the current panel is FirstOpen itself, it is closed and shown
// again. Unlike OpenPanel, this sets the animator flag to false on the panel it shows.
void MenuPanelManager::SwitchPanel(Animator* panel) {
    if (!panel) return;
    if (opening_) {
        Debug::LogWarning("MenuPanelManager: '" + panel->gameObject()->name + "' asked to switch while a panel opens; refused");
        return;
    }
    opening_ = true;
    Animator* shown = panel;
    if (panel == currentPanel_.get()) {
        Close(panel);
        shown = FirstOpen.get();
        if (shown) {
            currentPanel_ = shown;
            shown->gameObject()->SetActive(true);
            if (shown->isInitialized()) shown->SetBool(AnimKey, false);
        } else {
            currentPanel_ = nullptr;
        }
    } else {
        Close(currentPanel_.get());
        currentPanel_ = panel;
        if (panel->isInitialized()) panel->SetBool(AnimKey, false);
        panel->gameObject()->SetActive(true);
    }
    opening_ = false;
    if (shown) Opened(shown);
}

void MenuPanelManager::Opened(Animator* panel) {
    if (auto* sound = GetComponent<AudioSource>(); sound && sound->isActiveAndEnabled()) sound->Play();
    GameObject* object = panel->gameObject();
    // The component is looked for first, so reopening the panel does not add a second one.
    if (object->name == "QuestPanel" && !object->GetComponent<QuestPanalOpen>()) object->AddComponent<QuestPanalOpen>();
    StartCoroutine(LogOpened(panel));
}

// The panel is taken as a Ref by value, so the coroutine keeps its own handle and can stop if the
// panel is gone after the wait. A missing or empty title leaves just the object's name in the log.
Routine MenuPanelManager::LogOpened(Ref<Animator> panel) {
    // A frame later, once the panel's texts have started (and taken the build's language).
    co_await NextFrame();
    if (!panel) co_return;
    GameObject* object = panel->gameObject();
    Transform* titleObject = object->transform()->Find("Title");
    const Text* title = titleObject ? titleObject->GetComponent<Text>() : nullptr;
    Debug::Log("Panel: " + object->name + (title && !title->text.empty() ? " \"" + title->text + "\"" : std::string()));
}

void MenuPanelManager::ResetSaves() {
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    Debug::Log("MenuPanelManager: the saved progress is cleared (the settings are kept)");
}

} // namespace game
