/*
 * Keeps at most one pooled controller on an NPC and swaps it on request. Init installs the quiet
 * controller, an alarm from an entity that is not friendly switches to the smart one, and DeInit
 * ends whichever is current. Separately, FixedUpdate drives a slow update that sends the NPC back
 * to the pool once it stands outside the active sectors. That updater exists only after Awake.
 */
#include "combat/npc/base_npc.h"

#include "character/factions/factions_manager.h"
#include "combat/npc/base_controller_npc.h"
#include "combat/npc/base_status_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "character/sensors/water_sensor.h"
#include "core/pool/pool_or_none.h"
#include "core/world/sector_manager.h"

namespace game {

// A copy takes the editor links; its controller, if any, is its own to take.
BaseNPC::BaseNPC(const BaseNPC& other)
    : Behaviour(other),
      Controllers(other.Controllers),
      QuietControllerType(other.QuietControllerType),
      NPCRigidbody(other.NPCRigidbody),
      NPCAnimator(other.NPCAnimator),
      RootModel(other.RootModel),
      SpecificNpcLinks(other.SpecificNpcLinks),
      StatusNpc(other.StatusNpc),
      NPCPhrases(other.NPCPhrases),
      WaterSensor(other.WaterSensor),
      IsKinematicShouldBeTrue(other.IsKinematicShouldBeTrue) {}

const char* BaseNPC::ControllerTypeName(NPCControllerType type) {
    switch (type) {
        case NPCControllerType::None: return "None";
        case NPCControllerType::Simple: return "Simple";
        case NPCControllerType::Smart: return "Smart";
        case NPCControllerType::Pedestrian: return "Pedestrian";
    }
    return "Unknown";
}

void BaseNPC::Awake() {
    if (!WaterSensor) WaterSensor = GetComponentInChildren<game::WaterSensor>(true);
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, 1.0f);
}

void BaseNPC::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseNPC::Init() {
    ChangeController(QuietControllerType);
    // Restarted on each Init, so a reused NPC gets the same delay before its first sector check.
    toCheckSectorTimer = ToCheckSectorTime;
}

void BaseNPC::DeInit() { EndCurrentController(); }

void BaseNPC::OnAlarm(HitEntity* disturber) {
    if (!disturber) return;
    // Without a status the NPC counts as NoneFaction, and the relation to that faction decides.
    const Faction own = StatusNpc ? StatusNpc->Faction : Faction::NoneFaction;
    if (FactionsManager::GetRelationsOrNeutral(disturber->Faction, own) == Relations::Friendly) return;
    // The switch throws when no Smart template is linked. A linked controller of another class is
    // still installed but gets no target.
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(ChangeController(NPCControllerType::Smart))) {
        smart->AddPersonalTarget(disturber);
        smart->InitBackToDummyLogic();
    }
}

BaseControllerNPC* BaseNPC::ChangeController(NPCControllerType type) {
    BaseControllerNPC* controller = nullptr;
    ChangeController(type, controller);
    return controller;
}

void BaseNPC::EndCurrentController() {
    if (BaseControllerNPC* current = currentNpcController.get()) {
        current->DeInit();
        if (PoolManager* pool = PoolOrNone()) {
            // A controller the pool does not accept is destroyed, as is one ended when there is no
            // pool; otherwise it would stay parented under the NPC.
            if (!pool->ReturnToPool(current->gameObject())) Destroy(current->gameObject());
        } else {
            Destroy(current->gameObject());
        }
    }
    currentNpcController = nullptr;
    currentControllerType = NPCControllerType::None;
}

void BaseNPC::ChangeController(NPCControllerType type, BaseControllerNPC*& controller) {
    // Repeated alarms end here and keep the smart controller with its state. A request for None
    // while nothing is installed also ends here and gives null.
    if (currentControllerType == type) {
        controller = currentNpcController.get();
        return;
    }
    // The old controller ends before the new template is looked up, so a throw below leaves the
    // NPC with no controller and the type None.
    EndCurrentController();
    const NPCControllerLink* link = nullptr;
    // The first link of the type wins; later duplicates are ignored.
    for (const NPCControllerLink& candidate : Controllers) {
        if (candidate.ControllerType == type) {
            link = &candidate;
            break;
        }
    }
    if (!link || !link->Controller)
        throw Failure(std::string("Controller type '") + ControllerTypeName(type) + "' for NPC '" + gameObject()->name +
                      "' not assigned!");
    BaseControllerNPC* copy =
        PoolManager::Instance().GetFromPool(link->Controller.get(), transform()->position(), transform()->rotation());
    if (!copy) throw Failure(std::string("Controller type '") + ControllerTypeName(type) + "' for NPC '" +
                             gameObject()->name + "' not assigned!");
    copy->transform()->SetParent(transform());
    currentNpcController = copy;
    // While Init runs, CurrentController() already gives the copy, but the current type still
    // reads None.
    copy->Init(this);
    currentControllerType = type;
    controller = copy;
}

void BaseNPC::TryTalk(TalkingObject::PhraseType type) {
    if (TalkingObject* phrases = NPCPhrases.get()) phrases->TalkPhraseOfType(type);
}

void BaseNPC::SlowUpdate() {
    // The pass that uses up the timer returns too. With steps of 1 s, the first pass takes 1.0
    // down to 0 and the second is the first to check the sector.
    if (toCheckSectorTimer > 0.0f) {
        toCheckSectorTimer -= slowUpdateProc->DeltaTime();
        return;
    }
    SectorManager* sectors = nullptr;
    try {
        sectors = SectorManager::Instance();
    } catch (const Failure&) {
        return;   // no sector grid: nothing to check against
    }
    if (!sectors || sectors->IsInActiveSector(transform()->position())) return;
    // Going back needs a pool; without one the NPC stays where it is.
    if (PoolManager* pool = PoolOrNone()) pool->ReturnToPool(gameObject());
}

} // namespace game
