/*
 * Turns the JSON quest list into linked quests and tasks and writes such a list back. Read parses
 * the text, lets one Reader build the quests element by element, then drops those that break a
 * rule of the whole list; a bad quest costs itself and its descendants, not the rest. Quests and
 * tasks point at one another, so both directions use numbered objects: the first appearance
 * carries "$id" and the content, later ones are a "$ref" to it. A new task kind or field has to be
 * added to MakeTask, to the reading Own and to the writing Own alike.
 */
#include "progression/quests/qwest_list.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "core/saved_data/zorva_json_document.h"
#include "progression/quests/quest_enum_names.h"
#include "progression/quests/quest_tasks.h"

namespace game {

namespace {

using zorva::JsonDocument;
using zorva::Node;
using zorva::NodeKind;

// Bounds the recursion, so that a deeply nested list ends in a rejected quest and not in a stack
// overflow. Quests and tasks count on the same depth: a task at depth 200 is still read, one at
// 201 is refused.
constexpr int MaxDepth = 200;

// Thrown from any depth of the reading and caught in Read for one list element, so its text
// becomes the reason logged for the quest left out.
class ReadFailure : public Failure {
public:
    using Failure::Failure;
};

// Builds quests and tasks from the nodes of a parsed document. One instance has to serve the whole
// list, since its two maps are what lets a "$ref" find an object read earlier, even in another
// element.
class Reader {
public:
    explicit Reader(const JsonDocument& doc) : doc_(doc) {}

