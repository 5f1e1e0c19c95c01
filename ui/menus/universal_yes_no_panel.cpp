/*
 * Holds one pending question at a time: DisplayOffer fills the texts and stores both answers, a
 * click runs the matching one, and Hide then drops both and lifts the dialog's own pause.
 */
#include "ui/menus/universal_yes_no_panel.h"

#include "core/updates/gameplay_utils.h"
#include "ui/language/language_manager.h"

namespace game {

METHODS(UniversalYesNoPanel, {"YesClick", &UniversalYesNoPanel::YesClick}, {"NoClick", &UniversalYesNoPanel::NoClick});

void UniversalYesNoPanel::Awake() { instance_ = this; }

void UniversalYesNoPanel::OnDestroy() {
    // When a newer dialog has already taken the slot, the older one's destruction must not empty
    // it.
    if (instance_.get() == this) instance_ = nullptr;
}

void UniversalYesNoPanel::DisplayOffer(const std::string& header, const std::string& message, Action onYesAction,
                                       Action onNoAction, bool disableYesBitton, bool needPause) {
    if (Content) Content->gameObject()->SetActive(true);
    if (HeaderContent) HeaderContent->gameObject()->SetActive(!header.empty());
    if (HeaderText) HeaderText->text = LanguageManager::getLanguageText(header);
    if (MessageText) MessageText->text = LanguageManager::getLanguageText(message);
    currentYesAction = std::move(onYesAction);
    currentNoAction = std::move(onNoAction);
    if (YesButton) YesButton->set_interactable(!disableYesBitton);
    // A pause begun elsewhere leaves timeWasFrozen false, so Hide does not end it. If a second
    // offer replaces one that paused the game, the flag stays true and the final Hide still
    // resumes.
    if (needPause && !GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFrozen = true;
    }
    Debug::Log("YesNo: " + (header.empty() ? message : header + " " + message));
}

void UniversalYesNoPanel::DisplayOffer(const std::string& message, Action onYesAction) {
    DisplayOffer("", message, std::move(onYesAction), nullptr, false, true);
}

void UniversalYesNoPanel::YesClick() {
    // The action runs while the dialog is still shown (one that loads a scene does so from here).
    if (Action action = currentYesAction) action();
    Hide();
}

void UniversalYesNoPanel::NoClick() {
    // The local copy keeps the callable alive even if the action changes currentNoAction; with no
    // action the click just closes the dialog.
    if (Action action = currentNoAction) action();
    Hide();
}

void UniversalYesNoPanel::Hide() {
    if (timeWasFrozen) GameplayUtils::ResumeGame();
    if (Content) Content->gameObject()->SetActive(false);
    timeWasFrozen = false;
    currentYesAction = nullptr;
    currentNoAction = nullptr;
}

bool UniversalYesNoPanel::IsShown() const { return Content && Content->gameObject()->activeSelf(); }

} // namespace game
