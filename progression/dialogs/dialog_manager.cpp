/*
 * Plays queued dialogues by running a small state machine once per frame. StartDialog checks a
 * dialogue and queues it; the front of dialogsStash_ is the one on screen, and BeginTyping freezes
 * time, opens the panel and makes the first TypingPass. LateUpdate drives the later passes, which
 * move between LineStart, Typing and Waiting. Continue only sets flags that the next pass reads,
 * while ExitFromDialog resets the line state, removes the front dialogue and begins the next one.
 */
#include "progression/dialogs/dialog_manager.h"

#include "core/saved_data/zorva_json_document.h"
#include "platform/ui/text.h"
#include "ui/menus/menu_panel_manager.h"

namespace game {

METHODS(DialogManager, {"Continue", &DialogManager::Continue}, {"ExitFromDialog", &DialogManager::ExitFromDialog},
        {"exitDialg", &DialogManager::exitDialg}, {"ExportDialog", &DialogManager::ExportDialog},
        {"SaveCheckedDialogsAsJson", &DialogManager::SaveCheckedDialogsAsJson});

namespace {

// The byte length of the UTF-8 character starting with `lead` (1 for a stray byte), so that
// typing never shows half a character.
std::size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

Dialog Dialog::Parse(const std::string& json) {
    using zorva::Node;
    using zorva::NodeKind;
    zorva::JsonDocument doc(json);
    // Only a root that is not an object is refused here; a wrong type further down falls back to a
    // default.
    if (doc.node(doc.root()).kind != NodeKind::Object) throw Failure("a dialogue is not a JSON object");
    // A missing member and one that is not a string both give an empty text, so callers need no
    // check of their own.
    auto text = [&](std::uint32_t index) -> std::string {
        if (index == Node::kNone || doc.node(index).kind != NodeKind::String) return {};
        return std::string(doc.str(doc.node(index).string));
    };
    Dialog dialog;
    dialog.DialogName = text(doc.Member(doc.root(), "DialogName"));
    if (std::uint32_t save = doc.Member(doc.root(), "SaveDialog"); save != Node::kNone && doc.node(save).kind == NodeKind::Boolean)
        dialog.SaveDialog = doc.node(save).boolean;
    // The array's elements form a linked list: children.first is the head and next leads on until
    // kNone. Elements that are not objects are skipped, so Replics may be shorter than the array,
    // or empty.
    if (std::uint32_t lines = doc.Member(doc.root(), "Replics"); lines != Node::kNone && doc.node(lines).kind == NodeKind::Array)
        for (std::uint32_t e = doc.node(lines).children.first; e != Node::kNone; e = doc.node(e).next)
            if (doc.node(e).kind == NodeKind::Object)
                dialog.Replics.push_back({text(doc.Member(e, "Actor")), text(doc.Member(e, "Replica"))});
    return dialog;
}

DialogManager& DialogManager::Instance() {
    // Callers that can do without a manager use TryInstance, which returns null instead of
    // throwing.
    if (!instance_) throw Failure("DialogController is not initialized");
    return *instance_;
}

// The manager that wakes last takes the place of an earlier one.
void DialogManager::Awake() { instance_ = this; }

void DialogManager::OnDestroy() {
    // The check keeps an old manager, destroyed late, from clearing the instance of the one that
    // replaced it.
    if (instance_.get() == this) instance_ = nullptr;
    // A scene that ends inside a dialogue does not leave the next one frozen.
    if (phase_ != Phase::Idle) Time::timeScale = 1.0f;
}

void DialogManager::StartDialog(const std::string& jsonFileText) {
    // Checked before parsing, so an oversized text costs nothing. The size is in bytes, so
    // non-ASCII text reaches the limit with fewer characters.
    if (jsonFileText.size() > MaxDialogTextLength) {
        Debug::LogWarning("DialogManager: a dialogue text of " + std::to_string(jsonFileText.size()) +
                          " characters is longer than " + std::to_string(MaxDialogTextLength) + "; skipped");
        return;
    }
    Dialog dialog;
    try {
        dialog = Dialog::Parse(jsonFileText);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("DialogManager: a dialogue that does not read is skipped: ") + e.what());
        return;
    }
    StartDialog(dialog);
}

// The other two overloads end up here, so the rules for empty and duplicate dialogues hold for all
// three. TypingPass relies on the first of them, since it indexes Replics without a check.
void DialogManager::StartDialog(const Dialog& dialog) {
    if (dialog.Replics.empty()) {
        // Nothing could ever end it: the game would stay frozen.
        Debug::LogWarning("DialogManager: the dialogue \"" + dialog.DialogName + "\" has no line; skipped");
        return;
    }
    // An empty queue means nothing is playing. The dialogue must be in the queue before
    // BeginTyping, which reads the front entry.
    if (dialogsStash_.empty()) {
        dialogsStash_.push_back(dialog);
        BeginTyping();
        return;
    }
    // The search includes the front entry, so the dialogue now on screen cannot be queued again
    // under its name either. Once it has closed, the same name is accepted again.
    for (const Dialog& queued : dialogsStash_)
        if (queued.DialogName == dialog.DialogName) return;
    dialogsStash_.push_back(dialog);
}

void DialogManager::StartDialog(int dialogIndexInList) {
    if (dialogIndexInList < 0 || static_cast<std::size_t>(dialogIndexInList) >= Dialogs.size()) {
        Debug::LogWarning("DialogManager: no dialogue " + std::to_string(dialogIndexInList) + " in the list");
        return;
    }
    StartDialog(Dialogs[static_cast<std::size_t>(dialogIndexInList)]);
}

// Needs a dialogue at the front of the queue and line state that has been reset, as it is at first
// or after ExitFromDialog.
void DialogManager::BeginTyping() {
    Time::timeScale = 0.0f;
    MenuPanelManager* menu = MenuManager.get();
    // Must be read before the dialogue panel opens, or ExitFromDialog would have the wrong panel
    // to go back to.
    panelBeforeDialog_ = menu ? menu->GetCurrentPanel() : nullptr;
    if (GameObject* panel = DialogPanel.get()) {
        Animator* animator = panel->GetComponent<Animator>();
        if (menu && animator) menu->OpenPanel(animator);
        else panel->SetActive(true);
    }
    SetDialogText("");
    Debug::Log("Dialog \"" + dialogsStash_.front().DialogName + "\" opens");
    phase_ = Phase::LineStart;
    // The first character appears in the same frame as the panel instead of waiting for
    // LateUpdate.
    TypingPass();
}

void DialogManager::SetDialogText(const std::string& text) {
    typed_ = text;
    if (platform::Text* widget = DialogText.get()) widget->text = text;
}

// Typing counts frames, not time, so it goes on while the time scale is 0.
void DialogManager::LateUpdate() {
    if (phase_ != Phase::Idle) TypingPass();
}

// A continue moves to the next phase within the same frame, and a return waits for the next frame.
// A finished line therefore goes from LineStart to Waiting and back to LineStart each frame until
// nextLeprica_ is set.
void DialogManager::TypingPass() {
    for (;;) {
        if (dialogsStash_.empty()) {
            phase_ = Phase::Idle;
            return;
        }
        // Both references point into the queue, so neither may be used after ExitFromDialog has
        // erased the front entry; the Waiting case returns straight after that call.
        const Dialog& dialog = dialogsStash_.front();
        const Dialog::DialogReplica& line = dialog.Replics[static_cast<std::size_t>(indexLeprica_)];
        switch (phase_) {
            case Phase::Idle:
                return;
            case Phase::LineStart:
                // A line already typed out goes straight on to Waiting; otherwise it would be
                // typed again.
                if (replicaFinished_) {
                    phase_ = Phase::Waiting;
                    continue;
                }
                if (platform::Text* actor = ActorText.get()) actor->text = line.Actor;
                charIndex_ = 0;
                phase_ = Phase::Typing;
                continue;
            case Phase::Typing:
                // The test is >= because a character cut off at the end of the text can push
                // charIndex_ past the size: a last byte of 0xC3 counts as 2.
                if (charIndex_ >= line.Replica.size()) {
                    // A line with nothing to type counts as typed out.
                    replicaFinished_ = true;
                    phase_ = Phase::Waiting;
                    continue;
                }
                if (!finishTyping_) {
                    const std::size_t n = CharLength(static_cast<unsigned char>(line.Replica[charIndex_]));
                    SetDialogText(typed_ + line.Replica.substr(charIndex_, n));
                    charIndex_ += n;
                    // Both sizes are in bytes. For "né", 3 bytes long, typed_ holds 1 after the
                    // first frame and 3 after the second, which finishes the line.
                    replicaFinished_ = typed_.size() >= line.Replica.size();
                    if (replicaFinished_) Debug::Log("Dialog: " + line.Actor + ": " + line.Replica);
                    return;   // the next character at the end of the next frame
                }
                // A Continue during typing ends up here: the whole line replaces what has been
                // typed so far, and the flag is cleared so that the next line is typed normally.
                SetDialogText(line.Replica);
                replicaFinished_ = true;
                finishTyping_ = false;
                Debug::Log("Dialog: " + line.Actor + ": " + line.Replica);
                phase_ = Phase::Waiting;
                continue;
            case Phase::Waiting:
                if (nextLeprica_) {
                    // Cleared together with the text and the request, so that the next pass types
                    // the new line and one press advances one line.
                    replicaFinished_ = false;
                    SetDialogText("");
                    nextLeprica_ = false;
                    // With three lines the last index is 2: a request at index 2 closes the
                    // dialogue, and one at index 1 moves on to 2.
                    if (indexLeprica_ >= static_cast<int>(dialog.Replics.size()) - 1) {
                        ExitFromDialog();
                        return;
                    }
                    ++indexLeprica_;
                }
                phase_ = Phase::LineStart;
                return;
        }
    }
}

// Only leaves a request for the next pass; no text or line index changes here. Several presses
// before that pass count as one.
void DialogManager::Continue() {
    if (phase_ == Phase::Idle) return;
    if (replicaFinished_) nextLeprica_ = true;
    else finishTyping_ = true;
}

void DialogManager::ExitFromDialog() {
    if (dialogsStash_.empty()) return;
    if (MenuPanelManager* menu = MenuManager.get(); menu && panelBeforeDialog_) menu->OpenPanel(panelBeforeDialog_.get());
    else if (GameObject* panel = DialogPanel.get()) panel->SetActive(false);
    // The line state has to be reset before BeginTyping below, which does not do it; the next
    // dialogue would otherwise start at the old line index, possibly past its end.
    indexLeprica_ = 0;
    replicaFinished_ = false;
    finishTyping_ = false;
    nextLeprica_ = false;
    Time::timeScale = 1.0f;
    phase_ = Phase::Idle;
    Debug::Log("Dialog \"" + dialogsStash_.front().DialogName + "\" closed");
    dialogsStash_.erase(dialogsStash_.begin());
    // With another dialogue waiting, time is frozen again within this same call, so the game does
    // not run a frame in between.
    if (!dialogsStash_.empty()) BeginTyping();
}

void DialogManager::ExportDialog() {
    if (ExportedDialog.empty()) return;
    Dialog dialog;
    try {
        dialog = Dialog::Parse(ExportedDialog);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("DialogManager: the exported dialogue does not read: ") + e.what());
        // Emptied on failure too, so the same bad text is not read again on the next call.
        ExportedDialog.clear();
        return;
    }
    bool known = false;
    // The comparison is by name only: an entry with the same name but other lines still counts as
    // known, and the list keeps the old one.
    for (const Dialog& listed : Dialogs) known = known || listed.DialogName == dialog.DialogName;
    if (known) {
        Debug::Log("Dialog " + dialog.DialogName + " already exists in list.");
    } else {
        Dialogs.push_back(dialog);
        Debug::Log(dialog.DialogName + " added in list.");
    }
    ExportedDialog.clear();
}

void DialogManager::SaveCheckedDialogsAsJson() {
    std::erase_if(Dialogs, [](Dialog& dialog) {
        if (!dialog.SaveDialog) return false;
        dialog.SaveDialog = false;
        return true;
    });
}

} // namespace game