    std::shared_ptr<Qwest> Quest(std::uint32_t index, int depth) {
        const Node& node = doc_.node(index);
        if (node.kind == NodeKind::Null) return nullptr;
        if (node.kind != NodeKind::Object) throw ReadFailure("a quest is not an object");
        if (depth > MaxDepth) throw ReadFailure("the quests nest too deep");
        // A reference stands for the whole object, so its other members are not looked at. The
        // target must have been met earlier in the reading; a reference to an object further on is
        // refused.
        if (std::uint32_t ref = doc_.Member(index, "$ref"); ref != Node::kNone) {
            auto found = quests_.find(Text(ref));
            if (found == quests_.end()) throw ReadFailure("a reference to an unknown quest " + Text(ref));
            return found->second;
        }
        auto quest = std::make_shared<Qwest>();
        // Registered before the members are read, because they can refer back to this quest: a
        // child inside QwestTree names its parent by "$ref" while the parent is still being
        // filled.
        if (std::uint32_t id = doc_.Member(index, "$id"); id != Node::kNone) quests_[Text(id)] = quest;
        // Members are taken in document order, and a key matched by no branch is ignored, "$id"
        // among them. A missing key leaves the default of the class.
        for (std::uint32_t m = node.children.first; m != Node::kNone; m = doc_.node(m).next) {
            const std::string_view key = doc_.keyOf(doc_.node(m));
            if (key == "Name") quest->Name = Text(m);
            else if (key == "QwestTitle") quest->QwestTitle = Text(m);
            else if (key == "Rewards") Reward(m, quest->Rewards);
            else if (key == "ShowQwestCompletePanel") quest->ShowQwestCompletePanel = Bool(m);
            else if (key == "TimerValue") quest->TimerValue = Float(m);
            else if (key == "RepeatableQuest") quest->RepeatableQuest = Bool(m);
            else if (key == "MMMarkId") quest->MMMarkId = Int(m);
            else if (key == "TasksList") {
                // Null entries are skipped, so TasksList holds no empty pointer and a list made of
                // nulls counts as having no tasks.
                for (std::uint32_t t : Elements(m)) {
                    std::shared_ptr<BaseTask> task = Task(t, depth + 1);
                    if (task) quest->TasksList.push_back(std::move(task));
                }
            } else if (key == "ParentQwest") quest->ParentQwest = Quest(m, depth + 1);
            else if (key == "QwestTree") {
                for (std::uint32_t q : Elements(m))
                    if (auto child = Quest(q, depth + 1)) quest->QwestTree.push_back(std::move(child));
            } else if (key == "StartPosition") quest->StartPosition = Vector(m);
            else if (key == "AdditionalStartPointRadius") quest->AdditionalStartPointRadius = Float(m);
            else if (key == "StartDialog") quest->StartDialog = Text(m);
            else if (key == "EndDialog") quest->EndDialog = Text(m);
        }
        return quest;
    }

private:
    // Reads a task and, through its links, the tasks it leads to. Each NextTask written in place
    // goes one level deeper, so a long chain uses up depth even though TasksList itself is flat.
    std::shared_ptr<BaseTask> Task(std::uint32_t index, int depth) {
        const Node& node = doc_.node(index);
        if (node.kind == NodeKind::Null) return nullptr;
        if (node.kind != NodeKind::Object) throw ReadFailure("a task is not an object");
        if (depth > MaxDepth) throw ReadFailure("the tasks nest too deep");
        if (std::uint32_t ref = doc_.Member(index, "$ref"); ref != Node::kNone) {
            auto found = tasks_.find(Text(ref));
            if (found == tasks_.end()) throw ReadFailure("a reference to an unknown task " + Text(ref));
            return found->second;
        }
        const std::uint32_t type = doc_.Member(index, "$type");
        if (type == Node::kNone) throw ReadFailure("a task without \"$type\"");
        std::string typeName = Text(type);
        // The type text may carry more after a comma, as in "prefix + ComboTask, something";
        // cutting there and dropping the prefix leaves "ComboTask" for MakeTask.
        const std::size_t comma = typeName.find(',');
        if (comma != std::string::npos) typeName.resize(comma);
        const std::string prefix = QwestList::TaskTypePrefix;
        std::shared_ptr<BaseTask> task;
        // The rfind from position 0 tests whether the name starts with the prefix. A name without
        // it leaves the task empty and is refused below like an unknown class.
        if (typeName.rfind(prefix, 0) == 0) task = QwestList::MakeTask(std::string_view(typeName).substr(prefix.size()));
        if (!task) throw ReadFailure("an unknown task type \"" + typeName + "\"");
        // As with quests, the task is registered before its members are read: the next task
        // usually names this one as its PrevTask, and that reference must already resolve.
        if (std::uint32_t id = doc_.Member(index, "$id"); id != Node::kNone) tasks_[Text(id)] = task;
        for (std::uint32_t m = node.children.first; m != Node::kNone; m = doc_.node(m).next) {
            // Keys shared by all tasks are handled here and the rest go to Own, which receives
            // "$id" and "$type" too and ignores them.
            const std::string key(doc_.keyOf(doc_.node(m)));
            if (key == "TaskText") task->TaskText = Text(m);
            else if (key == "NextTask") task->NextTask = Task(m, depth + 1);
            else if (key == "PrevTask") task->PrevTask = Task(m, depth + 1);
            else if (key == "AdditionalTimer") task->AdditionalTimer = Float(m);
            else if (key == "DialogData") task->DialogData = Text(m);
            else if (key == "EndDialogData") task->EndDialogData = Text(m);
            else Own(*task, key, m, depth);
        }
        return task;
    }

