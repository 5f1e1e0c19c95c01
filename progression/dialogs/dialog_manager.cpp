#include "progression/dialogs/dialog_manager.h"

#include "core/saved_data/zorva_json_document.h"

namespace game {

Dialog Dialog::Parse(const std::string& json) {
    using zorva::Node;
    using zorva::NodeKind;
    zorva::JsonDocument doc(json);
    if (doc.node(doc.root()).kind != NodeKind::Object) throw Failure("a dialogue is not a JSON object");
    auto text = [&](std::uint32_t index) -> std::string {
        if (index == Node::kNone || doc.node(index).kind != NodeKind::String) return {};
        return std::string(doc.str(doc.node(index).string));
    };
    Dialog dialog;
    dialog.DialogName = text(doc.Member(doc.root(), "DialogName"));
    if (std::uint32_t save = doc.Member(doc.root(), "SaveDialog"); save != Node::kNone && doc.node(save).kind == NodeKind::Boolean)
        dialog.SaveDialog = doc.node(save).boolean;
    if (std::uint32_t lines = doc.Member(doc.root(), "Replics"); lines != Node::kNone && doc.node(lines).kind == NodeKind::Array)
        for (std::uint32_t e = doc.node(lines).children.first; e != Node::kNone; e = doc.node(e).next)
            if (doc.node(e).kind == NodeKind::Object)
                dialog.Replics.push_back({text(doc.Member(e, "Actor")), text(doc.Member(e, "Replica"))});
    return dialog;
}

void DialogManager::StartDialog(const std::string& jsonFileText) {
    try {
        StartDialog(Dialog::Parse(jsonFileText));
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("DialogManager: a dialogue that does not read is skipped: ") + e.what());
    }
}

void DialogManager::StartDialog(const Dialog& dialog) {
    played_.push_back(dialog.DialogName);
    for (const Dialog::DialogReplica& line : dialog.Replics) Debug::Log("dialog: " + line.Actor + ": " + line.Replica);
}

} // namespace game
