#pragma once
// The authoring form of quests: a maker object above a quest container, one node object per
// quest (child quests nested under their parent's node) and one task node per task under its
// quest's node. The nodes convert themselves into the quests and tasks the quest list holds;
// the game itself never runs the conversion.
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "progression/quests/quest_tasks.h"
#include "progression/quests/qwest.h"

namespace game {

class TaskNode : public Behaviour {
    COMPONENT(TaskNode)
public:
    std::string TaskText;
    Ref<TaskNode> PrevTask;
    Ref<TaskNode> NextTask;
    float AdditionalTimer = 0.0f;
    std::string DialogData;
    std::string EndDialogData;
    bool IsDebug = false;

    virtual std::shared_ptr<BaseTask> ToPo();
    // Sets the task's links to the tasks made from the nodes named in this node's fields.
    virtual void ProceedTaskLinks(BaseTask& task, const std::vector<std::shared_ptr<BaseTask>>& tasks,
                                  const std::vector<TaskNode*>& nodes);

protected:
    void ToPoBase(BaseTask& task) const;
    // The task made from a node of the same quest; none for no node. Fails with "TaskNode-Task
    // corresponding failed ..." for a node of another quest.
    std::shared_ptr<BaseTask> GetBaseTask(TaskNode* linked, const std::vector<std::shared_ptr<BaseTask>>& tasks,
                                          const std::vector<TaskNode*>& nodes) const;
};

class CollectItemTaskNode : public TaskNode {
    COMPONENT(CollectItemTaskNode)
public:
    int ItemCount = 0;
    game::QwestPickupType QwestPickupType = game::QwestPickupType::Phone;
    Faction TagetFaction = Faction::NoneFaction;
    int MarksCount = 2;
    std::string MarksTypeNPC = "Kill";
    std::string MarksTypePickUp = "Pickup";
    std::shared_ptr<BaseTask> ToPo() override;
};

class ComboTaskNode : public TaskNode {
    COMPONENT(ComboTaskNode)
public:
    bool WeaponDependent = true;
    WeaponNameList RequiredWeapon = WeaponNameList::Any;
    int RequiredComboCount = 10;
    std::shared_ptr<BaseTask> ToPo() override;
};

class CounterTaskNode : public TaskNode {
    COMPONENT(CounterTaskNode)
public:
    int Counts = 0;
    Ref<TaskNode> ReturnTask;
    std::shared_ptr<BaseTask> ToPo() override;
    void ProceedTaskLinks(BaseTask& task, const std::vector<std::shared_ptr<BaseTask>>& tasks,
                          const std::vector<TaskNode*>& nodes) override;
};

class DriveToPointTaskNode : public TaskNode {
    COMPONENT(DriveToPointTaskNode)
public:
    Ref<Transform> PointPosition;
    VehicleList VehicleName = VehicleList::None;
    float PointRadius = 2.0f;
    game::VehicleType VehicleType = game::VehicleType::Any;
    std::shared_ptr<BaseTask> ToPo() override;

protected:
    void Fill(DriveToPointTask& task) const;
};

class LeaveACarAtPointTaskNode : public DriveToPointTaskNode {
    COMPONENT(LeaveACarAtPointTaskNode)
public:
    std::string AtPointDialog;
    float LeaveRange = 10.0f;
    std::shared_ptr<BaseTask> ToPo() override;
};

class MassacreTaskNode : public TaskNode {
    COMPONENT(MassacreTaskNode)
public:
    int WeaponItemID = 0;
    int RequiredVictimsCount = 50;
    std::shared_ptr<BaseTask> ToPo() override;
};

class ReachPointTaskNode : public TaskNode {
    COMPONENT(ReachPointTaskNode)
public:
    Ref<Transform> PointPosition;
    float AdditionalPointRadius = 0.0f;
    std::shared_ptr<BaseTask> ToPo() override;
};

class StealAVehicleTaskNode : public TaskNode {
    COMPONENT(StealAVehicleTaskNode)
public:
    VehicleList VehicleName = VehicleList::None;
    game::VehicleType VehicleType = game::VehicleType::Any;
    int MarksCount = 0;
    std::string MarksType;
    std::shared_ptr<BaseTask> ToPo() override;
};

class QwestNode : public Behaviour {
    COMPONENT(QwestNode)
public:
    std::string QwestTitle;
    UniversalReward Rewards;
    bool ShowQwestCompletePanel = false;
    float TimerValue = 0.0f;
    bool RepeatableQuest = false;
    Ref<Transform> MMMark;
    std::string StartDialog;
    std::string EndDialog;
    Ref<Transform> StartPosition;
    float AdditionalPointRadius = 0.0f;
    bool IsDebug = false;

    std::shared_ptr<Qwest> ToPo();
};

class QwestMaker : public Behaviour {
    COMPONENT(QwestMaker)
public:
    // Converts every active quest node under the container (the maker's first child), depth
    // first, children after their parent. Logs "GameEventManager not found" or "QwestContainer
    // not found" and builds nothing when the maker is not placed as it must be.
    std::vector<std::shared_ptr<Qwest>> Rebuild();
};

} // namespace game
