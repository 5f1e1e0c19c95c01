#pragma once
// The root of a pooled NPC: it owns the NPC's one behaviour controller at a time (a pooled
// copy of the controller template for the type asked), links its body, status and voice, and
// returns the NPC to the pool when its sector goes inactive.
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/pool/i_initable.h"
#include "combat/npc/base_controller_npc.h"
#include "combat/npc/talking_object.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class BaseStatusNPC;
class HitEntity;
class SpecificNPCLinks;
class WaterSensor;

class BaseNPC : public Behaviour, public IInitable {
    COMPONENT(BaseNPC)
public:
    enum class NPCControllerType { None = -1, Simple = 0, Smart = 1, Pedestrian = 2 };

    struct NPCControllerLink {
        NPCControllerType ControllerType = NPCControllerType::None;
        Ref<BaseControllerNPC> Controller;   // a controller template
    };

    static constexpr float ToCheckSectorTime = 1.0f;

    BaseNPC() = default;
    BaseNPC(const BaseNPC& other);

    // editor values
    std::vector<NPCControllerLink> Controllers;
    NPCControllerType QuietControllerType = NPCControllerType::Simple;
    Ref<Rigidbody> NPCRigidbody;
    Ref<Animator> NPCAnimator;
    Ref<GameObject> RootModel;
    Ref<game::SpecificNPCLinks> SpecificNpcLinks;
    Ref<BaseStatusNPC> StatusNpc;
    Ref<TalkingObject> NPCPhrases;
    Ref<game::WaterSensor> WaterSensor;
    bool IsKinematicShouldBeTrue = false;

    // lifecycle
    void Awake() override;
    void FixedUpdate() override;

    // the pool's hooks
    void Init() override;
    void DeInit() override;

    // Turns the NPC on a disturber its status is not friendly with (the smart controller).
    virtual void OnAlarm(HitEntity* disturber);
    // Switches to the controller of that type (a pooled copy parented under the NPC) and gives
    // it back; the current one when the type is current. Fails with "Controller type '...' for
    // NPC '...' not assigned!" when no template is linked for the type.
    virtual BaseControllerNPC* ChangeController(NPCControllerType type);
    virtual void ChangeController(NPCControllerType type, BaseControllerNPC*& controller);

    BaseControllerNPC* CurrentController() const { return currentNpcController.get(); }
    NPCControllerType CurrentControllerType() const { return currentControllerType; }
    void TryTalk(TalkingObject::PhraseType type);

    static const char* ControllerTypeName(NPCControllerType type);

protected:
    void EndCurrentController();
    void SlowUpdate();

    NPCControllerType currentControllerType = NPCControllerType::None;
    Ref<BaseControllerNPC> currentNpcController;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    float toCheckSectorTimer = 0.0f;
};

} // namespace game
