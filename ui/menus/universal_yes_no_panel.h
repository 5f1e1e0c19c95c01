#pragma once
// The game's one confirmation dialog: a header, a message and yes/no answers, each running the
// action the caller gave. It can pause the game while it is shown and resumes it only when it
// paused it itself.
#include <functional>
#include <string>

#include "core/game.h"

namespace game {

class UniversalYesNoPanel : public Behaviour {
    COMPONENT(UniversalYesNoPanel)
public:
    using Action = std::function<void()>;

    UniversalYesNoPanel() = default;
    // A copy holds no pending answers.
    UniversalYesNoPanel(const UniversalYesNoPanel& other)
        : Behaviour(other), Content(other.Content), HeaderContent(other.HeaderContent), HeaderText(other.HeaderText),
          MessageText(other.MessageText), YesButton(other.YesButton) {}

    // editor values
    Ref<RectTransform> Content;         // the dialog's root, shown and hidden
    Ref<RectTransform> HeaderContent;   // shown only when a header is given
    Ref<Text> HeaderText;
    Ref<Text> MessageText;
    Ref<Button> YesButton;              // the no button calls NoClick

    // run-time state
    Action currentYesAction;
    Action currentNoAction;
    bool timeWasFrozen = false;

    // The dialog that woke last; none before.
    static UniversalYesNoPanel* Instance() { return instance_.get(); }

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

    // Shows the dialog; an empty header hides the header area. The new actions replace any
    // pending ones; the yes button is disabled when asked; with needPause a running game pauses.
    void DisplayOffer(const std::string& header, const std::string& message, Action onYesAction, Action onNoAction,
                      bool disableYesBitton, bool needPause);
    // No header, no no-action, the yes button enabled, pausing.
    void DisplayOffer(const std::string& message, Action onYesAction);

    // called by the buttons: the answer's action runs, then the dialog hides
    void YesClick();
    void NoClick();

    bool IsShown() const;

private:
    void Hide();

    static inline Ref<UniversalYesNoPanel> instance_;
};

} // namespace game
