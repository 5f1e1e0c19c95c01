#pragma once
// Quest dialogues: a dialogue is a list of lines, each with its speaker, typed out one
// character per frame in the dialogue panel while the game is frozen (time scale 0). Only
// one dialogue plays at a time; others wait in a queue (a second dialogue of a name already
// queued is dropped). When a dialogue ends the panel open before it comes back, the time
// scale is set to 1 and the next queued dialogue starts.
#include <cstddef>
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

class MenuPanelManager;

struct Dialog {
    struct DialogReplica {
        std::string Actor;
        std::string Replica;
    };
    std::string DialogName;
    bool SaveDialog = false;
    std::vector<DialogReplica> Replics;

    // Reads a dialogue JSON text ({"DialogName", "SaveDialog", "Replics": [{"Actor",
    // "Replica"}]}; absent keys keep their defaults); fails (platform::Failure) on a text that
    // is not a JSON object.
    static Dialog Parse(const std::string& json);
};

class DialogManager : public Behaviour {
    COMPONENT(DialogManager)
public:
    // A dialogue text longer than this is refused (logged) rather than read: a quest's
    // dialogue is a few hundred characters, and a damaged asset must not freeze the game
    // for hours of typing.
    static constexpr std::size_t MaxDialogTextLength = 64 * 1024;

    // editor values
    std::vector<Dialog> Dialogs;            // the authoring list
    std::string SaveCheckedDialogs;         // not read
    Ref<platform::Text> DialogText;
    Ref<platform::Text> ActorText;
    Ref<GameObject> DialogPanel;            // its animator is the menu panel opened for dialogues
    Ref<MenuPanelManager> MenuManager;
    std::string ExportedDialog;             // an authoring input for ExportDialog
    std::string ExportDialogInList;         // not read

    // The manager that woke; fails with "DialogController is not initialized" when none did.
    static DialogManager& Instance();
    // The manager that woke, or none.
    static DialogManager* TryInstance() { return instance_.get(); }

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Reads a dialogue text and starts or queues it. A text that does not read, is longer
    // than MaxDialogTextLength or holds no line is logged and skipped (nothing freezes).
    void StartDialog(const std::string& jsonFileText);
    // Starts the dialogue when none plays; otherwise queues it unless a queued dialogue has
    // the same name. A dialogue without lines is logged and skipped.
    void StartDialog(const Dialog& dialog);
    // Dialogs[index]; an index outside the list is logged and ignored.
    void StartDialog(int dialogIndexInList);
    // The panel's continue control: a line still being typed is shown whole; a whole line
    // asks for the next line (after the last one the dialogue ends).
    void Continue();
    // Ends the current dialogue: the panel before it reopens, the time scale becomes 1, the
    // next queued dialogue starts. Nothing when no dialogue plays.
    void ExitFromDialog();
    void exitDialg() {}
    void SaveDialog(const Dialog&, const std::string&) {}
    // Authoring: adds ExportedDialog to Dialogs unless a dialogue of its name is there
    // (logged either way), then empties ExportedDialog.
    void ExportDialog();
    // Authoring: drops the marked dialogues from Dialogs, clearing their marks.
    void SaveCheckedDialogsAsJson();

    // The dialogue being typed (the first of the queue), or none.
    const Dialog* CurrentDialog() const { return dialogsStash_.empty() ? nullptr : &dialogsStash_.front(); }
    std::size_t QueuedCount() const { return dialogsStash_.size(); }
    int LineIndex() const { return indexLeprica_; }
    bool LineFinished() const { return replicaFinished_; }

private:
    enum class Phase { Idle, LineStart, Typing, Waiting };
    // Starts typing the first dialogue of the queue: freezes the game and opens the panel.
    void BeginTyping();
    // One pass of the typing: runs until the next end-of-frame wait.
    void TypingPass();
    void SetDialogText(const std::string& text);

    bool finishTyping_ = false;
    bool nextLeprica_ = false;
    bool replicaFinished_ = false;
    int indexLeprica_ = 0;
    Ref<Animator> panelBeforeDialog_;
    std::vector<Dialog> dialogsStash_;
    Phase phase_ = Phase::Idle;
    std::size_t charIndex_ = 0;      // the byte of the line typed next
    std::string typed_;              // what the dialogue text shows of the line
    static inline Ref<DialogManager> instance_;
};

} // namespace game