    // Sets a field that belongs to one task kind, found by dynamic_cast. The order of the casts
    // matters for related classes: a cast to a base class also accepts its derived classes. A key
    // the kind does not know is ignored.
    void Own(BaseTask& task, const std::string& key, std::uint32_t m, int depth) {
        if (auto* t = dynamic_cast<CollectItemsTask*>(&task)) {
            if (key == "InitialCountToCollect") t->InitialCountToCollect = Int(m);
            else if (key == "PickupType") t->PickupType = static_cast<QwestPickupType>(Enum(m, quest_names::QwestPickupTypeValue));
            else if (key == "TargetFaction") t->TargetFaction = static_cast<Faction>(Enum(m, quest_names::FactionValue));
            else if (key == "MarksCount") t->MarksCount = Int(m);
            else if (key == "MarksTypeNPC") t->MarksTypeNPC = Text(m);
            else if (key == "MarksTypePickUp") t->MarksTypePickUp = Text(m);
        } else if (auto* c = dynamic_cast<ComboTask*>(&task)) {
            if (key == "WeaponDependent") c->WeaponDependent = Bool(m);
            else if (key == "RequiredWeapon") c->RequiredWeapon = static_cast<WeaponNameList>(Enum(m, quest_names::WeaponNameListValue));
            else if (key == "RequiredComboCount") c->RequiredComboCount = Int(m);
        } else if (auto* n = dynamic_cast<CounterTask*>(&task)) {
            // ReturnTask is a weak link, so the task it names needs another owner, such as
            // TasksList or a NextTask link, to outlive the reader.
            if (key == "TaskChecksCount") n->TaskChecksCount = Int(m);
            else if (key == "ReturnTask") n->ReturnTask = Task(m, depth + 1);
        } else if (auto* d = dynamic_cast<DriveToPointTask*>(&task)) {
            // LeaveACarAtPointTask derives from DriveToPointTask and therefore lands in this
            // branch too. The fields of the base are tried first and its own two after them; a
            // separate branch placed further down would not be reached.
            if (key == "PointPosition") d->PointPosition = Vector(m);
            else if (key == "SpecificVehicleName") d->SpecificVehicleName = static_cast<VehicleList>(Enum(m, quest_names::VehicleListValue));
            else if (key == "PointRadius") d->PointRadius = Float(m);
            else if (key == "VehicleType") d->VehicleType = static_cast<VehicleType>(Enum(m, quest_names::VehicleTypeValue));
            else if (auto* l = dynamic_cast<LeaveACarAtPointTask*>(&task)) {
                if (key == "Range") l->Range = Float(m);
                else if (key == "AtPointDialog") l->AtPointDialog = Text(m);
            }
        } else if (auto* k = dynamic_cast<MassacreTask*>(&task)) {
            if (key == "WeaponItemID") k->WeaponItemID = Int(m);
            else if (key == "RequiredVictimsCount") k->RequiredVictimsCount = Int(m);
        } else if (auto* r = dynamic_cast<ReachPointTask*>(&task)) {
            if (key == "PointPosition") r->PointPosition = Vector(m);
            else if (key == "AdditionalPointRadius") r->AdditionalPointRadius = Float(m);
        } else if (auto* s = dynamic_cast<StealAVehicleTask*>(&task)) {
            if (key == "SpecificVehicleName") s->SpecificVehicleName = static_cast<VehicleList>(Enum(m, quest_names::VehicleListValue));
            else if (key == "VehicleType") s->VehicleType = static_cast<VehicleType>(Enum(m, quest_names::VehicleTypeValue));
            else if (key == "countVisualMarks") s->countVisualMarks = Int(m);
            else if (key == "markVisualType") s->markVisualType = Text(m);
        }
    }

    // Fills the reward in place. Null, like an absent member, leaves the reward at its defaults.
    void Reward(std::uint32_t index, UniversalReward& reward) {
        const Node& node = doc_.node(index);
        if (node.kind == NodeKind::Null) return;
        if (node.kind != NodeKind::Object) throw ReadFailure("\"Rewards\" is not an object");
        for (std::uint32_t m = node.children.first; m != Node::kNone; m = doc_.node(m).next) {
            const std::string_view key = doc_.keyOf(doc_.node(m));
            if (key == "ExperienceReward") reward.ExperienceReward = Int(m);
            else if (key == "MoneyReward") reward.MoneyReward = Int(m);
            else if (key == "RewardInGems") reward.RewardInGems = Bool(m);
            else if (key == "ItemRewardID") reward.ItemRewardID = Int(m);
            else if (key == "RelationRewards") {
                for (std::uint32_t r : Elements(m)) {
                    FactionRelationReward relation;
                    // Both parts of a relation are optional, and an entry is added even when one
                    // is missing, with the default in its place.
                    if (std::uint32_t f = doc_.Member(r, "Faction"); f != Node::kNone)
                        relation.Faction = static_cast<Faction>(Enum(f, quest_names::FactionValue));
                    if (std::uint32_t v = doc_.Member(r, "ChangeRelationValue"); v != Node::kNone) relation.ChangeRelationValue = Float(v);
                    reward.RelationRewards.push_back(relation);
                }
            }
        }
    }

