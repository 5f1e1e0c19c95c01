#pragma once
// Quest dialogues. This version reads a dialogue text and writes its lines to the log; the
// panel that types them out is not part of the game yet.
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

struct Dialog {
    struct DialogReplica {
        std::string Actor;
        std::string Replica;
    };
    std::string DialogName;
    bool SaveDialog = false;
    std::vector<DialogReplica> Replics;

    // Reads a dialogue JSON text; fails (platform::Failure) on a text that is not one.
    static Dialog Parse(const std::string& json);
};

class DialogManager : public Behaviour {
    COMPONENT(DialogManager)
public:
    static DialogManager* TryInstance() { return instance_.get(); }

    // Plays a dialogue text: every line as "Actor: Replica" in the log. A text that does not
    // read is logged and skipped.
    void StartDialog(const std::string& jsonFileText);
    void StartDialog(const Dialog& dialog);

    // The dialogues played, by name (tests and the trace).
    const std::vector<std::string>& Played() const { return played_; }

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_.get() == this) instance_ = nullptr;
    }

private:
    std::vector<std::string> played_;
    static inline Ref<DialogManager> instance_;
};

} // namespace game
