/*
 * Turns a hierarchy of scene objects into linked quest objects in memory, with every quest
 * returned in one flat list. A recursive walk from the container's children converts each active
 * quest node, attaches the result to its parent quest and then descends. Converting one quest
 * takes two passes over its direct children: the first creates the tasks, the second resolves
 * references between task nodes into references between those tasks. The two passes share a pair
 * of parallel vectors, where the same index means a node and the task made from it.
 */
#include "progression/quests/qwest_nodes.h"

#include <algorithm>

#include "progression/events/game_event_manager.h"

namespace game {

// ---- TaskNode ----

void TaskNode::ToPoBase(BaseTask& task) const {
    // Links are left out here because their target tasks may not exist yet; ProceedTaskLinks sets
    // them later. IsDebug stays on the node and is not carried over.
    task.TaskText = TaskText;
    task.DialogData = DialogData;
    task.EndDialogData = EndDialogData;
    task.AdditionalTimer = AdditionalTimer;
}

std::shared_ptr<BaseTask> TaskNode::ToPo() {
    auto task = std::make_shared<BaseTask>();
    ToPoBase(*task);
    return task;
}

std::shared_ptr<BaseTask> TaskNode::GetBaseTask(TaskNode* linked, const std::vector<std::shared_ptr<BaseTask>>& tasks,
                                                const std::vector<TaskNode*>& nodes) const {
    if (!linked) return nullptr;
    // The position in nodes doubles as the position in tasks, so both vectors must have the same
    // length and order. With nodes {A, B, C} and linked equal to C, the offset is 2 and tasks[2]
    // is returned.
    auto found = std::find(nodes.begin(), nodes.end(), linked);
    if (found == nodes.end()) {
        // A node at the root has no parent, so the message uses an empty parent name. Nothing here
        // catches the failure: it leaves through QwestNode::ToPo and Rebuild, and the list built
        // so far is lost.
        Transform* parent = transform()->parent();
        const std::string parentName = parent ? parent->gameObject()->name : std::string();
        throw Failure("TaskNode-Task corresponding failed " + parentName + "->" + gameObject()->name + "(" +
                      std::to_string(GetInstanceID()) + ")-" + linked->gameObject()->name + "(" +
                      std::to_string(linked->GetInstanceID()) + ") ");
    }
    return tasks[static_cast<std::size_t>(found - nodes.begin())];
}

void TaskNode::ProceedTaskLinks(BaseTask& task, const std::vector<std::shared_ptr<BaseTask>>& tasks,
                                const std::vector<TaskNode*>& nodes) {
    // Both links are assigned unconditionally, so an empty node reference stores null over
    // whatever the task held before.
    task.NextTask = GetBaseTask(NextTask.get(), tasks, nodes);
    task.PrevTask = GetBaseTask(PrevTask.get(), tasks, nodes);
}

// ---- the task kinds ----

std::shared_ptr<BaseTask> CollectItemTaskNode::ToPo() {
    auto task = std::make_shared<CollectItemsTask>();
    ToPoBase(*task);
    task->InitialCountToCollect = ItemCount;
    task->PickupType = QwestPickupType;
    task->TargetFaction = TagetFaction;
    task->MarksCount = MarksCount;
    task->MarksTypeNPC = MarksTypeNPC;
    task->MarksTypePickUp = MarksTypePickUp;
    return task;
}

std::shared_ptr<BaseTask> ComboTaskNode::ToPo() {
    auto task = std::make_shared<ComboTask>();
    ToPoBase(*task);
    task->WeaponDependent = WeaponDependent;
    task->RequiredWeapon = RequiredWeapon;
    task->RequiredComboCount = RequiredComboCount;
    return task;
}

std::shared_ptr<BaseTask> CounterTaskNode::ToPo() {
    auto task = std::make_shared<CounterTask>();
    ToPoBase(*task);
    task->TaskChecksCount = Counts;
    return task;
}

void CounterTaskNode::ProceedTaskLinks(BaseTask& task, const std::vector<std::shared_ptr<BaseTask>>& tasks,
                                       const std::vector<TaskNode*>& nodes) {
    TaskNode::ProceedTaskLinks(task, tasks, nodes);
    // The cast succeeds for tasks made by this class's own ToPo; for another kind of task the
    // return link is skipped and only the base links are set.
    if (auto* counter = dynamic_cast<CounterTask*>(&task)) counter->ReturnTask = GetBaseTask(ReturnTask.get(), tasks, nodes);
}

// Shared with LeaveACarAtPointTaskNode, which has to create its own task type and so cannot build
// on the ToPo of this class.
void DriveToPointTaskNode::Fill(DriveToPointTask& task) const {
    ToPoBase(task);
    Transform* point = PointPosition.get();
    // Without a point reference the node's own position becomes the destination, so placing the
    // node itself is enough.
    task.PointPosition = point ? point->position() : transform()->position();
    task.SpecificVehicleName = VehicleName;
    task.PointRadius = PointRadius;
    task.VehicleType = VehicleType;
}

std::shared_ptr<BaseTask> DriveToPointTaskNode::ToPo() {
    auto task = std::make_shared<DriveToPointTask>();
    Fill(*task);
    return task;
}

std::shared_ptr<BaseTask> LeaveACarAtPointTaskNode::ToPo() {
    auto task = std::make_shared<LeaveACarAtPointTask>();
    Fill(*task);
    task->Range = LeaveRange;
    task->AtPointDialog = AtPointDialog;
    return task;
}

std::shared_ptr<BaseTask> MassacreTaskNode::ToPo() {
    auto task = std::make_shared<MassacreTask>();
    ToPoBase(*task);
    task->WeaponItemID = WeaponItemID;
    task->RequiredVictimsCount = RequiredVictimsCount;
    return task;
}

std::shared_ptr<BaseTask> ReachPointTaskNode::ToPo() {
    auto task = std::make_shared<ReachPointTask>();
    ToPoBase(*task);
    Transform* point = PointPosition.get();
    task->PointPosition = point ? point->position() : transform()->position();
    task->AdditionalPointRadius = AdditionalPointRadius;
    return task;
}

std::shared_ptr<BaseTask> StealAVehicleTaskNode::ToPo() {
    auto task = std::make_shared<StealAVehicleTask>();
    ToPoBase(*task);
    task->SpecificVehicleName = VehicleName;
    task->VehicleType = VehicleType;
    task->countVisualMarks = MarksCount;
    task->markVisualType = MarksType;
    return task;
}

// ---- QwestNode ----

std::shared_ptr<Qwest> QwestNode::ToPo() {
    std::vector<std::shared_ptr<BaseTask>> tasks;
    std::vector<TaskNode*> nodes;
    // Only direct children are looked at, and those without a task node, such as nested quests,
    // are skipped. For children task, quest, task the vectors hold two entries, the last at index
    // 1 rather than 2, so a child index must not be used to look up a task.
    for (int i = 0; i < transform()->childCount(); ++i) {
        TaskNode* node = transform()->GetChild(i)->GetComponent<TaskNode>();
        if (!node) continue;
        std::shared_ptr<BaseTask> task = node->ToPo();
        if (!tasks.empty()) {
            tasks.back()->NextTask = task;
            task->PrevTask = tasks.back();
        }
        tasks.push_back(task);
        nodes.push_back(node);
    }
    // Runs after all tasks exist because a node may refer to a later sibling, whose task would not
    // be found during the first loop.
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->ProceedTaskLinks(*tasks[i], tasks, nodes);

    auto quest = std::make_shared<Qwest>(tasks);
    quest->QwestTitle = QwestTitle;
    quest->Rewards = Rewards;
    quest->ShowQwestCompletePanel = ShowQwestCompletePanel;
    quest->TimerValue = TimerValue;
    quest->RepeatableQuest = RepeatableQuest;
    quest->StartDialog = StartDialog;
    quest->EndDialog = EndDialog;
    Transform* mark = MMMark.get();
    // The marker is stored as its index among its siblings, so reordering them changes the id. The
    // first sibling gives 0, which is why -1 stands for no marker.
    quest->MMMarkId = mark ? mark->GetSiblingIndex() : -1;
    Transform* start = StartPosition.get();
    quest->StartPosition = start ? start->position() : transform()->position();
    quest->AdditionalStartPointRadius = AdditionalPointRadius;
    return quest;
}

// ---- QwestMaker ----

namespace {

void Walk(Transform* node, const std::shared_ptr<Qwest>& parent, std::vector<std::shared_ptr<Qwest>>& list) {
    for (int i = 0; i < node->childCount(); ++i) {
        Transform* child = node->GetChild(i);
        // Skipping happens before the recursion, so an inactive object drops its whole subtree.
        // The same holds for an object without a quest node: quests nested below it are not
        // reached.
        if (!child->gameObject()->activeSelf()) continue;
        QwestNode* questNode = child->GetComponent<QwestNode>();
        if (!questNode) continue;
        std::shared_ptr<Qwest> quest = questNode->ToPo();
        // The quest's name comes from the scene object, since QwestNode::ToPo does not set it.
        quest->Name = child->gameObject()->name;
        // Adding the quest before descending puts parents ahead of their children: A with child
        // A1, followed by B, gives A, A1, B.
        list.push_back(quest);
        if (parent) {
            parent->QwestTree.push_back(quest);
            quest->ParentQwest = parent;
        }
        Walk(child, quest, list);
    }
}

} // namespace

std::vector<std::shared_ptr<Qwest>> QwestMaker::Rebuild() {
    std::vector<std::shared_ptr<Qwest>> list;
    if (!GetComponentInParent<GameEventManager>()) {
        Debug::LogError("GameEventManager not found");
        return list;
    }
    if (transform()->childCount() == 0) {
        Debug::LogError("QwestContainer not found");
        return list;
    }
    // The container itself is not converted, and its direct quests get no parent because null is
    // passed. Other children of the maker are ignored.
    Walk(transform()->GetChild(0), nullptr, list);
    return list;
}

} // namespace game