    // Collects the indices of a list's elements by following the sibling links. Null counts as an
    // empty list; any other kind than an array fails the quest.
    std::vector<std::uint32_t> Elements(std::uint32_t index) const {
        const Node& node = doc_.node(index);
        std::vector<std::uint32_t> out;
        if (node.kind == NodeKind::Null) return out;
        if (node.kind != NodeKind::Array) throw ReadFailure("\"" + std::string(doc_.keyOf(node)) + "\" is not a list");
        for (std::uint32_t e = node.children.first; e != Node::kNone; e = doc_.node(e).next) out.push_back(e);
        return out;
    }
    // Null reads as an empty text, so an optional text may be written either way. A number is not
    // converted but refused.
    std::string Text(std::uint32_t index) const {
        const Node& node = doc_.node(index);
        if (node.kind == NodeKind::Null) return {};
        if (node.kind != NodeKind::String) throw ReadFailure("\"" + std::string(doc_.keyOf(node)) + "\" is not a text");
        return std::string(doc_.str(node.string));
    }
    // Brings the three number kinds of the document to one double, which holds every 32-bit
    // integer exactly, so Int can check range and fraction on the result without loss.
    double Number(std::uint32_t index) const {
        const Node& node = doc_.node(index);
        double value = 0;
        switch (node.kind) {
            case NodeKind::Integer: value = static_cast<double>(node.integer); break;
            case NodeKind::Unsigned: value = static_cast<double>(node.unsigned_); break;
            case NodeKind::Floating: value = node.floating; break;
            default: throw ReadFailure("\"" + std::string(doc_.keyOf(node)) + "\" is not a number");
        }
        // Checked here for both callers: a NaN would pass the range comparisons in Float, since
        // comparisons with it are false.
        if (!std::isfinite(value)) throw ReadFailure("\"" + std::string(doc_.keyOf(node)) + "\" is not a finite number");
        return value;
    }
    float Float(std::uint32_t index) const {
        const double value = Number(index);
        // The limit lies a little below the largest float, about 3.4e38, so the cast that follows
        // stays in range.
        if (std::fabs(value) > 3.0e38) throw ReadFailure("\"" + std::string(doc_.keyOf(doc_.node(index))) + "\" is out of range");
        return static_cast<float>(value);
    }
    int Int(std::uint32_t index) const {
        const double value = Number(index);
        // The range is tested before the cast, as converting a double that does not fit an int is
        // undefined. A whole number written as 3.0 is accepted as 3, while 3.5 is refused.
        if (value < -2147483648.0 || value > 2147483647.0 || value != std::floor(value))
            throw ReadFailure("\"" + std::string(doc_.keyOf(doc_.node(index))) + "\" is not a 32-bit integer");
        return static_cast<int>(value);
    }
    bool Bool(std::uint32_t index) const {
        const Node& node = doc_.node(index);
        // Null is refused here, unlike in Text and Elements; a flag that should keep its default
        // has to be left out.
        if (node.kind != NodeKind::Boolean) throw ReadFailure("\"" + std::string(doc_.keyOf(node)) + "\" is not true or false");
        return node.boolean;
    }
    Vector3 Vector(std::uint32_t index) const {
        const Node& node = doc_.node(index);
        if (node.kind != NodeKind::Object) throw ReadFailure("\"" + std::string(doc_.keyOf(node)) + "\" is not a vector");
        Vector3 v;
        // A missing coordinate stays at the default of Vector3, so an object naming just "x" is
        // accepted.
        if (std::uint32_t x = doc_.Member(index, "x"); x != Node::kNone) v.x = Float(x);
        if (std::uint32_t y = doc_.Member(index, "y"); y != Node::kNone) v.y = Float(y);
        if (std::uint32_t z = doc_.Member(index, "z"); z != Node::kNone) v.z = Float(z);
        return v;
    }
    // Reads an enum value given as a number or as one or more names separated by commas. The
    // lookup passed in decides which names exist; a number is taken as it is, without that lookup.
    int Enum(std::uint32_t index, std::optional<int> (*byName)(std::string_view)) const {
        const Node& node = doc_.node(index);
        if (node.kind != NodeKind::String) return Int(index);
        int value = 0;
        std::string_view names = doc_.str(node.string);
        // Each round takes the text up to the next comma and strips the spaces around it. An empty
        // text runs no round and gives 0.
        while (!names.empty()) {
            const std::size_t comma = names.find(',');
            std::string_view name = names.substr(0, comma);
            while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
            const std::optional<int> member = byName(name);
            if (!member) throw ReadFailure("\"" + std::string(name) + "\" is not a member of \"" + std::string(doc_.keyOf(node)) + "\"");
            // Several names combine bit by bit: names with the values 1 and 4 give 5. A single
            // name gives its own value, as it is joined with 0.
            value |= *member;
            if (comma == std::string_view::npos) break;
            names.remove_prefix(comma + 1);
        }
        return value;
    }

    // Held by reference, so the document has to outlive the reader.
    const JsonDocument& doc_;
    // Quests and tasks have separate maps, so a reference is looked up among objects of its own
    // kind. The maps also own what they hold, which keeps weakly linked quests and tasks alive
    // during the reading.
    std::unordered_map<std::string, std::shared_ptr<Qwest>> quests_;
    std::unordered_map<std::string, std::shared_ptr<BaseTask>> tasks_;
};

void Reject(const std::string& name, const std::string& reason) {
    Debug::LogError("QwestList: the quest \"" + name + "\" is left out: " + reason);
}

// ---- writing ----

std::string Quoted(std::string_view text) {
    // Builds a JSON string: the quote, the backslash and control characters are escaped, and other
    // bytes are copied, so UTF-8 text stays readable.
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The cast to unsigned char matters where char is signed: a byte of a UTF-8
                // character would be negative there, compare below 0x20 and be escaped as if it
                // were a control character.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string Number(float value) {
    char buffer[32];
    // Seven significant digits keep the text short: the float nearest to 0.1 is written as 0.1 and
    // not with the digits of its rounding error.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text = buffer;
    // Marks whole values as floating: 12 becomes 12.0. A value with an exponent, such as 1e+10,
    // already shows it and stays unchanged.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

// Writes quests in the form Reader understands. An instance is for one list: its text, its counter
// and its ids carry on from one object to the next, which is what makes references across quests
// possible.
class Writer {
public:
    std::string List(const std::vector<std::shared_ptr<Qwest>>& quests) {
        out_ << "[";
        for (std::size_t i = 0; i < quests.size(); ++i) {
            out_ << (i ? ",\n" : "\n") << "  ";
            Quest(quests[i].get(), 1);
        }
        out_ << "\n]\n";
        return out_.str();
    }

private:
    void Indent(int depth) { out_ << "\n" << std::string(static_cast<std::size_t>(depth) * 2, ' '); }

    void Quest(const Qwest* quest, int depth) {
        if (!quest) {
            out_ << "null";
            return;
        }
        // A quest met again becomes a reference. A child written inside its parent's QwestTree
        // thus appears as a "$ref" at its own place in the list, and so does the parent inside the
        // child.
        if (auto found = questIds_.find(quest); found != questIds_.end()) {
            out_ << "{\"$ref\": " << Quoted(std::to_string(found->second)) << "}";
            return;
        }
        const int id = ++nextId_;
        // Noted before the members are written; a child that leads back to this quest then gets a
        // reference, where it would otherwise write the quest again without end.
        questIds_[quest] = id;
        out_ << "{";
        Indent(depth + 1);
        out_ << "\"$id\": " << Quoted(std::to_string(id)) << ",";
        Field(depth, "Name", Quoted(quest->Name));
        Field(depth, "QwestTitle", Quoted(quest->QwestTitle));
        Indent(depth + 1);
        out_ << "\"Rewards\": ";
        Reward(quest->Rewards);
        out_ << ",";
        Field(depth, "ShowQwestCompletePanel", quest->ShowQwestCompletePanel ? "true" : "false");
        Field(depth, "TimerValue", Number(quest->TimerValue));
        Field(depth, "RepeatableQuest", quest->RepeatableQuest ? "true" : "false");
        Field(depth, "MMMarkId", std::to_string(quest->MMMarkId));
        Indent(depth + 1);
        out_ << "\"TasksList\": [";
        for (std::size_t i = 0; i < quest->TasksList.size(); ++i) {
            out_ << (i ? "," : "");
            Indent(depth + 2);
            // Writing the first task also writes the chain behind it through NextTask. For a first
            // quest with id 1 and linked tasks A, B and C, A gets 2, B inside it 3 and C inside B
            // 4; the list's second and third entries are then references to 3 and 4.
            Task(quest->TasksList[i].get(), depth + 2);
        }
        Indent(depth + 1);
        out_ << "],";
        Indent(depth + 1);
        out_ << "\"ParentQwest\": ";
        // The temporary from lock lives until the call has returned, so the raw pointer stays
        // valid during it. A parent that has not been written yet is written in full here, and an
        // expired one gives null.
        Quest(quest->ParentQwest.lock().get(), depth + 1);
        out_ << ",";
        Indent(depth + 1);
        out_ << "\"QwestTree\": [";
        for (std::size_t i = 0; i < quest->QwestTree.size(); ++i) {
            out_ << (i ? "," : "");
            Indent(depth + 2);
            Quest(quest->QwestTree[i].get(), depth + 2);
        }
        out_ << "],";
        Field(depth, "StartPosition", Vector(quest->StartPosition));
        Field(depth, "AdditionalStartPointRadius", Number(quest->AdditionalStartPointRadius));
        Field(depth, "StartDialog", Quoted(quest->StartDialog));
        Indent(depth + 1);
        // The last member is written by hand because Field ends with a comma, which JSON does not
        // allow before the closing brace.
        out_ << "\"EndDialog\": " << Quoted(quest->EndDialog);
        Indent(depth);
        out_ << "}";
    }

    // The value goes out as it is, so callers pass finished JSON: texts through Quoted, numbers
    // and flags as plain text. The comma at the end means another member has to follow.
    void Field(int depth, const char* key, const std::string& value) {
        Indent(depth + 1);
        out_ << Quoted(key) << ": " << value << ",";
    }

    void Reward(const UniversalReward& reward) {
        out_ << "{\"ExperienceReward\": " << reward.ExperienceReward << ", \"MoneyReward\": " << reward.MoneyReward
             << ", \"RewardInGems\": " << (reward.RewardInGems ? "true" : "false") << ", \"ItemRewardID\": " << reward.ItemRewardID
             << ", \"RelationRewards\": [";
        for (std::size_t i = 0; i < reward.RelationRewards.size(); ++i)
            out_ << (i ? ", " : "") << "{\"Faction\": " << Quoted(quest_names::Name(reward.RelationRewards[i].Faction))
                 << ", \"ChangeRelationValue\": " << Number(reward.RelationRewards[i].ChangeRelationValue) << "}";
        out_ << "]}";
    }

    static std::string Vector(const Vector3& v) {
        return "{\"x\": " + Number(v.x) + ", \"y\": " + Number(v.y) + ", \"z\": " + Number(v.z) + "}";
    }

    void Task(const BaseTask* task, int depth) {
        if (!task) {
            out_ << "null";
            return;
        }
        if (auto found = taskIds_.find(task); found != taskIds_.end()) {
            out_ << "{\"$ref\": " << Quoted(std::to_string(found->second)) << "}";
            return;
        }
        // Tasks draw from the same counter as quests, so an id is unique in the whole text
        // although Reader keeps two maps.
        const int id = ++nextId_;
        taskIds_[task] = id;
        out_ << "{";
        Indent(depth + 1);
        out_ << "\"$id\": " << Quoted(std::to_string(id)) << ",";
        // The class name joined to the prefix is what Reader strips and hands to MakeTask, so the
        // two have to agree for a written list to be read back.
        Field(depth, "$type", Quoted(std::string(QwestList::TaskTypePrefix) + task->ClassName()));
        Field(depth, "TaskText", Quoted(task->TaskText));
        Indent(depth + 1);
        out_ << "\"NextTask\": ";
        Task(task->NextTask.get(), depth + 1);
        out_ << ",";
        Indent(depth + 1);
        out_ << "\"PrevTask\": ";
        Task(task->PrevTask.lock().get(), depth + 1);
        out_ << ",";
        Field(depth, "AdditionalTimer", Number(task->AdditionalTimer));
        Field(depth, "DialogData", Quoted(task->DialogData));
        Indent(depth + 1);
        // No comma follows here, because a plain BaseTask ends with this member; for the other
        // kinds More puts the comma in front of what it adds.
        out_ << "\"EndDialogData\": " << Quoted(task->EndDialogData);
        Own(*task, depth);
        Indent(depth);
        out_ << "}";
    }

    void More(int depth, const char* key, const std::string& value) {
        out_ << ",";
        Indent(depth + 1);
        out_ << Quoted(key) << ": " << value;
    }

    // The counterpart of Reader's Own, with the same order of casts. A field added to one and not
    // the other would be lost between writing and reading.
    void Own(const BaseTask& task, int depth) {
        if (auto* t = dynamic_cast<const CollectItemsTask*>(&task)) {
            More(depth, "InitialCountToCollect", std::to_string(t->InitialCountToCollect));
            More(depth, "PickupType", Quoted(quest_names::Name(t->PickupType)));
            More(depth, "TargetFaction", Quoted(quest_names::Name(t->TargetFaction)));
            More(depth, "MarksCount", std::to_string(t->MarksCount));
            More(depth, "MarksTypeNPC", Quoted(t->MarksTypeNPC));
            More(depth, "MarksTypePickUp", Quoted(t->MarksTypePickUp));
        } else if (auto* c = dynamic_cast<const ComboTask*>(&task)) {
            More(depth, "WeaponDependent", c->WeaponDependent ? "true" : "false");
            More(depth, "RequiredWeapon", Quoted(quest_names::Name(c->RequiredWeapon)));
            More(depth, "RequiredComboCount", std::to_string(c->RequiredComboCount));
        } else if (auto* n = dynamic_cast<const CounterTask*>(&task)) {
            More(depth, "TaskChecksCount", std::to_string(n->TaskChecksCount));
            // Written out by hand and not through More, because Task writes straight to the stream
            // and gives no text to pass on.
            out_ << ",";
            Indent(depth + 1);
            out_ << "\"ReturnTask\": ";
            Task(n->ReturnTask.lock().get(), depth + 1);
        } else if (auto* d = dynamic_cast<const DriveToPointTask*>(&task)) {
            More(depth, "PointPosition", Vector(d->PointPosition));
            More(depth, "SpecificVehicleName", Quoted(quest_names::Name(d->SpecificVehicleName)));
            More(depth, "PointRadius", Number(d->PointRadius));
            More(depth, "VehicleType", Quoted(quest_names::Name(d->VehicleType)));
            // The members of DriveToPointTask are out by now, so a LeaveACarAtPointTask just adds
            // its own two.
            if (auto* l = dynamic_cast<const LeaveACarAtPointTask*>(&task)) {
                More(depth, "Range", Number(l->Range));
                More(depth, "AtPointDialog", Quoted(l->AtPointDialog));
            }
        } else if (auto* k = dynamic_cast<const MassacreTask*>(&task)) {
            More(depth, "WeaponItemID", std::to_string(k->WeaponItemID));
            More(depth, "RequiredVictimsCount", std::to_string(k->RequiredVictimsCount));
        } else if (auto* r = dynamic_cast<const ReachPointTask*>(&task)) {
            More(depth, "PointPosition", Vector(r->PointPosition));
            More(depth, "AdditionalPointRadius", Number(r->AdditionalPointRadius));
        } else if (auto* s = dynamic_cast<const StealAVehicleTask*>(&task)) {
            More(depth, "SpecificVehicleName", Quoted(quest_names::Name(s->SpecificVehicleName)));
            More(depth, "VehicleType", Quoted(quest_names::Name(s->VehicleType)));
            More(depth, "countVisualMarks", std::to_string(s->countVisualMarks));
            More(depth, "markVisualType", Quoted(s->markVisualType));
        }
    }

    std::ostringstream out_;
    int nextId_ = 0;
    // Objects are told apart by address, so two quests with equal content still get their own ids.
    std::map<const Qwest*, int> questIds_;
    std::map<const BaseTask*, int> taskIds_;
};

} // namespace

// Makes an empty task with the defaults of its class. An unknown name gives null, which Reader
// turns into the rejection of the quest that holds the task.
std::shared_ptr<BaseTask> QwestList::MakeTask(std::string_view className) {
    if (className == "BaseTask") return std::make_shared<BaseTask>();
    if (className == "CollectItemsTask") return std::make_shared<CollectItemsTask>();
    if (className == "ComboTask") return std::make_shared<ComboTask>();
    if (className == "CounterTask") return std::make_shared<CounterTask>();
    if (className == "DriveToPointTask") return std::make_shared<DriveToPointTask>();
    if (className == "LeaveACarAtPointTask") return std::make_shared<LeaveACarAtPointTask>();
    if (className == "MassacreTask") return std::make_shared<MassacreTask>();
    if (className == "ReachPointTask") return std::make_shared<ReachPointTask>();
    if (className == "StealAVehicleTask") return std::make_shared<StealAVehicleTask>();
    return nullptr;
}

// Text that is not JSON, or whose root is not an array, gives an empty list and an error in the
// log. Otherwise the result keeps the order of the text, without the quests left out.
std::vector<std::shared_ptr<Qwest>> QwestList::Read(std::string_view text) {
    std::unique_ptr<JsonDocument> doc;
    try {
        doc = std::make_unique<JsonDocument>(text);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("QwestList: the quest list is not JSON: ") + e.what());
        return {};
    }
    const Node& root = doc->node(doc->root());
    if (root.kind != NodeKind::Array) {
        Debug::LogError("QwestList: the quest list is not a JSON array");
        return {};
    }
    // Lives until the function returns, so quests carrying an "$id" stay alive through the checks
    // below, where parents are reached by weak links.
    Reader reader(*doc);
    std::vector<std::shared_ptr<Qwest>> read;
    int number = 0;
    for (std::uint32_t e = root.children.first; e != Node::kNone; e = doc->node(e).next) {
        ++number;
        const std::uint32_t nameNode = doc->node(e).kind == NodeKind::Object ? doc->Member(e, "Name") : Node::kNone;
        // The name is found before the quest is read, so that a failure can be logged under it. An
        // element without a text as its name, such as a bare "$ref", goes by its place counted
        // from 1: the second is "#2".
        std::string name = "#" + std::to_string(number);
        if (nameNode != Node::kNone && doc->node(nameNode).kind == NodeKind::String) name = std::string(doc->str(doc->node(nameNode).string));
        // The try stands inside the loop, so a failure drops this one element and the reading goes
        // on with the next.
        try {
            std::shared_ptr<Qwest> quest = reader.Quest(e, 0);
            if (!quest) {
                Reject(name, "it is null");
                continue;
            }
            read.push_back(std::move(quest));
        } catch (const std::exception& error) {
            Reject(name, error.what());
        }
    }

    // Checks that need the whole list.
    std::vector<std::shared_ptr<Qwest>> kept;
    std::set<std::string> names;
    std::set<const Qwest*> keptSet;
    for (const auto& quest : read) {
        if (quest->TasksList.empty()) {
            Reject(quest->Name, "it has no tasks");
            continue;
        }
        // The earlier quest keeps the name. It stays taken even if that quest is left out by a
        // check further down, and a second entry for the same quest object is refused here as
        // well.
        if (!names.insert(quest->Name).second) {
            Reject(quest->Name, "its name is taken by an earlier quest");
            continue;
        }
        // The parent must be a quest kept before this one; a chain of parents that returns to
        // the quest is a loop.
        bool loop = false;
        const Qwest* step = quest->ParentQwest.lock().get();
        // The bound on the hops is needed for a chain that runs into a loop without this quest:
        // with C under A, and A and B each other's parents, the walk from C does not meet C again
        // and would go on for ever.
        for (std::size_t hops = 0; step && hops <= read.size(); ++hops) {
            if (step == quest.get()) {
                loop = true;
                break;
            }
            step = step->ParentQwest.lock().get();
        }
        if (loop) {
            Reject(quest->Name, "its tree is a loop");
            continue;
        }
        auto parent = quest->ParentQwest.lock();
        // As keptSet grows in list order, a parent has to stand before its children. Leaving out a
        // quest also leaves out its descendants: without A, its child B finds no kept parent, and
        // neither does a child of B.
        if (parent && !keptSet.count(parent.get())) {
            Reject(quest->Name, "its parent quest is not in the list");
            continue;
        }
        keptSet.insert(quest.get());
        kept.push_back(quest);
    }
    // Children left out are not placed by their parents either.
    for (const auto& quest : kept) {
        // Runs after the loop above, since children are judged later than their parents and
        // keptSet is complete only now. A child also has to name this quest as its parent, so
        // afterwards the links agree in both directions.
        std::erase_if(quest->QwestTree, [&](const std::shared_ptr<Qwest>& child) {
            return !child || !keptSet.count(child.get()) || child->ParentQwest.lock() != quest;
        });
    }
    // A parent of a kept quest is itself in this list, so the weak parent links hold for as long
    // as the caller keeps the list.
    return kept;
}

// Uses a new Writer for each call, so the ids start again at 1 and do not depend on earlier
// writes.
std::string QwestList::Write(const std::vector<std::shared_ptr<Qwest>>& quests) { return Writer().List(quests); }

} // namespace game
